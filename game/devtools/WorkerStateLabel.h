#pragma once

#include <glm/glm.hpp>

#include <string>

namespace tc::game {

class Feller;

// What the debug display writes over a worker's head: its state, the logs it carries and where
// it is heading ("Transport / 3 logs / -> Tree (4.0, 12.5)").
class WorkerStateLabel {
public:
    // How far over the worker's origin its label sits (world units, about its height).
    static constexpr float kHeadHeight = 2.4f;

    static std::string Text(const Feller& feller);
    // The world point the label is drawn at.
    static glm::vec3 Anchor(const Feller& feller);
};

} // namespace tc::game
