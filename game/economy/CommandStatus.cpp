/*
 * Maps a command's refusal to its hint text, and gives an empty view for statuses that have no
 * hint.
 */
#include "game/economy/CommandStatus.h"

#include "game/data/Constant.h"

namespace tc::game {

std::string_view RefusalHint(CommandStatus status) {
    switch (status) {
    case CommandStatus::NotEnoughDiamonds:
        return Constant::Hint::NoDiamond;
    case CommandStatus::NoRoom:
        return Constant::Hint::NoEmptySlot;
    case CommandStatus::NoVideo:
        return Constant::Hint::NoVideoAds;
    // Named one by one instead of under a default label, so compilers can warn about an unhandled
    // status.
    case CommandStatus::Ok:
    case CommandStatus::MaxLevel:
    case CommandStatus::NotEnoughGold:
    case CommandStatus::NotEnoughWood:
    case CommandStatus::InvalidTarget:
        break;
    }
    return {};
}

} // namespace tc::game
