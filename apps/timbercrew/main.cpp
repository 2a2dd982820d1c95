#include "apps/timbercrew/AppCommandLine.h"
#include "engine/app/EngineContext.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/SdlMixerSoundBackend.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/framework/Resources.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/NullHost.h"
#include "engine/host/ScriptedHost.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/prefs/ProfileStore.h"
#include "engine/prefs/StoreBackups.h"
#include "engine/ui/HostOverlayView.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UITreeDump.h"
#include "engine/window/WindowedRunner.h"
#include "game/camera/CameraView.h"
#include "game/data/DataManager.h"
#include "game/data/TableRules.h"
#include "game/devtools/DebugPanel.h"
#include "game/devtools/EventLog.h"
#include "game/devtools/HeadlessPlay.h"
#include "game/devtools/HitchReport.h"
#include "game/devtools/PlayStatsObserver.h"
#include "game/devtools/StallWatchdog.h"
#include "game/entry/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameServices.h"
#include "game/level/GameManager.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace tc::app {

namespace {

// Game seconds a scripted video plays before the host reports it watched.
constexpr double kScriptedVideoSeconds = 3.0;

// Answers a timeline probe: what the interface shows, on standard output.
void WriteProbe(EngineContext& context, const std::string& label) {
    std::cout << "probe " << label << " frame " << context.clock.FrameCount() << "\n";
    if (game::GameEntry::UI)
        std::cout << UITreeDump::Write(game::GameEntry::UI->GetScene());
    std::cout << "end probe " << label << std::endl;
}

// Answers a timeline await: a path of the interface that is shown.
bool Shows(std::string_view path) {
    return game::GameEntry::UI && UITreeDump::Shows(game::GameEntry::UI->GetScene(), path);
}

// Tables the game cannot be played with stop it with the findings, before the profile is touched
// (the game would otherwise idle on workers that never move, or pay negative rewards).
int CheckTables() {
    Resources resources(Resources::DefaultRoots());
    std::vector<game::TableRules::Finding> findings;
    {
        LogCapture quiet; // the findings say it; the real load logs its warnings later
        game::DataManager::LoadData(resources, false);
        findings = game::TableRules::Check(game::TableSource::FromResources(resources));
        game::DataManager::Reset();
    }
    auto roots = game::TableRules::CheckRoots(resources.Roots());
    findings.insert(findings.end(), roots.begin(), roots.end());
    if (findings.empty())
        return 0;
    std::cerr << "timbercrew: the game can't be played with these tables:\n";
    for (const auto& f : findings)
        std::cerr << "  " << f.Text() << "\n";
    std::cerr << "(timbercrew-tools validate checks them all)\n";
    return 4;
}

// The windowed game plays through the audio device; without one it stays on the silent backend.
void OpenAudio(EngineContext& context) {
    auto device = std::make_unique<SdlMixerSoundBackend>(
        [&context](std::string_view path) { return context.resources.Resolve(path, {".wav"}); });
    if (device->Open())
        context.SetSoundDevice(std::move(device));
}

int RunHeadless(EngineContext& context, AppOptions& options) {
    HeadlessRunner::Options run;
    run.frames = options.frames;
    run.seconds = options.seconds;
    if (run.frames < 0 && run.seconds < 0)
        run.frames = 600;
    run.timeline = std::move(options.loadedTimeline);
    game::PlayStatsObserver observer(context.scene);
    std::optional<game::EventLog> eventLog;
    if (!options.eventLog.empty()) {
        eventLog.emplace(context, options.eventLog);
        if (!eventLog->IsOpen()) {
            std::cerr << "timbercrew: can't write the event log " << options.eventLog << "\n";
            return 2;
        }
        observer.SetEventLog(&*eventLog);
    }
    std::optional<game::HeadlessPlay> play;
    if (options.bot)
        play.emplace(context, observer, options.autobuy, options.videos == "watched");
    game::StallWatchdog watchdog(context, observer);
    game::HitchReport hitches(context);
    run.probe = [&context](const std::string& label) {
        WriteProbe(context, label);
    };
    run.shows = Shows;
    run.stop = [&observer] {
        return !observer.StopReason().empty();
    };
    HeadlessRunner runner(context);
    auto result = runner.Run(std::move(run));
    context.Quit();
    observer.SetEventLog(nullptr);
    eventLog.reset();
    std::cout << game::HeadlessPlay::Report(context, observer, play ? &*play : nullptr, result.wallSeconds)
              << watchdog.Report() << hitches.Report() << HeadlessRunner::Summary(result) << std::endl;
    return 0;
}

int RunWindowedGame(EngineContext& context, AppOptions& options, bool desktopHost) {
    WindowedOptions windowed;
    windowed.frames = options.frames;
    if (windowed.frames < 0 && options.seconds >= 0)
        windowed.frames = static_cast<std::int64_t>(options.seconds * 60.0);
    windowed.screenshots = options.screenshotRequests;
    windowed.timeline = std::move(options.loadedTimeline);
    windowed.probe = [&context](const std::string& label) {
        WriteProbe(context, label);
    };
    windowed.shows = Shows;
    // The game's own keys (settings, upgrades, the board, pause) reach it by name.
    windowed.window.namedKeys = true;
    // Without --debug nothing of the panel exists: no hooks, nothing drawn, F1 does nothing.
    std::optional<game::DebugPanel> panel;
    if (options.debug) {
        panel.emplace(context, game::DebugPanel::Options{.desktopHost = desktopHost});
        windowed.imgui = [&panel] {
            return panel->DrawData();
        };
    }
    int code = RunWindowed(context, windowed);
    context.Quit();
    return code;
}

} // namespace

