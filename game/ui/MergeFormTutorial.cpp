/*
 * Leads a new player through three guides in order: quick buy, merge, start button. Progress
 * through the first two is kept in the preferences, so TryStart can pick up at the first one not
 * done; the third hangs on m_ShowCutGuide, which OnMerged sets and OnResume consumes. Attach must
 * supply a callable LocalPos before a guide starts, because StartGuide calls it unchecked.
 */
#include "game/ui/MergeFormTutorial.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/economy/MergeSlot.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/GuideFormID.h"
#include "game/feedback/GuideMask.h"
#include "game/save/SaveKey.h"
#include "game/ui/MaskGuideForm.h"

namespace tc::game {

namespace Key = Constant::SaveKey;

void MergeFormTutorial::Attach(LocalPos localPos, SceneObject* quickBuyArea, SceneObject* mergeArea,
                               SceneObject* startArea, SceneObject* hand) {
    m_LocalPos = std::move(localPos);
    m_QuickBuyArea = quickBuyArea;
    m_MergeArea = mergeArea;
    m_StartArea = startArea;
    m_Hand = hand;
}

// Only this clears m_Running; ending a guide leaves it set. A pending start guide also survives
// the reset.
void MergeFormTutorial::Reset() {
    m_Running = false;
    if (m_Hand)
        m_Hand->SetActive(false);
}

// The result tells that a guide is still due, not that a form was opened: StartGuide may return
// early, for example when that form is already there.
bool MergeFormTutorial::TryStart(const PreferenceStore& prefs, CharacterMergeManager* manager) {
    if (!GuideComponent::IsGuideDone(prefs, Key::QuickBuyGuide))
        StartGuide(GuideFormID::BuyWorkerGuideForm, m_QuickBuyArea, manager);
    else if (!GuideComponent::IsGuideDone(prefs, Key::MergeGuide))
        StartGuide(GuideFormID::MergeWorkerGuideForm, m_MergeArea, manager);
    else
        return false;
    m_Running = true;
    return true;
}

void MergeFormTutorial::StartGuide(GuideFormID id, SceneObject* target, CharacterMergeManager* manager) {
    GuideComponent* guide = GameEntry::Guide;
    if (!guide || guide->HasGuideForm(id))
        return;
    if (GuideMask* mask = guide->CurrentGuideMask(); mask && target)
        mask->Play(RectTransform::Of(*target), false, 0.0f);
    MaskGuideArgs args{m_LocalPos(target)};
    // The merge guide shows the drag itself, from one character onto its equal.
    if (manager && id == GuideFormID::MergeWorkerGuideForm) {
        // Without an equal pair args.drag stays false, and MergeWorkerGuideForm falls back to the
        // plain bobbing tip at the target.
        if (auto [from, to] = manager->FindMergeablePair(); from && to) {
            args.drag = true;
            args.dragFrom = m_LocalPos(&from->GetObject());
            args.dragTo = m_LocalPos(&to->GetObject());
        }
    }
    guide->OpenGuide(id, args);
}

void MergeFormTutorial::EndGuide(GuideFormID id) {
    GuideComponent* guide = GameEntry::Guide;
    if (!guide)
        return;
    if (guide->HasGuideForm(id))
        guide->HideGuide(id);
    // The mask is closed even if the form was not open.
    if (GuideMask* mask = guide->CurrentGuideMask())
        mask->Close();
}

bool MergeFormTutorial::OnQuickBought(PreferenceStore& prefs, CharacterMergeManager* manager) {
    if (!GuideComponent::IsGuideDone(prefs, Key::QuickBuyGuide)) {
        // The mark has to come before TryStart below, which would otherwise choose the quick-buy
        // guide again instead of the merge guide.
        GuideComponent::MarkGuideDone(prefs, Key::QuickBuyGuide);
        EndGuide(GuideFormID::BuyWorkerGuideForm);
    }
    if (GuideComponent::IsGuideDone(prefs, Key::MergeGuide) ||
        (GameEntry::Guide && GameEntry::Guide->HasGuideForm(GuideFormID::MergeWorkerGuideForm)))
        return false;
    return TryStart(prefs, manager);
}

void MergeFormTutorial::OnMerged(PreferenceStore& prefs, CharacterMergeManager* manager) {
    // This guard makes the extra slot and the start guide a one-time result of the first merge.
    if (GuideComponent::IsGuideDone(prefs, Key::MergeGuide))
        return;
    GuideComponent::MarkGuideDone(prefs, Key::MergeGuide);
    EndGuide(GuideFormID::MergeWorkerGuideForm);
    if (manager)
        manager->AddSlot();
    m_ShowCutGuide = true;
}

void MergeFormTutorial::OnResume() {
    if (!m_ShowCutGuide)
        return;
    // Cleared before the start, so later resumes do not open the guide again.
    m_ShowCutGuide = false;
    StartGuide(GuideFormID::CutBtnGuideForm, m_StartArea, nullptr);
}

void MergeFormTutorial::CheckQuickBuyHint(PreferenceStore& prefs, bool wouldBuy) {
    int times = prefs.GetInt(Key::CharacterMergeFormShowTimes, 0);
    // The count is read before it is raised: the first ten checks see 0 to 9 and pass, the
    // eleventh sees 10 and does not.
    if (times <= QuickBuyHintMaxShows && wouldBuy && m_Hand)
        m_Hand->SetActive(true);
    prefs.SetInt(Key::CharacterMergeFormShowTimes, times + 1);
}

void MergeFormTutorial::OnPress() {
    if (m_Hand)
        m_Hand->SetActive(false);
}

bool MergeFormTutorial::IsHandShown() const {
    return m_Hand && m_Hand->ActiveSelf();
}

} // namespace tc::game
