#pragma once
// UI texts, list column titles and menu labels by number from the XML language file.
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/cstring.h"
#include "store/menu_text.h"

class TiXmlDocument;

// Language numbers (m_language) and their files relative to the program's folder.
enum : int { kLangChinese = 0, kLangEnglish = 1, kLangChineseTraditional = 2, kLangTurkish = 3 };
// The file of a language number; empty for an unknown number.
std::string LanguageFilePath(int language);
// The Windows language id (zh-CN, en-US, zh-TW, tr-TR) of a language number; 0 for an unknown one.
unsigned short LanguageLocaleId(int language);

class LanguageFile {
  public:
    LanguageFile();
    virtual ~LanguageFile();
    LanguageFile(const LanguageFile&) = delete;
    LanguageFile& operator=(const LanguageFile&) = delete;

    // 0 loaded; -1 not parsed or without Quillet/Native-Langue (no texts then); -2 no such file
    // (the loaded texts stay). The path is relative to the data root, else to the program
    // folder; a refused file is logged and the next place tried, the built-in texts of a
    // shipped file last.
    int Load(const std::string& relative_path);
    // Forgets the loaded texts (the code page stays): every lookup misses until the next load.
    void Unload();

    // The `name` of the first Item with this id under Quillet/Native-Langue/section/key, as the
    // file's bytes; nothing when any level is missing.
    std::optional<std::string> GetItemName(const char* section, const char* key, int id) const;
    // Code page of the loaded texts (0 = the system code page).
    unsigned GetCodePage() const;

    // 0, or -1 when section/Main/Entries or SubEntries is missing (the menu stays as it is).
    int TranslateMenu(MenuText& menu, const char* section) const;
    // 0, or -1 when Menu/Main/POPSUB is missing.
    int TranslatePopupMenu(MenuText& menu) const;
    // 0, or -1 when Menu/Main/`name` is missing.
    int TranslateMenuCommands(MenuText& menu, const char* name) const;

    // UI text n (blocks of 50 under Dialog/UserDlg<n/50>); "" when missing.
    CString GetText(int n) const;
    // Item `id` of Dialog/`block`, for texts numbered past a block's 50; "" when missing.
    CString GetBlockText(const char* block, int id) const;
    // List column title n; " " when missing.
    CString GetColumn(int n) const;

  private:
    struct Snapshot;
    // Lookups take their own reference, so a load on another thread never frees what they read.
    std::shared_ptr<const Snapshot> Current() const;
    // Parses and publishes the texts; false with the reason when they are refused.
    bool Publish(const std::string& text, std::string& problem);
    static const char* FindItem(const Snapshot& snapshot, const char* section, const char* key, int id);

    mutable std::mutex m_lock;
    std::shared_ptr<const Snapshot> m_snapshot;
};

extern LanguageFile g_LanguageFile;

CString GetLangText(int n);
CString GetLangBlockText(const char* block, int id);
CString GetColumnName(int n);
// A language text with each "%s" replaced, in order, by the next value. The texts are never used
// as a format: a value holding "%s" stays as it is.
CString FillLangText(const CString& text, std::initializer_list<CString> values);
// The language of the user's locale (LC_ALL, LC_MESSAGES, LANG, the first that is set).
int GetDefaultLanguage();
// The language of one locale name such as "zh_TW.UTF-8"; English for anything unknown.
int LanguageFromLocaleName(const std::string& locale);
