// Renders every dialog, the main window (both forms, a page of call records, the first drop-down
// open) and the caller pop-up in every language offscreen to PNG files under
// the build folder's screenshots/ (or $PELLITH_SCREENSHOT_DIR), for a person to look at.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <string>
#include <utility>

#include "app/PellithApp.h"
#include "app/PellithDlg.h"
#include "app/RecordListOwner.h"
#include "app/pellith_app_fixture.h"
#include "dialog_fixture.h"
#include "dialog_gallery.h"
#include "location_db_writer.h"
#include "platform/base/profile.h"
#include "platform/ui/qt_bridge.h"
#include "platform/ui/testing.h"
#include "platform/ui/tray.h"
#include "platform/ui/ui_language.h"
#include "private_netns.h"

namespace fs = std::filesystem;

namespace {

struct Language {
    int id;
    const char* tag;
};
constexpr Language kLanguages[] = {
    {kLangChinese, "zh_CN"}, {kLangEnglish, "en"}, {kLangChineseTraditional, "zh_TW"}, {kLangTurkish, "tr"}};

std::string Folder() {
    const char* dir = getenv("PELLITH_SCREENSHOT_DIR");
    const std::string folder = std::string(dir && *dir ? dir : PELLITH_SCREENSHOT_DIR) + "/";
    fs::create_directories(folder);
    return folder;
}

class Screenshots : public DialogTest {};

TEST_F(Screenshots, EveryDialogInEveryLanguage) {
    const std::string folder = Folder();
    gallery::DialogGallery dialogs(root_);
    for (const Language& language : kLanguages) {
        ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(language.id)), 0);
        SetThreadUILanguage(LanguageLocaleId(language.id));
        dialogs.VisitAll([&](const gallery::Shown& shown) {
            const bool wasVisible = shown.dialog.IsWindowVisible();
            shown.dialog.ShowWindow(SW_SHOW);
            PumpPendingMessages();
            const std::string file = folder + language.tag + "_" + shown.name + ".png";
            EXPECT_TRUE(ui_test::save_picture(&shown.dialog, file)) << file;
            if (!wasVisible) shown.dialog.ShowWindow(SW_HIDE);
        });
    }
}

// A page of today's calls, both ways, some answered, some not.
void AddRecords() {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const char16_t* const numbers[] = {u"13812345678", u"01065529988", u"8001", u"13987654321",
                                       u"02161234567"};
    g_dbRecord.SqlExecute(u"begin");
    for (int i = 0; i < 30; ++i) {
        CRecordObject r;
        r.line_id = i % 8;
        r.record_time_start = COleDateTime(now.m_dt - (i * 7 + 1) / 1440.0);
        r.record_time_stop = COleDateTime(r.record_time_start.m_dt + (30 + i * 11) / 86400.0);
        r.fsk = CString(numbers[i % 5]);
        r.dtmf = CString(u"80") + CString::FromUtf8(std::to_string(i % 8 + 1));
        r.call_direction = i % 3 == 0 ? 1 : 0;
        r.talked_time = i % 4 == 0 ? 0 : 30 + i * 11;
        r.ring_time = 3 + i % 5;
        r.address = CString(u"北京市");
        CAdoRecordR(&g_dbRecord).Add(r);
    }
    g_dbRecord.SqlExecute(u"commit");
}

// A contact the phone book knows by number, for the caller pop-up.
void AddCaller() {
    CUserInfo contact;
    contact.name = CString(u"张伟");
    contact.company = CString(u"Pellith Trading");
    contact.work1 = CString(u"Sales");
    contact.addr = CString(u"Chaoyang, Beijing");
    CAdoRecordU(&g_dbUser).Add(contact);
    PhoneRecord phone;
    phone.name = contact.name;
    phone.phone = CString(u"13812345678");
    phone.phone_type = 1;
    CAdoRecordUP(&g_dbUser).Add(phone);
}

