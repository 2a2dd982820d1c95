/*
 * Runs the craft screen: it places area scenes before the craft camera, executes build tasks and
 * plays the sequences that follow them. The longer flows fill one shared schedule, replacing
 * whatever was queued, and OnUpdate advances it while its flag is set. Saved progress moves on as
 * soon as a task is executed, whereas the shown scene changes only in SpawnCurrentArea, so the two
 * can differ after an area is finished. Init must come first, as it builds the tasks and spawns
 * the first scene. Scenes, truck and road are held by handles, and the form is looked up at each
 * use, so every action copes with their absence.
 */
#include "game/craft/CraftManager.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/craft/CraftArea.h"
#include "game/craft/CraftLevel.h"
#include "game/data/AssetUtility.h"
#include "game/data/DataManager.h"
#include "game/data/FlurryId.h"
#include "game/economy/BuildCraftTaskCommand.h"
#include "game/economy/CraftObserver.h"
#include "game/economy/CraftProgress.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/GuideComponent.h"
#include "game/platform/Platform.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveKey.h"
#include "game/trucks/Truck.h"
#include "game/ui/CraftAreaForm.h"
#include "game/ui/CraftForm.h"
#include "game/ui/UIExtension.h"

#include <glm/gtc/quaternion.hpp>

namespace tc::game {

namespace {
// Equal to the waits of m_TruckWoodFlyTask and m_DisableTruckAndRoadTask: the wood flies once the
// truck has arrived, and the truck is removed once it has left. Change them together.
constexpr float kTruckMoveSeconds = 1.f;
// Equal to the wait of m_TruckLeaveTask, so the truck leaves as the wood counter finishes.
constexpr float kWoodCountSeconds = 0.62f;
constexpr float kBuildDialogHideDelay = 2.f;
constexpr float kViewCloseDelay = 0.1f;
constexpr float kTruckScale = 0.45f;
constexpr glm::vec3 kTruckEuler{0.f, -90.f, 25.f};
constexpr const char* kRoadAsset = "Area/Road";
// The screen size in which the form gives its icon position; PlayWoodFlyAnimation scales from it
// to the camera's target.
constexpr glm::vec2 kReferenceScreen{720.f, 1280.f};
} // namespace

CraftManager::CraftManager(CraftLevel& level, Scene& scene) : m_Level(level), m_Scene(scene) {}

CraftManager::~CraftManager() = default;

PlayerData* CraftManager::GetPlayerData() {
    return m_Level.CraftPlayerData();
}

const std::vector<DRAreaData>* CraftManager::Areas() const {
    return DataManager::DRAreaDataList();
}

// Returns null for an index outside the table, including the -1 that Init can pass for the area
// before the first.
const DRAreaData* CraftManager::AreaRow(int areaIndex) const {
    const auto* areas = Areas();
    if (!areas || areaIndex < 0 || areaIndex >= static_cast<int>(areas->size()))
        return nullptr;
    return &(*areas)[static_cast<std::size_t>(areaIndex)];
}

// Null while the form is not open or when the form found has another type, so callers test it each
// time.
CraftForm* CraftManager::Form() const {
    return dynamic_cast<CraftForm*>(UIExtension::GetUIForm(GameEntry::UI, UIFormId::CraftForm));
}

CraftArea* CraftManager::CurrentCraftArea() const {
    return m_CurrentCraftArea.Get();
}

CraftArea* CraftManager::ViewCraftArea() const {
    return m_ViewCraftArea.Get();
}

Truck* CraftManager::DeliveryTruck() const {
    return m_Truck ? m_Truck->GetComponent<Truck>() : nullptr;
}

void CraftManager::Init(const SpriteReferenceCollector* craftBuildSprites) {
    PlayerData* player = GetPlayerData();
    if (!player) {
        Log::Error("Wiring: the craft manager starts without the player data.");
        return;
    }
    m_CraftBuildSprites = craftBuildSprites;
    if (!m_CraftBuildSprites)
        Log::Error("Can't find the sprite collection CraftBuildSprites.");
    m_CachedCompleteProgress = -1;
    // An area finished in an earlier run whose reward was never collected: paid now, once.
    if (player->CachedAreaCompleteDiamond() > BigInteger(0)) {
        const BigInteger owed = player->CachedAreaCompleteDiamond();
        {
            // The payment and the clearing of the debt share one batch, so they belong to a single
            // change of the save data.
            auto batch = player->Batch();
            player->AddDiamond(owed);
            player->SetCachedAreaCompleteDiamond(BigInteger(0));
        }
        if (CraftObserver* observer = m_Scene.Service<CraftObserver>()) {
            // The completed area was left for the next one, unless it was the last.
            const int index = player->CurrentCraftAreaIndex();
            const DRAreaData* current = AreaRow(index);
            const bool currentComplete =
                current &&
                CraftProgress::IsAreaComplete(player->CurrentCraftAreaProgress(), current->task_count);
            const DRAreaData* owedArea = currentComplete ? current : AreaRow(index - 1);
            observer->OnAreaRewardPaid(owedArea ? owedArea->id : -1, owed, true);
        }
    }

    // Each number is the wait before the action, counted from the step queued ahead of it. The
    // hide, show and close button tasks get new durations from the flows that queue them, so the
    // values here are only starting ones.
    m_HideUIButtonsTask = {[this] { HideCraftFormUIButtons(); }, 0.f};
    m_PlayBuildAnimationTask = {[this] { PlayBuildAnimation(); }, 0.3f};
    m_ShowUIButtonsTask = {[this] { ShowCraftFormUIButtons(); }, 0.3f};
    m_ShowCraftBuildFormTask = {[this] { ShowCraftBuildForm(); }, 0.3f};
    m_HideCraftBuildFormTask = {[this] { HideCraftBuildForm(); }, 1.5f};
    m_ShowAreaCompleteFormTask = {[this] { ShowAreaCompleteForm(); }, 0.3f};
    m_ResetAreaTask = {[this] { ResetArea(); }, 4.f};
    m_PlayAreaBuildAnimationTask = {[this] { PlayAreaAnimation(); }, 0.6f};
    m_ShowCloseAreaButtonTask = {[this] { ShowCloseButton(); }, 0.3f};
    m_PlayViewAreaBuildAnimationTask = {[this] { PlayViewAreaAnimation(); }, 0.3f};
    m_TruckWoodFlyTask = {[this] { PlayWoodFlyAnimation(); }, 1.f};
    m_WoodAmountCountTask = {[this] { PlayWoodAmountCountAnimation(); }, 0.7f};
    m_TruckLeaveTask = {[this] { PlayTruckLeaveAnimation(); }, 0.62f};
    m_DisableTruckAndRoadTask = {[this] { DestoryRoadAndTruck(); }, 1.f};
    m_ShowBuildButtonGuideTask = {[this] { ShowBuildButtonGuide(); }, 0.5f};
    m_DisableBuildScheduleTask = {[this] { DisableSchedule(); }, 0.f};

    // One entry per area, sized before SpawnCurrentArea below, which fills the list through
    // RefreshAreaRuntimeData.
    m_AreaRuntimeDatasList.assign(Areas() ? Areas()->size() : 0, CraftAreaRuntimeData{});
    // Measures from the camera's x to the left screen edge at the truck's depth, because the
    // visible width depends on that depth. The truck enters from this distance on the right and
    // leaves to one and a half times it on the left.
    if (Camera* camera = m_Level.CraftCamera())
        m_HalfScreenWidth = std::abs(camera->ScreenToWorldPoint({0.f, 0.f, TruckDepth}).x -
                                     camera->GetTransform().Position().x);
    SpawnCurrentArea();
}

void CraftManager::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    if (m_EnableNormalBuildSchedule)
        m_BuildSchedule.OnUpdate(elapsedSeconds, realElapsedSeconds);
}

