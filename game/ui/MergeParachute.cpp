/*
 * Runs the parachute as a small state machine driven by Update. Refresh turns the checks on, Show
 * starts the flight, and the tween's completion only sets m_AnimationComplete; the next Update
 * then hides the parachute and restarts the manager's timer. Stop turns the checks off and hides
 * it at once. Attach must come before Show, which uses the scene unchecked once there is a
 * parachute.
 */
#include "game/ui/MergeParachute.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/numbers/NumberUtility.h"
#include "game/platform/Platform.h"

#include <fmt/format.h>

#include <algorithm>

namespace tc::game {

std::vector<glm::vec3> MergeParachute::BuildPath(int segments, float formWidth, float formHeight,
                                                 glm::vec3 endMarker) {
    // At least one segment, so the division below is never by zero and the array size stays valid.
    segments = std::max(1, segments);
    std::vector<glm::vec3> path(std::size_t(segments) + 2);
    path.front() = {0.0f, formHeight * 0.5f, 0.0f};
    // The turns lie 150 units in from the sides. With 4 segments, width 1000 and height 2000, the
    // path starts at (0, 1000), turns at (-350, 500), (350, 0), (-350, -500) and (350, -1000),
    // then goes to the end marker: 6 points.
    float x = formWidth * 0.5f - 150.0f;
    for (int i = 1; i <= segments; ++i)
        path[std::size_t(i)] = {i % 2 == 1 ? -x : x,
                                formHeight * 0.5f - formHeight / float(segments) * float(i), 0.0f};
    path.back() = endMarker;
    return path;
}

void MergeParachute::Attach(Scene& scene, SceneObject* parachute, Text* rewardText, SceneObject* diamondIcon,
                            std::vector<glm::vec3> path) {
    m_Scene = &scene;
    m_Parachute = parachute;
    m_RewardText = rewardText;
    m_DiamondIcon = diamondIcon;
    m_Path = std::move(path);
    if (m_Parachute)
        m_Parachute->SetActive(false);
}

void MergeParachute::Refresh(CharacterMergeManager* manager) {
    if (manager) {
        if (manager->IsParachuteAvailable && Platform::IsVideoAdsReady())
            Show(*manager);
        else
            manager->ResetParachuteTimer();
    }
    // Checks start even without a manager; Update tests for one each time.
    m_EnableCheck = true;
    m_AnimationComplete = false;
}

void MergeParachute::Update(CharacterMergeManager* manager) {
    if (!m_EnableCheck)
        return;
    if (!m_Active) {
        if (manager && manager->IsParachuteAvailable && Platform::IsVideoAdsReady())
            Show(*manager);
    } else if (m_AnimationComplete) {
        m_AnimationComplete = false;
        Hide(manager);
        // Must follow Hide, which stops the timer; the other way round no new parachute would come
        // due.
        if (manager)
            manager->ResetParachuteTimer();
    }
}

void MergeParachute::Stop(CharacterMergeManager* manager) {
    m_EnableCheck = false;
    Hide(manager);
}

void MergeParachute::ShowReward(const CharacterMergeManager& manager) {
    if (m_RewardText)
        m_RewardText->SetText(
            fmt::format("+{0}", NumberUtility::GetDisplayNumber(manager.ParachuteReward())));
}

void MergeParachute::RefreshReward(const CharacterMergeManager& manager) {
    if (m_Active)
        ShowReward(manager);
}

void MergeParachute::Show(CharacterMergeManager& manager) {
    if (!m_Parachute)
        return;
    if (m_RewardText) {
        ShowReward(manager);
        // The icon and the amount are centred together.
        RectTransform* iconRect = m_DiamondIcon ? RectTransform::Of(*m_DiamondIcon) : nullptr;
        RectTransform* textRect = RectTransform::Of(m_RewardText->GetObject());
        float iconWidth = iconRect ? iconRect->Size().x : 0.0f;
        float textWidth = m_RewardText->PreferredWidth();
        // With centred pivots, an icon of 40 and a text of 100 total 140: the icon's centre lands
        // at -50 and the text's at 20, so they span -70 to -30 and -30 to 70. Without an icon the
        // text is centred alone.
        float total = iconWidth + textWidth;
        if (iconRect)
            iconRect->SetAnchoredPosition({iconWidth * 0.5f - total * 0.5f, iconRect->AnchoredPosition().y});
        if (textRect) {
            textRect->SetSizeWithCurrentAnchors(0, textWidth);
            textRect->SetAnchoredPosition(
                {textWidth * 0.5f + iconWidth - total * 0.5f, textRect->AnchoredPosition().y});
        }
    }
    m_Active = true;
    m_AnimationComplete = false;
    Transform& t = m_Parachute->GetTransform();
    auto* tweens = m_Scene->Service<TweenManager>();
    // Ends an earlier flight, so that two tweens do not move the same transform.
    if (tweens)
        tweens->Kill(&t);
    // Moved to the start before it is activated, so it does not appear where the last flight left
    // it.
    if (!m_Path.empty())
        t.SetLocalPosition(m_Path.front());
    m_Parachute->SetActive(true);
    if (auto* animator = m_Parachute->GetComponent<Animator>())
        animator->SetTrigger("Start");
    // The callback holds a plain this, so the object must outlive the tween unless Hide kills it
    // first.
    if (tweens)
        tweens->PathLocal(t, m_Path, FlightSeconds, 10).SetEase(Ease::Linear).OnComplete([this] {
            m_AnimationComplete = true;
        });
}

void MergeParachute::Hide(CharacterMergeManager* manager) {
    if (m_Parachute) {
        if (auto* tweens = m_Scene->Service<TweenManager>())
            tweens->Kill(&m_Parachute->GetTransform());
        m_Parachute->SetActive(false);
    }
    // The timer below is stopped even if nothing was flying; a caller that wants another parachute
    // has to restart it, as Update does.
    m_Active = false;
    if (manager)
        manager->StopParachuteTimer();
}

} // namespace tc::game
