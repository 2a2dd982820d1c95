#pragma once

#include "game/devtools/ContentContext.h"
#include "game/devtools/ContentReport.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tc::game {

// One kind of content check. Each check lives in its own file under game/devtools/checks/ and
// registers itself with TC_CONTENT_CHECK(FileStem, Class): the build lists that folder and calls
// every registration, so adding a check never edits another file.
class ContentCheck {
public:
    virtual ~ContentCheck() = default;
    virtual std::string_view Name() const = 0;
    virtual void Run(const ContentContext& context, ContentReport& report) const = 0;
};

class ContentCheckRegistry {
public:
    void Add(std::unique_ptr<ContentCheck> check) { m_Checks.push_back(std::move(check)); }
    const std::vector<std::unique_ptr<ContentCheck>>& Checks() const { return m_Checks; }

    // A registry holding every check of game/devtools/checks/, sorted by name.
    static ContentCheckRegistry WithAllChecks();
    // Runs every check in name order.
    ContentReport Run(const ContentContext& context) const;

private:
    std::vector<std::unique_ptr<ContentCheck>> m_Checks;
};

} // namespace tc::game

// The registration function of one check file; the generated check list calls it.
#define TC_CONTENT_CHECK(FileStem, Class)                                                                    \
    void TcRegisterContentCheck_##FileStem(::tc::game::ContentCheckRegistry& registry) {                     \
        registry.Add(std::make_unique<Class>());                                                             \
    }
