#pragma once
// A data root of its own per test with the English texts loaded, settings at their defaults,
// message boxes recorded (and answered OK), and helpers to drive modal dialogs.

#include <filesystem>
#include <functional>
#include <vector>

#include "../store/data_root_fixture.h"
#include "platform/ui/dialog.h"
#include "platform/ui/msgbox.h"
#include "store/config.h"
#include "store/language.h"
#include "store/program_log.h"

class DialogTest : public DataRootTest {
  protected:
    void SetUp() override {
        DataRootTest::SetUp();
        std::filesystem::copy(PELLITH_LANGUAGE_SOURCE_DIR, At("language"),
                              std::filesystem::copy_options::recursive);
        ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(kLangEnglish)), 0);
        ASSERT_TRUE(plat::make_dirs(ProgramLogFolder()));  // start-up makes it
        m_Config.remeber_passwd = 0;
        m_Config.auto_login = 0;
        m_Config.m_Log = 1;
        m_Config.m_BackDir = CString(u"./usb-back");
        ui_hooks::set_message_box_answerer([this](const CString& text, const CString&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override {
        ui_hooks::set_message_box_answerer({});
        ui_hooks::set_modal_dialog_answerer({});
        DataRootTest::TearDown();
    }

    // Runs the dialog modally; `act` plays the person (a dialog it leaves open ends with IDCANCEL).
    static INT_PTR RunModal(CDialog& dialog, const std::function<void(CDialog&)>& act) {
        ui_hooks::set_modal_dialog_answerer([&](CDialog& d) { act(d); });
        const INT_PTR result = dialog.DoModal();
        ui_hooks::set_modal_dialog_answerer({});
        return result;
    }
    static void Click(CDialog& dialog, int id) {
        auto* button = dynamic_cast<CButton*>(dialog.GetDlgItem(id));
        ASSERT_NE(button, nullptr) << "button " << id;
        button->Click();
    }
    static std::string Text(const CDialog& dialog, int id) { return dialog.GetDlgItemText(id).ToUtf8(); }

    // Everything the program log holds for this test.
    std::string Log() const {
        std::string all;
        for (const plat::DirEntry& e : plat::list_dir(ProgramLogFolder()))
            all += ReadFile(ProgramLogFolder() + e.name);
        return all;
    }
    static CString Lang(int n) { return GetLangText(n); }

    std::vector<CString> boxes;
};
