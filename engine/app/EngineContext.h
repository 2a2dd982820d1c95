#pragma once

#include "engine/app/DisplaySettings.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/SceneLoader.h"
#include "engine/audio/SoundBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/ListenerHandle.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/WallClock.h"
#include "engine/framework/EventBus.h"
#include "engine/framework/FrameworkComponent.h"
#include "engine/framework/ProcedureManager.h"
#include "engine/framework/Resources.h"
#include "engine/host/HostActivity.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/StoreBackups.h"
#include "engine/scene/Scene.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tc {

class FrameProfile;

// The stages of a frame that subsystems outside the scene hook into, in the order they run.
// Capture comes after every input feeder (window, timeline, bot) and before anyone reads the
// input: something drawn over the game (an advert) takes the frame's input there.
enum class FrameStage { Input, Capture, FixedUpdate, Tweens, UI, Render, EndOfFrame };

// What the game tells the engine once, when it builds the context.
struct EngineOptions {
    // The screen the game is laid out for, in reference pixels: the UI's canvases, the input,
    // cameras without a target and the window's letterbox all work in it. Must be positive.
    glm::vec2 referenceScreen{0.f};
    std::uint64_t seed = 1;
};

// Every engine service of one running game; tests build their own.
class EngineContext {
public:
    // Throws std::invalid_argument when the reference screen is not positive.
    explicit EngineContext(const EngineOptions& options);
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    Clock clock;
    // The calendar time (the offline reward measures time away with it).
    WallClock wallClock;
    Random random;
    RoutineRunner routines;
    Scene scene;
    EventBus events;
    ProcedureManager procedures;
    Resources resources;
    FrameworkRegistry framework;
    Input input;
    SceneLoader scenes;

    PreferenceStore& Prefs() const { return *m_Prefs; }
    void SetPrefs(std::unique_ptr<PreferenceStore> prefs) { m_Prefs = std::move(prefs); }
    HostActivity& Host() const { return *m_Host; }
    void SetHost(std::unique_ptr<HostActivity> host) { m_Host = std::move(host); }
    SoundBackend& SoundDevice() const { return *m_Sound; }
    void SetSoundDevice(std::unique_ptr<SoundBackend> sound) { m_Sound = std::move(sound); }

    // The reference screen the context was built with.
    glm::vec2 ReferenceScreen() const { return m_ReferenceScreen; }

    QualitySettings quality;
    DisplaySettings display;
    bool headless = true;
    std::string deviceModel;
    std::filesystem::path profileDir;
    // What start-up has to tell the player once the game shows (a save set aside), or empty.
    std::string startupNotice;
    // With a notice: the newest backup of the save that opens, offered to restore in its place.
    std::optional<StoreBackups::Backup> startupBackup;
    bool quitRequested = false;
    bool focused = true;
    bool paused = false;

    // Adds a hook to a frame stage; hooks of a stage run in the order added. The hook runs until
    // the returned handle is reset or dies.
    ListenerHandle AddStageHook(FrameStage stage, std::function<void()> hook);
    void RunStage(FrameStage stage);

    // Application events (focus, pause, quit) go to every listener while its handle lives.
    using AppListener = std::function<void(bool)>;
    ListenerHandle OnFocus(AppListener listener) {
        return AddAppListener(m_FocusListeners, std::move(listener));
    }
    ListenerHandle OnPause(AppListener listener) {
        return AddAppListener(m_PauseListeners, std::move(listener));
    }
    ListenerHandle OnQuit(std::function<void()> listener);
    void SetFocus(bool focus);
    void SetPaused(bool pause);
    // Runs the quit listeners once and marks the loop to stop.
    void Quit();

    // Times the phases of every frame while set (the headless report's hitch lines).
    FrameProfile* frameProfile = nullptr;

    // One frame in the documented order: input, input capture, fixed steps, component Update, routines,
    // LateUpdate, tweens, event bus, UI forms, render, deferred destruction.
    void RunFrame(double unscaledDeltaTime);

private:
    ListenerHandle AddAppListener(std::map<int, AppListener>& list, AppListener listener);
    // The handle that removes registration `id` from every list (ids are unique across them).
    ListenerHandle HandleOf(int id);
    void Remove(int id);

    glm::vec2 m_ReferenceScreen;
    std::unique_ptr<PreferenceStore> m_Prefs;
    std::unique_ptr<HostActivity> m_Host;
    std::unique_ptr<SoundBackend> m_Sound;
    std::map<int, std::pair<FrameStage, std::function<void()>>> m_Hooks;
    std::map<int, AppListener> m_FocusListeners;
    std::map<int, AppListener> m_PauseListeners;
    std::map<int, std::function<void()>> m_QuitListeners;
    int m_NextId = 1;
    bool m_QuitSent = false;
    // Handles that outlive the context find it gone and do nothing.
    std::shared_ptr<EngineContext*> m_Self = std::make_shared<EngineContext*>(this);
};

} // namespace tc
