// timbercrew-tools number VALUE: the short display form of a decimal amount of any size.
#include "apps/timbercrew-tools/ToolCommand.h"
#include "game/numbers/NumberUtility.h"

#include <iostream>
#include <memory>

namespace {

// Success leaves exitCode at the 0 that main starts with; only a value that can't be parsed
// changes it, to 2.
tc::tools::ToolCommand s_Number("number", [](CLI::App& root, int& exitCode) {
    auto* cmd =
        root.add_subcommand("number", "Print the display form of VALUE (decimal, any size, sign allowed)");
    // Kept as text, since the amount may be larger than a built-in integer holds; BigInteger does
    // the parsing inside the callback.
    auto value = std::make_shared<std::string>();
    cmd->add_option("VALUE", *value, "Decimal integer")->required();
    cmd->callback([value, &exitCode] {
        auto n = tc::BigInteger::Parse(*value);
        if (!n) {
            std::cerr << "Not a decimal integer: " << *value << "\n";
            exitCode = 2;
            return;
        }
        std::cout << tc::game::NumberUtility::GetDisplayNumber(*n) << "\n";
    });
});

} // namespace
