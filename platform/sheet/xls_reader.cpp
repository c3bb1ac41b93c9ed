// .xls through freexl: every sheet's cells as numbers or texts (dates and times as their text).
#include <freexl.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/sheet/sheet.h"

namespace plat::sheet {

namespace {

// Larger files are refused before the reader sees them.
constexpr std::streamoff kMaxXls = 64 << 20;
// Cells a sheet may span (a phone book of ten thousand contacts needs 160 000).
constexpr uint64_t kMaxSpan = 4u << 20;

uint32_t le32(const std::string& d, size_t at) {
    return uint32_t(uint8_t(d[at])) | uint32_t(uint8_t(d[at + 1])) << 8 | uint32_t(uint8_t(d[at + 2])) << 16 |
           uint32_t(uint8_t(d[at + 3])) << 24;
}

// The compound file's own structure, checked before the .xls reader trusts it: that reader
// converts a directory entry's name by the length the entry states, reading past its 64-byte
// field (and its own stack) when the length is larger. Empty when sound, else why not.
std::string compound_file_problem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 512 || size > kMaxXls) return "of a size no workbook has";
    in.seekg(0);
    std::string d(static_cast<size_t>(size), '\0');
    if (!in.read(d.data(), size)) return "cannot be read";
    const unsigned shift = uint8_t(d[0x1E]) | uint8_t(d[0x1F]) << 8;
    if (shift != 9 && shift != 12) return "has a bad sector size";
    const size_t sector = size_t(1) << shift;
    const size_t sectors = (d.size() - 512 + sector - 1) / sector;
    auto at = [&](uint32_t n) { return 512 + size_t(n) * sector; };
    // The allocation table from the header's list and the list's own sectors.
    std::vector<uint32_t> fat_sectors;
    for (size_t i = 0; i < 109; ++i) fat_sectors.push_back(le32(d, 0x4C + 4 * i));
    uint32_t next = le32(d, 0x44);
    for (size_t hops = 0; next < sectors && hops <= sectors; ++hops) {
        if (at(next) + sector > d.size()) return "has a cut-off sector list";
        for (size_t i = 0; i + 1 < sector / 4; ++i) fat_sectors.push_back(le32(d, at(next) + 4 * i));
        next = le32(d, at(next) + sector - 4);
    }
    std::vector<uint32_t> fat;
    for (uint32_t s : fat_sectors) {
        if (s >= 0xFFFFFFFA) continue;
        if (s >= sectors || at(s) + sector > d.size()) return "has an allocation table outside the file";
        for (size_t i = 0; i < sector / 4; ++i) fat.push_back(le32(d, at(s) + 4 * i));
    }
    // A chain of sectors from `first`, in order; empty when it leaves the file or loops.
    auto chain = [&](uint32_t first, const std::vector<uint32_t>& table, size_t count) {
        std::vector<uint32_t> out;
        for (uint32_t s = first; s < 0xFFFFFFFA; s = table[s]) {
            if (s >= count || s >= table.size() || out.size() > count) return std::vector<uint32_t>();
            out.push_back(s);
        }
        return out;
    };
    // Every directory entry: its name fits its field. The workbook stream is kept for below.
    const std::vector<uint32_t> dirs = chain(le32(d, 0x30), fat, sectors);
    if (dirs.empty()) return "has a broken directory chain";
    std::string root_entry, workbook_entry;
    for (uint32_t dir : dirs) {
        if (at(dir) + sector > d.size()) return "has a cut-off directory";
        for (size_t e = at(dir); e < at(dir) + sector; e += 128) {
            const unsigned name_bytes = uint8_t(d[e + 64]) | uint8_t(d[e + 65]) << 8;
            if (name_bytes > 64 || name_bytes % 2) return "has a directory entry with a bad name";
            // The reader allocates a stream's stated size at once.
            if ((d[e + 66] == 2 || d[e + 66] == 5) && le32(d, e + 120) > d.size())
                return "has a stream larger than the file";
            std::string name;
            for (unsigned i = 0; i + 2 < name_bytes; i += 2) name += d[e + i];
            if (d[e + 66] == 5 && root_entry.empty()) root_entry = d.substr(e, 128);
            if (d[e + 66] == 2 && (name == "Workbook" || name == "Book") && workbook_entry.empty())
                workbook_entry = d.substr(e, 128);
        }
    }
    if (root_entry.empty() || workbook_entry.empty()) return "holds no workbook stream";
    // The workbook stream itself: in the root's mini stream when small, else (and where a
    // writer put a small one there after all) in whole sectors.
    const uint32_t start = le32(workbook_entry, 116), length = le32(workbook_entry, 120);
    std::string stream;
    if (length < le32(d, 0x38)) {
        std::string mini;
        for (uint32_t s : chain(le32(root_entry, 116), fat, sectors)) mini += d.substr(at(s), sector);
        std::vector<uint32_t> minifat;
        for (uint32_t s : chain(le32(d, 0x3C), fat, sectors))
            for (size_t i = 0; i < sector / 4 && at(s) + 4 * i + 4 <= d.size(); ++i)
                minifat.push_back(le32(d, at(s) + 4 * i));
        for (uint32_t s : chain(start, minifat, mini.size() / 64)) stream += mini.substr(size_t(s) * 64, 64);
    }
    if (stream.size() < length) {
        stream.clear();
        for (uint32_t s : chain(start, fat, sectors)) stream += d.substr(at(s), sector);
    }
    if (stream.size() < length) return "has a workbook stream cut short";
    // Its records each lie within the stream, none longer than the format allows.
    for (size_t p = 0; p + 4 <= length;) {
        const size_t record = uint8_t(stream[p + 2]) | uint8_t(stream[p + 3]) << 8;
        if (record > 8224 || p + 4 + record > length) return "has a record past the end of its stream";
        // The reader allocates by the counts these records state, before reading anything.
        const unsigned type = uint8_t(stream[p]) | uint8_t(stream[p + 1]) << 8;
        if (type == 0x00FC && record >= 8 && le32(stream, p + 8) > length / 3)
            return "has a string table larger than its stream";
        if (type == 0x0200 && record >= 14) {
            const uint64_t rows = le32(stream, p + 8);
            const uint64_t columns = uint8_t(stream[p + 14]) | uint8_t(stream[p + 15]) << 8;
            if (rows * columns > kMaxSpan) return "has a sheet larger than an import can be";
        }
        p += 4 + record;
    }
    return {};
}

}  // namespace

void read_xls(const std::string& path, Worksheets& into, const std::atomic<bool>* stop) {
    if (const std::string problem = compound_file_problem(path); !problem.empty())
        throw Error("\"" + path + "\" is not a readable .xls workbook: it " + problem);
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
    size_t text = 0;  // bytes of text handed out in cells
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
        for (unsigned int r = 0; r < rows && r < 1048576; ++r) {
            if (stop && stop->load()) throw Error("reading stopped", Error::Fault::Stopped);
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
                        // Dates and times come in the forms of the shared rule (date_cell.h).
                        if (v.value.text_value) {
                            text += std::strlen(v.value.text_value);
                            if (text > kMaxTextBytes)
                                throw Error("the workbook's cells hold more than 64 MiB of text",
                                            Error::Fault::TooLarge);
                            cells.Store(row, column, Variant(std::string(v.value.text_value)));
                        }
                        break;
                    default:
                        break;
                }
            }
        }
    }
}

}  // namespace plat::sheet
