#include "app/PhoneBookBackup.h"

#include <memory>
#include <vector>

#include "app/PhoneBookHost.h"
#include "dialogs/user_choose_dialog.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "store/ado_db.h"
#include "store/ado_record_u.h"
#include "store/language.h"

namespace {
const char16_t kFilter[] = u"Mdb Files (*.mdb)|*.mdb||";
const int kRecordNameColumn = 4;
const int kRecordNumberColumn = 6;
const int kCopiedFieldLength = 100;

// An open-file dialog for a phone-book file; empty when cancelled.
CString ChooseFileToOpen(CWnd* parent) {
    CFileDialog dlg(TRUE, u"mdb", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter, parent);
    if (dlg.DoModal() != IDOK) return CString();
    return dlg.GetPathName();
}

// The copy the contact list keeps of an imported contact.
CUserInfo* ListCopy(const CUserInfo& contact) {
    auto* copy = new CUserInfo(contact);
    for (CString* field : {&copy->work1, &copy->area, &copy->addr, &copy->company, &copy->email, &copy->qq,
                           &copy->fav, &copy->gnumber})
        *field = field->Left(kCopiedFieldLength);
    return copy;
}
}  // namespace

CPhoneBookBackup::CPhoneBookBackup(CPhoneBookHost* host) : m_pHost(host) {}

CString CPhoneBookBackup::BackupFileName(int year, int month, int day) {
    CString name;
    name.Format(u"phone-book-%0.2d-%0.2d-%0.2d.mdb", year, month, day);
    return name;
}

std::string CPhoneBookBackup::PhoneBookPath() {
    return plat::data_root() + "database/dbU.mdb";
}

int CPhoneBookBackup::Show(int text, unsigned type) const {
    CWnd* owner = m_pHost->GetWindow();
    return MessageBox(owner ? owner->GetSafeHwnd() : nullptr, GetLangText(text).GetString(),
                      GetLangText(82).GetString(), type);
}

int CPhoneBookBackup::OpenChosen(CAdoDb& db, const CString& path) {
    if (!db.OpenAccessDatabase(path, CString(), CString())) return 0;
    // SQLite opens an empty file or any other database too; taking one of those for a phone book
    // would throw every contact away, so the file must hold the contacts' table.
    CAdoRecordU contacts(&db);
    if (contacts.Open(u"select top 1 * from UserB")) return 1;
    db.Close();
    return 0;
}

void CPhoneBookBackup::RefreshTree() {
    if (CListTreeBox* tree = m_pHost->GetContactTree()) {
        tree->RecalcLayout(FALSE);
        tree->Invalidate();
    }
}

void CPhoneBookBackup::OnBackupPhoneBook() {
    const plat::LocalTime now = plat::clock().local_time();
    const CString proposed = BackupFileName(now.year, now.month, now.day);
    CFileDialog dlg(FALSE, u"mdb", proposed.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter,
                    m_pHost->GetWindow());
    if (dlg.DoModal() != IDOK) return;
    if (!plat::copy_file(PhoneBookPath(), dlg.GetPathName().ToUtf8(), false))
        Show(177, MB_OK | MB_ICONERROR);
    else
        Show(178, MB_OK | MB_ICONINFORMATION);
}

void CPhoneBookBackup::OnRestorePhoneBook() {
    const CString chosen = ChooseFileToOpen(m_pHost->GetWindow());
    if (chosen.IsEmpty()) return;
    CAdoDb backup;
    if (!OpenChosen(backup, chosen)) {
        Show(179, MB_OK | MB_ICONERROR);
        return;
    }
    if (CListTreeBox* tree = m_pHost->GetContactTree()) tree->DeleteAllItems();
    m_pHost->FreeContacts();

    // The copy lands whole or not at all, so a failed one leaves the old phone book to reopen.
    g_dbUser.Close();
    if (!plat::copy_file(chosen.ToUtf8(), PhoneBookPath(), false))
        Show(180, MB_OK | MB_ICONERROR);
    else
        Show(181, MB_OK | MB_ICONINFORMATION);

    if (!g_dbUser.OpenAccessDatabase(CString::FromUtf8(PhoneBookPath()), CString(), CString())) {
        AfxMessageBox(GetLangText(146));
    } else {
        // An older file gets the current columns.
        CAdoRecordU(&g_dbUser).CreateTable();
        CAdoRecordUP(&g_dbUser).CreateTable();
    }

    if (CListTreeBox* tree = m_pHost->GetContactTree()) tree->DeleteAllItems();
    m_pHost->LoadContacts();
    m_pHost->LoadPersons();
    m_pHost->AddContactsToTree();
    RefreshTree();
    backup.Close();
}

