/*
 * Turns the arguments into AppOptions in two stages. While CLI11 parses, validators check each
 * number and store it straight into the options. After that come the rules that need several
 * options at once, the default profile folder, and the reading of screenshot requests and the
 * timeline. The first problem ends Parse with an exit code, and the options may then be partly
 * filled.
 */
#include "apps/timbercrew/AppCommandLine.h"

#include "engine/prefs/ProfilePaths.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

namespace tc::app {

namespace {

// The longest run the command line accepts; timelines name no later frame either.
constexpr std::int64_t kMaxFrames = InputTimeline::MaxFrame;
// The integer division rounds down, so the longest run in seconds stays within the frame limit:
// 16,666,666 s at 60 frames each is 999,999,960 frames.
constexpr double kMaxSeconds = static_cast<double>(kMaxFrames / 60);
// 100 years of 365 days at 86,400 seconds each; the value doesn't fit in 32 bits.
constexpr std::int64_t kMaxAwaySeconds = 3'153'600'000;
static_assert(kMaxFrames == 1'000'000'000 && kMaxFrames / 60 == 16'666'666, "the messages name these bounds");

// Succeeds only when the number takes up the entire text. "12x" stops at the x and is refused, as
// are an empty text, a leading space or plus sign, and a value too large for T.
template <typename T> bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Reads text into out when it is a number from lo to hi (finite, for a float); otherwise says
// what the option takes, in what.
template <typename T> CLI::Validator Bounded(T& out, T lo, T hi, const std::string& what) {
    // Holds a reference to out, so the target must live until parsing is over. It is written only
    // after all tests pass, which leaves the default in place for a refused text.
    auto check = [&out, lo, hi, what](std::string& text) -> std::string {
        T value{};
        bool ok = ParseWhole(text, value) && !(value < lo) && !(hi < value);
        // NaN gets past the range test, because both of its comparisons are false; isfinite is
        // what refuses it.
        if constexpr (std::is_floating_point_v<T>)
            ok = ok && std::isfinite(value);
        if (!ok)
            return "'" + text + "' is not " + what;
        out = value;
        return {};
    };
    return CLI::Validator(check, "");
}

// Prints the reason and returns 2, the exit code for options that parse but can't be used as
// given.
int Refuse(const std::string& why) {
    std::cerr << "timbercrew: " << why << "\n";
    return 2;
}

} // namespace

std::optional<int> AppCommandLine::Parse(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Timbercrew: an idle lumberjack game"};
    std::string profile;
    // Receives the raw text of the bounded options, whose real values are stored by their
    // validators; nothing reads it.
    std::string ignored;
    cli.add_flag("--headless", options.headless, "Run without a window (fixed 1/60 s step, seeded)");
    // The default of -1 lies outside the accepted range, so a run without --frames can be told
    // from one with --frames 0. The same goes for --seconds.
    cli.add_option("--frames", ignored, "Frames to run, then exit")
        ->check(Bounded<std::int64_t>(options.frames, 0, kMaxFrames,
                                      "a whole number of frames from 0 to 1000000000"));
    cli.add_option("--seconds", ignored, "Simulated seconds to run, then exit")
        ->check(Bounded<double>(options.seconds, 0, kMaxSeconds, "a number of seconds from 0 to 16666666"));
    cli.add_option("--seed", ignored, "Seed of the random source (default 1)")
        ->check(Bounded<std::uint64_t>(options.seed, 0, std::numeric_limits<std::uint64_t>::max(),
                                       "a seed: a whole number from 0 to 18446744073709551615"));
    cli.add_option("--profile", profile, "Profile folder (saves and log)");
    cli.add_option("--device-model", options.deviceModel, "Stand in for the phone's model name");
    cli.add_option("--host", options.host,
                   "Host activity: none, desktop (the windowed default) or scripted (the headless default)")
        ->check(CLI::IsMember({"none", "desktop", "scripted"}));
    cli.add_option("--timeline", options.timeline,
                   "Scripted input (windowed runs then step a fixed 1/60 s, like headless ones)");
    cli.add_option("--screenshot", options.screenshots,
                   "Save a PNG of the window after --screenshot-frame frames, or FILE@FRAME (repeatable)");
    cli.add_option("--screenshot-frame", ignored, "Frame of the screenshot (default 120)")
        ->check(
            Bounded<std::int64_t>(options.screenshotFrame, 1, kMaxFrames, "a frame from 1 to 1000000000"));
    // The exclamation mark makes this a negated flag in CLI11: giving --no-bot sets bot to false.
    cli.add_flag("!--no-bot", options.bot,
                 "Headless: nobody taps the screen but the timeline (end-to-end tests)");
    cli.add_option("--videos", options.videos,
                   "Scripted host: watched (every video ready, watched after 3 game s) or none (none ready)")
        ->check(CLI::IsMember({"watched", "none"}));
    cli.add_option("--away", ignored,
                   "Move the clock forward this many seconds before the start (offline reward)")
        ->check(Bounded<std::int64_t>(options.awaySeconds, 0, kMaxAwaySeconds,
                                      "a number of seconds from 0 to 3153600000 (100 years)"));
    std::string eventLog;
    cli.add_option("--event-log", eventLog,
                   "Headless: append the compact event log (levels, rewards, purchases, forms) to FILE");
    cli.add_flag("--debug", options.debug, "Windowed: the developer panel, shown and hidden with F1");
    cli.add_flag("--autobuy", options.autobuy,
                 "Headless: buy the cheapest affordable upgrade whenever possible");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Gives 0 for --help and CLI11's own error code for arguments it refuses, including those
        // a validator turned down.
        return cli.exit(e);
    }

