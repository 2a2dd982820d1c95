/*
 * Holds the merge board as plain cells and guards access by index: reads off the board give a
 * default cell, writes there do nothing. The locked flag is not part of the saved input, so
 * FromSaved leaves each cell unlocked until SetLocked is called.
 */
#include "game/economy/MergeBoard.h"

#include "game/economy/MergePrices.h"

namespace tc::game {

MergeBoard MergeBoard::FromSaved(const std::vector<int>& codes, const std::vector<std::string>& prices) {
    MergeBoard board;
    board.m_Cells.resize(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        board.m_Cells[i].code = codes[i];
        board.m_Cells[i].price = i < prices.size() ? prices[i] : std::string(MergePrices::NoPrice);
    }
    return board;
}

const MergeCell& MergeBoard::Cell(int index) const {
    // Static, so the returned reference stays valid after the call.
    static const MergeCell offBoard;
    return Has(index) ? m_Cells[static_cast<std::size_t>(index)] : offBoard;
}

void MergeBoard::Set(int index, int code, std::string price) {
    if (!Has(index))
        return;
    auto& cell = m_Cells[static_cast<std::size_t>(index)];
    cell.code = code;
    cell.price = std::move(price);
}

void MergeBoard::SetLocked(int index, bool locked) {
    if (Has(index))
        m_Cells[static_cast<std::size_t>(index)].locked = locked;
}

std::optional<int> MergeBoard::FirstFreeCell() const {
    // Scanning upward makes the lowest index win.
    for (int i = 0; i < Size(); ++i)
        if (IsFree(i))
            return i;
    return std::nullopt;
}

} // namespace tc::game
