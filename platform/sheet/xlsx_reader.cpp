// .xlsx: a zip of XML parts. Only what a workbook's cells need is read: the sheet list, its
// relations, the cell formats, the shared strings and each sheet's cell values. The small parts
// are parsed whole; the shared strings and the sheets, which grow with the rows, are parsed as
// they unpack, so a large workbook costs its cells and not its XML.
#include <tinyxml.h>
#include <unzip.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "platform/base/xml_text.h"
#include "platform/sheet/cell_escape.h"
#include "platform/sheet/date_cell.h"
#include "platform/sheet/sheet.h"
#include "platform/sheet/xml_stream.h"

namespace plat::sheet {

namespace {
// Bounds on what a workbook from outside may make us unpack and parse. Parts parsed whole stay
// small; a sheet or the shared strings may be large, since they are never held whole.
constexpr unsigned long kMaxPart = 16ul << 20;
constexpr unsigned long long kMaxStreamedPart = 1ull << 30;
constexpr unsigned long long kMaxArchive = 2ull << 30;
// Parts that unpack to more than this many times their packed size are taken for a zip bomb
// (small parts excepted: a short, repetitive part packs well and is harmless).
constexpr unsigned long kMaxRatio = 100;
constexpr unsigned long kRatioFloor = 1ul << 20;
constexpr int kMaxDepth = kMaxStreamDepth;
// How often, in cells or strings, the stop flag is looked at.
constexpr unsigned kStopCheck = 1024;

Error too_large(const std::string& what) {
    return Error(what, Error::Fault::TooLarge);
}

struct Zip {
    unzFile file;
    unsigned long long unpacked = 0;  // bytes of every part read so far
    explicit Zip(const std::string& path) : file(unzOpen(path.c_str())) {}
    ~Zip() {
        if (file) unzClose(file);
    }
    // Hands the part's bytes to sink as they unpack; false when there is no such part.
    bool stream(const std::string& name, unsigned long long limit,
                const std::function<void(const char*, size_t)>& sink) {
        if (unzLocateFile(file, name.c_str(), 1) != UNZ_OK) return false;
        unz_file_info info;
        if (unzGetCurrentFileInfo(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        const unsigned long size = info.uncompressed_size;
        if (size > limit || unpacked + size > kMaxArchive) throw too_large("part \"" + name + "\" too large");
        if (size > kRatioFloor && size / kMaxRatio > info.compressed_size)
            throw too_large("part \"" + name + "\" unpacks to too much");
        if (unzOpenCurrentFile(file) != UNZ_OK) return false;
        struct Closer {
            unzFile f;
            bool open = true;
            ~Closer() {
                if (open) unzCloseCurrentFile(f);
            }
        } closer{file};
        std::unique_ptr<char[]> buffer(new char[65536]);
        unsigned long long read = 0;
        int n;
        // The sizes in the directory are the sender's word: never read more than they say.
        while ((n = unzReadCurrentFile(file, buffer.get(), 65536)) > 0) {
            read += static_cast<unsigned>(n);
            if (read > size) break;
            sink(buffer.get(), static_cast<size_t>(n));
        }
        closer.open = false;
        const int closed = unzCloseCurrentFile(file);  // checks the CRC of a part read whole
        if (n < 0 || read != size || closed != UNZ_OK) throw Error("part \"" + name + "\" cannot be read");
        unpacked += size;
        return true;
    }
    bool part(const std::string& name, std::string& out) {
        out.clear();
        return stream(name, kMaxPart, [&](const char* data, size_t n) { out.append(data, n); });
    }
};

bool is(const TiXmlElement* e, const char* local) {
    return std::strcmp(local_name(e->Value()), local) == 0;
}

const TiXmlElement* child(const TiXmlNode* parent, const char* local) {
    for (const TiXmlElement* e = parent ? parent->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement())
        if (is(e, local)) return e;
    return nullptr;
}

void parse(const std::string& xml, TiXmlDocument& doc, const std::string& part) {
    const std::string problem = plat::xml_text_problem(xml, {kMaxPart, kMaxDepth, true});
    if (!problem.empty()) throw Error("part \"" + part + "\" is not valid XML: " + problem);
    const std::string buffer = plat::xml_parse_buffer(xml);
    doc.Parse(buffer.data(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error() || !doc.RootElement()) throw Error("part \"" + part + "\" is not valid XML");
}

// The text of a string item is its <t> elements, except those inside phonetic runs (<rPh>),
// which hold a reading of the text rather than the text.
class ItemText {
  public:
    // `inItem`: a string item is open.
    void Start(const char* local, bool inItem) {
        if (std::strcmp(local, "rPh") == 0) {
            ++m_phonetic;
        } else if (std::strcmp(local, "t") == 0 && inItem && m_phonetic == 0) {
            m_inText = true;
        }
    }
    void End(const char* local) {
        if (std::strcmp(local, "t") == 0) {
            m_inText = false;
        } else if (std::strcmp(local, "rPh") == 0) {
            --m_phonetic;
        }
    }
    bool InText() const { return m_inText; }

  private:
    bool m_inText = false;
    int m_phonetic = 0;
};

// Shared texts ("<si>": one <t>, or runs <r><t> joined; phonetic runs <rPh> are not the text).
class SharedStrings : public StreamedPart {
  public:
    SharedStrings(std::vector<std::shared_ptr<const std::string>>& out, const std::atomic<bool>* stop)
        : StreamedPart("sharedStrings"), m_out(out), m_stop(stop) {}

  protected:
    void Start(const char* local, const char**) override {
        if (std::strcmp(local, "si") == 0) {
            m_inItem = true;
            m_text.clear();
        } else {
            m_itemText.Start(local, m_inItem);
        }
    }
    void End(const char* local) override {
        m_itemText.End(local);
        if (std::strcmp(local, "si") == 0 && m_inItem) {
            m_inItem = false;
            m_out.push_back(std::make_shared<const std::string>(decode_escapes(std::move(m_text))));
            m_text = std::string();
            if (m_out.size() % kStopCheck == 0 && m_stop && m_stop->load())
                Refuse(Error("reading stopped", Error::Fault::Stopped));
        }
    }
    void Text(const char* text, size_t size) override {
        if (!m_itemText.InText()) return;
        m_total += size;
        if (m_total > kMaxTextBytes)
            return Refuse(too_large("the shared strings hold more than 64 MiB of text"));
        m_text.append(text, size);
    }

  private:
    std::vector<std::shared_ptr<const std::string>>& m_out;
    const std::atomic<bool>* m_stop;
    std::string m_text;
    size_t m_total = 0;
    bool m_inItem = false;
    ItemText m_itemText;
};

// "BC12" -> row 12, column 55; a reference without its row ("BC") keeps row as it is. False for
// anything else.
bool cell_ref(const char* ref, int& row, int& column) {
    column = 0;
    const char* p = ref;
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        column = column * 26 + (*p - 'A' + 1);
        if (column > 16384) return false;
    }
    if (p == ref) return false;
    if (*p == 0) return row > 0;
    row = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        row = row * 10 + (*p - '0');
        if (row > 1048576) return false;
    }
    return *p == 0 && row > 0;
}

// What every sheet of a workbook shares while its cells are read.
struct BookContext {
    std::vector<std::shared_ptr<const std::string>> shared;
    std::vector<DateKind> styles;  // by the cell's style index "s"
    bool from1904 = false;
    const std::atomic<bool>* stop = nullptr;
    size_t text = 0;   // bytes of text handed out in cells
    size_t cells = 0;  // cells stored
};

class SheetCells : public StreamedPart {
  public:
    SheetCells(const std::string& part, BookContext& book, Range& cells)
        : StreamedPart(part), m_book(book), m_cells(cells) {}

