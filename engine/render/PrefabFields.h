#pragma once

#include "engine/core/Log.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <string_view>
#include <type_traits>

namespace tc {

// Reading render components' prefab fields: a field of the wrong kind is logged and keeps the
// default instead of throwing out of the prefab load.
class PrefabFields {
public:
    PrefabFields(const nlohmann::json& fields, std::string_view owner) : m_Fields(fields), m_Owner(owner) {}

    template <typename T> void Read(const char* key, T& value) const {
        auto it = m_Fields.find(key);
        if (it == m_Fields.end())
            return;
        bool ok;
        if constexpr (std::is_same_v<T, bool>)
            ok = it->is_boolean();
        else if constexpr (std::is_arithmetic_v<T>)
            ok = it->is_number();
        else
            ok = it->is_string();
        if (ok)
            value = it->template get<T>();
        else
            Wrong(key);
    }
    // [x, y, z(, w)] numbers; N is 3 or 4.
    template <int N> void ReadVector(const char* key, glm::vec<N, float>& value) const {
        auto it = m_Fields.find(key);
        if (it == m_Fields.end())
            return;
        if (!it->is_array() || it->size() != std::size_t(N)) {
            Wrong(key);
            return;
        }
        glm::vec<N, float> out;
        for (int i = 0; i < N; ++i) {
            if (!(*it)[std::size_t(i)].is_number()) {
                Wrong(key);
                return;
            }
            out[i] = (*it)[std::size_t(i)].template get<float>();
        }
        value = out;
    }
    const nlohmann::json* Find(const char* key) const {
        auto it = m_Fields.find(key);
        return it == m_Fields.end() ? nullptr : &*it;
    }
    void Wrong(const char* key) const {
        Log::Warning("{}: prefab field '{}' has the wrong kind; kept the default.", m_Owner, key);
    }

private:
    const nlohmann::json& m_Fields;
    std::string_view m_Owner;
};

} // namespace tc