bool CraftManager::IsUnlocked() const {
    const PlayerData* player = m_Level.CraftPlayerData();
    // Opens with any theme beyond the first unlocked, or within the first once its progress passes
    // 3: a progress of 3 is still locked, 4 is not.
    return player && (player->MaxUnlockedTheme() > 0 || player->CurrentThemeProgress() > 3);
}

// --- scenes -------------------------------------------------------------------------------

CraftArea* CraftManager::PlaceArea(int areaIndex) {
    // Returns null without creating anything when the row, the engine context, the camera or the
    // prefab is missing.
    const DRAreaData* row = AreaRow(areaIndex);
    auto* context = m_Scene.Service<EngineContext>();
    Camera* camera = m_Level.CraftCamera();
    if (!row || !context || !camera)
        return nullptr;
    auto prefab = context->resources.LoadPrefab(AssetUtility::GetCraftAreaAsset(row->asset_name));
    if (!prefab)
        return nullptr;
    // Puts the scene AreaDistance ahead along the camera's view and gives it the camera's
    // rotation, so it faces the camera squarely.
    Transform& cam = camera->GetTransform();
    SceneObject* object =
        m_Scene.Instantiate(*prefab, cam.LocalPosition() + cam.Forward() * AreaDistance, cam.LocalRotation());
    const glm::vec2 size = camera->TargetSize();
    // A target without height falls back to the reference aspect, which avoids a division by zero
    // and leaves the scale alone.
    const float aspect = size.y > 0.f ? size.x / size.y : ReferenceAspect;
    // Only screens wider than the reference need scaling. At 1.2 times the reference aspect the
    // scene grows by 1.2 in x and y, so it still fills the width.
    if (aspect > ReferenceAspect) {
        const float a = aspect / ReferenceAspect;
        object->GetTransform().SetLocalScale({a, a, 1.f});
    }
    object->SetLayerRecursively(CraftLayer);
    auto* area = object->GetComponent<CraftArea>();
    if (!area) {
        Log::Error("The craft area '{}' has no CraftArea component.", row->asset_name);
        m_Scene.Destroy(object);
        return nullptr;
    }
    // A mismatch is only reported, because CraftArea ignores indices that have no part.
    if (area->PartCount() != row->task_count)
        Log::Warning("The craft area '{}' has {} parts for {} tasks.", row->asset_name, area->PartCount(),
                     row->task_count);
    area->Init(areaIndex);
    return area;
}