void CPhoneBookBackup::OnImportPhoneBook() {
    const CString chosen = ChooseFileToOpen(m_pHost->GetWindow());
    if (chosen.IsEmpty()) return;
    CAdoDb other;
    if (!OpenChosen(other, chosen)) {
        CWnd* owner = m_pHost->GetWindow();
        MessageBox(owner ? owner->GetSafeHwnd() : nullptr, GetLangText(306).GetString(),
                   GetLangText(82).GetString(), MB_OK | MB_ICONERROR);
        return;
    }

    // The rows are read out before anything is written: the chosen file may be the phone book
    // itself, and an open read would then keep the writes waiting.
    std::vector<CUserInfo> contacts;
    {
        CAdoRecordU rows(&other);
        rows.Open(u"select * from UserB");
        while (rows.HasRow()) {
            CUserInfo contact;
            rows.Get(contact);
            contacts.push_back(contact);
            rows.MoveNext();
        }
    }
    std::vector<PhoneRecord> phones;
    {
        CAdoRecordUP rows(&other);
        rows.Open(u"select * from UserP");
        while (rows.HasRow()) {
            PhoneRecord phone;
            rows.Get(phone);
            phones.push_back(phone);
            rows.MoveNext();
        }
    }
    other.Close();

    for (const CUserInfo& contact : contacts) {
        if (!CAdoRecordU(&g_dbUser).Add(contact)) continue;  // a contact of that name exists
        CUserInfo* copy = ListCopy(contact);
        m_pHost->AppendContact(copy);
        m_pHost->AddContactToTree(copy);
        RefreshTree();
    }
    for (const PhoneRecord& phone : phones) {
        CAdoRecordUP existing(&g_dbUser);
        existing.Open(u"select * from UserP where phone = ? and name = ?", {phone.phone, phone.name});
        if (existing.HasRow()) continue;
        existing.Close();
        CAdoRecordUP(&g_dbUser).Add(phone);
    }
}

void CPhoneBookBackup::OnAddAsNewContact() {
    const int row = m_pHost->GetRecordMenuRow();
    if (row < 0) return;
    if (!m_pHost->GetRecordCell(row, kRecordNameColumn).IsEmpty()) {
        Show(182, MB_OK | MB_ICONINFORMATION);
        return;
    }
    auto contact = std::make_unique<CUserInfo>();
    contact->presetphone = m_pHost->GetRecordCell(row, kRecordNumberColumn);
    if (m_pHost->ShowContactEditor(m_pHost->GetContactTree(), contact.get(), 0) != IDOK) return;
    contact->presetphone.Empty();
    CUserInfo* added = contact.release();
    m_pHost->AppendContact(added);
    m_pHost->AddContactToTree(added);
    RefreshTree();
    m_pHost->ReloadCurrentPage();
}

void CPhoneBookBackup::OnAppendToContact() {
    const int row = m_pHost->GetRecordMenuRow();
    if (row < 0) return;
    if (!m_pHost->GetRecordCell(row, kRecordNameColumn).IsEmpty()) {
        Show(182, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CDlgUserChoose chooser(&m_pHost->GetContacts(), m_pHost->GetContactImages(), m_pHost->GetWindow());
    if (chooser.DoModal() != IDOK) return;
    CUserInfo* contact = chooser.GetSelectedContact();
    if (!contact) return;
    contact->presetphone = m_pHost->GetRecordCell(row, kRecordNumberColumn);
    const INT_PTR result = m_pHost->ShowContactEditor(m_pHost->GetContactTree(), contact, 1);
    contact->presetphone.Empty();
    if (result != IDOK) return;
    if (CListTreeBox* tree = m_pHost->GetContactTree()) tree->DeleteAllItems();
    m_pHost->LoadContacts();
    m_pHost->AddContactsToTree();
    RefreshTree();
    m_pHost->ReloadCurrentPage();
}
