/*
 * Checks the loaded tables for values the game cannot use and the data folders for files an
 * override leaves out, returning the problems as a list of findings. Check looks at the tables
 * held by DataManager, so these must be loaded before it runs; only the two price files are read
 * again from the given source. CheckRoots works on the file system alone and needs no loaded
 * table. Neither stops at the first problem, so one run reports them together.
 */
#include "game/data/TableRules.h"

#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/data/DataReader.h"
#include "game/data/TableCatalog.h"

#include <cmath>
#include <system_error>

namespace tc::game {

namespace {

class Findings {
public:
    // Holds a reference to the caller's vector, which must outlive this object.
    explicit Findings(std::vector<TableRules::Finding>& out) : m_Out(out) {}

    void Add(std::string table, std::string row, std::string field, std::string message) {
        m_Out.push_back({std::move(table), std::move(row), std::move(field), std::move(message)});
    }
    // Takes an untyped pointer so that dictionaries and lists can share it; only null matters and
    // the table is never read through it.
    void Present(const void* table, const char* file) {
        if (!table)
            Add(file, "", "",
                std::string("table file 'Data/") + file + ".csv' does not exist or does not load");
    }
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // reported too. Both values share the type T, so 64-bit columns name it explicitly: a plain 0
    // is an int and deduction would fail.
    template <typename T> void AtLeast(const char* table, int id, const char* field, T value, T least) {
        if (!(value >= least))
            Add(table, std::to_string(id), field, Show(value) + " is below " + Show(least));
    }
    // Rejects zero, negative values, NaN and infinity alike.
    void Positive(const char* table, int id, const char* field, float value) {
        if (!(std::isfinite(value) && value > 0.f))
            Add(table, std::to_string(id), field, Show(value) + " must be above 0");
    }

private:
    // std::to_string writes six decimals for a float, so the trailing zeros and then a bare point
    // are cut: 0.500000 becomes 0.5, and -2.000000 becomes -2. Integers are left whole, since
    // cutting zeros would turn 100 into 1.
    template <typename T> static std::string Show(T value) {
        if constexpr (std::is_floating_point_v<T>) {
            std::string text = std::to_string(value);
            while (text.size() > 1 && text.back() == '0')
                text.pop_back();
            if (!text.empty() && text.back() == '.')
                text.pop_back();
            return text;
        } else {
            return std::to_string(value);
        }
    }
    std::vector<TableRules::Finding>& m_Out;
};

// Loads the file itself, so the same code serves both price files. When it does not load, the one
// finding from Present stands for the whole file.
void CheckPrices(Findings& f, const TableSource& source, const char* file) {
    auto rows = DataReader::LoadImportData<PropertyCostData>(source, file);
    f.Present(rows ? &*rows : nullptr, file);
    if (!rows)
        return;
    // A 0 price only leaves the level out of its list; a negative one would pay the player.
    for (const PropertyCostData& row : *rows) {
        f.AtLeast<std::int64_t>(file, row.id, "speed_cost", row.speed_cost, 0);
        f.AtLeast<std::int64_t>(file, row.id, "worker_cost", row.worker_cost, 0);
        f.AtLeast<std::int64_t>(file, row.id, "capacity_cost", row.capacity_cost, 0);
    }
}

} // namespace

// Empty parts are left out along with their labels. Table "Feller", row "7", field "speed" and
// message "0 must be above 0" give "Feller row 7 field speed: 0 must be above 0"; with no row and
// no field the text is "Feller: " and the message.
std::string TableRules::Finding::Format(std::string_view table, std::string_view row, std::string_view field,
                                        std::string_view message) {
    std::string text(table);
    if (!row.empty())
        text.append(" row ").append(row);
    if (!field.empty())
        text.append(" field ").append(field);
    text.append(": ").append(message);
    return text;
}

// Each table goes through Present first, then its rows are checked only if the pointer is not
// null, so a missing table yields one finding and the rest are still checked. Findings come out in
// the order of the checks here.
std::vector<TableRules::Finding> TableRules::Check(const TableSource& source) {
    std::vector<Finding> out;
    Findings f(out);
    f.Present(DataManager::DRUIFormDic(), "UIForm");
    f.Present(DataManager::DRGuideFormDic(), "GuideForm");
    f.Present(DataManager::DREntityDic(), "Entity");
    f.Present(DataManager::DREffectDic(), "Effect");
    f.Present(DataManager::DRMergeSlotList(), "MergeSlot");
    f.Present(DataManager::DRMusicDic(), "Music");
    f.Present(DataManager::DRSoundDic(), "Sound");
    f.Present(DataManager::DRUISoundDic(), "UISound");
    f.Present(DataManager::DRFlurryDic(), "Flurry");
    CheckPrices(f, source, "PropertyCostData");
    CheckPrices(f, source, "PropertyCostDataB");

    f.Present(DataManager::DRFellerDic(), "Feller");
    if (const auto* fellers = DataManager::DRFellerDic()) {
        for (const auto& [id, row] : *fellers) {
            f.Positive("Feller", id, "speed", row.speed);
            f.AtLeast("Feller", id, "workers", row.workers, 1);
            f.AtLeast("Feller", id, "capacity", row.capacity, 1);
            f.Positive("Feller", id, "damage", row.damage);
            f.AtLeast<std::int64_t>("Feller", id, "diamond_price", row.diamond_price, 0);
        }
        // Separate from the row checks because the table can hold rows and still offer no
        // character level.
        if (DataManager::DrFellers().empty())
            f.Add("Feller", "", "", "has no character level (every row but the squad's 30000)");
    }
    f.Present(DataManager::DRTreeDic(), "Tree");
    if (const auto* trees = DataManager::DRTreeDic())
        for (const auto& [id, row] : *trees)
            f.Positive("Tree", id, "max_hp", row.max_hp);
    f.Present(DataManager::DRBossTreeDic(), "BossTree");
    if (const auto* bosses = DataManager::DRBossTreeDic())
        for (const auto& [id, row] : *bosses)
            f.Positive("BossTree", id, "max_hp", row.max_hp);
    f.Present(DataManager::DRLevelDataList(), "LevelData");
    if (const auto* levels = DataManager::DRLevelDataList()) {
        // An empty list is loaded and so passes Present; it needs a finding of its own.
        if (levels->empty())
            f.Add("LevelData", "", "", "has no level");
        for (const DRLevelData& row : *levels) {
            f.AtLeast<std::int64_t>("LevelData", row.id, "gold_reward", row.gold_reward, 0);
            f.AtLeast<std::int64_t>("LevelData", row.id, "diamond_reward", row.diamond_reward, 0);
            f.AtLeast<std::int64_t>("LevelData", row.id, "boss_reward", row.boss_reward, 0);
            f.AtLeast<std::int64_t>("LevelData", row.id, "first_wood_reward", row.first_wood_reward, 0);
            f.AtLeast<std::int64_t>("LevelData", row.id, "repeate_wood_reward", row.repeate_wood_reward, 0);
            f.AtLeast("LevelData", row.id, "extra_tree_hp", row.extra_tree_hp, 0);
        }
    }
    f.Present(DataManager::DrThemeDataList(), "ThemeData");
    if (const auto* themes = DataManager::DrThemeDataList()) {
        if (themes->empty())
            f.Add("ThemeData", "", "", "has no theme");
        for (const DRThemeData& row : *themes) {
            f.AtLeast<std::int64_t>("ThemeData", row.id, "unlock_price", row.unlock_price, 0);
            f.AtLeast<std::int64_t>("ThemeData", row.id, "average_incomes", row.average_incomes, 0);
        }
    }
    f.Present(DataManager::DRAreaDataList(), "AreaData");
    if (const auto* areas = DataManager::DRAreaDataList())
        for (const DRAreaData& row : *areas)
            f.AtLeast<std::int64_t>("AreaData", row.id, "diamond_reward", row.diamond_reward, 0);
    f.Present(DataManager::DrCraftTaskDataDic(), "CraftTaskData");
    if (const auto* tasks = DataManager::DrCraftTaskDataDic())
        for (const auto& [id, row] : *tasks)
            f.AtLeast<std::int64_t>("CraftTaskData", id, "wood_cost", row.wood_cost, 0);
    return out;
}

// Roots are ordered from the strongest override to the base. For roots A, B, C where A and B have
// a Data folder without Tree.csv and C has the file, both A and B get a finding.
std::vector<TableRules::Finding> TableRules::CheckRoots(const std::vector<std::filesystem::path>& roots) {
    std::vector<Finding> out;
    // Passing an error code selects the overloads that do not throw; a path that cannot be
    // examined then counts as absent.
    std::error_code ec;
    // The last root has nothing behind it to fall back on, so it is not examined. Writing i + 1 <
    // size also copes with an empty list, where size() - 1 would wrap around to a huge number.
    for (std::size_t i = 0; i + 1 < roots.size(); ++i) {
        const auto data = roots[i] / "Data";
        // A root without a Data folder overrides no tables, so nothing can be missing from it.
        if (!std::filesystem::is_directory(data, ec))
            continue;
        for (const TableInfo& table : TableCatalog::All()) {
            const std::string file = std::string(table.file) + ".csv";
            if (std::filesystem::exists(data / file, ec))
                continue;
            // Searches the weaker roots in order and names the first that has the file. A file
            // found in none of them gives no finding here.
            for (std::size_t j = i + 1; j < roots.size(); ++j)
                if (std::filesystem::exists(roots[j] / "Data" / file, ec)) {
                    out.push_back({std::string(table.file), "", "",
                                   "missing from the override folder " + data.string() + "; the one in " +
                                       (roots[j] / "Data").string() + " would be read instead"});
                    // One finding for each root and file is enough, even if several weaker roots
                    // hold a copy.
                    break;
                }
        }
    }
    return out;
}

} // namespace tc::game
