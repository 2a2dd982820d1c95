#pragma once

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <utility>

namespace tc::game {

// Rows keyed by an integer field, enumerated in the order their keys were first added. Rows never
// move once added, so readers may keep pointers to them.
template <typename Key, typename Row> class RowDictionary {
public:
    // Adds the pair unless the key is present; returns whether it was added.
    bool TryAdd(Key key, Row row) {
        if (m_Index.count(key))
            return false;
        m_Rows.emplace_back(key, std::move(row));
        m_Index.emplace(key, m_Rows.size() - 1);
        return true;
    }
    const Row* Find(Key key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Rows[it->second].second;
    }
    Row* Find(Key key) {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Rows[it->second].second;
    }
    bool Contains(Key key) const { return m_Index.count(key) != 0; }
    std::size_t Count() const { return m_Rows.size(); }
    void Reserve(std::size_t count) { m_Index.reserve(count); }

    auto begin() const { return m_Rows.begin(); }
    auto end() const { return m_Rows.end(); }

private:
    std::deque<std::pair<Key, Row>> m_Rows;
    std::unordered_map<Key, std::size_t> m_Index;
};

} // namespace tc::game
