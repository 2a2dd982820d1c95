/*
 * Records which keys a load asks for and compares them with the keys present in the JSON. Find
 * marks a key even when it is absent, so m_Read becomes the list of keys the reader understands.
 * Unknown and Closest work from that list, so they belong after the last read.
 */
#include "engine/scene/PrefabFields.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace tc {

namespace {

// Levenshtein distance in a single row: row[j] holds the result for the previous prefix of a until
// it is overwritten, and diagonal keeps the old value to its left. "tga" against "tag" gives 2, as
// a swap costs two edits.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

const nlohmann::json* PrefabFields::Find(std::string_view key) const {
    Known(key);
    if (!m_Fields.is_object())
        return nullptr;
    auto it = m_Fields.find(std::string(key));
    return it == m_Fields.end() ? nullptr : &*it;
}

void PrefabFields::Wrong(std::string_view key) const {
    Log::Warning("{}: prefab field '{}' has the wrong kind; kept the default.", m_Owner, key);
}

void PrefabFields::Known(std::string_view key) const {
    if (std::find(m_Read.begin(), m_Read.end(), key) == m_Read.end())
        m_Read.emplace_back(key);
}

std::vector<std::string> PrefabFields::Unknown() const {
    std::vector<std::string> unknown;
    if (!m_Fields.is_object())
        return unknown;
    for (auto it = m_Fields.begin(); it != m_Fields.end(); ++it)
        if (std::find(m_Read.begin(), m_Read.end(), it.key()) == m_Read.end())
            unknown.push_back(it.key());
    return unknown;
}

std::string PrefabFields::Closest(std::string_view key) const {
    std::string best;
    std::size_t bestDistance = 3;
    for (const std::string& read : m_Read) {
        const std::size_t d = EditDistance(key, read);
        // The second test stops very short keys from matching anything: "ab" is 2 edits from "id",
        // which is not below its length of 2. On a tie the key read first wins.
        if (d < bestDistance && d < read.size()) {
            bestDistance = d;
            best = read;
        }
    }
    return best;
}

} // namespace tc
