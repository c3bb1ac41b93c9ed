// The system's texts through Qt's own translations of the language; dates through its locales.

#include "platform/ui/ui_language.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "platform/ui/qt_bridge.h"

namespace {

struct KnownLanguage {
    LANGID id;
    const char* locale;
    const char* translation;  // Qt's own texts; none for its native English
};
constexpr KnownLanguage kKnown[] = {
    {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), "zh_CN", "qtbase_zh_CN"},
    {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), "zh_TW", "qtbase_zh_TW"},
    {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), "en_US", nullptr},
    {MAKELANGID(LANG_TURKISH, SUBLANG_TURKISH_TURKEY), "tr_TR", "qtbase_tr"},
};

const KnownLanguage* find_language(LANGID id) {
    for (const KnownLanguage& k : kKnown)
        if (k.id == id) return &k;
    return nullptr;
}

LANGID g_language = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
QTranslator* g_translator = nullptr;

}  // namespace

LANGID SetThreadUILanguage(LANGID language) {
    const KnownLanguage* known = find_language(language);
    if (!known) return 0;
    uiq::ensure_application();
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
        g_translator = nullptr;
    }
    if (known->translation) {
        auto* translator = new QTranslator;
        if (translator->load(QString::fromLatin1(known->translation),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator);
            g_translator = translator;
        } else {
            delete translator;
        }
    }
    // Calendars and other locale-bound parts follow too; a window keeps the locale it was made
    // with, so the open ones are given the new one.
    QLocale::setDefault(QLocale(QString::fromLatin1(known->locale)));
    for (QWidget* window : QApplication::topLevelWidgets()) window->setLocale(QLocale());
    g_language = language;
    return language;
}

LANGID GetThreadUILanguage() {
    return g_language;
}

int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCTSTR format, TCHAR* out, int size) {
    if (!date || format || size < 0 || (size > 0 && !out)) return 0;
    QLocale qlocale = QLocale::system();
    if (locale != LOCALE_USER_DEFAULT) {
        const KnownLanguage* known = find_language(static_cast<LANGID>(locale & 0xffff));
        if (!known) return 0;
        qlocale = QLocale(QString::fromLatin1(known->locale));
    }
    const QDate day(date->wYear, date->wMonth, date->wDay);
    if (!day.isValid()) return 0;
    const QString text =
        qlocale.toString(day, (flags & DATE_LONGDATE) ? QLocale::LongFormat : QLocale::ShortFormat);
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0) return needed;
    if (size < needed) return 0;
    std::memcpy(out, text.utf16(), text.size() * sizeof(char16_t));
    out[text.size()] = u'\0';
    return needed;
}
