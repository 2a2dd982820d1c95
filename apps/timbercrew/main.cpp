#include "apps/timbercrew/AppOptions.h"
#include "engine/app/EngineContext.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/SdlMixerSoundBackend.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/NullHost.h"
#include "engine/host/ScriptedHost.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/prefs/ProfileStore.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UITreeDump.h"
#include "engine/window/WindowedRunner.h"
#include "game/devtools/HeadlessPlay.h"
#include "game/entry/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameServices.h"
#include "game/level/GameManager.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <optional>

namespace tc::app {

namespace {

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

// The --timeline file, or nothing; false when the file is bad (said on standard error).
bool LoadTimeline(const AppOptions& options, std::optional<InputTimeline>& timeline) {
    if (options.timeline.empty())
        return true;
    std::string error;
    timeline = InputTimeline::Load(options.timeline, &error);
    if (!timeline)
        std::cerr << "timbercrew: bad timeline " << options.timeline << ": " << error << "\n";
    return timeline.has_value();
}

// The windowed game plays through the audio device; without one it stays on the silent backend.
void OpenAudio(EngineContext& context) {
    auto device = std::make_unique<SdlMixerSoundBackend>(
        [&context](std::string_view path) { return context.resources.Resolve(path, {".wav"}); });
    if (device->Open())
        context.SetSoundDevice(std::move(device));
}

int RunHeadless(EngineContext& context, const AppOptions& options) {
    HeadlessRunner::Options run;
    run.frames = options.frames;
    run.seconds = options.seconds;
    if (run.frames < 0 && run.seconds < 0)
        run.frames = 600;
    if (!LoadTimeline(options, run.timeline))
        return 2;
    std::optional<game::HeadlessPlay> play;
    if (options.bot)
        play.emplace(context, options.autobuy);
    run.probe = [&context](const std::string& label) {
        WriteProbe(context, label);
    };
    run.shows = Shows;
    run.stop = [] {
        return game::GameEntry::Game && !game::GameEntry::Game->StopReason.empty();
    };
    HeadlessRunner runner(context);
    auto result = runner.Run(std::move(run));
    context.Quit();
    std::cout << game::HeadlessPlay::Report(context, play ? &*play : nullptr, result.wallSeconds)
              << HeadlessRunner::Summary(result) << std::endl;
    return 0;
}

int RunWindowedGame(EngineContext& context, const AppOptions& options) {
    WindowedOptions windowed;
    windowed.frames = options.frames;
    if (windowed.frames < 0 && options.seconds >= 0)
        windowed.frames = static_cast<std::int64_t>(options.seconds * 60.0);
    for (const auto& screenshot : options.screenshots) {
        auto request = WindowedRunner::ParseScreenshot(screenshot, options.screenshotFrame);
        if (!request) {
            std::cerr << "timbercrew: bad --screenshot " << screenshot << "\n";
            return 2;
        }
        windowed.screenshots.push_back(*request);
    }
    if (!LoadTimeline(options, windowed.timeline))
        return 2;
    windowed.probe = [&context](const std::string& label) {
        WriteProbe(context, label);
    };
    windowed.shows = Shows;
    int code = RunWindowed(context, windowed);
    context.Quit();
    return code;
}

} // namespace

int Main(int argc, char** argv) {
    CLI::App cli{"Timbercrew: an idle lumberjack game"};
    AppOptions options;
    std::string profile;
    cli.add_flag("--headless", options.headless, "Run without a window (fixed 1/60 s step, seeded)");
    cli.add_option("--frames", options.frames, "Frames to run, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", options.seconds, "Simulated seconds to run, then exit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the random source")->capture_default_str();
    cli.add_option("--profile", profile, "Profile folder (saves and log)");
    cli.add_option("--device-model", options.deviceModel, "Stand in for the phone's model name");
    cli.add_option("--host", options.host,
                   "Host activity: none, desktop (the windowed default) or scripted (the headless default)")
        ->check(CLI::IsMember({"none", "desktop", "scripted"}));
    cli.add_option("--timeline", options.timeline,
                   "Scripted input (windowed runs then step a fixed 1/60 s, like headless ones)")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", options.screenshots,
                   "Save a PNG of the window after --screenshot-frame frames, or FILE@FRAME (repeatable)");
    cli.add_option("--screenshot-frame", options.screenshotFrame, "Frame of the screenshot")
        ->capture_default_str();
    cli.add_flag("!--no-bot", options.bot,
                 "Headless: nobody taps the screen but the timeline (end-to-end tests)");
    cli.add_flag("--autobuy", options.autobuy,
                 "Headless: buy the cheapest affordable upgrade whenever possible");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    options.profile = profile.empty() ? ProfilePaths::DefaultProfileDir() : std::filesystem::path(profile);
    std::error_code ec;
    std::filesystem::create_directories(options.profile, ec);
    if (ec) {
        std::cerr << "timbercrew: can't create the profile folder " << options.profile << ": " << ec.message()
                  << "\n";
        return 2;
    }
    // The lock comes first: a second game on the same profile must change nothing, not even
    // the log file.
    auto profileStore = ProfileStore::Open(options.profile);
    if (!profileStore.store) {
        std::cerr << "timbercrew: " << profileStore.error << "\n";
        return 1;
    }
    Log::Init(true);
    if (!std::getenv("TC_NO_LOG_FILE"))
        Log::OpenFile(options.profile);
    if (!profileStore.userMessage.empty()) {
        Log::Warning("{}", profileStore.userMessage);
        std::cerr << "timbercrew: " << profileStore.userMessage << "\n";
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

    EngineContext context(options.seed);
    context.headless = options.headless;
    context.deviceModel = options.deviceModel;
    context.profileDir = options.profile;
    context.SetPrefs(std::move(profileStore.store));
    std::string host = options.host.empty() ? (options.headless ? "scripted" : "desktop") : options.host;
    if (host == "desktop")
        context.SetHost(std::make_unique<DesktopHost>(options.profile));
    else if (host == "scripted")
        context.SetHost(std::make_unique<ScriptedHost>());
    else
        context.SetHost(std::make_unique<NullHost>());
    if (!options.headless)
        OpenAudio(context);
    int code = 0;
    {
        game::GameServices services(context, {.paintUI = !options.headless});
        game::GameBootstrap::Install(context);
        game::GameBootstrap::Launch(context);
        code = options.headless ? RunHeadless(context, options) : RunWindowedGame(context, options);
    }
    Log::Shutdown();
    return code;
}

} // namespace tc::app

int main(int argc, char** argv) {
    return tc::app::Main(argc, argv);
}
