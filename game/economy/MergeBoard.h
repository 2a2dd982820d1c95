#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tc::game {

// One cell of the merge board as the save holds it.
struct MergeCell {
    // The character level (0-29), MergeBoard::Empty for an open empty cell, or
    // MergeBoard::NotOpened for a cell never set up.
    int code = -2;
    // The diamonds paid for its character as decimal text: "0" for an empty cell, "-1" for a
    // character made by merging.
    std::string price = "0";
    // Shown closed with its video button (never opened and its unlock level not reached).
    bool locked = false;
};

// The state of the merge board's 12 cells: a plain value that the merge manager owns and changes
// and the player data saves. Cells drawn on screen show it; they hold no state of their own.
class MergeBoard {
public:
    static constexpr int NotOpened = -2;
    static constexpr int Empty = -1;

    MergeBoard() = default;
    // The board as saved: one cell per code, prices matched by index ("0" where missing).
    static MergeBoard FromSaved(const std::vector<int>& codes, const std::vector<std::string>& prices);

    int Size() const { return static_cast<int>(m_Cells.size()); }
    bool Has(int index) const { return index >= 0 && index < Size(); }
    // A cell; an index off the board reads as a never-opened cell.
    const MergeCell& Cell(int index) const;
    void Set(int index, int code, std::string price);
    void SetLocked(int index, bool locked);

    bool HoldsCharacter(int index) const { return Has(index) && Cell(index).code >= 0; }
    // Open and empty: a bought character may go there.
    bool IsFree(int index) const { return Has(index) && Cell(index).code == Empty && !Cell(index).locked; }
    bool IsLocked(int index) const { return Cell(index).locked; }
    // The lowest-index free cell, or none when the board is full.
    std::optional<int> FirstFreeCell() const;

private:
    std::vector<MergeCell> m_Cells;
};

} // namespace tc::game
