/*
 * Registers the csv subcommand, whose callback loads the whole file into memory, hands the bytes
 * to a ByteReader and pulls one record after another until a null pointer ends the loop.
 */
#include "apps/timbercrew-tools/ToolCommand.h"
#include "game/data/ByteReader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

// timbercrew-tools csv FILE: every record the table reader returns, one JSON array of strings per
// line, marker cell included.
namespace {

tc::tools::ToolCommand s_Csv("csv", [](CLI::App& root, int& exitCode) {
    auto* cmd = root.add_subcommand("csv", "Print every record of a table file as one JSON array per line");
    // Shared with the callback, which runs during parsing, after this setup function has returned.
    auto file = std::make_shared<std::string>();
    cmd->add_option("FILE", *file, "Comma-separated table file")->required();
    cmd->callback([file, &exitCode] {
        std::ifstream in(*file, std::ios::binary);
        if (!in) {
            std::cerr << "Can't read '" << *file << "'.\n";
            exitCode = 1;
            return;
        }
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        tc::game::ByteReader reader(std::move(bytes));
        // Cells may hold bytes that are not valid UTF-8; the replace handler substitutes them,
        // where the default one would throw.
        while (const auto* cells = reader.ReadCSV())
            std::cout << nlohmann::json(*cells).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                      << '\n';
    });
});

} // namespace