  protected:
    void Start(const char* local, const char** attributes) override {
        if (std::strcmp(local, "sheetData") == 0) {
            m_inData = true;
        } else if (!m_inData) {
            return;
        } else if (std::strcmp(local, "row") == 0) {
            const char* r = attribute(attributes, "r");
            const long n = r ? std::strtol(r, nullptr, 10) : m_row + 1;
            if (n < 1 || n > 1048576) throw Error("bad row number");
            m_row = static_cast<int>(n);
            m_column = 0;
        } else if (std::strcmp(local, "c") == 0) {
            m_inCell = true;
            const char* r = attribute(attributes, "r");
            int row = m_row, column = m_column + 1;
            if (r && !cell_ref(r, row, column)) throw Error("bad cell reference");
            if (row < 1 || column > 16384) throw Error("bad cell reference");
            m_cellRow = row;
            m_row = row;
            m_column = m_cellColumn = column;
            const char* t = attribute(attributes, "t");
            m_type = t ? t : "n";
            const char* s = attribute(attributes, "s");
            const unsigned long style = s ? std::strtoul(s, nullptr, 10) : 0;
            m_date = style < m_book.styles.size() ? m_book.styles[style] : DateKind::None;
            m_value.clear();
        } else if (!m_inCell) {
            return;
        } else if (std::strcmp(local, "v") == 0) {
            m_inValue = true;
        } else if (std::strcmp(local, "is") == 0) {
            m_inInline = true;
        } else {
            m_itemText.Start(local, m_inInline);
        }
    }
    void End(const char* local) override {
        m_itemText.End(local);
        if (std::strcmp(local, "sheetData") == 0) {
            m_inData = false;
        } else if (std::strcmp(local, "v") == 0) {
            m_inValue = false;
        } else if (std::strcmp(local, "is") == 0) {
            m_inInline = false;
        } else if (std::strcmp(local, "c") == 0 && m_inCell) {
            m_inCell = false;
            StoreCell();
        }
    }
    void Text(const char* text, size_t size) override {
        if (!m_inValue && !m_itemText.InText()) return;
        if (m_book.text + m_value.size() + size > kMaxTextBytes) throw TextBudget();
        m_value.append(text, size);
    }

