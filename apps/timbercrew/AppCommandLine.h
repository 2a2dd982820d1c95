#pragma once

#include "apps/timbercrew/AppOptions.h"

#include <optional>

namespace tc::app {

// The game's command line: reads the options and refuses, with a message on standard error,
// what cannot run as asked (a NaN or unbounded run length, a seed that does not fit, an empty
// profile, window options in a headless run, a bad screenshot or timeline), before anything
// touches the profile.
class AppCommandLine {
public:
    // Nothing when the game should run; otherwise the exit code (0 after --help).
    static std::optional<int> Parse(int argc, char** argv, AppOptions& options);
};

} // namespace tc::app
