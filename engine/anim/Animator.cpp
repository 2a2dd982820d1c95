/*
 * Runs a state machine over animation clips and writes the resulting pose to the object's
 * hierarchy. Parameters sit in one float array indexed like the controller's parameter list;
 * setters fill it, and transition conditions and state speeds read it. Each step advances the
 * cursor and delivers events, moves a running cross-fade on, applies the pose, then looks for a
 * transition. Event callbacks may re-enter the animator, so a serial number that changes with
 * every state change tells the step to stop.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tc {

namespace {

// Parameter kinds a setter accepts: bools and triggers share storage but not setters.
enum Kind { kBool, kInt, kFloat, kTrigger };

bool KindFits(AnimatorParameterType type, int kind) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return kind == kBool;
    case AnimatorParameterType::Int:
        return kind == kInt;
    case AnimatorParameterType::Float:
        return kind == kFloat;
    case AnimatorParameterType::Trigger:
        return kind == kTrigger;
    }
    return false;
}

// The names follow the order of Kind, which serves as the index.
const char* KindName(int kind) {
    static const char* kNames[] = {"bool", "int", "float", "trigger"};
    return kNames[kind];
}

} // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Binding resolves the objects again when a pose next needs them.
void Animator::Rebind() {
    m_Bindings.clear();
}

void Animator::Load(const PrefabFields& fields) {
    m_ControllerPath = fields.Value("controller", std::string());
    m_Speed = fields.Value("speed", 1.f);
    m_RealTime = fields.Value("realTime", false);
}

// A controller set before Awake wins over the prefab's path.
void Animator::Awake() {
    if (m_Controller || m_ControllerPath.empty())
        return;
    auto* library = GetScene().Service<AnimationLibrary>();
    if (!library) {
        Log::Error("Animator on '{}': no animation library to load '{}'.", GetObject().Name(),
                   m_ControllerPath);
        return;
    }
    SetController(library->Controller(m_ControllerPath));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_Controller = std::move(controller);
    // Bindings are keyed by raw clip pointer, so they must not outlast the controller whose clips
    // they were made for.
    m_Bindings.clear();
    m_Values.clear();
    m_Blending = false;
    m_Current = -1;
    // Bumped even for a null controller, so a Step that is delivering events notices the swap and
    // stops.
    ++m_Serial;
    if (!m_Controller)
        return;
    // Keeps m_Values parallel to Parameters(). Triggers start unset whatever default was authored.
    for (auto& p : m_Controller->Parameters())
        m_Values.push_back(p.type == AnimatorParameterType::Trigger ? 0.f : p.defaultValue);
    m_Current = m_Controller->DefaultState();
    m_Cursor.Reset();
}

// The key joins name and problem, so one name can still warn separately for being missing and for
// being of the wrong kind.
void Animator::Warn(std::string_view name, std::string_view what) const {
    std::string key = fmt::format("{}|{}", name, what);
    if (m_Warned.insert(key).second)
        Log::Warning("Animator on '{}': {} '{}'.", GetObject().Name(), what, name);
}

// Without a controller this fails silently: setters then do nothing and getters return false or 0.
int Animator::Parameter(std::string_view name, int kind) const {
    if (!m_Controller)
        return -1;
    int index = m_Controller->FindParameter(name);
    if (index < 0) {
        Warn(name, "no parameter");
        return -1;
    }
    if (!KindFits(m_Controller->Parameters()[static_cast<std::size_t>(index)].type, kind)) {
        Warn(name, fmt::format("not a {} parameter", KindName(kind)));
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, kBool); i >= 0)
        m_Values[static_cast<std::size_t>(i)] = value ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, kBool);
    return i >= 0 && m_Values[static_cast<std::size_t>(i)] != 0.f;
}
// Integers share the float storage, which is exact up to 16777216 in magnitude.
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, kInt); i >= 0)
        m_Values[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, kInt);
    return i >= 0 ? static_cast<int>(m_Values[static_cast<std::size_t>(i)]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, kFloat); i >= 0)
        m_Values[static_cast<std::size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, kFloat);
    return i >= 0 ? m_Values[static_cast<std::size_t>(i)] : 0.f;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, kTrigger); i >= 0)
        m_Values[static_cast<std::size_t>(i)] = 1.f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, kTrigger); i >= 0)
        m_Values[static_cast<std::size_t>(i)] = 0.f;
}

int Animator::State(std::string_view name) const {
    if (!m_Controller)
        return -1;
    int index = m_Controller->FindState(name);
    if (index < 0)
        Warn(name, "no state");
    return index;
}

// Takes effect on the cursor at once, but the pose is written by the next Step that advances time.
void Animator::Play(std::string_view state, float normalizedTime) {
    int index = State(state);
    if (index < 0)
        return;
    m_Current = index;
    m_Blending = false;
    m_Cursor.Reset();
    const AnimatorState& s = m_Controller->States()[static_cast<std::size_t>(index)];
    if (normalizedTime > 0.f && s.clip && s.clip->Length() > 0.f) {
        float whole = std::floor(normalizedTime);
        // The whole part becomes finished loops and the rest a position. For a 2 second looping
        // clip, 2.25 gives loops 2 and time 0.5; a one-shot clamps to its end, time 2.
        m_Cursor.loops = s.loop ? static_cast<int>(whole) : 0;
        m_Cursor.time = (s.loop ? normalizedTime - whole : std::min(normalizedTime, 1.f)) * s.clip->Length();
    }
    ++m_Serial;
}

// A found index proves there is a controller with states, so m_Current is valid, as
// StartTransition requires.
void Animator::CrossFade(std::string_view state, float seconds) {
    if (int index = State(state); index >= 0)
        StartTransition(index, seconds);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string kNone;
    if (!m_Controller || m_Current < 0)
        return kNone;
    return m_Controller->States()[static_cast<std::size_t>(m_Current)].name;
}

bool Animator::IsInState(std::string_view name) const {
    return m_Controller && m_Current >= 0 && CurrentStateName() == name;
}

float Animator::NormalizedTime() const {
    if (!m_Controller || m_Current < 0)
        return 0.f;
    return m_Cursor.Normalized(m_Controller->States()[static_cast<std::size_t>(m_Current)].clip.get());
}

// A negative product is clamped to zero, so a state never runs backwards: speed 1.5 with a
// parameter of -1 stands still. Its transitions are still evaluated.
float Animator::StateSpeed(const AnimatorState& state) const {
    float speed = state.speed;
    if (state.speedParameter >= 0)
        speed *= m_Values[static_cast<std::size_t>(state.speedParameter)];
    return std::max(0.f, speed);
}

int Animator::AddEventListener(Listener listener) {
    int id = m_NextListener++;
    m_Listeners.emplace(id, std::move(listener));
    return id;
}

void Animator::RemoveEventListener(int id) {
    m_Listeners.erase(id);
}

void Animator::Deliver(const AnimationEvent& event) {
    // Iterates over a copy because a listener may add or remove listeners. The count check skips
    // one removed by an earlier listener, and one added now waits for the next event.
    auto listeners = m_Listeners;
    for (auto& [id, listener] : listeners)
        if (m_Listeners.count(id))
            listener(event);
    // A listener may have destroyed this animator, so the flag is checked before the object's
    // components are touched.
    if (IsDestroyed())
        return;
    for (auto& component : GetObject().Components())
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get()))
            receiver->OnAnimationEvent(event);
}

// Resolves a clip against the hierarchy on first use. The binding is heap-allocated, so the
// reference survives later insertions; ApplyPose holds two at once.
ClipBinding& Animator::Binding(const AnimationClip& clip) {
    auto& slot = m_Bindings[&clip];
    if (!slot)
        slot = std::make_unique<ClipBinding>(clip, GetTransform());
    return *slot;
}

void Animator::Update() {
    const Clock& clock = GetScene().GetClock();
    Step(m_RealTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void Animator::Step(float frameTime) {
    if (!m_Controller || m_Current < 0)
        return;
    float dt = frameTime * m_Speed;
    // A negative speed freezes the animator just as zero does.
    if (dt <= 0.f)
        return;
    const AnimatorState& state = m_Controller->States()[static_cast<std::size_t>(m_Current)];
    // Taken before the cursor moves, because ExitTimeReached needs both ends of the step to see
    // what was passed.
    const float before = NormalizedTime();
    const unsigned serial = m_Serial;
    auto holder = m_Controller; // a listener may replace the controller
    // The callback returns false once a listener has changed the state or destroyed the animator,
    // so the old state's remaining events are not delivered.
    m_Cursor.Advance(state.clip.get(), state.loop, dt * StateSpeed(state), [&](const AnimationEvent& e) {
        Deliver(e);
        return serial == m_Serial && !IsDestroyed();
    });
    // The cursor now belongs to another state, so the rest of this step is dropped and the new
    // state is posed by a later Step.
    if (serial != m_Serial || IsDestroyed())
        return;
    if (m_Blending) {
        const AnimatorState& previous = m_Controller->States()[static_cast<std::size_t>(m_Previous)];
        // The state being faded out keeps moving, but its events are swallowed; only the current
        // state reports them.
        m_PreviousCursor.Advance(previous.clip.get(), previous.loop, dt * StateSpeed(previous),
                                 [](const AnimationEvent&) { return true; });
        // The fade runs on the animator's speed, not on the speed of either state.
        m_BlendTime += dt;
        if (m_BlendTime >= m_BlendDuration)
            m_Blending = false;
    }
    ApplyPose();
    // A transition waits for the cross-fade before it to end. The state left has shown its pose
    // for this frame, so a one-shot's last frame stays on what the next state does not animate.
    if (!m_Blending) {
        unsigned current = m_Serial;
        EvaluateTransitions(before, NormalizedTime());
        // Poses again so the new state shows in the same frame. With a fade the weight is still 0,
        // so matched channels keep the old clip's values.
        if (current != m_Serial)
            ApplyPose();
    }
}

// All conditions must hold. An empty list passes, which is how a transition with just an exit time
// fires.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        float v = m_Values[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::If:
            holds = v != 0.f;
            break;
        case ConditionMode::IfNot:
            holds = v == 0.f;
            break;
        case ConditionMode::Greater:
            holds = v > c.threshold;
            break;
        case ConditionMode::Less:
            holds = v < c.threshold;
            break;
        case ConditionMode::Equals:
            // Both sides are cut to whole numbers, which fits since the controller parser accepts
            // the equality modes for int parameters only.
            holds = static_cast<int>(v) == static_cast<int>(c.threshold);
            break;
        case ConditionMode::NotEqual:
            holds = static_cast<int>(v) != static_cast<int>(c.threshold);
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Times are in loops played. A one-shot, or an exit time above 1, stays reached once passed.
// Transitions are not evaluated during a fade, so a loop's exit point passed then is missed until
// the next loop.
bool Animator::ExitTimeReached(const AnimatorTransition& t, float before, float after) const {
    const AnimatorState& state = m_Controller->States()[static_cast<std::size_t>(m_Current)];
    if (!state.loop || t.exitTime > 1.f)
        return after >= t.exitTime;
    // A looping state offers the exit once per loop, when it passes the exit time.
    float k = std::floor(after - t.exitTime);
    if (k < 0.f)
        return false;
    // The latest exit point at or before the step's end. With exitTime 0.75, a step from 1.6 to
    // 1.8 gives k 1 and threshold 1.75, so it fires; the following step from 1.8 to 1.9 has the
    // same threshold and does not.
    float threshold = t.exitTime + k;
    // The second test lets an exit time of 0 fire on the very first step, where before is not
    // below the threshold.
    return before < threshold || (before == 0.f && threshold == 0.f);
}

void Animator::EvaluateTransitions(float before, float after) {
    const auto& transitions = m_Controller->Transitions();
    // The first pass looks at any-state transitions, the second at those leaving the current
    // state. Within a pass the controller's order is the priority.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : transitions) {
            bool any = t.from == AnimatorTransition::kAnyState;
            if (pass == 0 ? !any : t.from != m_Current)
                continue;
            // Without this, an any-state transition whose condition stays true would restart its
            // own target on each evaluation.
            if (any && t.to == m_Current && !t.canTransitionToSelf)
                continue;
            if (t.hasExitTime && !ExitTimeReached(t, before, after))
                continue;
            if (!ConditionsHold(t))
                continue;
            // Triggers are consumed only by the transition taken, so one tested by a transition
            // that failed stays set for later.
            for (const AnimatorCondition& c : t.conditions)
                if (m_Controller->Parameters()[static_cast<std::size_t>(c.parameter)].type ==
                    AnimatorParameterType::Trigger)
                    m_Values[static_cast<std::size_t>(c.parameter)] = 0.f;
            StartTransition(t.to, t.duration);
            // m_Current has changed, so going on would chain further transitions in the same step.
            return;
        }
    }
}

// Enters a state, fading if there is a duration and both states have clips, otherwise cutting.
// Both m_Current and the target must be valid indices. Starting during a fade drops the older
// source and fades from the current state alone.
void Animator::StartTransition(int to, float duration) {
    const AnimatorState& from = m_Controller->States()[static_cast<std::size_t>(m_Current)];
    const AnimatorState& target = m_Controller->States()[static_cast<std::size_t>(to)];
    m_Blending = false;
    if (duration > 0.f && from.clip && target.clip) {
        m_Blending = true;
        m_Previous = m_Current;
        m_PreviousCursor = m_Cursor;
        m_BlendTime = 0.f;
        m_BlendDuration = duration;
        const auto& a = from.clip->Channels();
        const auto& b = target.clip->Channels();
        // Pairs channels with equal path, property and width, using each old channel at most once.
        // If the old clip has channels X, Y and the new one Y, Z, m_BlendMatch becomes {1, -1} and
        // m_PreviousOnly {0}.
        m_BlendMatch.assign(b.size(), -1);
        std::vector<bool> used(a.size(), false);
        for (std::size_t i = 0; i < b.size(); ++i)
            for (std::size_t j = 0; j < a.size(); ++j)
                if (!used[j] && a[j].path == b[i].path && a[j].propertyName == b[i].propertyName &&
                    a[j].width == b[i].width) {
                    m_BlendMatch[i] = static_cast<int>(j);
                    used[j] = true;
                    break;
                }
        m_PreviousOnly.clear();
        for (std::size_t j = 0; j < a.size(); ++j)
            if (!used[j])
                m_PreviousOnly.push_back(j);
    }
    m_Current = to;
    m_Cursor.Reset();
    ++m_Serial;
}

void Animator::ApplyPose() {
    const AnimatorState& state = m_Controller->States()[static_cast<std::size_t>(m_Current)];
    // A state without a clip writes nothing, so the objects keep their last pose.
    if (!state.clip)
        return;
    ClipBinding& current = Binding(*state.clip);
    if (!m_Blending) {
        current.Sample(m_Cursor.time);
        return;
    }
    const AnimatorState& previousState = m_Controller->States()[static_cast<std::size_t>(m_Previous)];
    // While m_Blending is set both clips exist and m_BlendDuration is above zero, because
    // StartTransition checks this; the dereference here and the division below depend on it.
    ClipBinding& previous = Binding(*previousState.clip);
    previous.Evaluate(m_PreviousCursor.time, m_PoseA);
    current.Evaluate(m_Cursor.time, m_PoseB);
    float w = std::clamp(m_BlendTime / m_BlendDuration, 0.f, 1.f);
    // Channels the new clip lacks are written at full strength rather than faded, and hold their
    // last value after the fade.
    for (std::size_t j : m_PreviousOnly)
        previous.WriteChannel(j, m_PoseA.data() + previous.Offset(j));
    const auto& channels = state.clip->Channels();
    float mixed[16];
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const float* b = m_PoseB.data() + current.Offset(i);
        int match = m_BlendMatch[i];
        const std::size_t width = static_cast<std::size_t>(channels[i].width);
        // An active flag has no in-between value, and a channel wider than the mixed buffer would
        // overrun it. Like unmatched channels, these take the new clip's value from the first
        // frame.
        if (match < 0 || channels[i].property == ClipProperty::Active || width > 16) {
            current.WriteChannel(i, b);
            continue;
        }
        const float* a = m_PoseA.data() + previous.Offset(static_cast<std::size_t>(match));
        // Mixing Euler angles one by one could swing the long way round, so rotations are blended
        // as quaternions, where slerp takes the shorter arc.
        if (channels[i].property == ClipProperty::Rotation) {
            glm::quat qa = Transform::FromEuler({a[0], a[1], a[2]});
            glm::quat qb = Transform::FromEuler({b[0], b[1], b[2]});
            current.WriteRotation(i, glm::slerp(qa, qb, w));
            continue;
        }
        // At 0.05 seconds into a 0.2 second fade w is 0.25, so values 2 and 6 mix to 3.
        for (std::size_t k = 0; k < width; ++k)
            mixed[k] = a[k] * (1.f - w) + b[k] * w;
        current.WriteChannel(i, mixed);
    }
}

} // namespace tc
