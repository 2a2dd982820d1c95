/*
 * Builds a read-only state machine from JSON, replacing names with indices so that playback can
 * use plain array access. Parsing order matters: parameters come first, then states that may refer
 * to them, then transitions that refer to both, and the default state last. A faulty entry is
 * logged and dropped while the rest loads; only a controller left without states fails as a whole.
 * The constructor then builds the name lookups used by the animator's string-based calls.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace tc {

namespace {

// The match is case-sensitive, and type is left untouched on failure.
bool ParseType(const std::string& text, AnimatorParameterType& type) {
    if (text == "bool")
        type = AnimatorParameterType::Bool;
    else if (text == "int")
        type = AnimatorParameterType::Int;
    else if (text == "float")
        type = AnimatorParameterType::Float;
    else if (text == "trigger")
        type = AnimatorParameterType::Trigger;
    else
        return false;
    return true;
}

bool ParseMode(const std::string& text, ConditionMode& mode) {
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
        {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual},
    };
    for (auto& [name, m] : kModes)
        if (text == name) {
            mode = m;
            return true;
        }
    return false;
}

// Bools and triggers take only if and ifNot, which ints and floats refuse. An int accepts the four
// comparisons, so "equals" is valid on an int and rejected on a float.
bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
    bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    bool test = mode == ConditionMode::If || mode == ConditionMode::IfNot;
    if (flag)
        return test;
    if (test)
        return false;
    // Floats are compared by greater and less only.
    return type == AnimatorParameterType::Int || mode == ConditionMode::Greater ||
           mode == ConditionMode::Less;
}

} // namespace

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorState> states,
                                       std::vector<AnimatorTransition> transitions, int defaultState)
    : m_Name(std::move(name)), m_Parameters(std::move(parameters)), m_States(std::move(states)),
      m_Transitions(std::move(transitions)), m_DefaultState(defaultState) {
    // emplace keeps the first entry for a repeated name, so a duplicate would be reachable by
    // index alone. FromJson already refuses duplicates.
    for (std::size_t i = 0; i < m_States.size(); ++i)
        m_StateIndex.emplace(m_States[i].name, static_cast<int>(i));
    for (std::size_t i = 0; i < m_Parameters.size(); ++i)
        m_ParameterIndex.emplace(m_Parameters[i].name, static_cast<int>(i));
    // An index out of range falls back to the first state. With no states it becomes -1, which the
    // animator takes as nothing to play.
    if (m_DefaultState < 0 || m_DefaultState >= static_cast<int>(m_States.size()))
        m_DefaultState = m_States.empty() ? -1 : 0;
}

int AnimatorController::FindState(std::string_view name) const {
    auto it = m_StateIndex.find(std::string(name));
    return it == m_StateIndex.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = m_ParameterIndex.find(std::string(name));
    return it == m_ParameterIndex.end() ? -1 : it->second;
}

std::shared_ptr<const AnimatorController>
AnimatorController::FromJson(const nlohmann::json& data, std::string_view source, const ClipLoader& loader) {
    if (!data.is_object() || !data.contains("states") || !data["states"].is_array() ||
        data["states"].empty()) {
        Log::Error("Animator controller '{}' has no states.", source);
        return nullptr;
    }
    std::vector<AnimatorParameter> parameters;
    std::unordered_map<std::string, int> parameterIndex;
    if (data.contains("parameters") && data["parameters"].is_array()) {
        for (auto& p : data["parameters"]) {
            AnimatorParameter parameter;
            // The order of the tests matters: the name is known to be a string before it is read
            // below.
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
                !ParseType(p.value("type", std::string()), parameter.type)) {
                Log::Error("Animator controller '{}': a parameter needs a name and a type (bool, int, float, "
                           "trigger).",
                           source);
                continue;
            }
            parameter.name = p["name"].get<std::string>();
            if (p.contains("default")) {
                const auto& d = p["default"];
                // Booleans become 1 or 0 and numbers are taken as they are; another JSON type
                // counts as 0.
                parameter.defaultValue = d.is_boolean()  ? (d.get<bool>() ? 1.f : 0.f)
                                         : d.is_number() ? d.get<float>()
                                                         : 0.f;
            }
            // Drops the fraction, so a default of 2.9 starts as 2 and conditions see the same
            // value GetInteger returns.
            if (parameter.type == AnimatorParameterType::Int)
                parameter.defaultValue = static_cast<float>(static_cast<int>(parameter.defaultValue));
            if (parameterIndex.count(parameter.name)) {
                Log::Error("Animator controller '{}': parameter '{}' is declared twice.", source,
                           parameter.name);
                continue;
            }
            // The index is the size before the push, so skipped entries leave no gaps: if the
            // second of three parameters is bad, the third gets index 1.
            parameterIndex.emplace(parameter.name, static_cast<int>(parameters.size()));
            parameters.push_back(std::move(parameter));
        }
    }

    std::vector<AnimatorState> states;
    std::unordered_map<std::string, int> stateIndex;
    for (auto& s : data["states"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            Log::Error("Animator controller '{}': a state needs a name.", source);
            continue;
        }
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        if (stateIndex.count(state.name)) {
            Log::Error("Animator controller '{}': state '{}' is declared twice.", source, state.name);
            continue;
        }
        if (s.contains("clip")) {
            const auto& c = s["clip"];
            // A string is a path that goes through the loader, while an object is a clip written
            // inline, parsed here for this state alone and labelled with the controller and state
            // names.
            if (c.is_string())
                state.clip = loader ? loader(c.get<std::string>()) : nullptr;
            else if (c.is_object())
                state.clip = AnimationClip::FromJson(c, fmt::format("{}/{}", source, state.name));
            // The state is kept even so. Transitions can still enter and leave it, and the
            // animator writes no pose while it is current.
            if (!state.clip)
                Log::Error("Animator controller '{}': state '{}' has no usable clip.", source, state.name);
        }
        state.speed = s.value("speed", 1.f);
        if (s.contains("speedParameter")) {
            std::string p = s.value("speedParameter", std::string());
            auto it = parameterIndex.find(p);
            // StateSpeed multiplies by this parameter's raw value, so it must be a float. On a
            // mismatch the state stays and runs without the parameter.
            if (it == parameterIndex.end() ||
                parameters[static_cast<std::size_t>(it->second)].type != AnimatorParameterType::Float)
                Log::Error(
                    "Animator controller '{}': state '{}' speed parameter '{}' is not a float parameter.",
                    source, state.name, p);
            else
                state.speedParameter = it->second;
        }
        // An explicit value overrides the clip's own loop setting; with neither, the state is a
        // one-shot.
        state.loop = s.value("loop", state.clip ? state.clip->Loop() : false);
        stateIndex.emplace(state.name, static_cast<int>(states.size()));
        states.push_back(std::move(state));
    }
    // The early check only saw a non-empty array. Its entries may all have been rejected since,
    // and a controller needs a state to start in.
    if (states.empty()) {
        Log::Error("Animator controller '{}' has no usable states.", source);
        return nullptr;
    }

    std::vector<AnimatorTransition> transitions;
    if (data.contains("transitions") && data["transitions"].is_array()) {
        for (auto& t : data["transitions"]) {
            if (!t.is_object()) {
                Log::Error("Animator controller '{}': a transition must be an object.", source);
                continue;
            }
            // A missing source means any state. The word is reserved, so a state with that name
            // can't be given as a source.
            std::string from = t.value("from", std::string("any"));
            std::string to = t.value("to", std::string());
            AnimatorTransition transition;
            if (from != "any") {
                auto it = stateIndex.find(from);
                if (it == stateIndex.end()) {
                    Log::Error("Animator controller '{}': transition from unknown state '{}'.", source, from);
                    continue;
                }
                transition.from = it->second;
            }
            auto target = stateIndex.find(to);
            if (target == stateIndex.end()) {
                Log::Error("Animator controller '{}': transition from '{}' to unknown state '{}'.", source,
                           from, to);
                continue;
            }
            transition.to = target->second;
            bool valid = true;
            if (t.contains("conditions") && t["conditions"].is_array()) {
                for (auto& c : t["conditions"]) {
                    AnimatorCondition condition;
                    std::string name = c.is_object() ? c.value("parameter", std::string()) : std::string();
                    auto p = parameterIndex.find(name);
                    // Evaluated left to right, so the parameter is looked at only after it was
                    // found, and the mode is parsed before it is checked against the type.
                    if (p == parameterIndex.end() ||
                        !ParseMode(c.value("mode", std::string("if")), condition.mode) ||
                        !ModeFits(condition.mode, parameters[static_cast<std::size_t>(p->second)].type)) {
                        Log::Error(
                            "Animator controller '{}': transition {} -> {} has a bad condition on '{}'.",
                            source, from, to, name);
                        // One bad condition discards the whole transition. Dropping just the
                        // condition would leave a transition that fires more easily than authored.
                        valid = false;
                        break;
                    }
                    condition.parameter = p->second;
                    // Read by the comparison modes only. Left out it is 0, so "greater" without a
                    // value tests for above zero.
                    condition.threshold = c.value("value", 0.f);
                    transition.conditions.push_back(condition);
                }
            }
            // The key's presence is what turns the exit time on. The value counts loops of the
            // source state, so 0.5 is half-way through the clip, not half a second.
            if (t.contains("exitTime")) {
                transition.hasExitTime = true;
                transition.exitTime = t.value("exitTime", 1.f);
            }
            // Such a transition would pass every test and fire at the first evaluation. Checking
            // valid first avoids a second error for a transition already reported.
            if (valid && transition.conditions.empty() && !transition.hasExitTime) {
                Log::Error(
                    "Animator controller '{}': transition {} -> {} has neither conditions nor an exit time.",
                    source, from, to);
                valid = false;
            }
            if (!valid)
                continue;
            // A negative duration becomes 0, which is an immediate cut.
            transition.duration = std::max(0.f, t.value("duration", 0.f));
            transition.canTransitionToSelf = t.value("canTransitionToSelf", false);
            // The authored order is kept because the animator takes the first transition that
            // fits.
            transitions.push_back(std::move(transition));
        }
    }

    // Index 0 is the first state that survived parsing, not necessarily the first one listed. An
    // unknown default name is logged and also ends up here.
    int defaultState = 0;
    if (data.contains("defaultState")) {
        std::string name = data.value("defaultState", std::string());
        auto it = stateIndex.find(name);
        if (it == stateIndex.end())
            Log::Error("Animator controller '{}': default state '{}' does not exist.", source, name);
        else
            defaultState = it->second;
    }
    std::string name = data.value("name", std::string(source));
    return std::make_shared<const AnimatorController>(
        std::move(name), std::move(parameters), std::move(states), std::move(transitions), defaultState);
}

} // namespace tc