// Takes the handle by reference and empties it even when the object is already gone. If both
// handles name the same scene, the caller has to deal with the other one.
void CraftManager::DestroyArea(Handle<CraftArea>& area) {
    if (area)
        m_Scene.Destroy(&area->GetObject());
    area.Reset();
}

void CraftManager::SpawnCurrentArea() {
    PlayerData* player = GetPlayerData();
    if (!player)
        return;
    // When the view shows the current scene, its handle is dropped first, so that it does not go
    // on naming the scene destroyed below.
    if (m_ViewCraftArea.Get() == m_CurrentCraftArea.Get())
        m_ViewCraftArea.Reset();
    DestroyArea(m_CurrentCraftArea);
    m_CurrentAreaData = AreaRow(player->CurrentCraftAreaIndex());
    if (!m_CurrentAreaData)
        Log::Error("can't find craft area {} in area table.", player->CurrentCraftAreaIndex());
    if (CraftArea* area = m_CurrentAreaData ? PlaceArea(player->CurrentCraftAreaIndex()) : nullptr) {
        m_CurrentCraftArea = area;
        const int progress = player->CurrentCraftAreaProgress();
        // Finished tasks are posed as built and the others as unbuilt, so the scene matches the
        // save without playing anything.
        for (int i = 0; i < m_CurrentAreaData->task_count; ++i)
            area->SetAreaPartState(i, !IsTaskComplete(progress, i));
        // The scene stays hidden until the craft camera looks at it.
        area->GetObject().SetActive(!m_IsCurrentViewMode);
    }
    RefreshAreaRuntimeData();
}

