/*
 * Turns resource paths into shared, read-only animation assets. Each lookup goes through one cache
 * helper, which parses the JSON on the first request and keeps the outcome for later ones.
 * Controllers and skeletons are built with a callback into the clip lookup, so clips they load by
 * path share the cache of clips requested directly. Install makes the library a scene's service,
 * and the destructor undoes that.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/framework/Resources.h"

#include <nlohmann/json.hpp>

namespace tc {

namespace {

template <typename Map, typename Make>
auto Cached(Map& cache, std::string_view path, const Resources& resources, const char* kind, Make&& make) {
    auto it = cache.find(path);
    if (it != cache.end())
        return it->second;
    typename Map::mapped_type value;
    if (auto json = resources.LoadJson(path))
        value = make(*json);
    if (!value)
        Log::Error("Can't load {} '{}'.", kind, path);
    // A failed load is stored as a null pointer as well, so a bad path is read and logged once and
    // then stays null until Clear.
    cache.emplace(std::string(path), value);
    return value;
}

} // namespace

AnimationLibrary::~AnimationLibrary() {
    // Steps down only while this library is still the registered service, so one installed later
    // keeps its place. Without Install, m_Context is null and there is nothing to undo.
    if (m_Context && m_Context->scene.Service<AnimationLibrary>() == this)
        m_Context->scene.SetService<AnimationLibrary>(nullptr);
}

std::unique_ptr<AnimationLibrary> AnimationLibrary::Install(EngineContext& context) {
    auto library = std::make_unique<AnimationLibrary>(context.resources);
    library->m_Context = &context;
    context.scene.SetService<AnimationLibrary>(library.get());
    RegisterComponents(context.scene.Registry());
    return library;
}

void AnimationLibrary::RegisterComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<ClipPlayer>("ClipPlayer");
    registry.Register<SkeletonAnimation>("SkeletonAnimation");
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view path) {
    return Cached(m_Clips, path, m_Resources, "animation clip",
                  [&](const nlohmann::json& json) { return AnimationClip::FromJson(json, path); });
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view path) {
    return Cached(m_Controllers, path, m_Resources, "animator controller", [&](const nlohmann::json& json) {
        return AnimatorController::FromJson(json, path, [this](std::string_view clip) { return Clip(clip); });
    });
}

std::shared_ptr<const SkeletonData> AnimationLibrary::Skeleton(std::string_view path) {
    return Cached(m_Skeletons, path, m_Resources, "skeleton", [&](const nlohmann::json& json) {
        return SkeletonData::FromJson(json, path, [this](std::string_view clip) { return Clip(clip); });
    });
}

// Assets still held by a shared_ptr elsewhere live on, and the next request for a path loads a
// separate copy.
void AnimationLibrary::Clear() {
    m_Clips.clear();
    m_Controllers.clear();
    m_Skeletons.clear();
}

} // namespace tc
