/*
 * Resolves the paths in a part's prefab fields to objects, components and clips, and freezes
 * skeletons or clips at either end. Lookups start at the owning component and report a missing
 * object or component to the log, then hand back null, so callers must check what they get.
 */
#include "game/craft/AreaAnimationUtility.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void AreaAnimationUtility::ResetSkeleton(AnimationState& state, std::string_view animation, bool toStart) {
    state.ClearTracks();
    std::shared_ptr<TrackEntry> entry = state.SetAnimation(0, animation, false);
    // No entry came back for this name; the tracks are already cleared by now.
    if (!entry)
        return;
    entry->trackTime = toStart ? 0.f : entry->TrackEnd();
    // A zero time scale holds the frame while the state goes on updating;
    // CastleAnimation::IsIdling relies on it to tell a frozen pose from a running loop.
    entry->timeScale = 0.f;
}

void AreaAnimationUtility::SampleClip(const AnimationClip* clip, Transform& root, bool toStart) {
    if (!clip)
        return;
    ClipBinding binding(*clip, root);
    binding.Sample(toStart ? 0.f : clip->Length());
}

std::shared_ptr<const AnimationClip> AreaAnimationUtility::LoadClip(const Component& owner,
                                                                    std::string_view path) {
    // An empty path means that no clip was set, so it returns null without logging.
    if (path.empty())
        return nullptr;
    auto* library = owner.GetScene().Service<AnimationLibrary>();
    if (!library) {
        Log::Error("Wiring: no animation library for the clip '{}'.", path);
        return nullptr;
    }
    return library->Clip(path);
}

SceneObject* AreaAnimationUtility::FindObject(const Component& owner, std::string_view path) {
    if (path.empty())
        return &owner.GetObject();
    Transform* found = owner.GetTransform().Find(path);
    if (!found)
        Log::Error("The craft part '{}' has no object '{}'.", owner.GetObject().Name(), path);
    return found ? &found->Object() : nullptr;
}

// Missing objects are left out, so the result can be shorter than the path list and its indices
// need not match. An empty path adds the owner's own object, which SetActive would then switch as
// well.
std::vector<SceneObject*> AreaAnimationUtility::FindObjects(const Component& owner,
                                                            const std::vector<std::string>& paths) {
    std::vector<SceneObject*> objects;
    for (const std::string& path : paths)
        if (SceneObject* object = FindObject(owner, path))
            objects.push_back(object);
    return objects;
}

Animator* AreaAnimationUtility::FindAnimator(const Component& owner, std::string_view path) {
    return FindPart<Animator>(owner, path);
}

SkeletonAnimation* AreaAnimationUtility::FindSkeleton(const Component& owner, std::string_view path) {
    return FindPart<SkeletonAnimation>(owner, path);
}

void AreaAnimationUtility::SetActive(const std::vector<SceneObject*>& objects, bool active) {
    for (SceneObject* object : objects)
        object->SetActive(active);
}

std::vector<std::string> AreaAnimationUtility::Paths(const PrefabFields& fields, const char* name) {
    std::vector<std::string> paths;
    // A field that is not an array gives an empty list, and entries that are not strings are
    // skipped.
    if (const nlohmann::json* it = fields.Find(name); it && it->is_array())
        for (const auto& p : *it)
            if (p.is_string())
                paths.push_back(p.get<std::string>());
    return paths;
}

} // namespace tc::game
