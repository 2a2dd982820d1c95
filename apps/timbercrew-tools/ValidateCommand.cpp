/*
 * Adds the validate subcommand, which loads the tables and assets into one ContentContext and then
 * does one of two things with it. By default it runs the registered checks, prints each problem
 * and a summary, and turns the report into the exit code. With --list-assets it prints the asset
 * references instead and runs no checks.
 */
#include "apps/timbercrew-tools/ToolCommand.h"
#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "game/devtools/ContentCheck.h"
#include "game/devtools/ReferencedAssets.h"

#include <iostream>
#include <memory>

// timbercrew-tools validate [--assets DIR] [--list-assets]: checks every reference between the
// tables and to the assets that exist; exits 1 naming each dangling reference.
namespace {

struct ValidateOptions {
    std::string assets;
    bool listAssets = false;
};

tc::tools::ToolCommand s_Validate("validate", [](CLI::App& root, int& exitCode) {
    auto* cmd =
        root.add_subcommand("validate", "Check the references between tables, level assets and assets");
    auto options = std::make_shared<ValidateOptions>();
    cmd->add_option("--assets", options->assets, "Asset root to check instead of the project's assets");
    cmd->add_flag("--list-assets", options->listAssets,
                  "Print every referenced asset path (kind, path, source)");
    cmd->callback([options, &exitCode] {
        // Switched off before loading starts, so log lines from it don't mix with the report on
        // the console.
        tc::Log::SetConsoleEnabled(false);
        // A given folder replaces the default roots instead of being added to them, so a file
        // absent there isn't looked up in the project's assets.
        tc::Resources resources(options->assets.empty()
                                    ? tc::Resources::DefaultRoots()
                                    : std::vector<std::filesystem::path>{options->assets});
        auto context = tc::game::ContentContext::Load(resources);
        // Listing returns without touching exitCode, so it gives no verdict on the content. The
        // columns are separated by tabs.
        if (options->listAssets) {
            for (auto& asset : tc::game::ReferencedAssets::Collect(context))
                std::cout << tc::game::AssetKindName(asset.kind) << '\t' << asset.path << '\t'
                          << asset.referencedBy << '\n';
            return;
        }
        auto registry = tc::game::ContentCheckRegistry::WithAllChecks();
        auto report = registry.Run(context);
        for (auto& problem : report.Problems())
            std::cout << "[" << problem.check << "] " << problem.Text() << '\n';
        std::cout << (report.Ok() ? "validate: OK" : "validate: FAILED") << " (" << registry.Checks().size()
                  << " checks, " << report.Problems().size() << " problems)\n";
        // The summary line and the exit code both follow report.Ok(), so scripts can rely on
        // either.
        exitCode = report.Ok() ? 0 : 1;
    });
});

} // namespace
