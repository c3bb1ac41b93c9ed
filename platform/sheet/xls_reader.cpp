// .xls through freexl: every sheet's cells as numbers or texts (dates and times as their text).
#include <freexl.h>

#include "platform/sheet/sheet.h"

namespace plat::sheet {

void read_xls(const std::string& path, Worksheets& into) {
    const void* handle = nullptr;
    if (freexl_open(path.c_str(), &handle) != FREEXL_OK) {
        if (handle) freexl_close(handle);
        throw Error("\"" + path + "\" is not a readable .xls workbook");
    }
    struct Closer {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{handle};
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) throw Error("no sheet list");
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle, static_cast<unsigned short>(i)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            throw Error("sheet " + std::to_string(i) + " cannot be read");
        Range& cells = into.Add(name ? name : "").GetCells();
        for (unsigned int r = 0; r < rows && r < 1048576; ++r)
            for (unsigned short c = 0; c < columns && c < 16384; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                    throw Error("a cell cannot be read");
                int row = static_cast<int>(r) + 1, column = c + 1;
                switch (v.type) {
                    case FREEXL_CELL_INT:
                        cells.Store(row, column, Variant(v.value.int_value));
                        break;
                    case FREEXL_CELL_DOUBLE:
                        cells.Store(row, column, Variant(v.value.double_value));
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        if (v.value.text_value)
                            cells.Store(row, column, Variant(std::string(v.value.text_value)));
                        break;
                    default:
                        break;
                }
            }
    }
}

}  // namespace plat::sheet
