#pragma once

#include "engine/core/ListenerHandle.h"

#include <memory>

namespace tc {
class AnimationLibrary;
class EngineContext;
class NavWorld;
class PhysicsWorld;
class RenderModule;
class TweenManager;
class UISystem;
} // namespace tc

namespace tc::game {

// The engine subsystems one running game needs, installed into its context in frame order:
// physics and navigation in the fixed-update stage, tweens in theirs, the UI in the UI stage.
// It must outlive the scene's objects, so its destructor tears the scene down first.
class GameServices {
public:
    struct Options {
        bool paintUI = true; // false for headless runs: UI sizes without pixels
    };

    GameServices(EngineContext& context, Options options);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    PhysicsWorld& Physics() { return *m_Physics; }
    NavWorld& Navigation() { return *m_Nav; }
    TweenManager& Tweens() { return *m_Tweens; }
    UISystem& UI() { return *m_UI; }

private:
    EngineContext& m_Context;
    std::unique_ptr<RenderModule> m_Render;
    std::unique_ptr<AnimationLibrary> m_Animation;
    std::unique_ptr<PhysicsWorld> m_Physics;
    std::unique_ptr<NavWorld> m_Nav;
    std::unique_ptr<TweenManager> m_Tweens;
    std::unique_ptr<UISystem> m_UI;
    ListenerHandle m_PhysicsHook;
};

} // namespace tc::game
