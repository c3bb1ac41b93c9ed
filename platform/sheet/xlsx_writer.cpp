#include <xlsxwriter.h>

#include "platform/sheet/cell_escape.h"
#include "platform/sheet/sheet.h"

namespace plat::sheet {

void write_xlsx(const std::string& path, Workbook& book) {
    lxw_workbook* wb = workbook_new(path.c_str());
    if (!wb) throw Error("cannot create \"" + path + "\"");
    Worksheets& sheets = book.GetWorksheets();
    for (size_t i = 0; i < sheets.GetCount(); ++i) {
        Worksheet& sheet = sheets.at(i);
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.GetName().c_str());
        if (!ws) {
            workbook_close(wb);
            throw Error("bad worksheet name \"" + sheet.GetName() + "\"");
        }
        for (const auto& [at, value] : sheet.GetCells().cells()) {
            lxw_row_t row = static_cast<lxw_row_t>(at.first - 1);
            lxw_col_t column = static_cast<lxw_col_t>(at.second - 1);
            // The library escapes control characters itself but passes a text that already reads
            // like an escape: that one is escaped here, so that it reads back as written.
            lxw_error e = value.type() == Variant::Type::Number
                              ? worksheet_write_number(ws, row, column, value.number(), nullptr)
                              : worksheet_write_string(ws, row, column,
                                                       escape_literal_escapes(value.text()).c_str(), nullptr);
            if (e != LXW_NO_ERROR) {
                workbook_close(wb);
                throw Error(std::string("cannot write a cell: ") + lxw_strerror(e));
            }
        }
    }
    lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) throw Error("cannot write \"" + path + "\": " + lxw_strerror(e));
}

}  // namespace plat::sheet
