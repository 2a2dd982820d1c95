/*
 * Shows the open tasks of the current area in a pool of reused rows and plays out what changed
 * since the last showing. OnOpen has RefreshTask lay the rows out for the earlier progress; once
 * the dialog has scaled in, OnOpenComplete starts the animations, and OnUpdate times the counting
 * bar and the next row's arrival. The rows in use are the first m_TaskCountInUsed entries of the
 * list, an order the other methods rely on. A build tap raises the event block, sends wood pieces
 * to the row and passes the task to the flow.
 */
#include "game/ui/CraftBuildForm.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/DRAreaData.h"
#include "game/data/UISoundId.h"
#include "game/economy/CraftProgress.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/GuideComponent.h"
#include "game/feedback/GuideFormID.h"
#include "game/feedback/GuideMask.h"
#include "game/numbers/NumberUtility.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveKey.h"
#include "game/ui/CraftBuildItem.h"
#include "game/ui/CraftFormFlow.h"
#include "game/ui/MaskGuideForm.h"

#include <fmt/format.h>

#include <algorithm>

namespace tc::game {

namespace {
// ProgressText returns a reference, so its fallback must outlive the call.
const std::string kEmpty;
constexpr const char* kItemAsset = "UI/CraftBuildItem";
constexpr const char* kWoodAsset = "UI/Wood";
constexpr float kRowMoveDelay = 0.8f;
constexpr float kRowMoveSeconds = 0.3f;
// Longer than the row move, which ends at 0.8 + 0.3 = 1.1 s, so the new row appears below rows
// that have arrived.
constexpr float kSpawnAfterMove = 1.2f;
// With no row to move, the wait only has to outlast the completed row's fade, which ends 0.8 s
// after it starts its animation.
constexpr float kSpawnAlone = 0.9f;
constexpr float kWoodFlySeconds = 0.7f;
constexpr float kWoodStagger = 0.2f;
constexpr float kWoodBend = 100.f;
constexpr int kUILayer = 5;
} // namespace

CraftFormFlow* CraftBuildForm::Flow() const {
    return GetScene().Service<CraftFormFlow>();
}

// Rows hang downwards from the container's origin, each placed by its centre: row 0 is at y =
// -79.5 and row 1 at y = -238.5.
glm::vec3 CraftBuildForm::RowPosition(int row) {
    return {0.f, -static_cast<float>(row) * ITEM_CELL_HEIGHT - ITEM_CELL_HEIGHT / 2.f, 0.f};
}

void CraftBuildForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_CraftBuildItemsList.clear();
    if (auto* close = Bind<Button>(BtnClose))
        close->AddListener([this] { OnCloseButtonClick(); });
    if (auto* context = GetScene().Service<EngineContext>())
        m_WoodPrefab = context->resources.LoadPrefab(kWoodAsset);
    if (auto* add = Bind<Text>(UtmpWoodAdd))
        add->SetAlpha(0.f);
}

void CraftBuildForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The number identifies this opening. The scale-in callback carries it, so a callback left
    // from an earlier opening is recognised and dropped in OnOpenComplete.
    const int opening = BeginOpening();
    m_EnableSpawnTaskDelay = false;
    m_EnableProgressCount = false;
    m_OpenDone = false;
    RefreshTask();
    CraftFormFlow* flow = Flow();
    const DRAreaData* area = flow ? flow->CurrentAreaData() : nullptr;
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    if (auto* reward = Bind<Text>(UtmpAreaDiamondReward))
        reward->SetText(area ? NumberUtility::GetDisplayNumber(BigInteger(area->diamond_reward))
                             : std::string());
    if (auto* wood = Bind<Text>(UtmpWoodAmount))
        wood->SetText(player ? NumberUtility::GetDisplayNumber(player->WoodAmount()) : std::string());
    SetShown(TransEventBlock, true);
    // A false result means no callback is coming, so the opening is finished at once; otherwise
    // the event block would stay up.
    if (!ScaleDialogIn([this, opening] { OnOpenComplete(opening); }))
        OnOpenComplete(opening);
}

