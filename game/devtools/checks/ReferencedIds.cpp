/*
 * Compares the id enums used in code with the rows of the loaded tables, then checks row contents
 * that the code depends on. Run first matches seven tables against their enums in both directions
 * through MatchIds, and then calls one helper for each further topic: effect entities, analytics
 * placeholders, characters, merge slots and craft tasks. The helpers share no state and only add
 * to the report. Each returns quietly when a table it cannot work without is not loaded, so
 * silence from this check does not prove that a table is there.
 */
#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/data/EffectId.h"
#include "game/data/FlurryId.h"
#include "game/data/MusicId.h"
#include "game/data/SoundId.h"
#include "game/data/UISoundId.h"
#include "game/devtools/ContentCheck.h"
#include "game/feedback/GuideFormID.h"
#include "game/ui/UIFormId.h"

#include <set>
#include <string>
#include <vector>

// Every id table and the enum the code names its ids with agree: each value has its row and each
// row is a value (forms, guides, effects, music, sounds, UI sounds, analytics, with the {0}
// placeholders each analytics call fills). Every effect has its entity row naming the prefab; the
// 30 character levels and the squad row have their models; 12 merge slots with one open from the
// start; the task rows of every craft area.
namespace {

using namespace tc::game;

// Compares in two passes: the enum values are looked up in the table, then the table's rows in the
// set of values seen. With values 1, 2, 3 and rows 2, 3, 4 it reports 1 as a missing row and 4 as
// a row that no value names.
template <typename Row, typename Ids>
void MatchIds(ContentReport& report, const char* table, const DataManager::Dic<Row>* dic, const Ids& ids,
              const char* enumName) {
    if (!dic)
        return;
    // Filled during the first pass and read by the second, so the two loops cannot change places.
    std::set<int> named;
    for (auto id : ids) {
        const int value = static_cast<int>(id);
        named.insert(value);
        if (!dic->Contains(value))
            report.Add(table, value, "id", std::string("missing row; ") + enumName + " names it");
    }
    for (auto& [id, row] : *dic)
        if (!named.contains(id))
            report.Add(table, id, "id", std::string("no ") + enumName + " value names this row");
}

// The values 1 to last of an enum numbered without gaps.
template <typename Enum> std::vector<Enum> Counted(Enum last) {
    std::vector<Enum> values;
    // Starts at 1, so a value of 0 is left out and a row with id 0 would be reported as unnamed. A
    // last value of 3 gives 1, 2, 3; a gap in the enum would show up as a missing row.
    for (int id = 1; id <= static_cast<int>(last); ++id)
        values.push_back(static_cast<Enum>(id));
    return values;
}

class ReferencedIds : public ContentCheck {
public:
    std::string_view Name() const override { return "ReferencedIds"; }

    void Run(const ContentContext&, ContentReport& report) const override {
        MatchIds(report, "UIForm", DataManager::DRUIFormDic(), Counted(LastUIFormId), "UIFormId");
        // The last guide form is written out here. A value added after it in the enum has to
        // replace it, or its row is reported as one that no value names.
        MatchIds(report, "GuideForm", DataManager::DRGuideFormDic(),
                 Counted(GuideFormID::CraftBuildGuideForm), "GuideFormID");
        MatchIds(report, "Effect", DataManager::DREffectDic(), AllEffectIds, "EffectId");
        MatchIds(report, "Music", DataManager::DRMusicDic(), AllMusicIds, "MusicId");
        MatchIds(report, "Sound", DataManager::DRSoundDic(), AllSoundIds, "SoundId");
        MatchIds(report, "UISound", DataManager::DRUISoundDic(), AllUISoundIds, "UISoundId");
        MatchIds(report, "Flurry", DataManager::DRFlurryDic(), AllFlurryIds, "FlurryId");
        CheckEffectEntities(report);
        CheckFlurry(report);
        CheckFellers(report);
        CheckMergeSlots(report);
        CheckCraft(report);
    }

private:
    static void CheckEffectEntities(ContentReport& report) {
        // Effect ids double as Entity ids, so the same number is looked up again in the Entity
        // table. The comparison runs one way only, because that table also holds rows for other
        // things, such as the characters looked up in CheckFellers.
        const auto* entities = DataManager::DREntityDic();
        if (!entities)
            return;
        for (EffectId id : AllEffectIds)
            if (!entities->Contains(static_cast<int>(id)))
                report.Add("Entity", static_cast<int>(id), "id", "missing row; the effect component uses it");
    }

    // Which analytics calls fill a {0} in the param and in the value.
    static std::pair<bool, bool> Placeholders(FlurryId id) {
        // The range is tested on the plain number before the switch, so these four ids need no
        // case of their own. An id that is in neither place falls to the default and is not
        // checked for placeholders, so a new call that fills a {0} must be entered here.
        const int value = static_cast<int>(id);
        if (value >= 20001 && value <= 20004)
            return {true, true};
        switch (id) {
        case FlurryId::LevelStart:
        case FlurryId::LevelComplete:
        case FlurryId::NewMaxCharacter:
        case FlurryId::CharacterBought:
        case FlurryId::CharacterByVideo:
            return {false, true};
        case FlurryId::CraftTaskCompleted:
            return {true, true};
        default:
            return {false, false};
        }
    }