// Picks the scene to view in one of three ways: the current scene if it shows that area, the view
// scene already held if it does, or a newly placed one. The first two avoid loading the prefab
// again. In each case the scene ends up unbuilt, ready for the replay.
void CraftManager::SpawnViewArea(int areaIndex) {
    CraftArea* current = m_CurrentCraftArea.Get();
    if (current && current->AreaIndex() == areaIndex) {
        // A separate view scene is destroyed before the handle moves to the current one, since
        // nothing else would refer to it afterwards.
        if (m_ViewCraftArea && m_ViewCraftArea.Get() != current)
            DestroyArea(m_ViewCraftArea);
        m_ViewCraftArea = current;
    } else if (!m_ViewCraftArea || m_ViewCraftArea->AreaIndex() != areaIndex) {
        // The view may still name the current scene from an earlier call. That scene stays alive;
        // only the handle is given up.
        if (m_ViewCraftArea.Get() != current)
            DestroyArea(m_ViewCraftArea);
        m_ViewCraftArea.Reset();
        if (CraftArea* area = PlaceArea(areaIndex)) {
            // Hidden until SetViewModeState shows it, so that it does not overlap the current
            // scene.
            area->GetObject().SetActive(false);
            m_ViewCraftArea = area;
        }
    }
    if (CraftArea* view = m_ViewCraftArea.Get())
        view->ResetToStart();
}

void CraftManager::ViewArea(int areaIndex) {
    // Comes before SetViewModeState, which shows whichever scene m_ViewCraftArea names at that
    // moment.
    SpawnViewArea(areaIndex);
    SetViewModeState(true);
    m_BuildSchedule.Reset();
    m_EnableNormalBuildSchedule = true;
    m_BuildSchedule.QueueTask(m_PlayViewAreaBuildAnimationTask);
    // AreaComplete uses the same task with the area's full duration, so the short wait is set anew
    // here. The close button thus appears 0.4 s after the call, 0.1 s into the replay.
    m_ShowCloseAreaButtonTask.duration = kViewCloseDelay;
    m_BuildSchedule.QueueTask(m_ShowCloseAreaButtonTask);
    m_BuildSchedule.QueueTask(m_DisableBuildScheduleTask);
}

void CraftManager::SetViewModeState(bool enableViewMode) {
    m_IsCurrentViewMode = enableViewMode;
    if (auto* list =
            dynamic_cast<CraftAreaForm*>(UIExtension::GetUIForm(GameEntry::UI, UIFormId::CraftAreaForm)))
        list->SetHidden(enableViewMode);
    if (CraftForm* form = Form()) {
        if (enableViewMode) {
            form->HideTopButtons();
            form->HideBottomButtons();
        } else {
            form->ShowTopButtons();
            form->ShowBottomButtons();
        }
    }
    CraftArea* view = m_ViewCraftArea.Get();
    CraftArea* current = m_CurrentCraftArea.Get();
    // When both handles name one scene there is nothing to swap, and toggling it would hide the
    // scene being viewed. Otherwise exactly one of the two is shown.
    if (view && view != current) {
        view->GetObject().SetActive(enableViewMode);
        if (current)
            current->GetObject().SetActive(!enableViewMode);
    }
}

// --- progress -----------------------------------------------------------------------------

float CraftManager::CalculateAreaProgress(int rawProgress) {
    return m_CurrentAreaData ? CraftProgress::AreaProgress(rawProgress, m_CurrentAreaData->task_count) : 0.f;
}

bool CraftManager::IsTaskComplete(int rawProgress, int taskIndex) const {
    return CraftProgress::IsTaskComplete(rawProgress, taskIndex);
}

bool CraftManager::IsCurrentAreaComplete() const {
    const PlayerData* player = m_Level.CraftPlayerData();
    return player && CraftProgress::IsAreaComplete(player->CurrentCraftAreaProgress(),
                                                   m_CurrentAreaData ? m_CurrentAreaData->task_count : 0);
}

bool CraftManager::IsAllCraftAreaComplete() {
    const PlayerData* player = m_Level.CraftPlayerData();
    const auto* areas = Areas();
    // Needs the last index as well as a finished area: with five areas, index 4 and its tasks
    // complete. An empty table passes the index test for any index from -1 up.
    return player && areas && player->CurrentCraftAreaIndex() >= static_cast<int>(areas->size()) - 1 &&
           IsCurrentAreaComplete();
}

