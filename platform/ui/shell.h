#pragma once
// The desktop around the program: opening web and mail addresses, file and folder choosers,
// and starting with the session. Each has a test hook; none goes through a shell.

#include <functional>
#include <optional>

#include "platform/ui/wnd.h"

// Opens an http, https or mailto address, or an existing file of the program folder (an absolute
// path, the help pages), with the desktop's handler; an address without a scheme that begins with
// a host name is taken as an http one (WithGuessedScheme). As on Windows, the result is above 32
// on success; 5 (access denied) for any other address, path or text, 31 when no handler opened it.
INT_PTR ShellExecute(HWND owner, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory,
                     int show);
bool IsOpenableUrl(const CString& url);
// The address with "http://" before it when it has no scheme of its own and begins with a host
// name; else the address as given.
CString WithGuessedScheme(const CString& url);
// An existing regular file directly in the program folder, links resolved.
bool IsProgramFolderFile(const CString& path);

constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

class CFileDialog {
  public:
    // filter: "Name (*.x)|*.x|All (*.*)|*.*||"
    CFileDialog(BOOL openDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr, DWORD flags = 0,
                LPCTSTR filter = nullptr, CWnd* parent = nullptr);
    INT_PTR DoModal();
    CString GetPathName() const { return m_path; }
    CString GetFileName() const;
    CString GetFileExt() const;

    BOOL m_bOpenFileDialog;
    CString m_defaultExt;
    CString m_fileName;
    DWORD m_flags;
    CString m_filter;
    CWnd* m_pParent;

  private:
    CString m_path;
};

// The chosen folder with '/' separators, or empty when cancelled.
CString BrowseForFolder(CWnd* owner, const CString& title);

// Starting with the session: an XDG autostart entry "<name>.desktop" in $XDG_CONFIG_HOME/autostart
// (~/.config/autostart) that runs the program file, shown as `title` with `icon` (a theme's icon
// name or an image file). Once the program file is gone the session ignores the entry. The name
// may not hold '/' or be empty.
BOOL EnableSessionAutostart(const CString& name, const CString& programFile, const CString& title,
                            const CString& icon);
BOOL DisableSessionAutostart(const CString& name);
BOOL IsSessionAutostartEnabled(const CString& name);
CString SessionAutostartPath(const CString& name);

namespace ui_hooks {
// Receives the address (or the program-folder file's path) and says whether it opened.
using UrlOpener = std::function<bool(const CString& url)>;
void set_url_opener(UrlOpener opener);
// Receives open (TRUE) or save, the filter and the proposed name; the chosen path or nothing.
using FileChooser =
    std::function<std::optional<CString>(BOOL open, const CString& filter, const CString& name)>;
void set_file_chooser(FileChooser chooser);
using FolderChooser = std::function<std::optional<CString>(const CString& title)>;
void set_folder_chooser(FolderChooser chooser);
}  // namespace ui_hooks