    static void CheckFlurry(ContentReport& report) {
        const auto* flurry = DataManager::DRFlurryDic();
        if (!flurry)
            return;
        for (FlurryId id : AllFlurryIds) {
            const auto* row = flurry->Find(static_cast<int>(id));
            // MatchIds has already reported the missing row, so a second finding would only repeat
            // it.
            if (!row)
                continue;
            const auto [paramPlaceholder, valuePlaceholder] = Placeholders(id);
            const int value = static_cast<int>(id);
            if (row->key.empty())
                report.Add("Flurry", value, "key", "event name is empty");
            // Only a missing {0} is a finding. A row that has one although Placeholders says its
            // call fills none passes without a word.
            if (paramPlaceholder && row->param.find("{0}") == std::string::npos)
                report.Add("Flurry", value, "param", "needs the {0} placeholder its call fills");
            if (valuePlaceholder && row->value.find("{0}") == std::string::npos)
                report.Add("Flurry", value, "value", "needs the {0} placeholder its call fills");
        }
    }

    static void CheckFellers(ContentReport& report) {
        const auto* fellers = DataManager::DRFellerDic();
        if (!fellers)
            return;
        if (!fellers->Contains(Constant::Chatacter::SquadSkinId))
            report.Add("Feller", Constant::Chatacter::SquadSkinId, "id", "missing squad row");
        // The count is taken from DrFellers() and not from the dictionary, because the dictionary
        // must also hold the squad row, which is not a character level.
        if (static_cast<int>(DataManager::DrFellers().size()) != Constant::Chatacter::TotalCharacterCount)
            report.Add("Feller", "", "id",
                       "has " + std::to_string(DataManager::DrFellers().size()) +
                           " character levels, expected " +
                           std::to_string(Constant::Chatacter::TotalCharacterCount));
        // Fetched without an early return: if the Entity table is not loaded, only the model test
        // in the loop is skipped and the other tests still run.
        const auto* entities = DataManager::DREntityDic();
        for (auto& [id, row] : *fellers) {
            if (entities && !entities->Contains(id))
                report.Add("Feller", id, "id", "has no Entity row naming its model");
            // The squad row is exempt from the animation index but not from the bar values below.
            // Both ends count as valid, so 0 and 4 pass and 5 is reported.
            if (id != Constant::Chatacter::SquadSkinId &&
                (row.idle_anim_index < 0 || row.idle_anim_index > 4))
                report.Add("Feller", id, "idle_anim_index", "must be 0 to 4");
            // Pairs each value with its column name, so one range test serves the four bars and
            // the finding still names the right field.
            for (auto [value, field] : {std::pair{row.speed_display, "speed_display"},
                                        std::pair{row.workers_display, "workers_display"},
                                        std::pair{row.capacity_display, "capacity_display"},
                                        std::pair{row.damage_display, "damage_display"}})
                if (value < 0 || value > 100)
                    report.Add("Feller", id, field, "bar value must be 0 to 100");
        }
    }

    static void CheckMergeSlots(ContentReport& report) {
        const auto* slots = DataManager::DRMergeSlotList();
        if (!slots)
            return;
        if (static_cast<int>(slots->size()) != Constant::Chatacter::TotalSlotCount)
            report.Add("MergeSlot", "", "id",
                       "has " + std::to_string(slots->size()) + " rows, expected " +
                           std::to_string(Constant::Chatacter::TotalSlotCount));
        // One slot with an unlock level of 0 or below is enough. An empty list leaves this false
        // and so gives a finding here besides the one for the row count.
        bool openAtStart = false;
        for (auto& slot : *slots)
            openAtStart = openAtStart || slot.unlock_level <= 0;
        if (!openAtStart)
            report.Add("MergeSlot", "", "unlock_level", "no slot is open at character level 0");
    }

    static void CheckCraft(ContentReport& report) {
        const auto* areas = DataManager::DRAreaDataList();
        const auto* tasks = DataManager::DrCraftTaskDataDic();
        if (!areas || !tasks)
            return;
        for (auto& area : *areas) {
            if (area.task_count < 1 || area.task_count > 32)
                report.Add("AreaData", area.id, "task_count", "must be 1 to 32");
            // The tasks of an area are a run of consecutive ids: a start index of 5 and a count of
            // 3 need the rows 5, 6 and 7. The loop still runs when the count is out of range, and
            // a count of 0 or less looks up nothing.
            for (int i = 0; i < area.task_count; ++i)
                if (!tasks->Contains(area.task_start_index + i))
                    report.Add("AreaData", area.id, "task_start_index",
                               "task " + std::to_string(area.task_start_index + i) +
                                   " has no CraftTaskData row");
        }
    }
};

} // namespace

TC_CONTENT_CHECK(ReferencedIds, ReferencedIds)