  private:
    static Error TextBudget() { return too_large("the workbook's cells hold more than 64 MiB of text"); }

    void Keep(const Variant& value) {
        m_book.text += value.text_size();
        if (m_book.text > kMaxTextBytes) throw TextBudget();
        if (++m_book.cells > kMaxCells)
            throw too_large("the workbook has more cells than an import can take");
        m_cells.Store(m_cellRow, m_cellColumn, value);
        if (m_book.cells % kStopCheck == 0 && m_book.stop && m_book.stop->load())
            throw Error("reading stopped", Error::Fault::Stopped);
    }
    void StoreCell() {
        if (m_type == "s") {
            char* end = nullptr;
            const unsigned long index = std::strtoul(m_value.c_str(), &end, 10);
            if (m_value.empty() || *end || index >= m_book.shared.size())
                throw Error("bad shared string index");
            Keep(Variant(m_book.shared[index]));
        } else if (m_type == "inlineStr" || m_type == "str") {
            Keep(Variant(decode_escapes(std::move(m_value))));
        } else if (m_type == "e") {
            Keep(Variant(std::move(m_value)));
        } else if (m_type == "d") {
            // An ISO 8601 date, date-time or time, given in the readers' forms.
            std::string text = m_value.substr(0, 10);
            if (m_value.size() >= 19 && m_value[10] == 'T') text.append(" ").append(m_value, 11, 8);
            Keep(Variant(text));
        } else if (!m_value.empty()) {
            char* end = nullptr;
            const double number = std::strtod(m_value.c_str(), &end);
            if (*end) {
                Keep(Variant(std::move(m_value)));
                return;
            }
            const std::string date = date_text(number, m_date, m_book.from1904);
            Keep(date.empty() ? Variant(number) : Variant(date));
        }
    }

