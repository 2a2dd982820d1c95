#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tc {

enum class LogLevel { Info, Warning, Error };

// The game's log: information, warning and error lines to the console and, once a profile
// folder is known, to "timbercrew.log" there.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    // Sets up the console sink; safe to call more than once.
    static void Init(bool console = true);
    // Adds (or replaces) the log file in the profile folder. The previous session's log is kept
    // as "timbercrew.log.1", so the log of a session that crashed survives the next start;
    // every line is flushed as it is written, so a killed process loses none.
    static void OpenFile(const std::filesystem::path& folder);
    static void Shutdown();

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Every line is also handed to the listener (tests and the headless report read the log
    // this way). Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Silences the console (the file and the listeners still receive lines).
    static void SetConsoleEnabled(bool enabled);
};

} // namespace tc
