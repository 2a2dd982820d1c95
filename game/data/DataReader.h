#pragma once

#include "game/data/ByteReader.h"
#include "game/data/CellParser.h"
#include "game/data/FieldTable.h"
#include "game/data/RowDictionary.h"
#include "game/data/TableSource.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tc::game {

// Turns a table file into rows, filling each row's fields by column name. Keeps no state between
// tables.
class DataReader {
public:
    // The rows in file order, or nothing (and the warning "load data file error = " + name) when
    // the table does not exist.
    template <typename Row>
    static std::optional<std::vector<Row>> LoadImportData(const TableSource& source,
                                                          std::string_view fileName);

    // The rows keyed by the field keyName; the first row wins a repeated key. Nothing when the
    // table does not exist, an empty dictionary when the row type has no such field.
    template <typename Key, typename Row>
    static std::optional<RowDictionary<Key, Row>>
    LoadTable(const TableSource& source, std::string_view fileName, std::string_view keyName);

    // Converts one cell into the field; on failure writes the warnings and stores the empty value.
    template <typename Row>
    static void SetField(Row& row, const RowField<Row>& field, std::string_view cell, std::string_view rowId);

    // The integer value of a key field, if the field holds one.
    template <typename Key, typename Row>
    static std::optional<Key> ReadKey(const Row& row, const RowField<Row>& field);

    // Reads up to and including the header line; its column names (marker removed) go to columns.
    // False when the file has no header line.
    static bool ReadHeader(ByteReader& reader, std::vector<std::string>& columns);
    // Whether a record's marker cell makes it a data line.
    static bool IsDataRecord(const std::vector<std::string>& cells) {
        return !cells.empty() && !cells[0].empty() && cells[0].find('*') != std::string::npos;
    }
    static void WarnMissing(std::string_view fileName);
    static void WarnConversion(std::string_view error, std::string_view fieldName, std::string_view cell,
                               std::string_view rowId);
    static void WarnEnum(std::string_view fieldName, std::string_view cell);
    static void LogDuplicateKey(std::string_view fieldName, std::string_view keyName,
                                std::string_view typeName, std::size_t index, long long key);
};

template <typename Row>
void DataReader::SetField(Row& row, const RowField<Row>& field, std::string_view cell,
                          std::string_view rowId) {
    std::string error;
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, EnumMember<Row>>) {
                auto value = CellParser::ParseEnum(cell, *member.info);
                if (!value)
                    WarnEnum(field.name, cell);
                member.set(row, value.value_or(0));
            } else if constexpr (std::is_same_v<M, int Row::*>) {
                auto value = CellParser::ParseInt32(cell, error);
                row.*member = value.value_or(0);
            } else if constexpr (std::is_same_v<M, std::int64_t Row::*>) {
                auto value = CellParser::ParseInt64(cell, error);
                row.*member = value.value_or(0);
            } else if constexpr (std::is_same_v<M, float Row::*>) {
                auto value = CellParser::ParseFloat(cell, error);
                row.*member = value.value_or(0.0f);
            } else if constexpr (std::is_same_v<M, bool Row::*>) {
                auto value = CellParser::ParseBool(cell, error);
                row.*member = value.value_or(false);
            } else {
                row.*member = std::string(cell);
            }
        },
        field.member);
    if (!error.empty())
        WarnConversion(error, field.name, cell, rowId);
}

template <typename Row>
std::optional<std::vector<Row>> DataReader::LoadImportData(const TableSource& source,
                                                           std::string_view fileName) {
    auto bytes = source.Load(fileName);
    if (!bytes) {
        WarnMissing(fileName);
        return std::nullopt;
    }
    ByteReader reader(std::move(*bytes));
    std::vector<Row> rows;
    std::vector<std::string> columns;
    if (!ReadHeader(reader, columns))
        return rows;

    // Resolve the columns once for the whole file.
    const auto& table = Row::Fields();
    std::vector<const RowField<Row>*> slots;
    slots.reserve(columns.size());
    for (auto& name : columns)
        slots.push_back(table.Find(name));

    while (const auto* cells = reader.ReadCSV()) {
        if (!IsDataRecord(*cells))
            continue;
        Row row{};
        std::string_view rowId = cells->size() > 1 ? std::string_view((*cells)[1]) : std::string_view();
        for (std::size_t i = 1; i < cells->size(); ++i) {
            const std::string& cell = (*cells)[i];
            if (cell.empty() || i - 1 >= slots.size() || !slots[i - 1])
                continue;
            SetField(row, *slots[i - 1], cell, rowId);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

template <typename Key, typename Row>
std::optional<Key> DataReader::ReadKey(const Row& row, const RowField<Row>& field) {
    return std::visit(
        [&](auto member) -> std::optional<Key> {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, EnumMember<Row>>)
                return static_cast<Key>(member.get(row));
            else if constexpr (std::is_same_v<M, int Row::*> || std::is_same_v<M, std::int64_t Row::*>)
                return static_cast<Key>(row.*member);
            else
                return std::nullopt;
        },
        field.member);
}

template <typename Key, typename Row>
std::optional<RowDictionary<Key, Row>>
DataReader::LoadTable(const TableSource& source, std::string_view fileName, std::string_view keyName) {
    auto rows = LoadImportData<Row>(source, fileName);
    if (!rows)
        return std::nullopt;
    RowDictionary<Key, Row> dictionary;
    dictionary.Reserve(rows->size());
    const auto* keyField = Row::Fields().Find(keyName);
    if (!keyField)
        return dictionary;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        auto key = ReadKey<Key>((*rows)[i], *keyField);
        if (!key)
            return dictionary;
        if (!dictionary.TryAdd(*key, std::move((*rows)[i])))
            LogDuplicateKey(keyField->name, keyName, Row::Fields().TypeName(), i,
                            static_cast<long long>(*key));
    }
    return dictionary;
}

} // namespace tc::game
