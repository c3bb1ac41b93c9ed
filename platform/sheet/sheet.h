#pragma once
// Spreadsheet automation in the shape the program drives it: an application object, its
// workbooks, a workbook's worksheets by name, a sheet's cells by row and column. Workbooks are
// held in memory; making the application visible saves each new workbook as an .xlsx file and
// opens it with the desktop's spreadsheet program. Texts are UTF-8. A failed call throws Error.

#include <atomic>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace plat::sheet {

struct Error : std::runtime_error {
    // What kind of refusal, for the caller's own words to the user.
    enum class Fault {
        Unreadable,  // not a workbook, or a broken one
        TooLarge,    // beyond what a reader hands out (text, cells, unpacked bytes)
        Stopped,     // the caller's stop flag was set while reading
    };
    explicit Error(const std::string& what, Fault fault = Fault::Unreadable)
        : std::runtime_error(what), m_fault(fault) {}
    Fault fault() const { return m_fault; }

  private:
    Fault m_fault;
};

// A cell's value: empty, a number or a text. Copies of a text value share one string, so the
// cells that refer to one shared string of a workbook hold it once.
class Variant {
  public:
    enum class Type { Empty, Number, Text };
    Variant() = default;
    Variant(int number) : m_type(Type::Number), m_number(number) {}
    Variant(double number) : m_type(Type::Number), m_number(number) {}
    Variant(std::string text)
        : m_type(Type::Text), m_text(std::make_shared<const std::string>(std::move(text))) {}
    Variant(const char* text) : Variant(std::string(text)) {}
    explicit Variant(std::shared_ptr<const std::string> text) : m_type(Type::Text), m_text(std::move(text)) {}

    Type type() const { return m_type; }
    double number() const { return m_number; }
    // The value converted to text: an integral number as its decimal digits (no exponent, no
    // fraction), any other number in the shortest form that reads back as the same double,
    // empty as "".
    std::string text() const;
    // Characters of a text value, 0 for the others.
    size_t text_size() const { return m_text ? m_text->size() : 0; }
    bool operator==(const Variant& other) const;

  private:
    Type m_type = Type::Empty;
    double m_number = 0;
    std::shared_ptr<const std::string> m_text;
};

// The desktop's spreadsheet program, as far as the automation needs it.
class Opener {
  public:
    virtual ~Opener() = default;
    // Whether a program is registered for .xlsx files.
    virtual bool available() = 0;
    // Opens the file in it; false when it could not be started.
    virtual bool open(const std::string& path) = 0;
};
// xdg-mime to ask, xdg-open (started directly, never through a shell) to open.
std::shared_ptr<Opener> desktop_opener();

// Cells of one sheet, addressed from 1. Rows and columns outside the .xlsx grid throw.
class Range {
  public:
    Variant GetItem(int row, int column) const;
    // A text starting with "'" keeps the rest as text: the mark itself is not stored.
    void SetItem(int row, int column, const Variant& value);
    // As read from a file: the value exactly as given.
    void Store(int row, int column, const Variant& value);
    const std::map<std::pair<int, int>, Variant>& cells() const { return m_cells; }

  private:
    std::map<std::pair<int, int>, Variant> m_cells;
};

class Worksheet {
  public:
    explicit Worksheet(std::string name) : m_name(std::move(name)) {}
    const std::string& GetName() const { return m_name; }
    Range& GetCells() { return m_cells; }

  private:
    std::string m_name;
    Range m_cells;
};

class Worksheets {
  public:
    // By name, without regard to case; throws when there is no such sheet.
    Worksheet& GetItem(const std::string& name);
    // The same, null when there is no such sheet.
    Worksheet* Find(const std::string& name);
    Worksheet& Add(const std::string& name);
    size_t GetCount() const { return m_sheets.size(); }
    Worksheet& at(size_t index) { return *m_sheets.at(index); }

  private:
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
};

class Workbook {
  public:
    explicit Workbook(std::string name) : m_name(std::move(name)) {}
    const std::string& GetName() const { return m_name; }
    Worksheets& GetWorksheets() { return m_sheets; }
    // Writes the workbook as .xlsx; throws when the file cannot be written.
    void SaveAs(const std::string& path);
    // The file it was last saved to, empty while unsaved.
    const std::string& GetFullName() const { return m_path; }

  private:
    std::string m_name;
    Worksheets m_sheets;
    std::string m_path;
};

class Workbooks {
  public:
    // A new workbook holding a copy of the template's sheets (.xlsx or .xls); throws when the
    // file cannot be read. Named after the template with a number, as "sample1". A set stop
    // flag ends the reading with Fault::Stopped.
    Workbook& Add(const std::string& templatePath, const std::atomic<bool>* stop = nullptr);
    // A new workbook with one empty sheet "Sheet1", named name plus a number.
    Workbook& AddNew(const std::string& name);
    size_t GetCount() const { return m_books.size(); }
    Workbook& at(size_t index) { return *m_books.at(index); }

  private:
    Workbook& Keep(std::unique_ptr<Workbook> book);
    std::map<std::string, int> m_numbers;
    std::vector<std::unique_ptr<Workbook>> m_books;
};

class Application {
  public:
    // folder: where new workbooks are saved when the application is made visible.
    Application(std::string folder, std::shared_ptr<Opener> opener = desktop_opener());
    // False when there is no spreadsheet program to show workbooks in.
    bool CreateDispatch();
    Workbooks& GetWorkbooks() { return m_books; }
    // TRUE saves every unsaved workbook as "<folder><name>.xlsx" (never over an existing file)
    // and opens it; throws when one cannot be saved or opened.
    void SetVisible(bool visible);
    bool GetVisible() const { return m_visible; }

  private:
    std::string m_folder;
    std::shared_ptr<Opener> m_opener;
    Workbooks m_books;
    bool m_visible = false;
};

// The readers behind Workbooks::Add: every sheet of the file with its cells. Cells formatted as
// dates or times come as texts "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS". The cells'
// texts together (a shared string counted at every cell that shows it) stay within
// kMaxTextBytes, the cells within kMaxCells; beyond, Error with Fault::TooLarge.
constexpr size_t kMaxTextBytes = 64u << 20;
constexpr size_t kMaxCells = 4u << 20;
void read_xlsx(const std::string& path, Worksheets& into, const std::atomic<bool>* stop = nullptr);
void read_xls(const std::string& path, Worksheets& into, const std::atomic<bool>* stop = nullptr);
void write_xlsx(const std::string& path, Workbook& book);

}  // namespace plat::sheet