// Grows the pool until it holds the index, then returns that row. Rows are kept and reused, so the
// click listener is attached only on creation. Returns null when a row can't be made; callers then
// stop adding rows.
CraftBuildItem* CraftBuildForm::RowAt(int index) {
    while (static_cast<int>(m_CraftBuildItemsList.size()) <= index) {
        auto* context = GetScene().Service<EngineContext>();
        SceneObject* container = BindObject(TransTaskContainer);
        auto prefab = context ? context->resources.LoadPrefab(kItemAsset) : nullptr;
        SceneObject* object =
            prefab && container ? GetScene().Instantiate(*prefab, &container->GetTransform()) : nullptr;
        auto* row = object ? object->GetComponent<CraftBuildItem>() : nullptr;
        if (!row) {
            Log::Error("Can't make a task row of the build dialog from '{}'.", kItemAsset);
            return nullptr;
        }
        row->Init([this](CraftBuildItem& item) { OnBuildButtonClickListener(item); });
        object->GetTransform().SetLocalScale(glm::vec3(1.f));
        m_CraftBuildItemsList.push_back(row);
    }
    return m_CraftBuildItemsList[static_cast<std::size_t>(index)];
}

void CraftBuildForm::RefreshTask() {
    CraftFormFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    const DRAreaData* area = flow ? flow->CurrentAreaData() : nullptr;
    if (!player || !area)
        return;
    int P = player->CurrentCraftAreaProgress();
    // A cached progress, when there is one, replaces the player's current value; -1 means none is
    // waiting.
    if (const int cached = flow->TakeCachedCompleteProgress(); cached != -1)
        P = cached;
    const int D = player->DisplayCraftAreaProgress();
    // Rows are chosen by the smaller progress, so a task built since the last showing still gets a
    // row that can play its completion.
    const int S = std::min(D, P);
    m_FromProgress = CraftProgress::ProgressPercent(flow->CalculateAreaProgress(D));
    m_ToProgress = CraftProgress::ProgressPercent(flow->CalculateAreaProgress(P));
    const int window = CraftProgress::TaskWindow(S);
    m_TaskToComplete = -1;
    int k = 0;
    for (int i = 0; i < area->task_count && k < window; ++i) {
        if (CraftProgress::IsTaskComplete(S, i))
            continue;
        CraftBuildItem* row = RowAt(k);
        if (!row)
            break;
        row->GetObject().SetActive(true);
        row->RefreshDisplay(area->task_start_index + i);
        // Set after RefreshDisplay, which completes tweens still running on the row's transform;
        // an old move could otherwise override this position.
        row->GetTransform().SetLocalPosition(RowPosition(k));
        // Complete in the new progress but not in the one the rows were chosen by: this is the row
        // to animate. The index counts rows, not tasks.
        if (D < P && CraftProgress::IsTaskComplete(P, i))
            m_TaskToComplete = k;
        ++k;
    }
    m_TaskCountInUsed = k;
    // Pooled rows beyond those in use may still show tasks from an earlier opening.
    for (std::size_t r = static_cast<std::size_t>(k); r < m_CraftBuildItemsList.size(); ++r)
        m_CraftBuildItemsList[r]->GetObject().SetActive(false);
    // When progress has grown, the bar starts at the old percentage so that OnUpdate can count it
    // up.
    RefreshProgress(D < P ? m_FromProgress : m_ToProgress);
    // Must follow the comparison above. It makes the next opening start from P, and SpawnNewTask
    // reads it back to pick the next task.
    player->SetDisplayCraftAreaProgress(P);
}

void CraftBuildForm::RefreshProgress(int percent) {
    if (auto* text = Bind<Text>(UtmpAreaProgress))
        text->SetText(fmt::format("{}%", percent));
    if (auto* slider = Bind<Slider>(SliderAreaProgress))
        slider->SetValue(static_cast<float>(percent) / 100.f);
}

