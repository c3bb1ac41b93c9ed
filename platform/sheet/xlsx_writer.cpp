#include <xlsxwriter.h>

#include "platform/sheet/sheet.h"

namespace plat::sheet {

namespace {
bool hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The writer escapes control characters as "_xHHHH_" but leaves a text that already reads like
// such an escape as it is; its underscore is escaped ("_x005F_") so that it reads back as text.
std::string escape_literal_escapes(const std::string& text) {
    if (text.find("_x") == std::string::npos) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i + 7 <= text.size() && text[i] == '_' && text[i + 1] == 'x' && hex(text[i + 2]) &&
            hex(text[i + 3]) && hex(text[i + 4]) && hex(text[i + 5]) && text[i + 6] == '_')
            out += "_x005F";
        out += text[i];
    }
    return out;
}
}  // namespace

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
