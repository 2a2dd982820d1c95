#pragma once

#include "game/devtools/ContentCheck.h"
#include "game/devtools/ReferencedAssets.h"

#include <string>
#include <vector>

namespace tc::game {

// Checks that every referenced asset of one kind exists under the resource roots with one of the
// given extensions. An issue that starts authoring a kind enables its check with one file in
// game/devtools/checks/:  TC_ASSET_EXISTENCE_CHECK(TreePrefabsExist, AssetKind::Tree, ".json")
class AssetExistenceCheck : public ContentCheck {
public:
    AssetExistenceCheck(std::string name, AssetKind kind, std::vector<std::string> extensions)
        : m_Name(std::move(name)), m_Kind(kind), m_Extensions(std::move(extensions)) {}

    std::string_view Name() const override { return m_Name; }
    void Run(const ContentContext& context, ContentReport& report) const override;

private:
    std::string m_Name;
    AssetKind m_Kind;
    std::vector<std::string> m_Extensions;
};

} // namespace tc::game

#define TC_ASSET_EXISTENCE_CHECK(FileStem, Kind, ...)                                                        \
    void TcRegisterContentCheck_##FileStem(::tc::game::ContentCheckRegistry& registry) {                     \
        registry.Add(std::make_unique<::tc::game::AssetExistenceCheck>(                                      \
            #FileStem, Kind, std::vector<std::string>{__VA_ARGS__}));                                        \
    }