int CraftManager::CalculateAvailableTaskCount(int rawProgress, const DRAreaData* areaData) const {
    const PlayerData* player = m_Level.CraftPlayerData();
    if (!areaData || !player)
        return 0;
    // Pending wood counts as available, so 30 in hand and 20 pending allow for tasks costing up to
    // 50.
    return CraftProgress::CalculateAvailableTaskCount(rawProgress, *areaData,
                                                      player->WoodAmount() + player->PendingWoodAmount());
}

int CraftManager::CalculateCurrentAvailableTaskCount() {
    const PlayerData* player = m_Level.CraftPlayerData();
    if (!player || IsAllCraftAreaComplete())
        return 0;
    // The saved area: between a completion and the close button the shown scene lags behind it.
    return CalculateAvailableTaskCount(player->CurrentCraftAreaProgress(),
                                       AreaRow(player->CurrentCraftAreaIndex()));
}

// Derives each area's state from the saved index alone: at index 2 of five areas, 0 and 1 are
// complete, 2 is in progress or complete, and 3 and 4 are locked. Entries are marked dirty even if
// nothing changed.
void CraftManager::RefreshAreaRuntimeData() {
    const PlayerData* player = m_Level.CraftPlayerData();
    if (!player)
        return;
    const int current = player->CurrentCraftAreaIndex();
    for (int i = 0; i < static_cast<int>(m_AreaRuntimeDatasList.size()); ++i) {
        CraftAreaRuntimeData& data = m_AreaRuntimeDatasList[static_cast<std::size_t>(i)];
        data.isDirty = true;
        data.areaIndex = i;
        if (i < current) {
            data.areaState = CraftAreaRuntimeData::AreaState::Complete;
        } else if (i == current) {
            const bool complete = IsCurrentAreaComplete();
            data.areaState = complete ? CraftAreaRuntimeData::AreaState::Complete
                                      : CraftAreaRuntimeData::AreaState::InProgress;
            // Written only for the area in progress; the other entries keep their old number, so
            // it has meaning only together with the InProgress state.
            if (!complete)
                data.progress = CalculateAreaProgress(player->CurrentCraftAreaProgress());
        } else {
            data.areaState = CraftAreaRuntimeData::AreaState::Locked;
        }
    }
}

// Hands the value out once and then resets it to -1, which stands for none, so a completion is not
// consumed twice.
int CraftManager::TakeCachedCompleteProgress() {
    const int progress = m_CachedCompleteProgress;
    m_CachedCompleteProgress = -1;
    return progress;
}

// --- commands -----------------------------------------------------------------------------

CommandStatus CraftManager::QueryBuildTask(int taskId) {
    PlayerData* player = GetPlayerData();
    if (!player || !Areas())
        return CommandStatus::InvalidTarget;
    // The command is built just to be asked and is then dropped without Execute, so nothing is
    // spent or saved.
    return BuildCraftTaskCommand(*player, *Areas(), taskId).Query();
}

