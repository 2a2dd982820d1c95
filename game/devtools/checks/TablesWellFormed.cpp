/*
 * Tests the raw CSV files against the row types that read them. For each table in the catalogue,
 * CheckTable reads the bytes itself, compares the header with the type's field names and walks the
 * data lines for width and repeated ids. It then loads the table a second time through the game's
 * own loader to collect conversion warnings. A missing file or header ends the work on that table,
 * since the later steps depend on both.
 */
#include "engine/core/LogCapture.h"
#include "game/data/ByteReader.h"
#include "game/data/DataReader.h"
#include "game/data/TableCatalog.h"
#include "game/devtools/ContentCheck.h"

#include <algorithm>
#include <set>

// Every shipped table exists, has a header whose columns are all fields of its row type, has no
// data line wider than the header, converts every cell, and (for keyed tables) has unique ids.
namespace {

using namespace tc::game;

class TablesWellFormed : public ContentCheck {
public:
    std::string_view Name() const override { return "TablesWellFormed"; }

    void Run(const ContentContext& context, ContentReport& report) const override {
        for (auto& table : TableCatalog::All())
            CheckTable(context, table, report);
    }

private:
    static void CheckTable(const ContentContext& context, const TableInfo& table, ContentReport& report) {
        const std::string file(table.file);
        auto bytes = context.tables.Load(table.file);
        if (!bytes) {
            report.Add(file, "", "", "table file 'Data/" + file + ".csv' does not exist");
            return;
        }
        // An unclosed quote swallows the rest of the file without a word from the reader.
        if (std::count(bytes->begin(), bytes->end(), static_cast<std::uint8_t>('"')) % 2 != 0)
            report.Add(file, "", "", "has an unclosed double quote; the records after it are lost");
        // The bytes are moved into the reader, so the quote count above has to come first; bytes
        // must not be used after this.
        ByteReader reader(std::move(*bytes));
        std::vector<std::string> columns;
        if (!DataReader::ReadHeader(reader, columns)) {
            report.Add(file, "", "", "has no header line (no marker cell with '*')");
            return;
        }
        auto fields = table.fieldNames();
        for (auto& column : columns)
            if (std::find(fields.begin(), fields.end(), column) == fields.end())
                report.Add(file, "header", column,
                           "column matches no field of " + std::string(table.rowType));
        for (auto& field : fields)
            if (std::find(columns.begin(), columns.end(), field) == columns.end())
                report.Add(file, "header", field,
                           "field of " + std::string(table.rowType) + " has no column");
        std::set<std::string> ids;
        int line = 0;
        while (const auto* cells = reader.ReadCSV()) {
            if (!DataReader::IsDataRecord(*cells))
                continue;
            // Counts data records only, so the "#3" shown for a row without an id means the third
            // data record and not the third line of the file.
            ++line;
            std::string id = cells->size() > 1 ? (*cells)[1] : std::string();
            std::string row = id.empty() ? "#" + std::to_string(line) : id;
            // Cell 0 is left out of the width, and empty cells at the end are not counted. Five
            // cells with the last two empty start at width 4 and end at 2, which is then compared
            // with the number of header columns.
            size_t width = cells->size() - 1;
            while (width > 0 && (*cells)[width].empty())
                --width;
            if (width > columns.size())
                report.Add(file, row, "",
                           "data line has " + std::to_string(width) + " cells, the header " +
                               std::to_string(columns.size()));
            if (table.keyed && !ids.insert(id).second)
                report.Add(file, row, "id", "id repeats an earlier row (the first row wins)");
        }
        // The conversion warnings of a real load, each naming its field and cell.
        tc::LogCapture capture;
        // The capture must exist before this call, or the warnings would be missed. Other messages
        // of the load are dropped by the filter below, which keeps only warnings that carry a
        // "fieldinfo=" text.
        table.load(context.tables, table.file);
        for (auto& logged : capture.Lines())
            if (logged.level == tc::LogLevel::Warning && logged.text.find("fieldinfo=") != std::string::npos)
                report.Add(file, "", "", "cell does not convert:" + logged.text);
    }
};

} // namespace

TC_CONTENT_CHECK(TablesWellFormed, TablesWellFormed)
