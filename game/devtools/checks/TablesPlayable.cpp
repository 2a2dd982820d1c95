#include "engine/core/LogCapture.h"
#include "engine/framework/Resources.h"
#include "game/data/TableRules.h"
#include "game/devtools/ContentCheck.h"

// The values the game refuses to start on (TableRules), and tables an override folder lacks.
namespace {

class TablesPlayable : public tc::game::ContentCheck {
public:
    std::string_view Name() const override { return "TablesPlayable"; }
    void Run(const tc::game::ContentContext& context, tc::game::ContentReport& report) const override {
        tc::LogCapture quiet; // a table that does not load is a finding here, not a log line
        auto findings = tc::game::TableRules::Check(context.tables);
        auto roots = tc::game::TableRules::CheckRoots(context.resources.Roots());
        findings.insert(findings.end(), roots.begin(), roots.end());
        for (const auto& f : findings)
            report.Add(f.table, f.row, f.field, f.message);
    }
};

} // namespace

TC_CONTENT_CHECK(TablesPlayable, TablesPlayable)