// Checks and executes one build, reports it, then queues what the player sees. The save data has
// changed before the first animation starts, so an interrupted sequence loses no progress already
// recorded.
CommandStatus CraftManager::TaskComplete(int taskId) {
    PlayerData* player = GetPlayerData();
    if (!player || !Areas())
        return CommandStatus::InvalidTarget;
    BuildCraftTaskCommand command(*player, *Areas(), taskId);
    const CommandStatus status = command.Query();
    if (status != CommandStatus::Ok) {
        Log::Warning("The craft task {} can't be built now.", taskId);
        return status;
    }
    Platform::FlurryLogEventMap(FlurryId::CraftTaskCompleted,
                                std::to_string(player->CurrentCraftAreaIndex() + 1), std::to_string(taskId));
    // Kept from before Execute, which can move the saved index to the next area; reading it later
    // would report the build under the wrong area. The event logged above takes its area number
    // early for the same reason.
    const DRAreaData* builtArea = AreaRow(player->CurrentCraftAreaIndex());
    command.Execute();
    const BuildCraftTaskCommand::Result& result = command.GetResult();
    if (CraftObserver* observer = m_Scene.Service<CraftObserver>(); observer && builtArea) {
        const DRCraftTaskData* task = DataManager::GetDrCraftTaskDataById(taskId);
        observer->OnTaskBuilt(builtArea->id, result.taskIndex, BigInteger(task ? task->wood_cost : 0),
                              player->WoodAmount() + player->PendingWoodAmount());
        if (result.areaComplete)
            observer->OnAreaCompleted(builtArea->id, BigInteger(builtArea->diamond_reward));
    }
    // Stored because the build animation starts later, from a schedule action that takes no
    // arguments.
    m_BuildAnimatinToPlay = result.taskIndex;
    if (result.areaComplete) {
        m_IsFinalArea = result.finalArea;
        // Kept only if another area follows, since that is when the save moves on and no longer
        // holds the finished area's progress.
        if (!result.finalArea)
            m_CachedCompleteProgress = result.completedMask;
    }
    RefreshAreaRuntimeData();
    if (CraftForm* form = Form()) {
        // Input stays blocked during the sequence. ShowCraftFormUIButtons releases it after an
        // ordinary task, ShowAreaCompleteForm after the last task of an area.
        form->SetEventBlockState(true);
        const bool allComplete = IsAllCraftAreaComplete();
        form->RefreshBuildButtonState(allComplete);
        if (!allComplete)
            form->RefreshAvailableTaskCount(CalculateCurrentAvailableTaskCount());
        form->RefreshAvailableAreaCount(player->AreaViewHintCount());
        form->RefreshWoodAmount();
    }

    m_BuildSchedule.Reset();
    m_EnableNormalBuildSchedule = true;
    // The dialog's hide task is queued here with 2 s and, for a finished area, again below with
    // 1.5 s, so its duration is set right before each use.
    m_HideCraftBuildFormTask.duration = kBuildDialogHideDelay;
    m_BuildSchedule.QueueTask(m_HideCraftBuildFormTask);
    m_BuildSchedule.QueueTask(m_HideUIButtonsTask);
    m_BuildSchedule.QueueTask(m_PlayBuildAnimationTask);
    // Read from the shown scene, which is still the one being built in even if the save has moved
    // on.
    const float d =
        CurrentCraftArea() ? CurrentCraftArea()->GetBuildAnimationDuration(m_BuildAnimatinToPlay) : 0.f;
    // The build starts 2.3 s after the call. With a build of 1 s, an ordinary task brings the
    // buttons back at 3.3 s. A finished area opens the dialog again at 3.3 s, closes it at 4.8 s
    // and shows the completion form at 5.1 s.
    if (!result.areaComplete) {
        m_ShowUIButtonsTask.duration = d;
        m_BuildSchedule.QueueTask(m_ShowUIButtonsTask);
    } else {
        m_ShowCraftBuildFormTask.duration = d;
        m_BuildSchedule.QueueTask(m_ShowCraftBuildFormTask);
        m_HideCraftBuildFormTask.duration = 1.5f;
        m_BuildSchedule.QueueTask(m_HideCraftBuildFormTask);
        m_BuildSchedule.QueueTask(m_ShowAreaCompleteFormTask);
    }
    m_BuildSchedule.QueueTask(m_DisableBuildScheduleTask);
    return status;
}

// Replays the whole finished area: the scene is reset after 4 s, the build starts 0.6 s later and
// the close button follows once the area's duration has passed. With a duration of 6 s that makes
// 10.6 s. Input is blocked until ShowCloseButton.
void CraftManager::AreaComplete() {
    m_BuildSchedule.Reset();
    m_EnableNormalBuildSchedule = true;
    if (CraftForm* form = Form())
        form->SetEventBlockState(true);
    m_BuildSchedule.QueueTask(m_ResetAreaTask);
    m_BuildSchedule.QueueTask(m_PlayAreaBuildAnimationTask);
    m_ShowCloseAreaButtonTask.duration = CurrentCraftArea() ? CurrentCraftArea()->Duration() : 0.f;
    m_BuildSchedule.QueueTask(m_ShowCloseAreaButtonTask);
    m_BuildSchedule.QueueTask(m_DisableBuildScheduleTask);
}

