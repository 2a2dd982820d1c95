#include "game/data/Constant.h"
#include "game/data/DataManager.h"
#include "game/devtools/ContentCheck.h"

#include <string>

// Every id the code refers to has its row: forms 1-16, guides 1-6, effects and their entities
// 40001-40010, music 1-2, sounds 10001-10011, the button UI sound, every analytics id (with the
// {0} placeholders its call fills), the 30 character levels and the squad row with their models,
// 12 merge slots with one open from the start, and the task rows of every craft area.
namespace {

using namespace tc::game;

template <typename Row>
void NeedIds(ContentReport& report, const char* table, const DataManager::Dic<Row>* dic, int first, int last,
             const char* usedBy) {
    if (!dic)
        return;
    for (int id = first; id <= last; ++id)
        if (!dic->Contains(id))
            report.Add(table, id, "id", std::string("missing row; ") + usedBy + " uses it");
}

class ReferencedIds : public ContentCheck {
public:
    std::string_view Name() const override { return "ReferencedIds"; }

    void Run(const ContentContext&, ContentReport& report) const override {
        NeedIds(report, "UIForm", DataManager::DRUIFormDic(), 1, 16, "UIFormId");
        NeedIds(report, "GuideForm", DataManager::DRGuideFormDic(), 1, 6, "GuideFormID");
        NeedIds(report, "Effect", DataManager::DREffectDic(), Constant::Effect::LevelUpCountEffectID,
                Constant::Effect::SquadSpawnEffectID, "Constant::Effect");
        NeedIds(report, "Entity", DataManager::DREntityDic(), Constant::Effect::LevelUpCountEffectID,
                Constant::Effect::SquadSpawnEffectID, "the effect component");
        NeedIds(report, "Music", DataManager::DRMusicDic(), 1, 2, "the sound layer");
        NeedIds(report, "Sound", DataManager::DRSoundDic(), 10001, 10011, "the sound layer");
        NeedIds(report, "UISound", DataManager::DRUISoundDic(), Constant::Sound::ButtonClickSoundId,
                Constant::Sound::ButtonClickSoundId, "every button");
        CheckFlurry(report);
        CheckFellers(report);
        CheckMergeSlots(report);
        CheckCraft(report);
    }

private:
    static void CheckFlurry(ContentReport& report) {
        const auto* flurry = DataManager::DRFlurryDic();
        if (!flurry)
            return;
        struct Use {
            int first, last;
            bool paramPlaceholder, valuePlaceholder;
        };
        const Use uses[] = {{10001, 10002, false, true},
                            {20001, 20004, true, true},
                            {30001, 30019, false, false},
                            {40001, 40003, false, true},
                            {60001, 60001, true, true}};
        for (auto& use : uses)
            for (int id = use.first; id <= use.last; ++id) {
                const auto* row = flurry->Find(id);
                if (!row) {
                    report.Add("Flurry", id, "id", "missing row; the analytics bridge sends it");
                    continue;
                }
                if (row->key.empty())
                    report.Add("Flurry", id, "key", "event name is empty");
                if (use.paramPlaceholder && row->param.find("{0}") == std::string::npos)
                    report.Add("Flurry", id, "param", "needs the {0} placeholder its call fills");
                if (use.valuePlaceholder && row->value.find("{0}") == std::string::npos)
                    report.Add("Flurry", id, "value", "needs the {0} placeholder its call fills");
            }
    }

    static void CheckFellers(ContentReport& report) {
        const auto* fellers = DataManager::DRFellerDic();
        if (!fellers)
            return;
        if (!fellers->Contains(Constant::Chatacter::SquadSkinId))
            report.Add("Feller", Constant::Chatacter::SquadSkinId, "id", "missing squad row");
        if (static_cast<int>(DataManager::DrFellers().size()) != Constant::Chatacter::TotalCharacterCount)
            report.Add("Feller", "", "id",
                       "has " + std::to_string(DataManager::DrFellers().size()) +
                           " character levels, expected " +
                           std::to_string(Constant::Chatacter::TotalCharacterCount));
        const auto* entities = DataManager::DREntityDic();
        for (auto& [id, row] : *fellers) {
            if (entities && !entities->Contains(id))
                report.Add("Feller", id, "id", "has no Entity row naming its model");
            if (id != Constant::Chatacter::SquadSkinId &&
                (row.idle_anim_index < 0 || row.idle_anim_index > 4))
                report.Add("Feller", id, "idle_anim_index", "must be 0 to 4");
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
