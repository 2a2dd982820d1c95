#include "apps/timbercrew/AppOptions.h"
#include "engine/app/EngineContext.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/NullHost.h"
#include "engine/host/ScriptedHost.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/prefs/ProfileStore.h"
#include "engine/window/WindowedRunner.h"
#include "game/devtools/HeadlessPlay.h"
#include "game/entry/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameServices.h"
#include "game/level/GameManager.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

namespace tc::app {

namespace {

int RunHeadless(EngineContext& context, const AppOptions& options) {
    HeadlessRunner::Options run;
    run.frames = options.frames;
    run.seconds = options.seconds;
    if (run.frames < 0 && run.seconds < 0)
        run.frames = 600;
    if (!options.timeline.empty()) {
        std::string error;
        run.timeline = InputTimeline::Load(options.timeline, &error);
        if (!run.timeline) {
            std::cerr << "timbercrew: bad timeline " << options.timeline << ": " << error << "\n";
            return 2;
        }
    }
    game::HeadlessPlay play(context, options.autobuy);
    run.stop = [] {
        return game::GameEntry::Game && !game::GameEntry::Game->StopReason.empty();
    };
    HeadlessRunner runner(context);
    auto result = runner.Run(std::move(run));
    context.Quit();
    std::cout << play.Report(result.wallSeconds) << HeadlessRunner::Summary(result) << std::endl;
    return 0;
}

int RunWindowedGame(EngineContext& context, const AppOptions& options) {
    WindowedOptions windowed;
    windowed.frames = options.frames;
    if (windowed.frames < 0 && options.seconds >= 0)
        windowed.frames = static_cast<std::int64_t>(options.seconds * 60.0);
    if (!options.screenshot.empty()) {
        auto request = WindowedRunner::ParseScreenshot(options.screenshot, options.screenshotFrame);
        if (!request) {
            std::cerr << "timbercrew: bad --screenshot " << options.screenshot << "\n";
            return 2;
        }
        windowed.screenshots.push_back(*request);
    }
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
    cli.add_option("--host", options.host, "Host activity: none or desktop")
        ->check(CLI::IsMember({"none", "desktop"}));
    cli.add_option("--timeline", options.timeline, "Scripted input for headless runs")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", options.screenshot,
                   "Save a PNG of the window after --screenshot-frame frames");
    cli.add_option("--screenshot-frame", options.screenshotFrame, "Frame of the screenshot")
        ->capture_default_str();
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
