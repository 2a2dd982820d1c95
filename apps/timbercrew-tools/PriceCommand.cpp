// timbercrew-tools price BASE TIMES: a character's price after TIMES purchases.
#include "apps/timbercrew-tools/ToolCommand.h"
#include "game/numbers/NumberUtility.h"

#include <cstdint>
#include <iostream>
#include <memory>

namespace {

// With the formula of the help text, BASE 10 and TIMES 2 give 360 / 25 = 14.4, rounded up to 15.
tc::tools::ToolCommand s_Price("price", [](CLI::App& root, int& exitCode) {
    auto* cmd = root.add_subcommand("price", "Print the character price ceil(BASE x 6^TIMES / 5^TIMES)");
    auto base = std::make_shared<std::int64_t>(0);
    auto times = std::make_shared<int>(0);
    cmd->add_option("BASE", *base, "Base diamond price")->required();
    // A count outside the range is refused while parsing, so the callback isn't run with it.
    cmd->add_option("TIMES", *times, "How often the character was bought")
        ->required()
        ->check(CLI::Range(0, tc::game::NumberUtility::MaxCharacterBuyTimes));
    cmd->callback([base, times, &exitCode] {
        std::cout << tc::game::NumberUtility::CalculateCharacterPrice(*base, *times).ToString() << "\n";
        exitCode = 0;
    });
});

} // namespace
