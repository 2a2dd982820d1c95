#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tc::app {

// Command-line options of the game.
struct AppOptions {
    bool headless = false;
    std::int64_t frames = -1;
    double seconds = -1;
    std::uint64_t seed = 1;
    std::filesystem::path profile;
    std::string deviceModel;
    std::string host;
    std::string timeline;
    std::string screenshot;
    std::int64_t screenshotFrame = 120;
    bool autobuy = false;
};

} // namespace tc::app
