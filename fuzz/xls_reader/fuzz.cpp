// A workbook file of any content opened for the phone-book import under a .xls name; the
// reader picks .xlsx or .xls by its first bytes.
#include <cstdint>

#include "workbook_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::ReadWorkbook("import.xls", data, size);
}
