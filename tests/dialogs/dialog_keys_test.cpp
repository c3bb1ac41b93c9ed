// Every dialog by keyboard: Tab and Shift+Tab visit the controls in their template's order (its
// WS_TABSTOP controls; a group of radio buttons is one stop, the arrow keys move inside it),
// Enter presses the focused push button or else the default one, Esc cancels.

#include <gtest/gtest.h>

#include <sstream>

#include "dialog_fixture.h"
#include "dialog_gallery.h"
#include "platform/ui/testing.h"

namespace {

constexpr UINT kHostTemplate = 0xFF01;  // an empty dialog around each page

class KeyedDialog : public CDialog {
  public:
    using CDialog::CDialog;
    std::vector<int> clicks;

  protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        if (HIWORD(wParam) == BN_CLICKED) clicks.push_back(LOWORD(wParam));
        return TRUE;
    }
};

bool IsType(const DialogItemTemplate& item, UINT type) {
    return item.kind == ControlKind::Button && (item.style & BS_TYPEMASK) == type;
}

bool TakesTab(const DialogItemTemplate& item) {
    return (item.style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE);
}

std::string Name(const CWnd* w) {
    if (!w) return "nothing";
    std::ostringstream out;
    out << "control " << w->GetDlgCtrlID();
    return out.str();
}

// Tab from the first stop round to it, then Shift+Tab back round, each step on the next stop.
void WalkTabs(const std::vector<CWnd*>& stops) {
    if (stops.empty()) return;
    stops.front()->SetFocus();
    const size_t n = stops.size();
    for (size_t i = 1; i <= n; ++i) {
        ui_test::stroke(VK_TAB);
        EXPECT_EQ(Name(CWnd::GetFocus()), Name(stops[i % n])) << "Tab " << i;
    }
    for (size_t i = 1; i <= n; ++i) {
        ui_test::stroke(VK_TAB, true);
        EXPECT_EQ(Name(CWnd::GetFocus()), Name(stops[(n * n - i) % n])) << "Shift+Tab " << i;
    }
}

class DialogKeysTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        DialogTemplate host;
        host.id = kHostTemplate;
        host.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION;
        host.cx = 320;
        host.cy = 200;
        RegisterDialogTemplate(host);
    }
};

// Every template on a dialog that only records its clicks: what the keys reach follows from the
// template alone.
TEST_F(DialogKeysTest, EveryTemplateIsWalkedByTabAndAnsweredByEnterAndEsc) {
    for (UINT id : DialogTemplateIds()) {
        if (id == kHostTemplate) continue;
        SCOPED_TRACE("template " + std::to_string(id));
        const DialogTemplate& t = *FindDialogTemplate(id);
        const bool page = t.style & WS_CHILD;
        KeyedDialog host(page ? kHostTemplate : id);
        KeyedDialog pageDialog(id);
        ASSERT_TRUE(host.Create(page ? kHostTemplate : id, nullptr));
        if (page) {
            ASSERT_TRUE(pageDialog.Create(id, &host));
        }
        KeyedDialog& dialog = page ? pageDialog : host;
        host.ShowWindow(SW_SHOW);
        dialog.ShowWindow(SW_SHOW);
        ui_test::activate(&host);

        std::vector<CWnd*> stops;
        CWnd* notAButton = nullptr;
        CWnd* otherButton = nullptr;
        int defaultId = page ? IDOK : 0;
        for (const DialogItemTemplate& item : t.items) {
            CWnd* control = dialog.GetDlgItem(static_cast<int>(item.id));
            ASSERT_NE(control, nullptr) << item.id;
            if (!page && IsType(item, BS_DEFPUSHBUTTON)) defaultId = static_cast<int>(item.id);
            if (!TakesTab(item)) continue;
            stops.push_back(control);
            const bool push = IsType(item, BS_PUSHBUTTON) || IsType(item, BS_DEFPUSHBUTTON);
            const bool keepsEnter =
                (item.style & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN);
            if (!push && !keepsEnter && !notAButton) notAButton = control;
            if (IsType(item, BS_PUSHBUTTON) && !otherButton) otherButton = control;
        }
        WalkTabs(stops);

        // Enter away from the buttons presses the default one (IDOK when the template names none).
        (notAButton ? notAButton : static_cast<CWnd*>(&dialog))->SetFocus();
        ui_test::stroke(VK_RETURN);
        EXPECT_EQ(host.clicks, std::vector<int>{defaultId ? defaultId : IDOK});
        host.clicks.clear();
        // Enter on another push button presses that one.
        if (otherButton) {
            otherButton->SetFocus();
            ui_test::stroke(VK_RETURN);
            EXPECT_EQ(dialog.clicks, std::vector<int>{otherButton->GetDlgCtrlID()});
            dialog.clicks.clear();
            host.clicks.clear();
        }
        ui_test::stroke(VK_ESCAPE);
        EXPECT_EQ(host.clicks, std::vector<int>{IDCANCEL});
        pageDialog.DestroyWindow();
        host.DestroyWindow();
    }
}

