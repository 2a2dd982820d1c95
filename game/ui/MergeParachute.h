#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace tc {
class Scene;
class SceneObject;
class Text;
} // namespace tc

namespace tc::game {

class CharacterMergeManager;

// The diamond parachute of the merge board: when the merge manager's timer has made it available
// and a reward video is ready, it floats down a zig-zag path for 20 s showing its reward; a flight
// that ends unpressed hides it and restarts the timer.
class MergeParachute {
public:
    static constexpr float FlightSeconds = 20.0f;

    // The flight: S + 2 points in the form's local space, zig-zagging down from the top centre
    // and ending at the end marker.
    static std::vector<glm::vec3> BuildPath(int segments, float formWidth, float formHeight,
                                            glm::vec3 endMarker);

    void Attach(Scene& scene, SceneObject* parachute, Text* rewardText, SceneObject* diamondIcon,
                std::vector<glm::vec3> path);
    // After the opening: shows it when available, else restarts the timer; the check runs.
    void Refresh(CharacterMergeManager* manager);
    // Every frame while the check runs.
    void Update(CharacterMergeManager* manager);
    // Start pressed: no more checks, hidden.
    void Stop(CharacterMergeManager* manager);
    void Show(CharacterMergeManager& manager);
    // Hidden, its timer stopped.
    void Hide(CharacterMergeManager* manager);
    // The quick-buy price changed: a flying parachute shows the new reward.
    void RefreshReward(const CharacterMergeManager& manager);

    bool IsActive() const { return m_Active; }
    bool IsCheckEnabled() const { return m_EnableCheck; }
    const std::vector<glm::vec3>& Path() const { return m_Path; }

private:
    void ShowReward(const CharacterMergeManager& manager);

    Scene* m_Scene = nullptr;
    SceneObject* m_Parachute = nullptr;
    Text* m_RewardText = nullptr;
    SceneObject* m_DiamondIcon = nullptr;
    std::vector<glm::vec3> m_Path;
    bool m_Active = false;
    bool m_EnableCheck = false;
    bool m_AnimationComplete = false;
};

} // namespace tc::game
