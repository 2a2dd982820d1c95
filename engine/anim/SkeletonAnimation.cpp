/*
 * Drives an AnimationState and poses the object's hierarchy from its current track entries. Load
 * stores the settings, Awake fetches the skeleton and starts the first animation, and each Step
 * advances the state before sampling.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace tc {

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::Load(const PrefabFields& fields) {
    m_SkeletonPath = fields.Value("skeleton", std::string());
    m_StartAnimation = fields.Value("animation", std::string());
    m_StartLoop = fields.Value("loop", true);
    m_State.SetTimeScale(fields.Value("timeScale", 1.f));
}

void SkeletonAnimation::Awake() {
    // A skeleton set before Awake is kept, and the path is then not loaded.
    if (!m_SkeletonPath.empty() && !m_State.Skeleton()) {
        auto* library = GetScene().Service<AnimationLibrary>();
        if (!library)
            Log::Error("Skeleton on '{}': no animation library to load '{}'.", GetObject().Name(),
                       m_SkeletonPath);
        else
            SetSkeleton(library->Skeleton(m_SkeletonPath));
    }
    // Without a skeleton the start animation is skipped.
    if (!m_StartAnimation.empty() && m_State.Skeleton())
        m_State.SetAnimation(0, m_StartAnimation, m_StartLoop);
}

void SkeletonAnimation::SetSkeleton(std::shared_ptr<const SkeletonData> skeleton) {
    // Carries the time scale, which Load sets before any skeleton exists, over to the new one.
    float scale = m_State.TimeScale();
    m_State.SetSkeleton(std::move(skeleton));
    m_State.SetTimeScale(scale);
    // Bindings refer to clips by address, and the old skeleton's clips may be gone.
    m_Bindings.clear();
}

ClipBinding& SkeletonAnimation::Binding(const AnimationClip& clip) {
    auto& slot = m_Bindings[&clip];
    if (!slot)
        slot = std::make_unique<ClipBinding>(clip, GetTransform());
    return *slot;
}

void SkeletonAnimation::Update() {
    Step(GetScene().GetClock().DeltaTime());
}

void SkeletonAnimation::Step(float dt) {
    m_State.Update(dt);
    // Entries are not blended: where two write the same property, the one visited last wins. An
    // entry without an animation writes nothing.
    m_State.ForEachCurrent([this](const TrackEntry& entry) {
        if (entry.animation)
            Binding(*entry.animation).Sample(entry.AnimationTime());
    });
}

} // namespace tc
