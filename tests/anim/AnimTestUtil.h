#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tc::test {

inline std::shared_ptr<const AnimationClip> ClipFrom(const std::string& text) {
    return AnimationClip::FromJson(nlohmann::json::parse(text), "test");
}

// A scene with a small rig: Rig/Body/ArmR.
struct Rig {
    Clock clock;
    Random random;
    RoutineRunner routines{clock};
    Scene scene{clock, random, routines};
    SceneObject* root = scene.CreateObject("Rig");
    SceneObject* body = scene.CreateObject("Body", &root->GetTransform());
    SceneObject* arm = scene.CreateObject("ArmR", &body->GetTransform());

    // One frame of dt game seconds through the scene's Update.
    void Frame(float dt) {
        clock.BeginFrame(dt);
        scene.RunUpdate();
    }
};

} // namespace tc::test
