/*
 * Formats a worker's current state into three lines of text and gives the point above it to draw
 * them at; both functions only read the worker.
 */
#include "game/devtools/WorkerStateLabel.h"

#include "engine/scene/Transform.h"
#include "game/workers/Feller.h"
#include "game/workers/IFellerState.h"

#include <fmt/format.h>

namespace tc::game {

std::string WorkerStateLabel::Text(const Feller& feller) {
    const char* state = feller.CurrentState() ? feller.CurrentState()->Name() : "no state";
    int logs = feller.WoodCount();
    return fmt::format("{}\n{} {}\n-> {} ({:.1f}, {:.1f})", state, logs, logs == 1 ? "log" : "logs",
                       RunTargetTypeName(feller.CurrentRunTargetType), feller.TargetPosition.x,
                       feller.TargetPosition.z);
}

// A worker without a transform is taken to stand at the world origin, giving (0, 2.4, 0).
glm::vec3 WorkerStateLabel::Anchor(const Feller& feller) {
    glm::vec3 at = feller.Transform ? feller.Transform->Position() : glm::vec3(0.f);
    return at + glm::vec3(0.f, kHeadHeight, 0.f);
}

} // namespace tc::game
