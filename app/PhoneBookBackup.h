#pragma once
// The phone book's own commands: copy it to a file, replace it by such a copy, merge another
// phone book into it, and turn a record's number into a new or an added contact number.

#include <string>

#include "platform/base/cstring.h"

class CPhoneBookHost;
class CAdoDb;

class CPhoneBookBackup {
  public:
    explicit CPhoneBookBackup(CPhoneBookHost* host);

    // The main window's command handlers forward to these.
    void OnBackupPhoneBook();
    void OnRestorePhoneBook();
    void OnImportPhoneBook();
    void OnAddAsNewContact();
    void OnAppendToContact();

    // The name the backup proposes for a day: "phone-book-YYYY-MM-DD.mdb".
    static CString BackupFileName(int year, int month, int day);
    // The phone book's file under the data root.
    static std::string PhoneBookPath();

  private:
    int Show(int text, unsigned type) const;
    // Opens a phone-book file the user chose: 1 opened, 0 not a database holding contacts.
    static int OpenChosen(CAdoDb& db, const CString& path);
    void RefreshTree();

    CPhoneBookHost* m_pHost;
};
