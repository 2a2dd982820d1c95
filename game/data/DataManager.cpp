/*
 * Holds the loaded design tables in one shared static object and hands out access to them.
 * LoadData empties that object, fills the tables through DataReader, then derives the character
 * level list from the feller rows. The table getters return what is stored without logging, null
 * or empty if nothing was loaded, while the lookups by id log an error when they find no row.
 * Pointers handed out reach into the shared object, so they must not be kept across Reset or
 * another LoadData.
 */
#include "game/data/DataManager.h"

#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "game/data/AssetUtility.h"
#include "game/data/Constant.h"
#include "game/data/DataReader.h"

#include <algorithm>

namespace tc::game {

namespace {

template <typename Row> using Dic = DataManager::Dic<Row>;

// The optionals tell a table whose file was not found (nullopt) from one that has no rows. The
// three cost lists are plain vectors and are empty in both cases.
struct Tables {
    std::optional<Dic<DRUIForm>> uiForms;
    std::optional<Dic<DRGuideForm>> guideForms;
    std::optional<Dic<DREntity>> entities;
    std::vector<std::int64_t> countCosts;
    std::vector<std::int64_t> speedCosts;
    std::vector<std::int64_t> capacityCosts;
    std::optional<Dic<DRTree>> trees;
    std::optional<Dic<DRBossTree>> bossTrees;
    std::optional<Dic<DRFeller>> fellers;
    std::optional<Dic<DREffect>> effects;
    std::optional<std::vector<DRLevelData>> levels;
    std::optional<std::vector<DRThemeData>> themes;
    std::optional<std::vector<DRMergeSlot>> mergeSlots;
    std::optional<Dic<DRMusic>> music;
    std::optional<Dic<DRSound>> sounds;
    std::optional<Dic<DRUISound>> uiSounds;
    std::optional<Dic<DRFlurry>> flurry;
    // Points at rows owned by fellers, so the two must be emptied and refilled together.
    std::vector<const DRFeller*> fellerLevels;
    std::optional<std::vector<DRAreaData>> areas;
    std::optional<Dic<DRCraftTaskData>> craftTasks;
};

// The game's one set of tables (static by design: every system reads them).
Tables& S() {
    static Tables s_Tables;
    return s_Tables;
}

// Gives the address of the stored table itself, not of a copy.
template <typename T> const T* Ptr(const std::optional<T>& table) {
    return table ? &*table : nullptr;
}

// A table that was not loaded and an id that is not in it end the same way: one error line with
// the id appended to the message, and nullptr.
template <typename Row> const Row* Lookup(const std::optional<Dic<Row>>& table, int id, const char* message) {
    const Row* row = table ? table->Find(id) : nullptr;
    if (!row)
        Log::Error("{}{}", message, id);
    return row;
}

template <typename Row>
bool LoadDic(std::optional<Dic<Row>>& out, const TableSource& source, const char* file) {
    // Overwrites out even on failure, so a table that cannot be found ends up as nullopt rather
    // than keeping older rows.
    out = DataReader::LoadTable<int, Row>(source, file, "id");
    return out.has_value();
}

template <typename Row>
bool LoadList(std::optional<std::vector<Row>>& out, const TableSource& source, const char* file) {
    out = DataReader::LoadImportData<Row>(source, file);
    return out.has_value();
}

} // namespace

bool DataManager::LoadData(const TableSource& source, bool enableABTest) {
    // Must come first: fellerLevels is only appended to below, so without this a second load would
    // keep pointers to rows of the old dictionary.
    Reset();
    auto& s = S();
    bool ok = true;
    // The &= operator does not short-circuit, so one absent table still lets the later ones load;
    // a chain of && would stop at the first failure.
    ok &= LoadDic(s.uiForms, source, "UIForm");
    ok &= LoadDic(s.guideForms, source, "GuideForm");
    ok &= LoadDic(s.entities, source, "Entity");
    ok &= LoadPropertyCostData(source, enableABTest);
    ok &= LoadDic(s.trees, source, "Tree");
    ok &= LoadDic(s.bossTrees, source, "BossTree");
    ok &= LoadDic(s.fellers, source, "Feller");
    ok &= LoadDic(s.effects, source, "Effect");
    ok &= LoadList(s.levels, source, "LevelData");
    ok &= LoadList(s.themes, source, "ThemeData");
    ok &= LoadList(s.mergeSlots, source, "MergeSlot");
    ok &= LoadDic(s.music, source, "Music");
    ok &= LoadDic(s.sounds, source, "Sound");
    ok &= LoadDic(s.uiSounds, source, "UISound");
    ok &= LoadDic(s.flurry, source, "Flurry");
    if (s.fellers) {
        // Row addresses are taken only now, when the dictionary sits in its final place in
        // s.fellers.
        for (auto& [id, row] : *s.fellers)
            if (id != Constant::Chatacter::SquadSkinId)
                s.fellerLevels.push_back(&row);
        // The level is the position after sorting, not display_order itself: orders 5, 1 and 9 put
        // the row with 1 at level 0, 5 at level 1 and 9 at level 2. Rows with equal orders keep
        // the dictionary's order.
        std::stable_sort(
            s.fellerLevels.begin(), s.fellerLevels.end(),
            [](const DRFeller* a, const DRFeller* b) { return a->display_order < b->display_order; });
    }
    ok &= LoadList(s.areas, source, "AreaData");
    ok &= LoadDic(s.craftTasks, source, "CraftTaskData");
    return ok;
}

bool DataManager::LoadData(const Resources& resources, bool enableABTest) {
    return LoadData(TableSource::FromResources(resources), enableABTest);
}

bool DataManager::LoadPropertyCostData(const TableSource& source, bool enableABTest) {
    auto& s = S();
    // Cleared here as well because this method can be called without Reset. It happens before the
    // file is read, so a failed load leaves the lists empty.
    s.countCosts.clear();
    s.speedCosts.clear();
    s.capacityCosts.clear();
    auto rows = DataReader::LoadImportData<PropertyCostData>(source, enableABTest ? "PropertyCostDataB"
                                                                                  : "PropertyCostData");
    if (!rows)
        return false;
    // The lists are read by index, so prices must follow ascending id whatever the order of the
    // lines in the file.
    std::stable_sort(rows->begin(), rows->end(),
                     [](const PropertyCostData& a, const PropertyCostData& b) { return a.id < b.id; });
    for (auto& row : *rows) {
        // A cost of 0 or less adds no entry, so the three lists can differ in length and an index
        // need not match a row's place. Worker costs 10, 0, 30 give the list 10, 30, with 30 at
        // index 1.
        if (row.worker_cost > 0)
            s.countCosts.push_back(row.worker_cost);
        if (row.speed_cost > 0)
            s.speedCosts.push_back(row.speed_cost);
        if (row.capacity_cost > 0)
            s.capacityCosts.push_back(row.capacity_cost);
    }
    return true;
}

void DataManager::Reset() {
    // Destroys the old rows, including any changes made through SquadRow.
    S() = Tables{};
}

const Dic<DRUIForm>* DataManager::DRUIFormDic() {
    return Ptr(S().uiForms);
}
const Dic<DRGuideForm>* DataManager::DRGuideFormDic() {
    return Ptr(S().guideForms);
}
const Dic<DREntity>* DataManager::DREntityDic() {
    return Ptr(S().entities);
}
// Returns a reference to the live list, so its contents change with the next load.
const std::vector<std::int64_t>& DataManager::FellerCountCostList() {
    return S().countCosts;
}
const std::vector<std::int64_t>& DataManager::FellerSpeedCostList() {
    return S().speedCosts;
}
const std::vector<std::int64_t>& DataManager::FelerCapacityCostList() {
    return S().capacityCosts;
}
const Dic<DRTree>* DataManager::DRTreeDic() {
    return Ptr(S().trees);
}
const Dic<DRBossTree>* DataManager::DRBossTreeDic() {
    return Ptr(S().bossTrees);
}
const Dic<DRFeller>* DataManager::DRFellerDic() {
    return Ptr(S().fellers);
}
const Dic<DREffect>* DataManager::DREffectDic() {
    return Ptr(S().effects);
}
const std::vector<DRLevelData>* DataManager::DRLevelDataList() {
    return Ptr(S().levels);
}
const std::vector<DRThemeData>* DataManager::DrThemeDataList() {
    return Ptr(S().themes);
}
const std::vector<DRMergeSlot>* DataManager::DRMergeSlotList() {
    return Ptr(S().mergeSlots);
}
const Dic<DRMusic>* DataManager::DRMusicDic() {
    return Ptr(S().music);
}
const Dic<DRSound>* DataManager::DRSoundDic() {
    return Ptr(S().sounds);
}
const Dic<DRUISound>* DataManager::DRUISoundDic() {
    return Ptr(S().uiSounds);
}
const Dic<DRFlurry>* DataManager::DRFlurryDic() {
    return Ptr(S().flurry);
}
const std::vector<const DRFeller*>& DataManager::DrFellers() {
    return S().fellerLevels;
}
const std::vector<DRAreaData>* DataManager::DRAreaDataList() {
    return Ptr(S().areas);
}
const Dic<DRCraftTaskData>* DataManager::DrCraftTaskDataDic() {
    return Ptr(S().craftTasks);
}

const DRUIForm* DataManager::GetDRUIFormByID(int uiFormID) {
    return Lookup(S().uiForms, uiFormID, "Can't find target UIForm. ID: ");
}
const DRFeller* DataManager::GetDrFellerByID(int id) {
    return Lookup(S().fellers, id, "Can't find target DRFeller, ID: ");
}
const DREffect* DataManager::GetDrEffectByID(int effectID) {
    return Lookup(S().effects, effectID, "Can't find target DREffect, ID: ");
}
const DREntity* DataManager::GetDREntityByID(int entityID) {
    return Lookup(S().entities, entityID, "Can't find target feller data in DataManager.DREntityDic. id: ");
}
const DRGuideForm* DataManager::GetDrGuideFormById(int guideFormId) {
    return Lookup(S().guideForms, guideFormId,
                  "Can't find target guide form data in DataManager.DRGuideFormDic. id: ");
}
const DRMusic* DataManager::GetDRMusicById(int musicId) {
    return Lookup(S().music, musicId, "Can't find target music DataManager.DRMusicDic. id: ");
}
const DRSound* DataManager::GetDRSoundById(int soundId) {
    return Lookup(S().sounds, soundId, "Can't find target sound DataManager.DRSoundDic. id: ");
}
const DRUISound* DataManager::GetDRUISoundById(int uiSoundId) {
    return Lookup(S().uiSounds, uiSoundId, "Can't find target sound DataManager.DRUISoundDic. id: ");
}
const DRFlurry* DataManager::GetDRFlurryById(int flurryId) {
    return Lookup(S().flurry, flurryId, "Can't find target flurry DataManager.DRFlurryDic. id: ");
}
const DRCraftTaskData* DataManager::GetDrCraftTaskDataById(int taskId) {
    return Lookup(S().craftTasks, taskId, "Can't find target task DataManager.DrCraftTaskDataDic. id: ");
}

// Returns the stored row itself, so a change is also seen through DRFellerDic and GetDrFellerByID.
// Lookup is not used because it returns a const row.
DRFeller* DataManager::SquadRow() {
    auto& fellers = S().fellers;
    DRFeller* row = fellers ? fellers->Find(Constant::Chatacter::SquadSkinId) : nullptr;
    if (!row)
        Log::Error("Can't find target DRFeller, ID: {}", Constant::Chatacter::SquadSkinId);
    return row;
}

std::optional<LevelData> DataManager::LoadLevelData(const Resources& resources, const DRLevelData& row) {
    auto path = AssetUtility::GetLevelDataAsset(row);
    // An empty path means there is no asset to ask for, so the load is not attempted.
    if (path.empty())
        return std::nullopt;
    return LevelData::Load(resources, path);
}

} // namespace tc::game
