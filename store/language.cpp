#include "store/language.h"

#include <tinyxml.h>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/xml_text.h"
#include "store/builtin_language.h"
#include "store/program_log.h"
#include "store/text_convert.h"

LanguageFile g_LanguageFile;

struct LanguageFile::Snapshot {
    std::unique_ptr<TiXmlDocument> document;  // null when the last load did not parse
    unsigned codepage = 0;
};

namespace {

const TiXmlElement* child(const TiXmlNode* parent, const char* name) {
    return parent ? parent->FirstChildElement(name) : nullptr;
}

const TiXmlElement* native(const TiXmlDocument* document) {
    return child(child(document, "Quillet"), "Native-Langue");
}

// section/Main under Native-Langue, and one of its elements.
const TiXmlElement* main_element(const TiXmlDocument* document, const char* section, const char* name) {
    return child(child(child(native(document), section), "Main"), name);
}

CString decode(const char* bytes, unsigned codepage) {
    return TextConvertBuffer().ToWide(bytes ? bytes : "", codepage);
}

// Every Item with the integer attributes posX and posY: the item posY of the sub-menu posX.
void rename_by_position(MenuText& menu, const TiXmlElement* list, unsigned codepage) {
    for (const TiXmlElement* item = child(list, "Item"); item; item = item->NextSiblingElement("Item")) {
        int x = 0, y = 0;
        if (item->QueryIntAttribute("posX", &x) != TIXML_SUCCESS ||
            item->QueryIntAttribute("posY", &y) != TIXML_SUCCESS)
            continue;
        if (MenuText* sub = menu.GetSubMenu(x))
            sub->SetItemText(y, decode(item->Attribute("name"), codepage));
    }
}

void rename_by_command(MenuText& menu, const TiXmlElement* list, unsigned codepage) {
    for (const TiXmlElement* item = child(list, "Item"); item; item = item->NextSiblingElement("Item")) {
        int id = 0;
        if (item->QueryIntAttribute("id", &id) != TIXML_SUCCESS) continue;
        SetMenuTextByCommand(menu, static_cast<unsigned>(id), decode(item->Attribute("name"), codepage));
    }
}

// A language file is ours but may sit in a data root anyone can write: it is read whole,
// bounded and checked before the parser sees it. Line ends as the parser's own file reader
// gives them ("\r\n" and "\r" as "\n").
constexpr size_t kMaxLanguageFile = 4u << 20;
constexpr int kMaxLanguageDepth = 64;

// Empty when `text` holds the file's bytes, else why it was not read.
std::string ReadBounded(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be opened";
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxLanguageFile) break;
    }
    if (in.bad()) return "cannot be read";
    return {};
}

// Empty when the document holds the texts, else why they were refused.
std::string ParseBounded(const std::string& text, TiXmlDocument& document) {
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines += text[i];
        } else {
            lines += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    if (std::string problem = plat::xml_text_problem(lines, {kMaxLanguageFile, kMaxLanguageDepth, false});
        !problem.empty())
        return problem;
    const std::string buffer = plat::xml_parse_buffer(lines);
    document.Parse(buffer.data(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error()) return std::string("does not parse: ") + document.ErrorDesc();
    if (!native(&document)) return "has no Quillet/Native-Langue";
    return {};
}

}  // namespace

bool SetMenuTextByCommand(MenuText& menu, unsigned command, const CString& text) {
    const int count = menu.GetItemCount();
    for (int i = 0; i < count; ++i) {
        if (MenuText* sub = menu.GetSubMenu(i)) {
            if (SetMenuTextByCommand(*sub, command, text)) return true;
        } else if (command != 0 && menu.GetItemCommand(i) == command) {
            return menu.SetItemText(i, text);
        }
    }
    return false;
}

std::string LanguageFilePath(int language) {
    switch (language) {
        case kLangChinese:
            return "language/Menu_Chinese.xml";
        case kLangEnglish:
            return "language/Menu_English.xml";
        case kLangChineseTraditional:
            return "language/Menu_ChineseTraditional.xml";
        case kLangTurkish:
            return "language/Menu_Turkish.xml";
        default:
            return {};
    }
}

unsigned short LanguageLocaleId(int language) {
    switch (language) {
        case kLangChinese:
            return 0x0804;
        case kLangEnglish:
            return 0x0409;
        case kLangChineseTraditional:
            return 0x0404;
        case kLangTurkish:
            return 0x041f;
        default:
            return 0;
    }
}

LanguageFile::LanguageFile() : m_snapshot(std::make_shared<Snapshot>()) {}

LanguageFile::~LanguageFile() = default;

std::shared_ptr<const LanguageFile::Snapshot> LanguageFile::Current() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_snapshot;
}

int LanguageFile::Load(const std::string& relative_path) {
    if (relative_path.empty()) return -2;
    // A data root of its own may hold other files; the shipped ones sit beside the program, and
    // their texts are built in for when the files on disk are refused.
    std::vector<std::string> paths = {JoinPath(plat::data_root(), relative_path)};
    const std::string beside = JoinPath(plat::program_dir(), relative_path);
    if (beside != paths.front()) paths.push_back(beside);
    bool refused = false;
    for (const std::string& path : paths) {
        if (!plat::file_exists(path) || plat::is_dir(path)) continue;
        std::string text;
        std::string problem = ReadBounded(path, text);
        if (problem.empty() && Publish(text, problem)) return 0;
        WriteLog("language file %s refused: %s\n", path.c_str(), problem.c_str());
        refused = true;
    }
    if (!refused) return -2;
    const std::string_view built_in = BuiltInLanguageFile(relative_path);
    std::string problem;
    if (!built_in.empty() && Publish(std::string(built_in), problem)) {
        WriteLog("language file %s: the built-in texts are used\n", relative_path.c_str());
        return 0;
    }
    // No texts rather than a mix of two languages.
    Unload();
    return -1;
}

