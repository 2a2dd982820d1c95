#pragma once

// A profile's store as "timbercrew-tools save dump" prints it, for the end-to-end tests that
// compare saves: plain values and the decoded arrays.

#include "tests/support/GameProcess.h"

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tc::testing {

struct SaveDump {
    std::map<std::string, std::string> values;
    std::map<std::string, std::vector<long long>> arrays;

    static SaveDump Of(const std::string& dump) {
        SaveDump save;
        std::istringstream in(dump);
        std::string line, last;
        const std::regex plain(R"(^([^\t#]+)\t\w+\t(.*)$)");
        const std::regex decoded(R"(^\t= \[(.*)\]$)");
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_match(line, m, plain)) {
                last = m[1];
                save.values[last] = m[2];
            } else if (std::regex_match(line, m, decoded) && !last.empty()) {
                std::vector<long long> numbers;
                std::string items = m[1];
                std::replace(items.begin(), items.end(), ',', ' ');
                std::erase(items, '"'); // the slot prices are decimal text
                std::istringstream list(items);
                for (std::string item; list >> item;)
                    numbers.push_back(item == "true" ? 1 : item == "false" ? 0 : std::stoll(item));
                save.arrays[last] = numbers;
            }
        }
        return save;
    }
    bool Has(const std::string& key) const { return values.count(key) > 0; }
    long long Value(const std::string& key, long long fallback) const {
        auto it = values.find(key);
        return it == values.end() || it->second.empty() ? fallback : std::stoll(it->second);
    }
    long long Element(const std::string& key, std::size_t index) const {
        auto it = arrays.find(key);
        return it == arrays.end() || index >= it->second.size() ? 0 : it->second[index];
    }
    std::vector<long long> Array(const std::string& key) const {
        auto it = arrays.find(key);
        return it == arrays.end() ? std::vector<long long>{} : it->second;
    }
};

// The diamond price of a character after `times` purchases: ceil(base x 6^times / 5^times), exact
// while it fits in 64 bits (every base below 1e9), else as the tools compute it.
inline long long CharacterPrice(long long base, long long times) {
    if (times <= 10 && base < 1'000'000'000) {
        long long num = base, den = 1;
        for (long long i = 0; i < times; ++i) {
            num *= 6;
            den *= 5;
        }
        return (num + den - 1) / den;
    }
    static std::map<std::pair<long long, long long>, long long> known;
    auto [it, fresh] = known.try_emplace({base, times}, 0);
    if (fresh)
        it->second = std::stoll(
            RunTool(Tools() + " price " + std::to_string(base) + " " + std::to_string(times)).output);
    return it->second;
}

// Diamonds the characters bought in a save cost, base the "diamond_price" of each.
inline long long CharacterSpending(const SaveDump& save, const std::vector<long long>& prices) {
    long long spent = 0;
    const auto bought = save.Array("CharacterBuyTimes");
    for (std::size_t c = 0; c < bought.size() && c < prices.size(); ++c)
        for (long long k = 0; k < bought[c]; ++k)
            spent += CharacterPrice(prices[c], k);
    return spent;
}

} // namespace tc::testing
