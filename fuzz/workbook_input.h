// A workbook file of any content opened for the phone-book import: .xlsx (zip of XML parts) or
// .xls, by its first bytes, every cell of its sheets read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/sheet/sheet.h"

namespace fuzz {

// The input written as the file `name` under the scratch root, then read as the import reads it.
inline int ReadWorkbook(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = WriteInput(name, data, size);
    try {
        plat::sheet::Workbooks books;
        plat::sheet::Workbook& book = books.Add(path);
        plat::sheet::Worksheets& sheets = book.GetWorksheets();
        for (size_t i = 0; i < sheets.GetCount(); ++i)
            for (const auto& [at, value] : sheets.at(i).GetCells().cells()) value.text();
        // The sheet the import reads: "sheet1", else the first.
        if (!sheets.Find("sheet1")) sheets.at(0);
    } catch (const plat::sheet::Error&) {  // refused: what the import shows the user
    }
    return 0;
}

}  // namespace fuzz
