#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tc {

class Scene;

// A pending scene switch. Loading is instant here, so progress stops at 0.9 until activation is
// allowed, as the engine's loader does; the switch happens at the end of a frame.
struct AsyncOperation {
    float progress = 0.f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// Named scenes built by functions; one scene is live at a time, persistent objects survive.
class SceneLoader {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneLoader(Scene& scene) : m_Scene(scene) {}

    void Register(std::string name, Builder builder);
    // Destroys the current scene's objects and builds the named one now.
    bool LoadScene(std::string_view name);
    // Starts a switch that happens at the end of the first frame in which activation is allowed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Called at the end of every frame.
    void ProcessPending();

    const std::string& ActiveScene() const { return m_Active; }
    // Frames since the active scene was built; the first frame of a scene is 1.
    std::int64_t SceneFrame() const { return m_SceneFrame; }
    void CountFrame() { ++m_SceneFrame; }

private:
    Scene& m_Scene;
    std::map<std::string, Builder, std::less<>> m_Builders;
    std::string m_Active;
    std::string m_PendingName;
    std::shared_ptr<AsyncOperation> m_Pending;
    std::int64_t m_SceneFrame = 0;
};

} // namespace tc
