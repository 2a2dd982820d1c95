#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tc {

// The fields a prefab gives one component (or one object). Every read goes through here and marks
// its key, so after a load the keys nobody asked for, a misspelt or unknown one, are known. A
// field of the wrong kind is logged and keeps the default instead of throwing out of the load.
class PrefabFields {
public:
    PrefabFields(const nlohmann::json& fields, std::string_view owner) : m_Fields(fields), m_Owner(owner) {}
    PrefabFields(const PrefabFields&) = delete;
    PrefabFields& operator=(const PrefabFields&) = delete;

    // The field's value, or nullptr when it is absent.
    const nlohmann::json* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // The field as T, or the fallback when it is absent or of the wrong kind.
    template <typename T> T Value(std::string_view key, const T& fallback) const {
        const nlohmann::json* field = Find(key);
        if (!field)
            return fallback;
        try {
            return field->template get<T>();
        } catch (const nlohmann::json::exception&) {
            Wrong(key);
            return fallback;
        }
    }
    std::string Value(std::string_view key, const char* fallback) const {
        return Value(key, std::string(fallback));
    }

    // Sets value from the field when it is there and of value's kind.
    template <typename T> void Read(std::string_view key, T& value) const {
        const nlohmann::json* field = Find(key);
        if (!field)
            return;
        bool ok;
        if constexpr (std::is_same_v<T, bool>)
            ok = field->is_boolean();
        else if constexpr (std::is_arithmetic_v<T>)
            ok = field->is_number();
        else
            ok = field->is_string();
        if (ok)
            value = field->template get<T>();
        else
            Wrong(key);
    }
    // [x, y, z(, w)] numbers; N is 3 or 4.
    template <int N> void ReadVector(std::string_view key, glm::vec<N, float>& value) const {
        const nlohmann::json* field = Find(key);
        if (!field)
            return;
        if (!field->is_array() || field->size() != std::size_t(N)) {
            Wrong(key);
            return;
        }
        glm::vec<N, float> out;
        for (int i = 0; i < N; ++i) {
            if (!(*field)[std::size_t(i)].is_number()) {
                Wrong(key);
                return;
            }
            out[i] = (*field)[std::size_t(i)].template get<float>();
        }
        value = out;
    }

    void Wrong(std::string_view key) const;
    // Marks a key as known without reading it (the builder's own "type").
    void Known(std::string_view key) const;
    // The keys present that no read asked for, in the file's order.
    std::vector<std::string> Unknown() const;
    // The key read that is at most two edits from key (a misspelling of it), or "".
    std::string Closest(std::string_view key) const;

private:
    const nlohmann::json& m_Fields;
    std::string_view m_Owner;
    mutable std::vector<std::string> m_Read;
};

} // namespace tc
