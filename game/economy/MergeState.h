#pragma once

namespace tc::game {

// How a character arrived in a cell; decides which animation the cell plays.
enum class MergeState {
    Init = 0,  // restored from the saved board when the form opens
    Empty = 1, // bought into an empty cell
    Swap = 2,  // moved or swapped in
    Merge = 3, // result of a merge
};

} // namespace tc::game