// A group of radio buttons is one stop of Tab; the arrow keys move inside it and check the
// button they reach, round its ends, never leaving the group.
TEST_F(DialogKeysTest, ArrowKeysMoveInsideARadioGroup) {
    for (UINT id : DialogTemplateIds()) {
        const DialogTemplate& t = *FindDialogTemplate(id);
        if (t.style & WS_CHILD) continue;
        std::vector<std::vector<UINT>> groups;  // the auto radio buttons of each group
        for (const DialogItemTemplate& item : t.items) {
            if ((item.style & WS_GROUP) || groups.empty()) groups.emplace_back();
            if (IsType(item, BS_AUTORADIOBUTTON) && (item.style & WS_VISIBLE))
                groups.back().push_back(item.id);
        }
        for (const std::vector<UINT>& radios : groups) {
            if (radios.size() < 2) continue;
            SCOPED_TRACE("template " + std::to_string(id));
            KeyedDialog dialog(id);
            ASSERT_TRUE(dialog.Create(id, nullptr));
            dialog.ShowWindow(SW_SHOW);
            ui_test::activate(&dialog);
            auto radio = [&](size_t i) { return dynamic_cast<CButton*>(dialog.GetDlgItem(int(radios[i]))); };
            radio(0)->SetFocus();
            const size_t n = radios.size();
            for (size_t i = 1; i <= n; ++i) {
                ui_test::stroke(VK_DOWN);
                EXPECT_EQ(Name(CWnd::GetFocus()), Name(radio(i % n))) << "Down " << i;
                EXPECT_EQ(radio(i % n)->GetCheck(), BST_CHECKED) << "Down " << i;
            }
            ui_test::stroke(VK_UP);
            EXPECT_EQ(Name(CWnd::GetFocus()), Name(radio(n - 1)));
            EXPECT_EQ(radio(n - 1)->GetCheck(), BST_CHECKED);
            EXPECT_EQ(radio(0)->GetCheck(), BST_UNCHECKED);
            // Tab leaves the group, and comes back to its checked button.
            ui_test::stroke(VK_TAB);
            EXPECT_NE(CWnd::GetFocus(), radio(0));
            EXPECT_NE(CWnd::GetFocus(), radio(n - 1));
            ui_test::stroke(VK_TAB, true);
            EXPECT_EQ(Name(CWnd::GetFocus()), Name(radio(n - 1))) << "back on the checked one";
            dialog.DestroyWindow();
        }
    }
}

// The program's own dialogs, as their users meet them: controls they took over from the template
// keep their place in the Tab order, pages inside a dialog take their turn after the control
// that holds them, and what a dialog hides or disables is passed by.
TEST_F(DialogKeysTest, TheProgramsDialogsKeepTheirTemplatesTabOrder) {
    gallery::DialogGallery dialogs(root_);
    dialogs.VisitAll([&](const gallery::Shown& shown) {
        SCOPED_TRACE(shown.name);
        CDialog& dialog = shown.dialog;
        dialog.ShowWindow(SW_SHOW);
        ui_test::activate(&dialog);
        std::vector<CDialog*> pages;
        for (CWnd* w : ui_test::descendants(&dialog))
            if (auto* p = dynamic_cast<CDialog*>(w); p && w->IsWindowVisible()) pages.push_back(p);
        std::vector<CWnd*> stops;
        const auto add = [&](CWnd* owner, const DialogTemplate& t, auto& self) -> void {
            for (const DialogItemTemplate& item : t.items) {
                CWnd* control = owner->GetDlgItem(static_cast<int>(item.id));
                if (!control) continue;
                if ((control->GetStyle() & WS_TABSTOP) && control->IsWindowVisible() &&
                    control->IsWindowEnabled()) {
                    // A radio group is entered on its checked button.
                    CWnd* stop = control;
                    if (auto* b = dynamic_cast<CButton*>(control);
                        b && b->GetButtonStyle() == BS_AUTORADIOBUTTON)
                        for (CWnd* c = owner->GetNextDlgGroupItem(control); c && c != control;
                             c = owner->GetNextDlgGroupItem(c))
                            if (auto* r = dynamic_cast<CButton*>(c); r && r->GetCheck() == BST_CHECKED)
                                stop = c;
                    stops.push_back(stop);
                }
                for (CDialog* p : pages)
                    if (p->GetParent() == control) self(p, *FindDialogTemplate(p->m_nIDTemplate), self);
            }
        };
        add(&dialog, *FindDialogTemplate(shown.templates.front()), add);
        WalkTabs(stops);
        dialog.ShowWindow(SW_HIDE);
    });
}

}  // namespace
