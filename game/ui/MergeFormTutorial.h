#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>

namespace tc {
class PreferenceStore;
class SceneObject;
} // namespace tc

namespace tc::game {

class CharacterMergeManager;
enum class GuideFormID : std::uint8_t;

// The merge board's first-play tutorial: the quick-buy guide, then the merge guide (which shows
// the drag between two equal characters), then the start-button guide once the dialog of the
// first merge has closed; and the hand over the quick buy for the first openings.
class MergeFormTutorial {
public:
    // A point of the form's own space for an object of the form.
    using LocalPos = std::function<glm::vec3(SceneObject*)>;

    void Attach(LocalPos localPos, SceneObject* quickBuyArea, SceneObject* mergeArea, SceneObject* startArea,
                SceneObject* hand);
    // The form opens: no guide runs, the hand is hidden.
    void Reset();

    // Starts the quick-buy guide, else the merge guide, when it is not done; true when one runs.
    bool TryStart(const PreferenceStore& prefs, CharacterMergeManager* manager);
    // A quick buy: the first ends its guide, and the merge guide follows unless it is done or
    // showing. True when the merge guide started.
    bool OnQuickBought(PreferenceStore& prefs, CharacterMergeManager* manager);
    // A merge: the first ends the merge guide, opens one more slot and asks for the start guide.
    void OnMerged(PreferenceStore& prefs, CharacterMergeManager* manager);
    // A form above closed: the start guide, when the first merge asked for it.
    void OnResume();

    // Shows the hand over the quick buy during the first ten checks when a purchase would go
    // through; every check counts.
    void CheckQuickBuyHint(PreferenceStore& prefs, bool wouldBuy);
    // A press while the board is in free use hides the hand.
    void OnPress();
    bool IsHandShown() const;
    bool IsRunning() const { return m_Running; }

    static constexpr int QuickBuyHintMaxShows = 9;

private:
    void StartGuide(GuideFormID id, SceneObject* target, CharacterMergeManager* manager);
    // Hides the guide and its mask.
    void EndGuide(GuideFormID id);

    LocalPos m_LocalPos;
    SceneObject* m_QuickBuyArea = nullptr;
    SceneObject* m_MergeArea = nullptr;
    SceneObject* m_StartArea = nullptr;
    SceneObject* m_Hand = nullptr;
    bool m_Running = false;
    bool m_ShowCutGuide = false;
};

} // namespace tc::game
