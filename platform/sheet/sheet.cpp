#include "platform/sheet/sheet.h"

#include <sys/stat.h>

#include <strings.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace plat::sheet {

namespace {
// The grid of an .xlsx sheet.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

void check_cell(int row, int column) {
    if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn)
        throw Error("cell (" + std::to_string(row) + ", " + std::to_string(column) +
                    ") is outside the sheet");
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string base_name(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}
}  // namespace

std::string Variant::text() const {
    switch (m_type) {
        case Type::Empty:
            return {};
        case Type::Text:
            return *m_text;
        case Type::Number:
            break;
    }
    // A phone number or an id stored as a number reads as its digits, however long (up to the
    // 21 digits past which a double holds no more units; larger ones keep their exponent).
    char buffer[400];
    if (std::isfinite(m_number) && m_number == std::trunc(m_number) && std::fabs(m_number) < 1e21) {
        std::snprintf(buffer, sizeof buffer, "%.0f", m_number == 0 ? 0.0 : m_number);
        return buffer;
    }
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, m_number);
    return std::string(buffer, end.ptr);
}

bool Variant::operator==(const Variant& other) const {
    if (m_type != other.m_type) return false;
    if (m_type == Type::Number) return m_number == other.m_number;
    if (m_type == Type::Empty) return true;
    return *m_text == *other.m_text;
}

Variant Range::GetItem(int row, int column) const {
    check_cell(row, column);
    auto it = m_cells.find({row, column});
    return it == m_cells.end() ? Variant() : it->second;
}

void Range::SetItem(int row, int column, const Variant& value) {
    if (value.type() == Variant::Type::Text && !value.text().empty() && value.text()[0] == '\'')
        Store(row, column, Variant(value.text().substr(1)));
    else
        Store(row, column, value);
}

void Range::Store(int row, int column, const Variant& stored) {
    check_cell(row, column);
    if (stored.type() == Variant::Type::Empty ||
        (stored.type() == Variant::Type::Text && stored.text_size() == 0))
        m_cells.erase({row, column});
    else
        m_cells[{row, column}] = stored;
}

Worksheet* Worksheets::Find(const std::string& name) {
    for (auto& sheet : m_sheets)
        if (strcasecmp(sheet->GetName().c_str(), name.c_str()) == 0) return sheet.get();
    return nullptr;
}

Worksheet& Worksheets::GetItem(const std::string& name) {
    if (Worksheet* sheet = Find(name)) return *sheet;
    throw Error("no worksheet \"" + name + "\"");
}

Worksheet& Worksheets::Add(const std::string& name) {
    m_sheets.push_back(std::make_unique<Worksheet>(name));
    return *m_sheets.back();
}

void Workbook::SaveAs(const std::string& path) {
    write_xlsx(path, *this);
    m_path = path;
}

Workbook& Workbooks::Keep(std::unique_ptr<Workbook> book) {
    m_books.push_back(std::move(book));
    return *m_books.back();
}

Workbook& Workbooks::Add(const std::string& templatePath, const std::atomic<bool>* stop) {
    std::ifstream in(templatePath, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) throw Error("cannot read workbook \"" + templatePath + "\"");
    in.close();
    std::string name = base_name(templatePath);
    auto book = std::make_unique<Workbook>(name + std::to_string(++m_numbers[name]));
    if (magic[0] == 'P' && magic[1] == 'K')
        read_xlsx(templatePath, book->GetWorksheets(), stop);
    else if (static_cast<unsigned char>(magic[0]) == 0xD0 && static_cast<unsigned char>(magic[1]) == 0xCF)
        read_xls(templatePath, book->GetWorksheets(), stop);
    else
        throw Error("\"" + templatePath + "\" is not a workbook");
    if (book->GetWorksheets().GetCount() == 0) throw Error("\"" + templatePath + "\" holds no worksheet");
    return Keep(std::move(book));
}

Workbook& Workbooks::AddNew(const std::string& name) {
    auto book = std::make_unique<Workbook>(name + std::to_string(++m_numbers[name]));
    book->GetWorksheets().Add("Sheet1");
    return Keep(std::move(book));
}

Application::Application(std::string folder, std::shared_ptr<Opener> opener)
    : m_folder(std::move(folder)), m_opener(std::move(opener)) {
    if (!m_folder.empty() && m_folder.back() != '/') m_folder += '/';
}

bool Application::CreateDispatch() {
    return m_opener && m_opener->available();
}

void Application::SetVisible(bool visible) {
    m_visible = visible;
    if (!visible) return;
    for (size_t i = 0; i < m_books.GetCount(); ++i) {
        Workbook& book = m_books.at(i);
        if (!book.GetFullName().empty()) continue;
        // An earlier export of the same name is the user's file: never written over.
        // The next free number after the name's own ("sample1" -> "sample2" ...).
        const std::string& name = book.GetName();
        size_t digits = name.find_last_not_of("0123456789") + 1;
        if (name.size() - digits > 9) digits = name.size();  // too long to count on
        std::string stem = name.substr(0, digits);
        long number = digits < name.size() ? std::stol(name.substr(digits)) : 0;
        std::string path = m_folder + name + ".xlsx";
        while (exists(path)) path = m_folder + stem + std::to_string(++number) + ".xlsx";
        book.SaveAs(path);
        if (!m_opener || !m_opener->open(path)) throw Error("cannot open \"" + path + "\"");
    }
}

}  // namespace plat::sheet
