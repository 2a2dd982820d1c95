#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tc {

class AnimationClip;

// A 2D skeleton's named animations: clips over the bones (the child objects) of the skeleton's
// object. Immutable once built.
class SkeletonData {
public:
    using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(std::string_view path)>;

    // Reads {"name": ..., "animations": {"build": {clip} or "<clip asset path>", ...}}. Returns
    // nullptr and logs when there are no animations; a bad animation is logged and skipped.
    static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& data, std::string_view source,
                                                        const ClipLoader& loader);

    SkeletonData(std::string name,
                 std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> animations)
        : m_Name(std::move(name)), m_Animations(std::move(animations)) {}

    const std::string& Name() const { return m_Name; }
    // The animation of that name, or nullptr.
    std::shared_ptr<const AnimationClip> FindAnimation(std::string_view name) const;
    const std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& Animations() const {
        return m_Animations;
    }

private:
    std::string m_Name;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> m_Animations;
};

} // namespace tc
