#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tc {
class AnimationClip;
class AnimationState;
class Animator;
class SkeletonAnimation;
class Transform;
} // namespace tc

namespace tc::game {

// Helpers shared by the part animations: posing skeletons and clips, and finding the objects a
// part's fields name by path below it.
class AreaAnimationUtility {
public:
    // Clears the tracks, sets the animation on track 0 without looping at its start or end, and
    // freezes it on that frame.
    static void ResetSkeleton(AnimationState& state, std::string_view animation, bool toStart);
    // Poses the hierarchy under root as the clip at its start or its end, without playing it.
    static void SampleClip(const AnimationClip* clip, Transform& root, bool toStart);
    // A clip asset by resource path through the scene's animation library (nullptr, logged).
    static std::shared_ptr<const AnimationClip> LoadClip(const Component& owner, std::string_view path);

    // The object at a path below the owner ("" = the owner's own); nullptr, logged, when absent.
    static SceneObject* FindObject(const Component& owner, std::string_view path);
    static std::vector<SceneObject*> FindObjects(const Component& owner,
                                                 const std::vector<std::string>& paths);
    static Animator* FindAnimator(const Component& owner, std::string_view path);
    static SkeletonAnimation* FindSkeleton(const Component& owner, std::string_view path);
    template <typename T> static T* FindPart(const Component& owner, std::string_view path) {
        SceneObject* object = FindObject(owner, path);
        T* part = object ? object->GetComponent<T>() : nullptr;
        if (object && !part)
            Log::Error("The craft part '{}' misses a component at '{}'.", owner.GetObject().Name(), path);
        return part;
    }
    static void SetActive(const std::vector<SceneObject*>& objects, bool active);

    // A list of paths from a prefab field (absent = empty).
    static std::vector<std::string> Paths(const PrefabFields& fields, const char* name);
};

} // namespace tc::game
