#pragma once

#include <string_view>

namespace tc::game {

// The answer of a player command's query: Ok when it may run, else why it is refused.
enum class CommandStatus {
    Ok,
    // No further level: an upgrade at its cap, a merge of two top-level characters.
    MaxLevel,
    NotEnoughGold,
    NotEnoughDiamonds,
    // A craft task's wood price is not covered.
    NotEnoughWood,
    // No free cell on the merge board.
    NoRoom,
    // The command is paid by a reward video and none is ready.
    NoVideo,
    // The cells do not allow it (locked, empty, the same cell, a level that does not exist).
    InvalidTarget,
};

// The hint the player sees for a refusal ("SPACE IS FULL"); empty for refusals shown otherwise.
std::string_view RefusalHint(CommandStatus status);

// Checks, then acts: Execute runs only when Query says Ok. Returns the query's answer.
template <class Command> CommandStatus RunCommand(Command&& command) {
    const CommandStatus status = command.Query();
    if (status == CommandStatus::Ok)
        command.Execute();
    return status;
}

} // namespace tc::game
