#pragma once

#include <string_view>
#include <vector>

namespace tc::game {

// Keeps a loaded value inside the range the game can play (a hand-edited or damaged save must
// not soft-lock a level or index past a table) and says so when it had to move one. Only the
// value in memory moves: the store keeps what it holds until the game next writes the key.
class SaveValueBounds {
public:
    static int Clamp(std::string_view key, int value, int lo, int hi);
    static void ClampEach(std::string_view key, std::vector<int>& values, int lo, int hi);
    // Element i of values against its own upper bound his[i] (bounds past his's end: hi).
    static void ClampEach(std::string_view key, std::vector<int>& values, int lo, const std::vector<int>& his,
                          int hi);
};

} // namespace tc::game
