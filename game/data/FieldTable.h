#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tc::game {

// Member names of an enumeration used as a table column ("Circle" -> 0).
struct EnumInfo {
    std::string_view typeName;
    std::vector<std::pair<std::string_view, int>> members;
};

// An enumeration column: reads and writes the member through its underlying int.
template <typename Row> struct EnumMember {
    int (*get)(const Row&) = nullptr;
    void (*set)(Row&, int) = nullptr;
    const EnumInfo* info = nullptr;
};

template <typename Row>
using MemberPointer = std::variant<int Row::*, std::int64_t Row::*, float Row::*, bool Row::*,
                                   std::string Row::*, EnumMember<Row>>;

// One public field of a row type, found by its column name.
template <typename Row> struct RowField {
    std::string_view name;
    MemberPointer<Row> member;
};

// The small reflection table of a row type: its name and every field the reader may fill.
template <typename Row> class FieldTable {
public:
    FieldTable(std::string_view typeName, std::vector<RowField<Row>> fields)
        : m_TypeName(typeName), m_Fields(std::move(fields)) {}

    std::string_view TypeName() const { return m_TypeName; }
    const std::vector<RowField<Row>>& Fields() const { return m_Fields; }
    // The field named exactly (case-sensitive) like the column, or nullptr.
    const RowField<Row>* Find(std::string_view name) const {
        for (auto& field : m_Fields)
            if (field.name == name)
                return &field;
        return nullptr;
    }

private:
    std::string_view m_TypeName;
    std::vector<RowField<Row>> m_Fields;
};

template <typename Row, typename T> RowField<Row> MakeField(std::string_view name, T Row::*member) {
    return RowField<Row>{name, MemberPointer<Row>{member}};
}

template <typename Row, auto Member>
RowField<Row> MakeEnumField(std::string_view name, const EnumInfo* info) {
    EnumMember<Row> access;
    access.get = [](const Row& row) {
        return static_cast<int>(row.*Member);
    };
    access.set = [](Row& row, int value) {
        using E = std::remove_reference_t<decltype(row.*Member)>;
        row.*Member = static_cast<E>(value);
    };
    access.info = info;
    return RowField<Row>{name, MemberPointer<Row>{access}};
}

} // namespace tc::game

#define TC_FIELD(Row, member) ::tc::game::MakeField<Row>(#member, &Row::member)
#define TC_ENUM_FIELD(Row, member, info) ::tc::game::MakeEnumField<Row, &Row::member>(#member, info)