int Main(int argc, char** argv) {
    AppOptions options;
    if (auto exitCode = AppCommandLine::Parse(argc, argv, options))
        return *exitCode;
    if (int code = CheckTables(); code != 0)
        return code;

    std::error_code ec;
    std::filesystem::create_directories(options.profile, ec);
    if (ec) {
        std::cerr << "timbercrew: can't create the profile folder " << options.profile << ": " << ec.message()
                  << "\n";
        return 2;
    }
    // The lock comes first: a second game on the same profile must change nothing, not even
    // the log file. The log opens next, so what opening the store warns about reaches it.
    bool logOpened = false;
    auto profileStore = ProfileStore::Open(options.profile, [&] {
        Log::Init(true);
        if (!std::getenv("TC_NO_LOG_FILE"))
            Log::OpenFile(options.profile);
        logOpened = true;
    });
    if (!profileStore.store) {
        if (logOpened)
            Log::Shutdown();
        std::cerr << "timbercrew: " << profileStore.error << "\n";
        return 1;
    }
    // A store set aside brings its newest good backup as an offer; a store that opened is
    // backed up before play changes it (a fresh one has nothing to keep).
    std::optional<StoreBackups::Backup> startupBackup;
    if (!profileStore.userMessage.empty()) {
        Log::Warning("{}", profileStore.userMessage);
        std::cerr << "timbercrew: " << profileStore.userMessage << "\n";
        startupBackup = StoreBackups(options.profile).NewestThatOpens();
    } else if (!profileStore.store->Dump().empty()) {
        std::string why;
        if (!StoreBackups(options.profile).Take(*profileStore.store, why))
            Log::Warning("No backup of the progress at start: {}", why);
    }

    if (!options.headless) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((!display || !*display) && (!wayland || !*wayland)) {
            std::cerr << "timbercrew: no display found, so the window can't open.\n"
                         "Run the game headless instead, for example:\n"
                         "  timbercrew --headless --seconds 120\n";
            return 3;
        }
    }

    EngineContext context({.referenceScreen = game::CameraView::ReferenceScreen, .seed = options.seed});
    context.headless = options.headless;
    context.deviceModel = options.deviceModel;
    context.wallClock.SetOffset(std::chrono::seconds(options.awaySeconds));
    context.profileDir = options.profile;
    context.startupNotice = profileStore.userMessage;
    context.startupBackup = startupBackup;
    context.SetPrefs(std::move(profileStore.store));
    std::string host = options.host.empty() ? (options.headless ? "scripted" : "desktop") : options.host;
    DesktopHost* desktopHost = nullptr;
    ScriptedHost* scriptedHost = nullptr;
    if (host == "desktop") {
        auto desktop =
            std::make_unique<DesktopHost>(options.profile, DesktopHost::StoredABTestType(options.profile));
        desktopHost = desktop.get();
        context.SetHost(std::move(desktop));
    } else if (host == "scripted") {
        auto scripted = std::make_unique<ScriptedHost>();
        if (options.videos == "watched") {
            scripted->videoReady = true;
            scripted->watchSeconds = kScriptedVideoSeconds;
        }
        scriptedHost = scripted.get();
        context.SetHost(std::move(scripted));
    } else
        context.SetHost(std::make_unique<NullHost>());
    if (!options.headless)
        OpenAudio(context);
    int code = 0;
    {
        game::GameServices services(context, {.paintUI = !options.headless});
        // The desktop host's adverts are drawn over the game and take its input while they show.
        std::optional<HostOverlayView> overlay;
        if (desktopHost)
            overlay.emplace(context, *desktopHost, "UI/HostOverlay");
        game::GameBootstrap::Install(context);
        game::GameBootstrap::Launch(context);
        // Scripted videos play on the game clock.
        ListenerHandle videoHook;
        if (scriptedHost)
            videoHook = context.AddStageHook(FrameStage::EndOfFrame, [&context, scriptedHost] {
                scriptedHost->Advance(context.clock.DeltaTime());
            });
        code = options.headless ? RunHeadless(context, options)
                                : RunWindowedGame(context, options, desktopHost != nullptr);
        videoHook.Reset();
    }
    Log::Shutdown();
    return code;
}

} // namespace tc::app

int main(int argc, char** argv) {
    return tc::app::Main(argc, argv);
}