// Brings the truck in and times the steps after it: the wood flies at 1 s, the counter runs from
// 1.7 s, the truck leaves at 2.32 s and is removed with the road at 3.32 s. The sequence runs even
// if no truck could be spawned, because its removal step is what releases the input block.
void CraftManager::TruckEnter() {
    if (CraftForm* form = Form())
        form->SetEventBlockState(true);
    SpawnRoadAndTruck();
    m_BuildSchedule.Reset();
    m_EnableNormalBuildSchedule = true;
    m_BuildSchedule.QueueTask(m_TruckWoodFlyTask);
    m_BuildSchedule.QueueTask(m_WoodAmountCountTask);
    m_BuildSchedule.QueueTask(m_TruckLeaveTask);
    m_BuildSchedule.QueueTask(m_DisableTruckAndRoadTask);
    auto* context = m_Scene.Service<EngineContext>();
    // The guide is queued only during the form's tutorial and only until it has been done; it
    // comes half a second after the truck is removed.
    if (context && !GuideComponent::IsGuideDone(context->Prefs(), Constant::SaveKey::CraftBuildButtonGuide) &&
        m_Level.IsCraftFormTutorial())
        m_BuildSchedule.QueueTask(m_ShowBuildButtonGuideTask);
    m_BuildSchedule.QueueTask(m_DisableBuildScheduleTask);
}

// --- the schedule's actions ---------------------------------------------------------------

void CraftManager::HideCraftFormUIButtons() {
    if (CraftForm* form = Form()) {
        form->HideTopButtons();
        form->HideBottomButtons();
    }
}

void CraftManager::ShowCraftFormUIButtons() {
    if (CraftForm* form = Form()) {
        form->ShowTopButtons();
        form->ShowBottomButtons();
        form->SetEventBlockState(false);
    }
}

void CraftManager::PlayBuildAnimation() {
    if (CraftArea* area = CurrentCraftArea())
        area->Play(m_BuildAnimatinToPlay);
}

void CraftManager::ShowCraftBuildForm() {
    UIExtension::OpenUIForm(GameEntry::UI, UIFormId::CraftBuildForm);
}

void CraftManager::HideCraftBuildForm() {
    if (UGuiForm* dialog = UIExtension::GetUIForm(GameEntry::UI, UIFormId::CraftBuildForm))
        UIExtension::CloseUIForm(GameEntry::UI, dialog);
}

// Releases the input block set by TaskComplete, since the player has to be able to act on the new
// form.
void CraftManager::ShowAreaCompleteForm() {
    UIExtension::OpenUIForm(GameEntry::UI, UIFormId::AreaCompleteForm);
    if (CraftForm* form = Form())
        form->SetEventBlockState(false);
}

void CraftManager::ResetArea() {
    if (CraftForm* form = Form())
        form->HideTopButtons();
    if (CraftArea* area = CurrentCraftArea())
        area->ResetToStart();
}

void CraftManager::PlayAreaAnimation() {
    if (CraftArea* area = CurrentCraftArea())
        area->Play();
}

// Last visible step of both AreaComplete and ViewArea; it gives input back together with the
// button that ends the replay.
void CraftManager::ShowCloseButton() {
    if (CraftForm* form = Form()) {
        form->ShowCloseAreaButton();
        form->SetEventBlockState(false);
    }
}

void CraftManager::PlayViewAreaAnimation() {
    if (CraftArea* area = ViewCraftArea())
        area->Play();
}

void CraftManager::PlayWoodFlyAnimation() {
    Truck* truck = DeliveryTruck();
    CraftForm* form = Form();
    Camera* camera = m_Level.CraftCamera();
    if (!truck || !form || !camera)
        return;
    // The wood icon's place on the screen, taken into the craft camera's world at the truck's depth.
    const glm::vec2 screen = form->WoodAmountIconReferencePos() / kReferenceScreen * camera->TargetSize();
    truck->FlyToTarget(camera->ScreenToWorldPoint({screen, TruckDepth}));
}

void CraftManager::PlayWoodAmountCountAnimation() {
    if (CraftForm* form = Form())
        form->CountWoodEffect(form->CachedFromWoodAmount(), form->CachedDeltaWoodAmount(), kWoodCountSeconds);
}