// The window with the first entry's drop-down open over it, as one picture: the drop-down is a
// window of its own, so it is painted onto the window's picture where it stands.
bool SaveWithFirstDropDown(CPellithDlg& main, const std::string& file) {
    bool saved = false;
    ui_test::while_drop_down_open(&main, 0, [&] {
        QWidget* window = uiq::widget_of(&main);
        QWidget* menu = QApplication::activePopupWidget();
        if (!menu) return;
        QImage picture = window->grab().toImage();
        QPainter painter(&picture);
        painter.drawImage(window->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->grab().toImage());
        painter.end();
        saved = picture.save(QString::fromStdString(file), "PNG");
    });
    return saved;
}

// The real program started on a data root of its own, logged in, its window pictured in both
// forms; in the wide one also with a page of call records, with the first drop-down open, and
// the caller pop-up for a known caller.
TEST(MainWindowScreenshots, BothFormsInEveryLanguage) {
    REQUIRE_PRIVATE_NETNS();
    const std::string folder = Folder();
    for (const Language& language : kLanguages) {
        for (const char* form : {"narrow", "wide"}) {
            SCOPED_TRACE(std::string(language.tag) + " " + form);
            const bool wide = std::string(form) == "wide";
            TempDir tmp;
            const std::string root = tmp.path() + "/";
            setenv("PELLITH_DATA_DIR", root.c_str(), 1);
            // A lock of its own: a program the user runs meanwhile must not stop this one.
            fs::create_directories(root + "run");
            fs::permissions(root + "run", fs::perms::owner_all);
            setenv("XDG_RUNTIME_DIR", (root + "run").c_str(), 1);
            fs::copy(PELLITH_LANGUAGE_SOURCE_DIR, root + "language", fs::copy_options::recursive);
            LocationRows rows;
            rows.list2 = {{"010", "北京市"}};
            WriteLocationDatabase(root + "data.dat", rows);
            const std::string ini = root + "config.ini";
            plat::profile_write_string("config", "m_language", std::to_string(language.id), ini);
            plat::profile_write_string("config", "m_bShowQuery", wide ? "1" : "0", ini);
            FakeTray tray;
            SetTrayBackend(&tray);
            int shown = 0;
            ui_hooks::set_message_box_answerer([](const CString&, const CString&, UINT) { return IDOK; });
            ui_hooks::set_modal_dialog_answerer([&](CDialog& dialog) {
                if (dynamic_cast<Dlg_Login*>(&dialog)) {
                    testsupport::LogIn(dialog, CString(u"pelan"));
                    return;
                }
                auto* main = dynamic_cast<CPellithDlg*>(&dialog);
                if (!main) return;
                ++shown;
                main->ShowWindow(SW_SHOW);
                main->MoveWindow(0, 0, wide ? 900 : 240, 640);
                PumpPendingMessages();
                // The pointer rests elsewhere (the offscreen pointer sits on the first entry).
                ui_test::hover_menu_bar_entry(main, -1);
                const std::string prefix = folder + language.tag + "_";
                EXPECT_TRUE(ui_test::save_picture(main, prefix + "main_window_" + form + ".png"));
                if (wide) {
                    AddRecords();
                    main->SendMessage(WM_RADIO_PRESSED, RecordListIds::kRadioLocal, 0);
                    PumpPendingMessages();
                    EXPECT_TRUE(ui_test::save_picture(main, prefix + "main_window_records.png"));
                    EXPECT_TRUE(SaveWithFirstDropDown(*main, prefix + "main_window_menu_open.png"));
                    ui_test::hover_menu_bar_entry(main, -1);

                    AddCaller();
                    CString name;
                    main->ShowCallerPopup(CString(u"192.168.0.190"), CString(u"13812345678"),
                                          CString(u"北京市"), 3, name, 1);
                    EXPECT_EQ(name, CString(u"张伟"));
                    // It slides up by timer: let it reach its place.
                    for (int i = 0; i < CDlgPopup::kSlideDistance; ++i)
                        main->m_popup[0].SendMessage(WM_TIMER, CDlgPopup::kSlideTimer, 0);
                    PumpPendingMessages();
                    EXPECT_TRUE(ui_test::save_picture(&main->m_popup[0], prefix + "caller_popup.png"));
                }
                main->ExitApplication();
            });
            CPellithApp app;
            app.InitInstance();
            pellith_test::EndProgramRun();
            EXPECT_EQ(shown, 1) << "the main window opened";
        }
    }
}

}  // namespace
