/*
 * Builds the list of content checks through the generated registration function and runs them one
 * after another into a single report.
 */
#include "game/devtools/ContentCheck.h"

#include <algorithm>

// Generated from the files of game/devtools/checks/ (sources.cmake).
void TcRegisterAllContentChecks(tc::game::ContentCheckRegistry& registry);

namespace tc::game {

ContentCheckRegistry ContentCheckRegistry::WithAllChecks() {
    ContentCheckRegistry registry;
    TcRegisterAllContentChecks(registry);
    // Sorting by name makes the report's order independent of the order of registration.
    std::sort(registry.m_Checks.begin(), registry.m_Checks.end(),
              [](auto& a, auto& b) { return a->Name() < b->Name(); });
    return registry;
}

ContentReport ContentCheckRegistry::Run(const ContentContext& context) const {
    ContentReport report;
    for (auto& check : m_Checks) {
        // Must come before Run(), because the report stamps this name on the problems added from
        // here on.
        report.SetCurrentCheck(check->Name());
        check->Run(context, report);
    }
    return report;
}

} // namespace tc::game
