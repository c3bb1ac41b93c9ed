// .xlsx: a zip of XML parts. Only what a workbook's cells need is read: the sheet list, its
// relations, the shared strings and each sheet's cell values.
#include <tinyxml.h>
#include <unzip.h>

#include <cstring>
#include <memory>

#include "platform/base/xml_text.h"
#include "platform/sheet/sheet.h"

namespace plat::sheet {

namespace {
// Bounds on what a workbook from outside may make us unpack and parse: a phone book of
// thousands of contacts stays far below them.
constexpr unsigned long kMaxPart = 16ul << 20;
constexpr unsigned long long kMaxArchive = 64ull << 20;
// Parts that unpack to more than this many times their packed size are taken for a zip bomb
// (small parts excepted: a short, repetitive part packs well and is harmless).
constexpr unsigned long kMaxRatio = 100;
constexpr unsigned long kRatioFloor = 1ul << 20;
constexpr int kMaxDepth = 256;

struct Zip {
    unzFile file;
    unsigned long long unpacked = 0;  // bytes of every part read so far
    explicit Zip(const std::string& path) : file(unzOpen(path.c_str())) {}
    ~Zip() {
        if (file) unzClose(file);
    }
    bool part(const std::string& name, std::string& out) {
        if (unzLocateFile(file, name.c_str(), 1) != UNZ_OK) return false;
        unz_file_info info;
        if (unzGetCurrentFileInfo(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        const unsigned long size = info.uncompressed_size;
        if (size > kMaxPart || unpacked + size > kMaxArchive) throw Error("part \"" + name + "\" too large");
        if (size > kRatioFloor && size / kMaxRatio > info.compressed_size)
            throw Error("part \"" + name + "\" unpacks to too much");
        if (unzOpenCurrentFile(file) != UNZ_OK) return false;
        out.clear();
        char buffer[65536];
        int n;
        // The sizes in the directory are the sender's word: never read more than they say.
        while ((n = unzReadCurrentFile(file, buffer, sizeof buffer)) > 0) {
            out.append(buffer, static_cast<size_t>(n));
            if (out.size() > size) break;
        }
        const int closed = unzCloseCurrentFile(file);  // checks the CRC of a part read whole
        if (n < 0 || out.size() != size || closed != UNZ_OK)
            throw Error("part \"" + name + "\" cannot be read");
        unpacked += size;
        return true;
    }
};

// Element names compared without their namespace prefix.
bool is(const TiXmlElement* e, const char* local) {
    const char* name = e->Value();
    const char* colon = std::strchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

const TiXmlElement* child(const TiXmlNode* parent, const char* local) {
    for (const TiXmlElement* e = parent ? parent->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement())
        if (is(e, local)) return e;
    return nullptr;
}

std::string text_of(const TiXmlElement* e) {
    const char* t = e ? e->GetText() : nullptr;
    return t ? t : "";
}

// A string item: one <t>, or runs <r><t>..</t></r> joined.
std::string string_item(const TiXmlElement* si) {
    if (const TiXmlElement* t = child(si, "t")) return text_of(t);
    std::string joined;
    for (const TiXmlElement* r = si->FirstChildElement(); r; r = r->NextSiblingElement())
        if (is(r, "r")) joined += text_of(child(r, "t"));
    return joined;
}

void parse(const std::string& xml, TiXmlDocument& doc, const std::string& part) {
    const std::string problem = plat::xml_text_problem(xml, {kMaxPart, kMaxDepth, true});
    if (!problem.empty()) throw Error("part \"" + part + "\" is not valid XML: " + problem);
    const std::string buffer = plat::xml_parse_buffer(xml);
    doc.Parse(buffer.data(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error() || !doc.RootElement()) throw Error("part \"" + part + "\" is not valid XML");
}

// "BC12" -> row 12, column 55; false for anything else.
bool cell_ref(const char* ref, int& row, int& column) {
    row = column = 0;
    const char* p = ref;
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        column = column * 26 + (*p - 'A' + 1);
        if (column > 16384) return false;
    }
    if (p == ref) return false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        row = row * 10 + (*p - '0');
        if (row > 1048576) return false;
    }
    return *p == 0 && row > 0;
}

void read_sheet(const TiXmlElement* root, const std::vector<std::string>& shared, Range& cells) {
    const TiXmlElement* data = child(root, "sheetData");
    for (const TiXmlElement* r = data ? data->FirstChildElement() : nullptr; r; r = r->NextSiblingElement()) {
        if (!is(r, "row")) continue;
        for (const TiXmlElement* c = r->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (!is(c, "c") || !c->Attribute("r")) continue;
            int row, column;
            if (!cell_ref(c->Attribute("r"), row, column)) throw Error("bad cell reference");
            const char* type = c->Attribute("t");
            std::string v = text_of(child(c, "v"));
            if (type && std::strcmp(type, "s") == 0) {
                size_t index = std::strtoul(v.c_str(), nullptr, 10);
                if (v.empty() || index >= shared.size()) throw Error("bad shared string index");
                cells.Store(row, column, Variant(shared[index]));
            } else if (type && std::strcmp(type, "inlineStr") == 0) {
                if (const TiXmlElement* is_ = child(c, "is"))
                    cells.Store(row, column, Variant(string_item(is_)));
            } else if (type && (std::strcmp(type, "str") == 0 || std::strcmp(type, "e") == 0)) {
                cells.Store(row, column, Variant(v));
            } else if (!v.empty()) {
                char* end = nullptr;
                double number = std::strtod(v.c_str(), &end);
                cells.Store(row, column, *end ? Variant(v) : Variant(number));
            }
        }
    }
}
}  // namespace

void read_xlsx(const std::string& path, Worksheets& into) {
    Zip zip(path);
    if (!zip.file) throw Error("\"" + path + "\" is not a zip file");
    std::string xml;
    std::vector<std::string> shared;
    if (zip.part("xl/sharedStrings.xml", xml)) {
        TiXmlDocument doc;
        parse(xml, doc, "sharedStrings");
        for (const TiXmlElement* si = doc.RootElement()->FirstChildElement(); si;
             si = si->NextSiblingElement())
            if (is(si, "si")) shared.push_back(string_item(si));
    }
    std::map<std::string, std::string> targets;
    if (zip.part("xl/_rels/workbook.xml.rels", xml)) {
        TiXmlDocument doc;
        parse(xml, doc, "workbook relations");
        for (const TiXmlElement* r = doc.RootElement()->FirstChildElement(); r; r = r->NextSiblingElement())
            if (is(r, "Relationship") && r->Attribute("Id") && r->Attribute("Target")) {
                std::string target = r->Attribute("Target");
                target = target[0] == '/' ? target.substr(1) : "xl/" + target;
                targets[r->Attribute("Id")] = target;
            }
    }
    if (!zip.part("xl/workbook.xml", xml)) throw Error("\"" + path + "\" has no workbook part");
    TiXmlDocument book;
    parse(xml, book, "workbook");
    const TiXmlElement* sheets = child(book.RootElement(), "sheets");
    for (const TiXmlElement* s = sheets ? sheets->FirstChildElement() : nullptr; s;
         s = s->NextSiblingElement()) {
        if (!is(s, "sheet") || !s->Attribute("name")) continue;
        const char* id = s->Attribute("r:id");
        auto target = id ? targets.find(id) : targets.end();
        if (target == targets.end() || !zip.part(target->second, xml))
            throw Error("sheet \"" + std::string(s->Attribute("name")) + "\" has no part");
        TiXmlDocument doc;
        parse(xml, doc, target->second);
        read_sheet(doc.RootElement(), shared, into.Add(s->Attribute("name")).GetCells());
    }
}

}  // namespace plat::sheet
