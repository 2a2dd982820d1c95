#include "game/workers/CelebrateState.h"

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/workers/Feller.h"

namespace tc::game {

namespace {
// The celebration clips of the controller sit under this index of "Celebrate".
constexpr int kCelebrationIndex = 5;
// Share of workers that walk off with the exit clip instead of celebrating.
constexpr float kExitShare = 0.1f;
} // namespace

void CelebrateState::OnEnter(Feller& feller) {
    SceneObject* object = feller.Object();
    float u = object ? object->GetScene().GetRandom().Value() : 1.f;
    if (!feller.Animation)
        return;
    feller.Animation->ResetAction();
    feller.Animation->SetLockMovement(true);
    if (u > kExitShare)
        feller.Animation->Celebrate(kCelebrationIndex);
    else
        feller.Animation->Exit();
}

void CelebrateState::OnUpdate(Feller&, float, float) {}

void CelebrateState::OnExit(Feller& feller) {
    if (feller.Animation)
        feller.Animation->SetLockMovement(false);
}

} // namespace tc::game
