/*
 * Fills the component registry with the types of the game's UI, each under a string name. The
 * names are a contract: code and layouts refer to a type by its string, so renaming a class
 * without keeping its string, or the reverse, breaks the lookup and not the build. Each UIFormId
 * from 1 to 19 has its form here under the enumerator's name, next to the smaller parts that forms
 * are made of. A new form needs its line here as well as its id and its table row.
 */
#include "game/ui/UIFormTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/economy/MergeSlot.h"
#include "game/feedback/GuideComponent.h"
#include "game/ui/AreaCompleteForm.h"
#include "game/ui/BannerForm.h"
#include "game/ui/ButtonOrderController.h"
#include "game/ui/BuyWorkerGuideForm.h"
#include "game/ui/CharacterMergeForm.h"
#include "game/ui/CharacterShopForm.h"
#include "game/ui/CharacterShopItem.h"
#include "game/ui/CharacterUnlockForm.h"
#include "game/ui/CraftAreaForm.h"
#include "game/ui/CraftAreaItem.h"
#include "game/ui/CraftBuildForm.h"
#include "game/ui/CraftBuildItem.h"
#include "game/ui/CraftForm.h"
#include "game/ui/CutBtnGuideForm.h"
#include "game/ui/DragTouch.h"
#include "game/ui/GameFinishForm.h"
#include "game/ui/HPBar.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/MapForm.h"
#include "game/ui/MapThemeItem.h"
#include "game/ui/MaskGuideForm.h"
#include "game/ui/MergeWorkerGuideForm.h"
#include "game/ui/OfflineRewardForm.h"
#include "game/ui/QuitForm.h"
#include "game/ui/RateForm.h"
#include "game/ui/SaveMovedForm.h"
#include "game/ui/SettingsForm.h"
#include "game/ui/StatisticsForm.h"
#include "game/ui/ThemeProgressItem.h"
#include "game/ui/TimedBoostButton.h"
#include "game/ui/TransitionForm.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/VideoTreeForm.h"

namespace tc::game {

void RegisterUIFormTypes(ComponentRegistry& registry) {
    // UIGroups::SetUp passes this same string to the form manager as the group helper type; change
    // both together.
    registry.Register<UGuiGroupHelper>("UGuiGroupHelper");
    registry.Register<TransitionForm>("TransitionForm");
    registry.Register<MainMenuForm>("MainMenuForm");
    registry.Register<GameFinishForm>("GameFinishForm");
    // Its base VideoOfferForm has no line of its own: it is abstract, so no object of it can be
    // made.
    registry.Register<VideoTreeForm>("VideoTreeForm");
    // A part, not a form: it sits on an object inside a layout and reads its child paths from the
    // prefab fields in Load.
    registry.Register<UpgradeButton>("UpgradeButton");
    registry.Register<TimedBoostButton>("TimedBoostButton");
    registry.Register<ButtonOrderController>("ButtonOrderController");
    registry.Register<ThemeProgressItem>("ThemeProgressItem");
    registry.Register<HPBar>("HPBar");
    registry.Register<CharacterShopForm>("CharacterShopForm");
    registry.Register<CharacterShopItem>("CharacterShopItem");
    registry.Register<CharacterUnlockForm>("CharacterUnlockForm");
    registry.Register<SaveMovedForm>("SaveMovedForm");
    registry.Register<SettingsForm>("SettingsForm");
    registry.Register<StatisticsForm>("StatisticsForm");
    registry.Register<CharacterMergeForm>("CharacterMergeForm");
    registry.Register<DragTouch>("DragTouch");
    registry.Register<MergeSlot>("MergeSlot");
    registry.Register<MapForm>("MapForm");
    registry.Register<MapThemeItem>("MapThemeItem");
    registry.Register<OfflineRewardForm>("OfflineRewardForm");
    registry.Register<QuitForm>("QuitForm");
    registry.Register<RateForm>("RateForm");
    registry.Register<BannerForm>("BannerForm");
    registry.Register<CraftForm>("CraftForm");
    registry.Register<CraftBuildForm>("CraftBuildForm");
    registry.Register<CraftBuildItem>("CraftBuildItem");
    registry.Register<CraftAreaForm>("CraftAreaForm");
    registry.Register<CraftAreaItem>("CraftAreaItem");
    registry.Register<AreaCompleteForm>("AreaCompleteForm");
    // The guide's own types are added by their own function; the guide forms after it are listed
    // here. Those four have no UIFormId, so UIExtension cannot open them by id.
    RegisterGuideTypes(registry);
    registry.Register<MaskGuideForm>("MaskGuideForm");
    registry.Register<BuyWorkerGuideForm>("BuyWorkerGuideForm");
    registry.Register<MergeWorkerGuideForm>("MergeWorkerGuideForm");
    registry.Register<CutBtnGuideForm>("CutBtnGuideForm");
}

} // namespace tc::game
