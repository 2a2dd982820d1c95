#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tc {

class AnimationClip;

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0; // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// One test on a parameter: bools and triggers use If/IfNot, ints and floats the comparisons.
struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // may be empty: the state holds the pose
    float speed = 1;
    int speedParameter = -1; // a float parameter multiplying the speed
    bool loop = false;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // normalized time of the source state
    float duration = 0;               // seconds of cross-fade
    bool canTransitionToSelf = false; // any-state transitions only
};

// An authored animator controller: parameters, states with their clips and transitions between
// them (from a state or from any state). Immutable once built; animators share it.
class AnimatorController {
public:
    using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(std::string_view path)>;

    // Reads a controller asset (format in the folder's README); clips named by path come from the
    // loader, clips written inline are read in place. Returns nullptr and logs the reason when the
    // data is unusable; a bad transition or a missing clip is logged and skipped.
    static std::shared_ptr<const AnimatorController>
    FromJson(const nlohmann::json& data, std::string_view source, const ClipLoader& loader);

    const std::string& Name() const { return m_Name; }
    const std::vector<AnimatorParameter>& Parameters() const { return m_Parameters; }
    const std::vector<AnimatorState>& States() const { return m_States; }
    const std::vector<AnimatorTransition>& Transitions() const { return m_Transitions; }
    int DefaultState() const { return m_DefaultState; }
    // Index by name, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    // For building controllers in code.
    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                       std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions,
                       int defaultState);

private:
    std::string m_Name;
    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_Transitions;
    int m_DefaultState = 0;
    std::unordered_map<std::string, int> m_StateIndex;
    std::unordered_map<std::string, int> m_ParameterIndex;
};

} // namespace tc
