#include "apps/timbercrew-tools/ToolCommand.h"
#include "engine/core/Log.h"
#include "engine/framework/Resources.h"
#include "game/data/TableCatalog.h"
#include "game/data/TableSource.h"

#include <iostream>
#include <memory>

// timbercrew-tools table NAME [--data-dir DIR] [--ab]: the rows of one table read through the
// table reader with its row type, one JSON object per row. Warnings go to standard error.
namespace {

struct TableOptions {
    std::string name;
    std::string dataDir;
    bool ab = false;
};

tc::tools::ToolCommand s_Table("table", [](CLI::App& root, int& exitCode) {
    auto* cmd =
        root.add_subcommand("table", "Print the rows of a table (\"LevelData\", \"Feller\", ...) as JSON");
    auto options = std::make_shared<TableOptions>();
    cmd->add_option("NAME", options->name, "Table name, as in Data/<NAME>.csv")->required();
    cmd->add_option("--data-dir", options->dataDir, "Folder of the .csv tables (default: the assets' Data/)");
    cmd->add_flag("--ab", options->ab, "A/B test on: \"PropertyCostData\" reads \"PropertyCostDataB\"");
    cmd->callback([options, &exitCode] {
        std::string file = options->name;
        if (options->ab && file == "PropertyCostData")
            file = "PropertyCostDataB";
        const auto* table = tc::game::TableCatalog::Find(file);
        if (!table) {
            std::cerr << "Unknown table '" << options->name << "'. Tables:";
            for (auto& known : tc::game::TableCatalog::All())
                std::cerr << ' ' << known.file;
            std::cerr << '\n';
            exitCode = 2;
            return;
        }
        // Log lines (the reader's warnings) go to standard error so the rows stay clean JSON.
        tc::Log::SetConsoleEnabled(false);
        int listener =
            tc::Log::AddListener([](tc::LogLevel, std::string_view line) { std::cerr << line << '\n'; });
        tc::Resources resources(tc::Resources::DefaultRoots());
        auto source = options->dataDir.empty() ? tc::game::TableSource::FromResources(resources)
                                               : tc::game::TableSource::FromDirectory(options->dataDir);
        auto rows = table->load(source, table->file);
        tc::Log::RemoveListener(listener);
        if (!rows) {
            exitCode = 1;
            return;
        }
        for (auto& row : *rows)
            std::cout << row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    });
});

} // namespace
