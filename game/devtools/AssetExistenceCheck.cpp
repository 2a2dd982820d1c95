/*
 * Filters the collected asset references down to one kind and reports those that exist under none
 * of the accepted extensions.
 */
#include "game/devtools/AssetExistenceCheck.h"

#include "engine/framework/Resources.h"

namespace tc::game {

void AssetExistenceCheck::Run(const ContentContext& context, ContentReport& report) const {
    for (auto& asset : ReferencedAssets::Collect(context)) {
        if (asset.kind != m_Kind)
            continue;
        bool found = false;
        for (auto& extension : m_Extensions)
            found = found || context.resources.Exists(asset.path, extension);
        // One matching extension is enough. With an empty extension list, found stays false and
        // each asset of the kind is reported.
        if (!found)
            report.Add(asset.referencedBy, "", "",
                       "asset '" + asset.path + "' (" + std::string(AssetKindName(m_Kind)) +
                           ") does not exist");
    }
}

} // namespace tc::game