void CraftBuildForm::OnOpenComplete(int opening) {
    // The dialog may have been hidden or opened again while it was scaling in.
    if (opening != Opening() || !Visible())
        return;
    EnableBackKey(true);
    m_OpenDone = true;
    SetShown(TransEventBlock, false);
    if (m_TaskToComplete >= 0 && m_TaskToComplete < m_TaskCountInUsed) {
        CraftBuildItem* done = m_CraftBuildItemsList[static_cast<std::size_t>(m_TaskToComplete)];
        done->CompleteAnimation();
        m_EnableProgressCount = true;
        m_ProgressCountDuration = ProgressCountSeconds;
        m_ProgressTimer = 0.f;
        bool moved = false;
        auto* tweens = GetScene().Service<TweenManager>();
        // Each row below the completed one moves up one place; the delay lets the completed row
        // fade first.
        for (int j = m_TaskToComplete + 1; j < m_TaskCountInUsed; ++j) {
            Transform& t = m_CraftBuildItemsList[static_cast<std::size_t>(j)]->GetTransform();
            if (tweens)
                tweens->MoveLocal(t, RowPosition(j - 1), kRowMoveSeconds).SetDelay(kRowMoveDelay);
            else
                t.SetLocalPosition(RowPosition(j - 1));
            moved = true;
        }
        m_EnableSpawnTaskDelay = true;
        m_TaskSpawndelayTimer = 0.f;
        m_TaskSpawnDelay = moved ? kSpawnAfterMove : kSpawnAlone;
        // Moving the completed row to the end keeps the rows in use at the front. With rows A and
        // B and A completed, the list becomes B, A with one in use, and SpawnNewTask then takes A
        // again as row 1. Its animation must be over by then, hence the spawn delays.
        m_CraftBuildItemsList.erase(m_CraftBuildItemsList.begin() + m_TaskToComplete);
        m_CraftBuildItemsList.push_back(done);
        --m_TaskCountInUsed;
    }
    auto* context = GetScene().Service<EngineContext>();
    CraftFormFlow* flow = Flow();
    GuideComponent* guide = GameEntry::Guide;
    // The guide needs a row to point at and runs only while it isn't marked done; the flow is
    // asked last whether the tutorial applies.
    if (!context || !flow || !guide || m_TaskCountInUsed <= 0 ||
        GuideComponent::IsGuideDone(context->Prefs(), Constant::SaveKey::CraftBuildFormGuide) ||
        !flow->ShowCraftFormTutorial())
        return;
    // Keeps the back key from closing the dialog under the guide.
    EnableBackKey(false);
    if (RectTransform* area = m_CraftBuildItemsList.front()->BuildButtonGuideArea()) {
        if (GuideMask* mask = guide->CurrentGuideMask())
            mask->Play(area, false, 0.f);
        if (!guide->HasGuideForm(GuideFormID::CraftBuildGuideForm))
            guide->OpenGuide(GuideFormID::CraftBuildGuideForm,
                             MaskGuideArgs{LocalPosOf(area->ReferencePosition())});
    }
    GuideComponent::MarkGuideDone(context->Prefs(), Constant::SaveKey::CraftBuildFormGuide);
}

void CraftBuildForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The back key takes the same path as the close button.
    if (TakeBackKey())
        OnCloseButtonClick();
    if (m_EnableSpawnTaskDelay) {
        m_TaskSpawndelayTimer += elapseSeconds;
        if (m_TaskSpawndelayTimer > m_TaskSpawnDelay) {
            m_EnableSpawnTaskDelay = false;
            SpawnNewTask();
        }
    }
    if (m_EnableProgressCount) {
        m_ProgressTimer += elapseSeconds;
        // Counting from 20 to 40 over 0.3 s shows 30 after 0.15 s. Values between are cut to whole
        // percent, and the last step sets the target itself, so a long frame can't overshoot it.
        const float t = m_ProgressTimer / m_ProgressCountDuration;
        if (t < 1.f) {
            RefreshProgress(static_cast<int>(static_cast<float>(m_FromProgress) +
                                             static_cast<float>(m_ToProgress - m_FromProgress) * t));
        } else {
            m_EnableProgressCount = false;
            RefreshProgress(m_ToProgress);
        }
    }
}

// True if a row in use shows this task. Rows past the count are skipped because they keep the id
// of their last task, as the completed row does.
bool CraftBuildForm::IsTaskExit(int taskId) const {
    for (int r = 0; r < m_TaskCountInUsed; ++r)
        if (m_CraftBuildItemsList[static_cast<std::size_t>(r)]->TaskId() == taskId)
            return true;
    return false;
}

// Fills the free places with the first tasks that are neither complete nor already shown. It adds
// nothing when the area has no such task left.
void CraftBuildForm::SpawnNewTask() {
    CraftFormFlow* flow = Flow();
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    const DRAreaData* area = flow ? flow->CurrentAreaData() : nullptr;
    if (!player || !area)
        return;
    const int D = player->DisplayCraftAreaProgress();
    const int window = CraftProgress::TaskWindow(D);
    for (int i = 0; i < area->task_count && m_TaskCountInUsed < window; ++i) {
        const int id = area->task_start_index + i;
        if (CraftProgress::IsTaskComplete(D, i) || IsTaskExit(id))
            continue;
        CraftBuildItem* row = RowAt(m_TaskCountInUsed);
        if (!row)
            return;
        row->GetObject().SetActive(true);
        row->RefreshDisplay(id);
        row->GetTransform().SetLocalPosition(RowPosition(m_TaskCountInUsed));
        row->ShowAnimation();
        ++m_TaskCountInUsed;
    }
}

