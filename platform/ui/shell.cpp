#include "platform/ui/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include "platform/base/files.h"
#include "platform/ui/qt_bridge.h"

namespace {
ui_hooks::UrlOpener& url_opener() {
    static ui_hooks::UrlOpener h;
    return h;
}
ui_hooks::FileChooser& file_chooser() {
    static ui_hooks::FileChooser h;
    return h;
}
ui_hooks::FolderChooser& folder_chooser() {
    static ui_hooks::FolderChooser h;
    return h;
}

// "A (*.x)|*.x|B|*.y||" -> Qt's "A (*.x);;B (*.y)".
QString qt_filter(const CString& filter) {
    const QStringList parts = uiq::qstr(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

QString autostart_dir() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart");
}

bool valid_name(const CString& name) {
    const QString n = uiq::qstr(name);
    return !n.isEmpty() && !n.contains(QLatin1Char('/')) && n != QLatin1String(".") &&
           n != QLatin1String("..") && !n.contains(QLatin1Char('\n')) && !n.contains(QLatin1Char('\r'));
}

QString one_line(const CString& text) {
    QString line = uiq::qstr(text);
    line.remove(QLatin1Char('\n'));
    line.remove(QLatin1Char('\r'));
    return line;
}

// A desktop entry's string value: only the backslash is escaped (line breaks are already gone).
QString plain_value(QString text) {
    return text.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
}

// Desktop-entry quoting: the argument in double quotes with " ` $ \ escaped by a backslash,
// then the value's own escaping doubles every backslash; % is doubled for the field codes.
QString quote_exec(const QString& path) {
    QString arg;
    for (QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            arg += QLatin1Char('\\');
        arg += c;
    }
    QString value = QStringLiteral("\"") + arg + QStringLiteral("\"");
    value.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    value.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return value;
}
}  // namespace

void ui_hooks::set_url_opener(UrlOpener o) {
    url_opener() = std::move(o);
}
void ui_hooks::set_file_chooser(FileChooser c) {
    file_chooser() = std::move(c);
}
void ui_hooks::set_folder_chooser(FolderChooser c) {
    folder_chooser() = std::move(c);
}

// An address without a scheme that begins with a host name ("www.example.com/page",
// "localhost:8080") is a web address, as the desktop's shell and browsers take it. Only a
// "name://" or "mailto:" beginning counts as a scheme, so that a host with a port is not taken for
// one; a file name or any other text gets nothing.
CString WithGuessedScheme(const CString& url) {
    const QString text = uiq::qstr(url).trimmed();
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    static const QRegularExpression host(
        QStringLiteral("^([A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+|localhost)(:[0-9]{1,5})?([/?#]|$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (scheme.match(text).hasMatch() || text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
        !host.match(text).hasMatch())
        return url;
    return uiq::cstr(QStringLiteral("http://") + text);
}

bool IsOpenableUrl(const CString& url) {
    const QUrl u(uiq::qstr(url).trimmed(), QUrl::StrictMode);
    if (!u.isValid()) return false;
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("mailto")) return !u.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !u.host().isEmpty();
}

bool IsProgramFolderFile(const CString& path) {
    const QString given = uiq::qstr(path);
    if (given.isEmpty() || !QDir::isAbsolutePath(given)) return false;
    const QFileInfo file(given);
    if (!file.exists() || !file.isFile()) return false;
    // Resolved, so that neither ".." nor a link leads out of the folder.
    const QString folder = QFileInfo(QString::fromStdString(plat::program_dir())).canonicalFilePath();
    return !folder.isEmpty() && QFileInfo(file.canonicalFilePath()).absolutePath() == folder;
}

INT_PTR ShellExecute(HWND, LPCTSTR, LPCTSTR file, LPCTSTR, LPCTSTR, int) {
    const CString url(file ? file : u"");
    if (IsProgramFolderFile(url)) {
        if (url_opener()) return url_opener()(url) ? 42 : 31;
        uiq::ensure_application();
        return QDesktopServices::openUrl(QUrl::fromLocalFile(uiq::qstr(url))) ? 42 : 31;
    }
    const CString address = WithGuessedScheme(url);
    if (!IsOpenableUrl(address)) return 5;
    bool opened = false;
    if (url_opener()) {
        opened = url_opener()(address);
    } else {
        uiq::ensure_application();
        opened = QDesktopServices::openUrl(QUrl(uiq::qstr(address).trimmed(), QUrl::StrictMode));
    }
    return opened ? 42 : 31;
}

CFileDialog::CFileDialog(BOOL openDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : m_bOpenFileDialog(openDialog),
      m_defaultExt(defaultExt ? defaultExt : u""),
      m_fileName(fileName ? fileName : u""),
      m_flags(flags),
      m_filter(filter ? filter : u""),
      m_pParent(parent) {}

INT_PTR CFileDialog::DoModal() {
    std::optional<CString> chosen;
    if (file_chooser()) {
        chosen = file_chooser()(m_bOpenFileDialog, m_filter, m_fileName);
    } else {
        uiq::ensure_application();
        QWidget* parent = uiq::widget_of(m_pParent);
        const QString name =
            m_bOpenFileDialog
                ? QFileDialog::getOpenFileName(parent, QString(), uiq::qstr(m_fileName), qt_filter(m_filter))
                : QFileDialog::getSaveFileName(parent, QString(), uiq::qstr(m_fileName), qt_filter(m_filter));
        if (!name.isEmpty()) chosen = uiq::cstr(name);
    }
    if (!chosen || chosen->IsEmpty()) return IDCANCEL;
    m_path = *chosen;
    // A saved file without an extension gets the default one.
    if (!m_bOpenFileDialog && !m_defaultExt.IsEmpty() && GetFileExt().IsEmpty())
        m_path += CString(u".") + m_defaultExt;
    return IDOK;
}

CString CFileDialog::GetFileName() const {
    const int slash = m_path.ReverseFind(u'/');
    return m_path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind(u'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString BrowseForFolder(CWnd* owner, const CString& title) {
    if (folder_chooser()) {
        auto chosen = folder_chooser()(title);
        return chosen ? *chosen : CString();
    }
    uiq::ensure_application();
    return uiq::cstr(QFileDialog::getExistingDirectory(uiq::widget_of(owner), uiq::qstr(title)));
}

CString SessionAutostartPath(const CString& name) {
    return uiq::cstr(autostart_dir() + QLatin1Char('/') + uiq::qstr(name) + QStringLiteral(".desktop"));
}

BOOL EnableSessionAutostart(const CString& name, const CString& programFile, const CString& title,
                            const CString& icon) {
    if (!valid_name(name) || programFile.IsEmpty()) return FALSE;
    if (!QDir().mkpath(autostart_dir())) return FALSE;
    const QString program = one_line(programFile);
    QSaveFile f(uiq::qstr(SessionAutostartPath(name)));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return FALSE;
    // TryExec: a removed program leaves an entry that the session skips rather than one that fails.
    const QString entry = QStringLiteral(
                              "[Desktop Entry]\nType=Application\nName=%1\nIcon=%2\nTryExec=%3\nExec=%4\n"
                              "Terminal=false\nX-GNOME-Autostart-enabled=true\n")
                              .arg(plain_value(one_line(title)), plain_value(one_line(icon)),
                                   plain_value(program), quote_exec(program));
    f.write(entry.toUtf8());
    return f.commit();
}

BOOL DisableSessionAutostart(const CString& name) {
    if (!valid_name(name)) return FALSE;
    const QString path = uiq::qstr(SessionAutostartPath(name));
    return !QFile::exists(path) || QFile::remove(path);
}

BOOL IsSessionAutostartEnabled(const CString& name) {
    return valid_name(name) && QFile::exists(uiq::qstr(SessionAutostartPath(name)));
}
