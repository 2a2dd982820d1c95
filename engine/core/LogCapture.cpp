/*
 * Records log lines through a listener registered for the object's lifetime; the mutex lets one
 * thread read the lines while another adds to them.
 */
#include "engine/core/LogCapture.h"

namespace tc {

LogCapture::LogCapture(bool silenceConsole) : m_Silenced(silenceConsole) {
    m_Listener = Log::AddListener([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(m_Mutex);
        m_Lines.push_back({level, std::string(text)});
    });
    if (m_Silenced)
        Log::SetConsoleEnabled(false);
}

LogCapture::~LogCapture() {
    Log::RemoveListener(m_Listener);
    if (m_Silenced)
        Log::SetConsoleEnabled(true);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(m_Mutex);
    return m_Lines;
}

// Counts lines, not occurrences: text found twice in one line adds 1.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(m_Mutex);
    int n = 0;
    for (auto& line : m_Lines)
        if (line.text.find(text) != std::string::npos)
            ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}

} // namespace tc
