/*
 * Lists the table files with their row types and gives each a loader that returns its rows as
 * JSON. Keyed and Listed build an entry by instantiating the matching loader and Names for the row
 * type, so code holding a TableInfo can load a table and name its columns without knowing that
 * type.
 */
#include "game/data/TableCatalog.h"

#include "game/data/DataManager.h"
#include "game/data/DataReader.h"

namespace tc::game {

namespace {

// For tables kept as a list. A failed read gives nothing, whereas a table without rows gives an
// empty array.
template <typename Row>
std::optional<nlohmann::ordered_json> LoadList(const TableSource& source, std::string_view file) {
    auto rows = DataReader::LoadImportData<Row>(source, file);
    if (!rows)
        return std::nullopt;
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (auto& row : *rows)
        out.push_back(TableCatalog::RowToJson(row));
    return out;
}

// For tables kept by their "id" column. The pairs come in the order of the dictionary, and only
// the row is written out.
template <typename Row>
std::optional<nlohmann::ordered_json> LoadKeyed(const TableSource& source, std::string_view file) {
    auto rows = DataReader::LoadTable<int, Row>(source, file, "id");
    if (!rows)
        return std::nullopt;
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (auto& [key, row] : *rows)
        out.push_back(TableCatalog::RowToJson(row));
    return out;
}

template <typename Row> std::vector<std::string_view> Names() {
    std::vector<std::string_view> names;
    for (auto& field : Row::Fields().Fields())
        names.push_back(field.name);
    return names;
}

template <typename Row> TableInfo Keyed(std::string_view file) {
    return TableInfo{file, Row::Fields().TypeName(), true, &LoadKeyed<Row>, &Names<Row>};
}

template <typename Row> TableInfo Listed(std::string_view file) {
    return TableInfo{file, Row::Fields().TypeName(), false, &LoadList<Row>, &Names<Row>};
}

} // namespace

// Built on the first call and never changed afterwards, so pointers from Find stay valid.
// PropertyCostData appears twice because two files share that row type; only the file name tells
// them apart.
const std::vector<TableInfo>& TableCatalog::All() {
    static const std::vector<TableInfo> tables = {
        Keyed<DRUIForm>("UIForm"),
        Keyed<DRGuideForm>("GuideForm"),
        Keyed<DREntity>("Entity"),
        Listed<PropertyCostData>("PropertyCostData"),
        Keyed<DRTree>("Tree"),
        Keyed<DRBossTree>("BossTree"),
        Keyed<DRFeller>("Feller"),
        Keyed<DREffect>("Effect"),
        Listed<DRLevelData>("LevelData"),
        Listed<DRThemeData>("ThemeData"),
        Listed<DRMergeSlot>("MergeSlot"),
        Keyed<DRMusic>("Music"),
        Keyed<DRSound>("Sound"),
        Keyed<DRUISound>("UISound"),
        Keyed<DRFlurry>("Flurry"),
        Listed<DRAreaData>("AreaData"),
        Keyed<DRCraftTaskData>("CraftTaskData"),
        Listed<PropertyCostData>("PropertyCostDataB"),
    };
    return tables;
}

const TableInfo* TableCatalog::Find(std::string_view file) {
    for (auto& table : All())
        if (table.file == file)
            return &table;
    return nullptr;
}

} // namespace tc::game