void CraftManager::PlayTruckLeaveAnimation() {
    auto* tweens = m_Scene.Service<TweenManager>();
    if (!m_Truck)
        return;
    // Without a tween service the truck goes straight to its end place, so it is out of view
    // either way.
    if (!tweens) {
        m_Truck->GetTransform().SetPosition({-1.5f * m_HalfScreenWidth, TruckY, TruckDepth});
        return;
    }
    tweens->Move(m_Truck->GetTransform(), {-1.5f * m_HalfScreenWidth, TruckY, TruckDepth}, kTruckMoveSeconds);
}

// Cleans up after the delivery. The wood goes first, while the truck can still be reached, and the
// form is given back its input and bottom buttons even when there was nothing to remove.
void CraftManager::DestoryRoadAndTruck() {
    if (Truck* truck = DeliveryTruck())
        truck->DestoryAllWood();
    if (m_Truck) {
        if (auto* tweens = m_Scene.Service<TweenManager>())
            tweens->Kill(&m_Truck->GetTransform());
        m_Scene.Destroy(m_Truck.Get());
    }
    if (m_Road)
        m_Scene.Destroy(m_Road.Get());
    m_Truck.Reset();
    m_Road.Reset();
    if (CraftForm* form = Form()) {
        form->SetEventBlockState(false);
        form->ShowBottomButtons();
    }
}

void CraftManager::ShowBuildButtonGuide() {
    if (CraftForm* form = Form())
        form->ShowBuildButtonGuide();
}

void CraftManager::DisableSchedule() {
    // Only lowers the flag. This runs as a task from inside m_BuildSchedule.OnUpdate, so the
    // schedule itself is left alone until the next flow resets it.
    m_EnableNormalBuildSchedule = false;
}

// Truck and road load independently, so one can appear without the other. Without an engine
// context or a theme row, neither does.
void CraftManager::SpawnRoadAndTruck() {
    auto* context = m_Scene.Service<EngineContext>();
    const DRThemeData* theme = m_Level.CraftThemeRow();
    if (!context || !theme)
        return;
    if (auto prefab = context->resources.LoadPrefab(AssetUtility::GetTruckAsset(theme->truck_asset_name))) {
        SceneObject* object = m_Scene.Instantiate(*prefab);
        Transform& t = object->GetTransform();
        t.SetLocalScale(glm::vec3(kTruckScale));
        t.SetLocalEulerAngles(kTruckEuler);
        // Starts half a screen to the right; the move below, or the direct placement without a
        // tween service, brings it to the middle at x 0.
        t.SetLocalPosition({m_HalfScreenWidth, TruckY, TruckDepth});
        if (Truck* truck = object->GetComponent<Truck>()) {
            // Filled before the layer is set below, so that the logs added here are included in
            // it.
            truck->FillWithClassicWoods();
            truck->SetGraphicLayer(CraftLayer);
        }
        // The logs and every model node go on the craft layer with the graphics.
        object->SetLayerRecursively(CraftLayer);
        if (auto* tweens = m_Scene.Service<TweenManager>())
            tweens->Move(t, {0.f, TruckY, TruckDepth}, kTruckMoveSeconds);
        else
            t.SetLocalPosition({0.f, TruckY, TruckDepth});
        m_Truck = object;
    }
    if (auto prefab = context->resources.LoadPrefab(kRoadAsset)) {
        SceneObject* road = m_Scene.Instantiate(*prefab);
        road->GetTransform().SetLocalPosition({0.f, TruckY, TruckDepth});
        road->SetLayerRecursively(CraftLayer);
        m_Road = road;
    }
}

bool CraftManager::ShowCraftFormTutorial() {
    return m_Level.IsCraftFormTutorial();
}

bool CraftManager::IsGameOver() {
    return m_Level.IsCraftLevelOver();
}

void CraftManager::ContinueGame() {
    m_Level.ContinueGame();
}

void CraftManager::SetCraftViewEnabled(bool enabled) {
    m_Level.SetCraftViewEnabled(enabled);
}

void CraftManager::SetMainCameraEnabled(bool enabled) {
    m_Level.SetMainCameraEnabled(enabled);
}

void CraftManager::SetOfflineRewardLocked(bool locked) {
    m_Level.SetOfflineRewardLocked(locked);
}

} // namespace tc::game
