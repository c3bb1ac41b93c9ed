#pragma once
// The application object: start-up (configuration, language, single instance, folders,
// databases, tables, skin, start with the session), the main window, and the orderly end.

#include <string>

#include "platform/base/single_instance.h"
#include "platform/ui/app.h"
#include "platform/ui/common_controls.h"

class CPellithApp : public CWinApp {
  public:
    CPellithApp();

    // Always FALSE: the program ends when the main window has ended.
    BOOL InitInstance() override;
    // Key releases go to the main window's key handler first.
    BOOL PreTranslateMessage(MSG* msg) override;
    // The framework's run inside a catch-all: anything escaping is logged and the run ends.
    int Run();

    // Writes an empty record or phone-book database where none exists; stops at the first file
    // that cannot be created (opening it then reports the failure).
    static void CheckAccessFile();
    static void CreateDataFolders();
    // Removes unfinished temporaries of the data root's files and makes the secret files
    // owner-only.
    static void TidyDataRoot();
    // What the session runs: an installed program's launcher (named by the install mark beside
    // it), the running program file otherwise.
    static CString AutoStartCommand(const std::string& programDir);
    // Settings files of the data root too large to be read (config.ini and phone.ini found by
    // the load, the other ini files here) are logged, kept aside and told before the login.
    static void SetAsideOversizeSettings();
    static void EnableAutoStart();
    static void DisableAutoStart();
    // An installed program folder is not ours to write: its shipped number-location database is
    // copied once into the data root (looked up there first), so that it opens for writing.
    static void CopyLocationDatabase(const std::string& programDir, const std::string& dataRoot);

    // The group, open group and contact pictures of the skin, for trees of contacts.
    CImageList* GetImageList() { return &m_imageList; }

    static constexpr const char* kInstanceName = "DORN_POPUP_SEMAPHORE";
    static constexpr const char16_t* kAutoStartName = u"POPDorn";
    static constexpr const char16_t* kOldAutoStartName = u"UsbDorn";

  private:
    bool OpenDatabases();
    static void LoadLanguage();

    void CreateImageList();

    plat::SingleInstance m_instance;
    CImageList m_imageList;
};