bool LanguageFile::Publish(const std::string& text, std::string& problem) {
    auto document = std::make_unique<TiXmlDocument>();
    problem = ParseBounded(text, *document);
    if (!problem.empty()) return false;
    auto next = std::make_shared<Snapshot>();
    next->codepage = Current()->codepage;
    if (const TiXmlNode* first = document->FirstChild())
        if (const TiXmlDeclaration* declaration = first->ToDeclaration())
            next->codepage = CodePageFromEncodingName(declaration->Encoding());
    next->document = std::move(document);
    std::shared_ptr<const Snapshot> published = std::move(next);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_snapshot.swap(published);
    }
    return true;  // the previous snapshot is freed here, or by its last reader
}

void LanguageFile::Unload() {
    auto next = std::make_shared<Snapshot>();
    next->codepage = Current()->codepage;
    std::shared_ptr<const Snapshot> published = std::move(next);
    std::lock_guard<std::mutex> guard(m_lock);
    m_snapshot.swap(published);
}

const char* LanguageFile::FindItem(const Snapshot& snapshot, const char* section, const char* key, int id) {
    const TiXmlElement* list = child(child(native(snapshot.document.get()), section), key);
    for (const TiXmlElement* item = child(list, "Item"); item; item = item->NextSiblingElement("Item")) {
        int value = 0;
        if (item->QueryIntAttribute("id", &value) == TIXML_SUCCESS && value == id) {
            const char* name = item->Attribute("name");
            return name ? name : "";
        }
    }
    return nullptr;
}

std::optional<std::string> LanguageFile::GetItemName(const char* section, const char* key, int id) const {
    const auto snapshot = Current();
    const char* name = FindItem(*snapshot, section, key, id);
    if (!name) return std::nullopt;
    return std::string(name);
}

unsigned LanguageFile::GetCodePage() const {
    return Current()->codepage;
}

CString LanguageFile::GetText(int n) const {
    return GetBlockText(("UserDlg" + std::to_string(n / 50)).c_str(), n % 50);
}

CString LanguageFile::GetBlockText(const char* block, int id) const {
    const auto snapshot = Current();
    const char* name = FindItem(*snapshot, "Dialog", block, id);
    return name ? decode(name, snapshot->codepage) : CString();
}

CString LanguageFile::GetColumn(int n) const {
    const auto snapshot = Current();
    const char* name = FindItem(*snapshot, "Dialog", "ColumnId", n);
    return name ? decode(name, snapshot->codepage) : CString::FromUtf8(" ");
}

int LanguageFile::TranslateMenu(MenuText& menu, const char* section) const {
    const auto snapshot = Current();
    const TiXmlDocument* document = snapshot->document.get();
    const TiXmlElement* entries = main_element(document, section, "Entries");
    const TiXmlElement* sub_entries = main_element(document, section, "SubEntries");
    if (!entries || !sub_entries) return -1;
    for (const TiXmlElement* item = child(entries, "Item"); item; item = item->NextSiblingElement("Item")) {
        int id = 0;
        if (item->QueryIntAttribute("id", &id) != TIXML_SUCCESS) continue;
        menu.SetItemText(id, decode(item->Attribute("name"), snapshot->codepage));
    }
    rename_by_position(menu, sub_entries, snapshot->codepage);
    rename_by_command(menu, main_element(document, section, "Commands"), snapshot->codepage);
    return 0;
}

int LanguageFile::TranslatePopupMenu(MenuText& menu) const {
    const auto snapshot = Current();
    const TiXmlElement* list = main_element(snapshot->document.get(), "Menu", "POPSUB");
    if (!list) return -1;
    rename_by_position(menu, list, snapshot->codepage);
    return 0;
}

int LanguageFile::TranslateMenuCommands(MenuText& menu, const char* name) const {
    const auto snapshot = Current();
    const TiXmlElement* list = main_element(snapshot->document.get(), "Menu", name);
    if (!list) return -1;
    rename_by_command(menu, list, snapshot->codepage);
    return 0;
}

CString GetLangText(int n) {
    return g_LanguageFile.GetText(n);
}

CString GetLangBlockText(const char* block, int id) {
    return g_LanguageFile.GetBlockText(block, id);
}

CString GetColumnName(int n) {
    return g_LanguageFile.GetColumn(n);
}

CString FillLangText(const CString& text, std::initializer_list<CString> values) {
    const CString mark(u"%s");
    CString out;
    int from = 0;
    for (const CString& value : values) {
        const int at = text.Find(mark, from);
        if (at < 0) break;
        out += text.Mid(from, at - from);
        out += value;
        from = at + mark.GetLength();
    }
    out += text.Mid(from);
    return out;
}

int LanguageFromLocaleName(const std::string& locale) {
    // "ll", "ll_RR", "ll-RR", with ".codeset" or "@modifier" after.
    const size_t end = locale.find_first_of(".@");
    const std::string name = locale.substr(0, end);
    const size_t sep = name.find_first_of("_-");
    std::string lang = name.substr(0, sep);
    std::string region = sep == std::string::npos ? std::string() : name.substr(sep + 1);
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (lang == "tr") return kLangTurkish;
    if (lang == "zh") {
        if (region == "TW" || region == "HK" || region == "MO") return kLangChineseTraditional;
        if (region == "CN" || region == "SG") return kLangChinese;
    }
    return kLangEnglish;
}

int GetDefaultLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageFromLocaleName(value);
    }
    return kLangEnglish;
}