    BookContext& m_book;
    Range& m_cells;
    bool m_inData = false, m_inCell = false, m_inValue = false, m_inInline = false;
    ItemText m_itemText;
    int m_row = 0, m_column = 0, m_cellRow = 0, m_cellColumn = 0;
    std::string m_type, m_value;
    DateKind m_date = DateKind::None;
};

// False when there is no such part. The stop flag is looked at for every piece unpacked too: a
// part may be long without holding a cell.
bool stream_part(Zip& zip, const std::string& name, StreamedPart& parser, const std::atomic<bool>* stop) {
    if (!zip.stream(name, kMaxStreamedPart, [&](const char* data, size_t n) {
            if (stop && stop->load()) throw Error("reading stopped", Error::Fault::Stopped);
            parser.feed(data, n, false);
        }))
        return false;
    parser.feed("", 0, true);
    return true;
}

// The date kind of every cell style.
std::vector<DateKind> read_styles(const TiXmlElement* root) {
    std::map<int, std::string> codes;
    if (const TiXmlElement* formats = child(root, "numFmts"))
        for (const TiXmlElement* f = formats->FirstChildElement(); f; f = f->NextSiblingElement()) {
            int id = 0;
            if (is(f, "numFmt") && f->QueryIntAttribute("numFmtId", &id) == TIXML_SUCCESS &&
                f->Attribute("formatCode"))
                codes[id] = f->Attribute("formatCode");
        }
    std::vector<DateKind> kinds;
    if (const TiXmlElement* xfs = child(root, "cellXfs"))
        for (const TiXmlElement* xf = xfs->FirstChildElement(); xf; xf = xf->NextSiblingElement()) {
            if (!is(xf, "xf")) continue;
            int id = 0;
            xf->QueryIntAttribute("numFmtId", &id);
            auto code = codes.find(id);
            kinds.push_back(date_kind(id, code == codes.end() ? std::string() : code->second));
        }
    return kinds;
}
}  // namespace

void read_xlsx(const std::string& path, Worksheets& into, const std::atomic<bool>* stop) {
    Zip zip(path);
    if (!zip.file) throw Error("\"" + path + "\" is not a zip file");
    BookContext book;
    book.stop = stop;
    std::string xml;
    struct Target {
        std::string path, type;
    };
    std::map<std::string, Target> targets;
    std::string stylesPath = "xl/styles.xml", sharedPath = "xl/sharedStrings.xml";
    if (zip.part("xl/_rels/workbook.xml.rels", xml)) {
        TiXmlDocument doc;
        parse(xml, doc, "workbook relations");
        for (const TiXmlElement* r = doc.RootElement()->FirstChildElement(); r; r = r->NextSiblingElement())
            if (is(r, "Relationship") && r->Attribute("Id") && r->Attribute("Target")) {
                std::string target = r->Attribute("Target");
                target = target[0] == '/' ? target.substr(1) : "xl/" + target;
                const std::string type = r->Attribute("Type") ? r->Attribute("Type") : "";
                const auto ends = [&](const char* tail) {
                    const size_t n = std::strlen(tail);
                    return type.size() >= n && type.compare(type.size() - n, n, tail) == 0;
                };
                if (ends("/styles")) stylesPath = target;
                if (ends("/sharedStrings")) sharedPath = target;
                targets[r->Attribute("Id")] = {target, type};
            }
    }
    if (zip.part(stylesPath, xml)) {
        TiXmlDocument doc;
        parse(xml, doc, "styles");
        book.styles = read_styles(doc.RootElement());
    }
    {
        SharedStrings shared(book.shared, stop);
        stream_part(zip, sharedPath, shared, stop);
    }
    if (!zip.part("xl/workbook.xml", xml)) throw Error("\"" + path + "\" has no workbook part");
    TiXmlDocument doc;
    parse(xml, doc, "workbook");
    if (const TiXmlElement* properties = child(doc.RootElement(), "workbookPr")) {
        const char* base = properties->Attribute("date1904");
        book.from1904 = base && (std::strcmp(base, "1") == 0 || std::strcmp(base, "true") == 0);
    }
    const TiXmlElement* sheets = child(doc.RootElement(), "sheets");
    for (const TiXmlElement* s = sheets ? sheets->FirstChildElement() : nullptr; s;
         s = s->NextSiblingElement()) {
        if (!is(s, "sheet") || !s->Attribute("name")) continue;
        const char* id = s->Attribute("r:id");
        auto target = id ? targets.find(id) : targets.end();
        const std::string name = s->Attribute("name");
        if (target == targets.end()) throw Error("sheet \"" + name + "\" has no part");
        SheetCells cells(target->second.path, book, into.Add(name).GetCells());
        if (!stream_part(zip, target->second.path, cells, stop))
            throw Error("sheet \"" + name + "\" has no part");
    }
}

}  // namespace plat::sheet
