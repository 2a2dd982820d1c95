#pragma once

#include "game/data/DRAreaData.h"
#include "game/data/DRBossTree.h"
#include "game/data/DRCraftTaskData.h"
#include "game/data/DREffect.h"
#include "game/data/DREntity.h"
#include "game/data/DRFeller.h"
#include "game/data/DRFlurry.h"
#include "game/data/DRGuideForm.h"
#include "game/data/DRLevelData.h"
#include "game/data/DRMergeSlot.h"
#include "game/data/DRMusic.h"
#include "game/data/DRSound.h"
#include "game/data/DRThemeData.h"
#include "game/data/DRTree.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRUISound.h"
#include "game/data/LevelData.h"
#include "game/data/PropertyCostData.h"
#include "game/data/RowDictionary.h"
#include "game/data/TableSource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tc {
class Resources;
}

namespace tc::game {

// Every design table of the game, loaded once at start-up and read-only afterwards (except the
// squad row, which the crowd rewrites). A table whose file is missing stays null.
class DataManager {
public:
    template <typename Row> using Dic = RowDictionary<int, Row>;

    // Loads the 18 tables in their fixed order; the A/B flag picks "PropertyCostDataB". Returns
    // whether every table file was found. Loading again replaces what was loaded.
    static bool LoadData(const TableSource& source, bool enableABTest);
    static bool LoadData(const Resources& resources, bool enableABTest);
    // Builds the three price lists from "PropertyCostData" or "PropertyCostDataB".
    static bool LoadPropertyCostData(const TableSource& source, bool enableABTest);
    // Empties every table (tests load different data one after another).
    static void Reset();

    static const Dic<DRUIForm>* DRUIFormDic();
    static const Dic<DRGuideForm>* DRGuideFormDic();
    static const Dic<DREntity>* DREntityDic();
    static const std::vector<std::int64_t>& FellerCountCostList();
    static const std::vector<std::int64_t>& FellerSpeedCostList();
    static const std::vector<std::int64_t>& FelerCapacityCostList();
    static const Dic<DRTree>* DRTreeDic();
    static const Dic<DRBossTree>* DRBossTreeDic();
    static const Dic<DRFeller>* DRFellerDic();
    static const Dic<DREffect>* DREffectDic();
    static const std::vector<DRLevelData>* DRLevelDataList();
    static const std::vector<DRThemeData>* DrThemeDataList();
    static const std::vector<DRMergeSlot>* DRMergeSlotList();
    static const Dic<DRMusic>* DRMusicDic();
    static const Dic<DRSound>* DRSoundDic();
    static const Dic<DRUISound>* DRUISoundDic();
    static const Dic<DRFlurry>* DRFlurryDic();
    // Every worker row but the squad row, sorted by display_order: index = character level.
    static const std::vector<const DRFeller*>& DrFellers();
    static const std::vector<DRAreaData>* DRAreaDataList();
    static const Dic<DRCraftTaskData>* DrCraftTaskDataDic();

    // Lookups by id: the row, or nullptr after an error line naming the table and the id.
    static const DRUIForm* GetDRUIFormByID(int uiFormID);
    static const DRFeller* GetDrFellerByID(int id);
    static const DREffect* GetDrEffectByID(int effectID);
    static const DREntity* GetDREntityByID(int entityID);
    static const DRGuideForm* GetDrGuideFormById(int guideFormId);
    static const DRMusic* GetDRMusicById(int musicId);
    static const DRSound* GetDRSoundById(int soundId);
    static const DRUISound* GetDRUISoundById(int uiSoundId);
    static const DRFlurry* GetDRFlurryById(int flurryId);
    static const DRCraftTaskData* GetDrCraftTaskDataById(int taskId);

    // The squad row (id 30000), the one row the game rewrites; nullptr (with the feller error)
    // when the table has none.
    static DRFeller* SquadRow();

    // The level asset of a level row ("LevelData/<theme_directory>/<level_config_name>").
    static std::optional<LevelData> LoadLevelData(const Resources& resources, const DRLevelData& row);
};

} // namespace tc::game
