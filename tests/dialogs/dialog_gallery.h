#pragma once
// Every dialog of the program opened as its user meets it (texts of the loaded language, the
// skin font, sample content in the fields that show data), for checks that look at all of them
// and for the reviewers' screenshots. Needs a DialogTest data root.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/list_tree_box.h"
#include "controls/res_group.h"
#include "dialogs/about_dialog.h"
#include "dialogs/backup_dialog.h"
#include "dialogs/call_note_dialog.h"
#include "dialogs/contact_editor.h"
#include "dialogs/export_mode_dialog.h"
#include "dialogs/import_progress_dialog.h"
#include "dialogs/login_dialog.h"
#include "dialogs/message_dialog.h"
#include "dialogs/mobile_prefix_dialog.h"
#include "dialogs/password_dialog.h"
#include "dialogs/popup_dialog.h"
#include "dialogs/progress_dialog.h"
#include "dialogs/query_dialog.h"
#include "dialogs/search_dialog.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/user_choose_dialog.h"
#include "phone_book_fixture.h"
#include "platform/ui/dialog.h"
#include "store/ado_record_r.h"
#include "store/ini_file.h"
#include "tree_owner_stand_in.h"

namespace gallery {

// The main window's sides the dialogs talk to; none of them acts.
class OwnerStandIn : public TreeOwnerStandIn,
                     public CQueryOwner,
                     public CContactSearch,
                     public CDeviceListOwner {
  public:
    OwnerStandIn() : TreeOwnerStandIn(u"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500)) {}
    void OnQuery(const SqlQuery&, int) override {}
    const std::vector<CUserInfo*>& GetContactList() const override { return contacts; }
    void FindContact(const CString&, int) override {}
    std::vector<DeviceEntry>& GetDeviceList() override { return devices; }
    void ConnectMonitors() override {}

    std::vector<CUserInfo*> contacts;
    std::vector<DeviceEntry> devices;
};

// One dialog as the program opens it, in one state worth its own picture (a tab page).
struct Shown {
    std::string name;
    std::vector<UINT> templates;  // the dialog's and those of the pages it shows
    CDialog& dialog;
};
using Visitor = std::function<void(const Shown&)>;

class DialogGallery {
  public:
    // `dataRoot` ends with a separator; the phone book and call records go there.
    explicit DialogGallery(const std::string& dataRoot) {
        GetResGroup().LoadSkin();
        PhoneBook::Open(dataRoot + "dbU.mdb");
        plat::ado::Connection::create_file(dataRoot + "dbR.mdb");
        g_dbRecord.OpenAccessDatabase(CString::FromUtf8(dataRoot + "dbR.mdb"), CString(), CString());
        CAdoRecordR(&g_dbRecord).CreateTable();
        popupTargets.SetPath(CString::FromUtf8(dataRoot + "rova_phone.ini"));
        record.record_time_start = COleDateTime(2026, 12, 26, 16, 45, 59);
        record.fsk = CString(u"13812345678");
        record.call_direction = 1;
        contact.name = CString(u"Zhang San");
    }
    ~DialogGallery() {
        g_dbRecord.Close();
        PhoneBook::Close();
    }

    // The templates no dialog of this gallery shows, with the reason.
    static bool Unshown(UINT templateId) {
        // The main window places its template's controls itself at every size change.
        return templateId == 102;
    }

    void VisitAll(const Visitor& visit) {
        Modal<CAboutDlg>("about", visit);
        Modal<Dlg_Login>("login", visit);
        Modal<Dlg_Modifypasswd>("password", visit);
        Modal<CDlgBackup>("backup", visit);
        {
            CDlgAddUser form(&owner.tree, &contact, 0, &owner);
            RunModal(form, [&] { visit({"contact_editor", {136}, form}); });
        }
        {
            CDlgQuery query(&owner, &owner);
            query.Create(137, &owner);
            visit({"query", {137}, query});
        }
        {
            CDlgSearch search(&owner, &owner);
            search.Create(1397, &owner);
            visit({"search", {1397}, search});
        }
        {
            CDlgUserChoose choose(&owner.contacts, nullptr, &owner);
            RunModal(choose, [&] { visit({"user_choose", {145}, choose}); });
        }
        {
            CDialogSet settings(&owner, &popupTargets, &owner);
            RunModal(settings, [&] {
                const char* pages[] = {"settings_boxes", "settings_popup", "settings_rules"};
                const UINT ids[] = {162, 1396, 160};
                for (int i = 0; i < 3; ++i) {
                    settings.m_tab.SetCurSel(i);
                    NMHDR hdr{settings.m_tab.m_hWnd, static_cast<UINT_PTR>(settings.m_tab.GetDlgCtrlID()),
                              TCN_SELCHANGE};
                    settings.SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
                    visit({pages[i], {1391u, ids[i]}, settings});
                }
            });
        }
        {
            CDlgEdit note(&record, 0);
            note.Create(CDlgEdit::IDD, nullptr);
            visit({"call_note", {CDlgEdit::IDD}, note});
        }
        {
            CDlgMsg msg;
            msg.Create(CDlgMsg::IDD);
            msg.ShowMessage(GetLangText(196) + CString(u": ") + GetLangText(198) + CString(u" — ") +
                                CString(u"The disk that holds the call records is almost full; "
                                        u"free some room or back the records up."),
                            60000);
            visit({"message", {CDlgMsg::IDD}, msg});
        }
        {
            CDlgProgress progress;
            progress.Create(CDlgProgress::IDD);
            visit({"progress", {CDlgProgress::IDD}, progress});
        }
        {
            CDlgImportProgress progress;
            progress.Create(CDlgImportProgress::IDD);
            visit({"import_progress", {CDlgImportProgress::IDD}, progress});
        }
        Modal<CDlgExports>("export_mode", visit);
        Modal<CDlgMobileSet>("mobile_prefix", visit);
        {
            CDlgPopup popup(0);
            popup.Create(CDlgPopup::IDD, nullptr);
            visit({"popup", {CDlgPopup::IDD}, popup});
        }
    }

  private:
    template <class D>
    void Modal(const char* name, const Visitor& visit) {
        D dialog(&owner);
        RunModal(dialog, [&] { visit({name, {dialog.m_nIDTemplate}, dialog}); });
    }
    static void RunModal(CDialog& dialog, const std::function<void()>& act) {
        ui_hooks::set_modal_dialog_answerer([&](CDialog&) { act(); });
        dialog.DoModal();
        ui_hooks::set_modal_dialog_answerer({});
    }

  public:
    OwnerStandIn owner;
    IniFile popupTargets;
    CRecordObject record;
    CUserInfo contact;
};

}  // namespace gallery
