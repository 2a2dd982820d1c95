/*
 * Holds the parts of the table reader that do not depend on the row type: finding the header line
 * and writing the log messages for failed loads, conversions and keys.
 */
#include "game/data/DataReader.h"

#include "engine/core/Log.h"

namespace tc::game {

bool DataReader::ReadHeader(ByteReader& reader, std::vector<std::string>& columns) {
    while (const auto* cells = reader.ReadCSV()) {
        // Lines before the header are skipped until the first cell contains a '*'.
        if (cells->empty() || (*cells)[0].find('*') == std::string::npos)
            continue;
        // Drops the marker cell, so columns[i - 1] names cell i of a data line: "*", "id",
        // "volume" gives "id", "volume".
        columns.assign(cells->begin() + 1, cells->end());
        return true;
    }
    return false;
}

void DataReader::WarnMissing(std::string_view fileName) {
    Log::Warning("load data file error = {}", fileName);
}

void DataReader::WarnConversion(std::string_view error, std::string_view fieldName, std::string_view cell,
                                std::string_view rowId) {
    Log::Warning(error);
    Log::Warning(" fieldinfo={} fieldinfoValue={}  ID {}", fieldName, cell, rowId);
}

void DataReader::WarnEnum(std::string_view fieldName, std::string_view cell) {
    Log::Warning(" fieldinfo={} fieldinfoValue={}", fieldName, cell);
}

void DataReader::LogDuplicateKey(std::string_view fieldName, std::string_view keyName,
                                 std::string_view typeName, std::size_t index, long long key) {
    Log::Info("{} {}", fieldName, keyName);
    Log::Info(typeName);
    Log::Info("{}", index);
    Log::Error("{}", key);
}

} // namespace tc::game