    // The count tells an option given with an empty value from one left out; just the latter falls
    // back to the default folder.
    if (cli.count("--profile") && profile.empty())
        return Refuse("--profile needs a folder; without the option the game plays the default profile");
    options.profile = profile.empty() ? ProfilePaths::DefaultProfileDir() : std::filesystem::path(profile);
    if (options.headless && (cli.count("--screenshot") || cli.count("--screenshot-frame")))
        return Refuse("--screenshot and --screenshot-frame need the window, and a --headless run has none");
    if (cli.count("--event-log") && (eventLog.empty() || !options.headless))
        return Refuse("--event-log needs a file and a --headless run");
    options.eventLog = eventLog;
    if (options.headless && options.debug)
        return Refuse("--debug needs the window, and a --headless run has none");

    // Leaving out --host means scripted in a headless run and not in a windowed one. So --headless
    // --videos none is accepted, while --headless --host none --videos none is refused.
    const bool scripted = options.host == "scripted" || (options.host.empty() && options.headless);
    if (!options.videos.empty() && !scripted)
        return Refuse("--videos plays the scripted host's videos; it needs --headless or --host scripted");
    // Done after parsing because a plain FILE takes its frame from --screenshot-frame, which may
    // come later on the command line. With the default, "a.png" is taken at frame 120 and
    // "a.png@30" at frame 30.
    for (const auto& screenshot : options.screenshots) {
        auto request = WindowedRunner::ParseScreenshot(screenshot, options.screenshotFrame);
        if (!request || request->frame > kMaxFrames)
            return Refuse("bad --screenshot " + screenshot +
                          ": expected FILE or FILE@FRAME with FRAME from 1 to " + std::to_string(kMaxFrames));
        options.screenshotRequests.push_back(*request);
    }
    // Loaded here so that a bad timeline ends the program before the game starts.
    if (!options.timeline.empty()) {
        std::string error;
        options.loadedTimeline = InputTimeline::Load(options.timeline, &error);
        if (!options.loadedTimeline)
            return Refuse("bad timeline " + options.timeline + ": " + error);
    }
    return std::nullopt;
}

} // namespace tc::app
