/*
 * Sends each log line to a console logger, an optional file logger and the registered listeners,
 * in that order. They all live in one LogState, whose mutex guards every access. Write creates the
 * console logger itself when Init has not run, so logging needs no set-up call. File output begins
 * with OpenFile and ends with Shutdown, while the console and the listeners carry on.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace tc {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::map<int, Log::Listener> listeners;
    int nextListener = 1;
    bool consoleEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Init(bool console) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleEnabled = console;
    if (!s.console) {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        s.console = std::make_shared<spdlog::logger>("timbercrew", sink);
        s.console->set_pattern("[%L] %v");
    }
}

void Log::OpenFile(const std::filesystem::path& folder) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const auto path = folder / "timbercrew.log";
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // The old log must move aside first, because the sink below opens the same path with
        // truncation. On POSIX an older timbercrew.log.1 is replaced.
        std::filesystem::rename(path, folder / "timbercrew.log.1", ec);
        // Uses the console logger directly: Log::Warning would lock the mutex this method already
        // holds.
        if (ec && s.console)
            s.console->warn("Can't keep the previous log {}: {}", path.string(), ec.message());
    }
    try {
        // A sink that fails to open throws before s.file is assigned, so an earlier file logger
        // stays in use.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), true);
        s.file = std::make_shared<spdlog::logger>("timbercrew-file", sink);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        s.file->flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& e) {
        if (s.console)
            s.console->warn("Can't open the log file in {}: {}", folder.string(), e.what());
    }
}

void Log::Shutdown() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file)
        s.file->flush();
    s.file.reset();
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (!s.console) {
            auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
            s.console = std::make_shared<spdlog::logger>("timbercrew", sink);
            s.console->set_pattern("[%L] %v");
        }
        // The message is passed as an argument, not as the format, so braces in it are printed as
        // they are.
        if (s.consoleEnabled)
            s.console->log(ToSpd(level), "{}", message);
        if (s.file)
            s.file->log(ToSpd(level), "{}", message);
        if (s.listeners.empty())
            return;
        // Listeners are called from a copy after the lock is released, so they can call back into
        // Log without deadlocking on the mutex.
        listeners = s.listeners;
    }
    for (auto& [id, listener] : listeners)
        listener(level, message);
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleEnabled = enabled;
}

} // namespace tc
