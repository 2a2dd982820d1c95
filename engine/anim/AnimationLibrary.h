#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tc {

class AnimationClip;
class AnimatorController;
class ComponentRegistry;
class EngineContext;
class Resources;
class SkeletonData;

// Loads clip, controller and skeleton assets by resource path and keeps them, so every animator
// of a kind shares one copy. A missing or broken asset is logged once and gives nullptr.
// Components reach it through scene.Service<AnimationLibrary>().
class AnimationLibrary {
public:
    explicit AnimationLibrary(const Resources& resources) : m_Resources(resources) {}
    ~AnimationLibrary();

    // Creates the library over the context's resources, registers it as the scene's service and
    // registers the animation components ("Animator", "ClipPlayer", "SkeletonAnimation") for prefabs.
    // The returned owner unregisters the service when destroyed, so it must go before the context.
    static std::unique_ptr<AnimationLibrary> Install(EngineContext& context);
    static void RegisterComponents(ComponentRegistry& registry);

    std::shared_ptr<const AnimationClip> Clip(std::string_view path);
    std::shared_ptr<const AnimatorController> Controller(std::string_view path);
    std::shared_ptr<const SkeletonData> Skeleton(std::string_view path);
    void Clear();

private:
    const Resources& m_Resources;
    EngineContext* m_Context = nullptr;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> m_Clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> m_Controllers;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> m_Skeletons;
};

} // namespace tc
