#pragma once

#include "engine/scene/Component.h"

namespace tc {
class BaseComponent;
class EventComponent;
class FsmComponent;
class ObjectPoolComponent;
class SoundComponent;
class UIComponent;
} // namespace tc

namespace tc::game {

class GameManager;
class SkinComponent;
class EffectComponent;
class HintComponent;
class GuideComponent;
class CollectEffectComponent;

// The single entry object of the main scene. Once it has started, the rest of the game reaches
// every framework component and the game's own components through these statics.
class GameEntry : public Component {
public:
    static BaseComponent* Base;
    static EventComponent* Event;
    static FsmComponent* FSM;
    static ObjectPoolComponent* ObjectPool;
    static SoundComponent* Sound;
    static UIComponent* UI;
    static GameManager* Game;
    static SkinComponent* Skin;
    static EffectComponent* Effect;
    static HintComponent* Hint;
    static GuideComponent* Guide;
    static CollectEffectComponent* CollecEffect;

    // Fetches the framework's own components, in the order of the table above.
    void InitBuildinComponents();
    // Fetches the game's components, each registered with the framework when created.
    void InitCustomComponents();

    // Logs a wiring error for each of the twelve references that start-up left empty.
    static void ReportMissingComponents();

    // Forgets every reference (a new main scene in tests).
    static void Clear();

    int ExecutionOrder() const override { return -20000; }

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace tc::game
