#pragma once

#include "engine/framework/Reference.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace tc::game {

// One shown effect: its object and how long it has left. Items come from the reference pool.
class EffectItem : public Reference {
public:
    void Clear() override {
        m_KeepTime = 0.f;
        m_ElapseSeconds = 0.f;
        m_HasDuration = false;
        Target.Reset();
        AssetPath.clear();
    }

    float m_KeepTime = 0.f;
    float m_ElapseSeconds = 0.f;
    bool m_HasDuration = false;
    Handle<SceneObject> Target;
    // The pool key the target goes back under.
    std::string AssetPath;
};

} // namespace tc::game
