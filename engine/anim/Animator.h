#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/ClipCursor.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tc {

class AnimationClip;
class AnimatorController;
class ClipBinding;
struct AnimatorState;
struct AnimatorTransition;

// Plays the states of an authored controller on the object's hierarchy. Every frame (after the
// game's own updates) it advances the current state, delivers the clip events it passed, takes the
// first transition whose conditions hold (any-state transitions first) and poses the objects,
// cross-fading when the transition has a duration. Speed 0 freezes it: no time, no events, no
// transitions. Events go to listeners and to the object's AnimationEventReceiver components.
// Prefab fields: {"controller": "<asset path>", "speed": 1, "realTime": false}.
class Animator : public Component {
public:
    using Listener = std::function<void(const AnimationEvent&)>;
    static constexpr int kExecutionOrder = 1000;

    Animator();
    ~Animator() override;

    int ExecutionOrder() const override { return kExecutionOrder; }
    void Load(const PrefabFields& fields) override;

    // Sets the controller and enters its default state with every parameter at its default.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return m_Controller.get(); }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // Stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Jumps to a state (at a normalized time, 0 = its start) without a cross-fade.
    void Play(std::string_view state, float normalizedTime = 0.f);
    // Fades from the current pose into a state over the seconds.
    void CrossFade(std::string_view state, float seconds);
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    // Runs on the unscaled clock.
    void SetRealTime(bool realTime) { m_RealTime = realTime; }

    // Empty when there is no controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const;
    // Loops played of the current state (1.5 = half-way through its second loop).
    float NormalizedTime() const;
    bool IsInTransition() const { return m_Blending; }

    // Advances by dt seconds of game time (times the speed); Update calls it with the frame time.
    void Step(float dt);
    // Forgets the resolved objects (after the hierarchy below changed).
    void Rebind();

    int AddEventListener(Listener listener);
    void RemoveEventListener(int id);

protected:
    void Awake() override;
    void Update() override;

private:
    // Index of a parameter of that kind, or -1 (warned once).
    int Parameter(std::string_view name, int kind) const;
    // Index of a state, or -1 (warned once).
    int State(std::string_view name) const;
    float StateSpeed(const AnimatorState& state) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, float before, float after) const;
    void EvaluateTransitions(float before, float after);
    void StartTransition(int to, float duration);
    void ApplyPose();
    void Deliver(const AnimationEvent& event);
    ClipBinding& Binding(const AnimationClip& clip);
    void Warn(std::string_view name, std::string_view what) const;

    std::shared_ptr<const AnimatorController> m_Controller;
    std::string m_ControllerPath;
    std::vector<float> m_Values;
    int m_Current = -1;
    ClipCursor m_Cursor;
    // Cross-fade source.
    bool m_Blending = false;
    int m_Previous = -1;
    ClipCursor m_PreviousCursor;
    float m_BlendTime = 0;
    float m_BlendDuration = 0;
    std::vector<int> m_BlendMatch;           // current clip channel -> previous clip channel or -1
    std::vector<std::size_t> m_PreviousOnly; // previous clip channels the current clip lacks
    std::vector<float> m_PoseA;
    std::vector<float> m_PoseB;

    float m_Speed = 1;
    bool m_RealTime = false;
    unsigned m_Serial = 0; // bumped on every state change, so event delivery can stop
    std::unordered_map<const AnimationClip*, std::unique_ptr<ClipBinding>> m_Bindings;
    std::map<int, Listener> m_Listeners;
    int m_NextListener = 1;
    mutable std::unordered_set<std::string> m_Warned;
};

} // namespace tc
