/*
 * Drives the parts of one craft area in two ways: a single part with its own effect, or the whole
 * area through a schedule. Load reads the configs, and Init then finds the parts and prepares one
 * task for each, plus a closing one for the area's effect. Update advances both the schedule and
 * the timer of the single part's effect. A part's index is its place in the config list, and
 * indices out of range or without a part are ignored.
 */
#include "game/craft/CraftArea.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Clock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/craft/AreaAnimationUtility.h"
#include "game/craft/AreaPartAnimation.h"
#include "game/data/SoundId.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/SoundExtension.h"

#include <nlohmann/json.hpp>

namespace tc::game {

void CraftArea::Load(const PrefabFields& fields) {
    // Cleared so that loading again replaces the parts instead of appending them a second time.
    m_AnimationConfigs.clear();
    if (const nlohmann::json* it = fields.Find("m_AnimationConfigs"); it && it->is_array())
        for (const auto& c : *it) {
            // Each entry has to be a JSON object, because value() throws on other kinds; absent
            // keys take the defaults given here.
            AreaPartAnimationConfig config;
            config.animationPath = c.value("animation", std::string());
            config.delay = c.value("delay", 0.f);
            config.finalFX = c.value("finalFX", std::string());
            config.finalEffectDelay = c.value("finalEffectDelay", 0.f);
            m_AnimationConfigs.push_back(std::move(config));
        }
    m_FinalFXPath = fields.Value("m_FinalFX", m_FinalFXPath);
    m_FinalFXDelay = fields.Value("m_FinalFXDelay", m_FinalFXDelay);
    m_Duration = fields.Value("m_Duration", m_Duration);
}

void CraftArea::Init(int areaIndex) {
    m_AreaIndex = areaIndex;
    m_Schedule.Reset();
    m_ScheduleTasks.clear();
    // Taken by reference, so that the part found here is stored in the config for Part to return.
    for (AreaPartAnimationConfig& config : m_AnimationConfigs) {
        config.animation = AreaAnimationUtility::FindPart<AreaPartAnimation>(*this, config.animationPath);
        AreaPartAnimation* animation = config.animation;
        if (animation)
            animation->Init();
        // A part that was not found still gets its task, with an action that does nothing, so its
        // delay remains in the sequence and later parts start on time.
        m_ScheduleTasks.emplace_back(
            [animation] {
                if (animation)
                    animation->Play();
            },
            config.delay);
    }
    // An empty path means no effect; FindObject would return the area's own object for it.
    m_FinalFX = m_FinalFXPath.empty() ? nullptr : AreaAnimationUtility::FindObject(*this, m_FinalFXPath);
    m_ScheduleTasks.emplace_back([this] { PlayFinalFX(); }, m_FinalFXDelay);
}

AreaPartAnimation* CraftArea::Part(int index) const {
    if (index < 0 || index >= PartCount())
        return nullptr;
    return m_AnimationConfigs[static_cast<std::size_t>(index)].animation;
}

void CraftArea::SetAreaPartState(int index, bool toStart) {
    AreaPartAnimation* part = Part(index);
    if (!part)
        return;
    if (toStart)
        part->ResetToStart();
    else
        part->ResetToEnd();
}

void CraftArea::Play(int index) {
    AreaPartAnimation* part = Part(index);
    if (!part)
        return;
    // Removes the effect of the part built before, so at most one part effect is held at a time.
    if (m_CachedFianlFX)
        GetScene().Destroy(m_CachedFianlFX.Get());
    m_CachedFianlFX.Reset();
    m_CurrentAreaPart = index;
    part->Play();
    // Arms the timer in Update. With a finalEffectDelay of 0.5, the effect and its sound come in
    // the first Update where at least 0.5 s has added up.
    m_EnableAreaPartFinalFXDelay = true;
    m_AreaPartFinalFXTimer = 0.f;
}

void CraftArea::Play() {
    // Tasks left from an earlier run are dropped before the full list is queued again, so a replay
    // starts from the first part.
    m_Schedule.Reset();
    for (const ScheduleTask& task : m_ScheduleTasks)
        m_Schedule.QueueTask(task);
    m_EnableSchedule = true;
}

float CraftArea::GetBuildAnimationDuration(int index) const {
    AreaPartAnimation* part = Part(index);
    // A missing part counts as zero seconds, so a caller that waits for the build goes on at once.
    return part ? part->Duration() : 0.f;
}

void CraftArea::ResetToStart() {
    for (int i = 0; i < PartCount(); ++i)
        SetAreaPartState(i, true);
}

void CraftArea::Update() {
    const float dt = GetScene().GetClock().DeltaTime();
    if (m_EnableSchedule)
        m_Schedule.OnUpdate(dt, GetScene().GetClock().UnscaledDeltaTime());
    if (!m_EnableAreaPartFinalFXDelay)
        return;
    m_AreaPartFinalFXTimer += dt;
    // The index is in range here, because Play(int) arms the timer only after Part has accepted
    // it.
    const auto& config = m_AnimationConfigs[static_cast<std::size_t>(m_CurrentAreaPart)];
    if (m_AreaPartFinalFXTimer >= config.finalEffectDelay) {
        m_EnableAreaPartFinalFXDelay = false;
        SpawnPartEffect();
    }
}

// Places the effect at the part but parents it to the area. A missing prefab or engine context
// skips only the visual; the sound still plays.
void CraftArea::SpawnPartEffect() {
    const auto& config = m_AnimationConfigs[static_cast<std::size_t>(m_CurrentAreaPart)];
    auto* context = GetScene().Service<EngineContext>();
    auto prefab =
        context && !config.finalFX.empty() ? context->resources.LoadPrefab(config.finalFX) : nullptr;
    AreaPartAnimation* part = Part(m_CurrentAreaPart);
    if (prefab && part) {
        SceneObject* fx = GetScene().Instantiate(*prefab, &GetTransform());
        fx->GetTransform().SetPosition(part->GetTransform().Position());
        // The craft camera draws by layer, so the new effect takes over the layer of the area.
        fx->SetLayerRecursively(GetObject().Layer());
        if (auto* particles = fx->GetComponent<ParticleSystem>())
            particles->Play();
        m_CachedFianlFX = fx;
    }
    SoundExtension::PlaySound(GameEntry::Sound, SoundId::AreaPartBuilt);
}

void CraftArea::PlayFinalFX() {
    if (m_FinalFX) {
        m_FinalFX->SetActive(true);
        if (auto* particles = m_FinalFX->GetComponent<ParticleSystem>())
            particles->Play();
    }
    SoundExtension::PlaySound(GameEntry::Sound, SoundId::AreaPartBuilt);
}

} // namespace tc::game