void CraftBuildForm::OnBuildButtonClickListener(CraftBuildItem& row) {
    if (IsEventBlockShown())
        return;
    PlayUISound(UISoundId::ButtonClickSoundId);
    // Raised before the build is requested, so a second tap returns at the check above.
    SetShown(TransEventBlock, true);
    FlyWood(row);
    EnableBackKey(false);
    CraftFormFlow* flow = Flow();
    // The craft manager closes the dialog when its sequence has shown the build; a refused build
    // (the row's state changed under it) leaves the dialog usable.
    if (!flow || flow->TaskComplete(row.TaskId()) != CommandStatus::Ok) {
        SetShown(TransEventBlock, false);
        EnableBackKey(true);
    }
}

// Purely visual: without a tween manager, prefab or wood icon it does nothing and the build still
// goes ahead.
void CraftBuildForm::FlyWood(CraftBuildItem& row) {
    auto* tweens = GetScene().Service<TweenManager>();
    RectTransform* icon = Bind<RectTransform>(TransWoodIcon);
    if (!tweens || !m_WoodPrefab || !icon)
        return;
    const glm::vec3 start = LocalPosOf(icon->ReferencePosition());
    const glm::vec3 end = LocalPosOf(row.PurchaseButtonReferencePos());
    glm::vec3 mid = (start + end) * 0.5f;
    mid.z = start.z;
    // Pulls the midpoint left so the path curves. From (0, 400) to (200, 0) the midpoint (100,
    // 200) becomes (0, 200).
    mid.x -= kWoodBend;
    // The row and the pieces may be destroyed during the flight; the handles let the landing
    // callback check for that.
    Handle<CraftBuildItem> target(&row);
    for (int n = 0; n < WoodPieceCount; ++n) {
        SceneObject* piece = GetScene().Instantiate(*m_WoodPrefab, &GetTransform());
        piece->SetLayerRecursively(kUILayer);
        piece->GetTransform().SetLocalScale(glm::vec3(1.f));
        piece->GetTransform().SetLocalPosition(start);
        Handle<SceneObject> handle(piece);
        // Pieces leave 0.2 s apart, so the fourth starts at 0.6 s and lands at 1.3 s. Each landing
        // removes its piece and shakes the button.
        tweens->PathLocal(piece->GetTransform(), {mid, end}, kWoodFlySeconds, 10)
            .SetEase(Ease::Linear)
            .SetDelay(static_cast<float>(n) * kWoodStagger)
            .OnComplete([this, handle, target] {
                if (handle)
                    GetScene().Destroy(handle.Get());
                if (target)
                    target->ShakeButton();
            });
    }
}

std::vector<CraftBuildItem*> CraftBuildForm::RowsInUse() const {
    return {m_CraftBuildItemsList.begin(), m_CraftBuildItemsList.begin() + m_TaskCountInUsed};
}

bool CraftBuildForm::IsEventBlockShown() const {
    SceneObject* o = BindObject(TransEventBlock);
    return o && o->ActiveSelf();
}

// True once the opening has finished and nothing is left to move, count, spawn or unblock. The
// completed row is no longer in use, but the pending spawn covers its fade.
bool CraftBuildForm::IsSettled() const {
    auto* tweens = GetScene().Service<TweenManager>();
    for (CraftBuildItem* row : RowsInUse())
        if (tweens && tweens->IsTweening(&row->GetTransform()))
            return false;
    return m_OpenDone && !m_EnableSpawnTaskDelay && !m_EnableProgressCount && !IsEventBlockShown();
}

// Falls back to the zero vector when the button isn't bound.
glm::vec2 CraftBuildForm::CloseButtonReferencePos() const {
    SceneObject* o = BindObject(BtnClose);
    RectTransform* rect = o ? RectTransform::Of(*o) : nullptr;
    return rect ? rect->WorldRect().Center() : glm::vec2(0.f);
}

const std::string& CraftBuildForm::ProgressText() const {
    auto* text = Bind<Text>(UtmpAreaProgress);
    return text ? text->GetText() : kEmpty;
}

} // namespace tc::game
