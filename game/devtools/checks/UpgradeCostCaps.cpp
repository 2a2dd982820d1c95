/*
 * Checks that the upgrade price lists are long enough for the level limits and that their prices
 * do not drop. Run calls Need for the three normal lists once per theme, because each theme has
 * its own limits, and once for each A/B list against a fixed number. Rising then looks at the
 * order within all six lists. A short list is reported once for each theme that asks for more than
 * it holds.
 */
#include "game/data/DataManager.h"
#include "game/devtools/ContentCheck.h"

#include <algorithm>

// The three price lists hold an entry for every level below the cap: theme limit - 1 with the
// A/B test off, 99, 79 and 24 with it on; prices never fall.
namespace {

using namespace tc::game;

class UpgradeCostCaps : public ContentCheck {
public:
    std::string_view Name() const override { return "UpgradeCostCaps"; }

    void Run(const ContentContext& context, ContentReport& report) const override {
        const auto* themes = DataManager::DrThemeDataList();
        if (!themes)
            return;
        for (auto& theme : *themes) {
            // A price leads from one level to the next, so a limit of 50 needs 49 entries. A limit
            // of 1 needs none, and even an empty list passes.
            Need(report, "PropertyCostData", "speed_cost", DataManager::FellerSpeedCostList(),
                 theme.max_speed_level - 1, theme.id, "max_speed_level");
            Need(report, "PropertyCostData", "worker_cost", DataManager::FellerCountCostList(),
                 theme.max_count_level - 1, theme.id, "max_count_level");
            Need(report, "PropertyCostData", "capacity_cost", DataManager::FelerCapacityCostList(),
                 theme.max_capacity_level - 1, theme.id, "max_capacity_level");
            if (theme.max_speed_level < 1 || theme.max_count_level < 1 || theme.max_capacity_level < 1)
                report.Add("ThemeData", theme.id, "max_speed_level",
                           "every upgrade limit must be at least 1");
            if (theme.upgrade_cost_multiplier < 1)
                report.Add("ThemeData", theme.id, "upgrade_cost_multiplier", "must be at least 1");
        }
        // The theme id of -1 selects the A/B wording in Need, which then leaves the empty limit
        // name unused.
        Need(report, "PropertyCostDataB", "speed_cost", context.abSpeedCosts, 99, -1, "");
        Need(report, "PropertyCostDataB", "worker_cost", context.abCountCosts, 79, -1, "");
        Need(report, "PropertyCostDataB", "capacity_cost", context.abCapacityCosts, 24, -1, "");
        Rising(report, "PropertyCostData", "speed_cost", DataManager::FellerSpeedCostList());
        Rising(report, "PropertyCostData", "worker_cost", DataManager::FellerCountCostList());
        Rising(report, "PropertyCostData", "capacity_cost", DataManager::FelerCapacityCostList());
        Rising(report, "PropertyCostDataB", "speed_cost", context.abSpeedCosts);
        Rising(report, "PropertyCostDataB", "worker_cost", context.abCountCosts);
        Rising(report, "PropertyCostDataB", "capacity_cost", context.abCapacityCosts);
    }

private:
    static void Need(ContentReport& report, const char* table, const char* column,
                     const std::vector<std::int64_t>& list, int levels, int themeId, const char* limit) {
        // The size is cast to int so that the comparison is signed. A limit of 0 asks for -1
        // prices, which passes here; compared as unsigned, -1 would become a huge number. The
        // limit itself is reported in Run.
        if (static_cast<int>(list.size()) >= levels)
            return;
        std::string why = themeId >= 0 ? "ThemeData row " + std::to_string(themeId) + " " + limit + " needs "
                                       : std::string("the A/B caps need ");
        report.Add(table, "", column,
                   "has " + std::to_string(list.size()) + " prices; " + why + std::to_string(levels));
    }
    static void Rising(ContentReport& report, const char* table, const char* column,
                       const std::vector<std::int64_t>& list) {
        // Starts at 1 because each price is compared with the one before it, so lists with no
        // entry or one entry pass. Equal neighbours pass as well.
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i] < list[i - 1]) {
                // Only the first drop is reported. For 10, 20, 15, 5 the finding names level 2,
                // the zero-based position of 15, and the fall to 5 appears only once that is put
                // right.
                report.Add(table, "level " + std::to_string(i), column, "price falls below the level before");
                return;
            }
    }
};

} // namespace

TC_CONTENT_CHECK(UpgradeCostCaps, UpgradeCostCaps)
