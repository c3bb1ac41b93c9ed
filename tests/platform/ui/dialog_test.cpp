// Dialogs: modal loops, Enter and Esc, child pages, data exchange and standard controls.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testing.h"

namespace {

constexpr UINT kDialog = 900;
constexpr UINT kPage = 901;
constexpr int kEdit = 1001, kCheck = 1002, kManual = 1003, kRadio1 = 1004, kRadio2 = 1005, kPageEdit = 1010;

void RegisterTemplates() {
    DialogTemplate d;
    d.id = kDialog;
    d.caption = CString(u"测试");
    d.cx = 200;
    d.cy = 120;
    d.items = {
        {ControlKind::Edit, kEdit, CString(), ES_AUTOHSCROLL | WS_VISIBLE, 10, 10, 80, 12},
        {ControlKind::Button, kCheck, CString(u"auto"), BS_AUTOCHECKBOX | WS_VISIBLE, 10, 30, 60, 10},
        {ControlKind::Button, kManual, CString(u"manual"), BS_CHECKBOX | WS_VISIBLE, 10, 45, 60, 10},
        {ControlKind::Button, kRadio1, CString(u"a"), BS_AUTORADIOBUTTON | WS_VISIBLE, 10, 60, 40, 10},
        {ControlKind::Button, kRadio2, CString(u"b"), BS_AUTORADIOBUTTON | WS_VISIBLE, 60, 60, 40, 10},
        {ControlKind::Button, IDOK, CString(u"OK"), BS_DEFPUSHBUTTON | WS_VISIBLE, 100, 100, 40, 14},
        {ControlKind::Button, IDCANCEL, CString(u"Cancel"), BS_PUSHBUTTON | WS_VISIBLE, 150, 100, 40, 14},
    };
    RegisterDialogTemplate(d);
    DialogTemplate p;
    p.id = kPage;
    p.style = WS_CHILD;
    p.cx = 100;
    p.cy = 50;
    p.items = {{ControlKind::Edit, static_cast<UINT>(kPageEdit), CString(), WS_VISIBLE, 5, 5, 60, 12}};
    RegisterDialogTemplate(p);
}

struct Answerer {
    explicit Answerer(ui_hooks::ModalAnswerer a) { ui_hooks::set_modal_dialog_answerer(std::move(a)); }
    ~Answerer() { ui_hooks::set_modal_dialog_answerer({}); }
};

class TestDialog : public CDialog {
  public:
    TestDialog() : CDialog(kDialog) { RegisterTemplates(); }
    int number = 7;
    CString name = CString(u"初始");
    int check = 0;
    int radio = 1;
    int endInInit = 0;
    std::vector<int> commands;

  protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (endInInit) EndDialog(endInInit);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kEdit, number);
        DDX_Check(dx, kCheck, check);
        DDX_Radio(dx, kRadio1, radio);
    }
    BOOL OnCommand(WPARAM w, LPARAM l) override {
        if (HIWORD(w) == BN_CLICKED) commands.push_back(LOWORD(w));
        return CDialog::OnCommand(w, l);
    }
};

TEST(DialogModal, EndDialogInsideOnInitDialogReturnsAtOnce) {
    TestDialog d;
    d.endInInit = 42;
    EXPECT_EQ(d.DoModal(), 42);  // no loop ran, no hook needed
    EXPECT_EQ(d.m_hWnd, nullptr);
}

TEST(DialogModal, AnUnknownTemplateFails) {
    CDialog d(12345);
    EXPECT_EQ(d.DoModal(), -1);
}

TEST(DialogModal, NestedLoopsEachReturnTheirOwnResult) {
    // The outer dialog runs a real loop; a posted message opens the inner one, whose loop a
    // second posted message ends; then the outer one is ended.
    struct Inner : TestDialog {
        BOOL OnInitDialog() override {
            TestDialog::OnInitDialog();
            PostMessage(WM_APP + 7);
            return TRUE;
        }
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
            if (m == WM_APP + 7) EndDialog(3);
            return TestDialog::WindowProc(m, w, l);
        }
    };
    struct Outer : TestDialog {
        INT_PTR innerResult = 0;
        BOOL OnInitDialog() override {
            TestDialog::OnInitDialog();
            PostMessage(WM_APP + 8);
            return TRUE;
        }
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
            if (m == WM_APP + 8) {
                Inner inner;
                innerResult = inner.DoModal();
                EndDialog(5);
            }
            return TestDialog::WindowProc(m, w, l);
        }
    } outer;
    EXPECT_EQ(outer.DoModal(), 5);
    EXPECT_EQ(outer.innerResult, 3);
}

// A dialog whose real loop runs `during` once, then ends; it logs how it hears of its showing.
struct LoopProbe : TestDialog {
    std::function<void()> during;
    bool hideAtNcPaint = false;
    std::vector<std::string> heard;
    BOOL OnInitDialog() override {
        TestDialog::OnInitDialog();
        PostMessage(WM_APP + 9);
        return TRUE;
    }
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        const std::string seen = IsWindowVisible() ? " while seen" : " before it appears";
        if (m == WM_SHOWWINDOW) heard.push_back((w ? "show" : "hide") + seen);
        if (m == WM_NCPAINT) {
            heard.push_back("frame paint" + seen);
            if (hideAtNcPaint) {
                ShowWindow(SW_HIDE);
                return 0;
            }
        }
        if (m == WM_APP + 9) {
            if (during) during();
            EndDialog(IDOK);
        }
        return TestDialog::WindowProc(m, w, l);
    }
};

TEST(DialogModal, ALoopBlocksOnlyItsOwnersWindowAndNoneWithoutAnOwner) {
    CWnd owner, other;
    ASSERT_TRUE(owner.Create(nullptr, u"owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(other.Create(nullptr, u"pop-up", WS_POPUP, CRect(400, 0, 500, 100), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, u"child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &owner, 7));
    owner.ShowWindow(SW_SHOW);
    other.ShowWindow(SW_SHOW);
    for (bool owned : {true, false}) {
        SCOPED_TRACE(owned ? "owned" : "without an owner");
        LoopProbe dialog;
        dialog.m_pParentWnd = owned ? &child : nullptr;  // a control's dialog is owned by its window
        bool ownerBlocked = false, otherBlocked = true, selfBlocked = true;
        dialog.during = [&] {
            ownerBlocked = ui_test::blocked_by_modal(&owner);
            otherBlocked = ui_test::blocked_by_modal(&other);
            selfBlocked = ui_test::blocked_by_modal(&dialog);
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(ownerBlocked, owned);
        EXPECT_FALSE(otherBlocked) << "other top-level windows keep their input";
        EXPECT_FALSE(selfBlocked);
        EXPECT_FALSE(ui_test::blocked_by_modal(&owner)) << "the owner is free again after the loop";
    }
}

TEST(DialogModal, TheLoopsShowingIsHeardFirstAndAWindowHiddenThenNeverAppears) {
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden at its first frame paint" : "shown");
        LoopProbe dialog;
        dialog.hideAtNcPaint = hide;
        bool seenDuringLoop = true;
        dialog.during = [&] { seenDuringLoop = dialog.IsWindowVisible(); };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        std::vector<std::string> expected = {"show before it appears", "frame paint before it appears"};
        if (hide) expected.push_back("hide before it appears");
        EXPECT_EQ(
            std::vector<std::string>(dialog.heard.begin(),
                                     dialog.heard.begin() + std::min(dialog.heard.size(), expected.size())),
            expected);
        EXPECT_EQ(seenDuringLoop, !hide);
    }
}

TEST(WindowShowing, EveryWayOfShowingATopLevelWindowIsHeardBeforeItAppears) {
    struct Watched : CWnd {
        std::vector<std::string> heard;
        bool hideAtNcPaint = false;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
            const std::string seen = IsWindowVisible() ? " while seen" : " before it appears";
            if (m == WM_SHOWWINDOW) heard.push_back((w ? "show" : "hide") + seen);
            if (m == WM_NCPAINT) {
                heard.push_back("frame paint" + seen);
                if (hideAtNcPaint) {
                    hideAtNcPaint = false;  // only the first time
                    ShowWindow(SW_HIDE);
                    return 0;
                }
            }
            return CWnd::WindowProc(m, w, l);
        }
    };
    const std::vector<std::pair<const char*, std::function<void(CWnd&)>>> ways = {
        {"ShowWindow", [](CWnd& w) { w.ShowWindow(SW_SHOW); }},
        {"SetWindowPos",
         [](CWnd& w) { w.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW); }},
        {"maximising", [](CWnd& w) { w.ShowWindow(SW_SHOWMAXIMIZED); }},
    };
    for (const auto& [name, show] : ways) {
        SCOPED_TRACE(name);
        Watched w;
        ASSERT_TRUE(w.Create(nullptr, u"watched", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
        w.hideAtNcPaint = true;
        show(w);
        EXPECT_FALSE(w.IsWindowVisible()) << "hidden at its first frame paint, it never appeared";
        EXPECT_EQ(w.heard,
                  (std::vector<std::string>{"show before it appears", "frame paint before it appears",
                                            "hide before it appears"}));
        w.heard.clear();
        show(w);
        EXPECT_TRUE(w.IsWindowVisible());
        EXPECT_EQ(w.heard,
                  (std::vector<std::string>{"show before it appears", "frame paint before it appears"}));
    }
}

TEST(DialogKeys, EnterAndEscapeReachTheTopLevelDialogFromItsControls) {
    struct Case {
        unsigned key;
        int result;
    } cases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
    for (const Case& c : cases) {
        TestDialog d;
        int result = -2;
        {
            Answerer a([&](CDialog& dlg) { ui_test::key(dlg.GetDlgItem(kEdit), c.key); });
            result = static_cast<int>(d.DoModal());
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(d.commands, (std::vector<int>{c.result}));
    }
}

TEST(DialogKeys, EnterInAChildPageGoesToTheDialogThatHoldsIt) {
    TestDialog d;
    CDialog page;
    int result = 0;
    {
        Answerer a([&](CDialog& dlg) {
            ASSERT_TRUE(page.Create(kPage, &dlg));
            page.MoveWindow(5, 5, 100, 50);
            ui_test::key(page.GetDlgItem(kPageEdit), VK_RETURN);
        });
        result = static_cast<int>(d.DoModal());
    }
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(page.m_hWnd, nullptr);  // destroyed with its parent
}

TEST(DialogData, ABadIntegerRefusesTheExchangeAndKeepsTheValue) {
    std::vector<CString> boxes;
    ui_hooks::set_message_box_answerer([&](const CString& t, const CString&, UINT) {
        boxes.push_back(t);
        return IDOK;
    });
    struct Case {
        const char16_t* text;
        bool ok;
        int value;
    } cases[] = {{u"12", true, 12},
                 {u" -3 ", true, -3},
                 {u"1x", false, 7},
                 {u"", false, 7},
                 {u"99999999999", false, 7}};
    for (const Case& c : cases) {
        TestDialog d;
        int result = 0;
        {
            Answerer a([&](CDialog& dlg) {
                EXPECT_EQ(dlg.GetDlgItemText(kEdit), CString(u"7"));  // the value went out
                dlg.SetDlgItemText(kEdit, CString(c.text));
                static_cast<CButton*>(dlg.GetDlgItem(IDOK))->Click();
            });
            result = static_cast<int>(d.DoModal());
        }
        EXPECT_EQ(result, c.ok ? IDOK : IDCANCEL) << CString(c.text).ToUtf8();
        EXPECT_EQ(d.number, c.value) << CString(c.text).ToUtf8();
    }
    EXPECT_EQ(boxes.size(), 3u);
    ui_hooks::set_message_box_answerer({});
}

TEST(DialogControls, ChecksRadiosAndTheNonAutomaticCheckBox) {
    TestDialog d;
    std::vector<int> clicked;
    {
        Answerer a([&](CDialog& dlg) {
            auto* autoBox = static_cast<CButton*>(dlg.GetDlgItem(kCheck));
            auto* manual = static_cast<CButton*>(dlg.GetDlgItem(kManual));
            auto* r1 = static_cast<CButton*>(dlg.GetDlgItem(kRadio1));
            EXPECT_EQ(dlg.IsDlgButtonChecked(kRadio2), 1u);  // radio = 1 went out
            autoBox->Click();
            manual->Click();
            EXPECT_EQ(autoBox->GetCheck(), BST_CHECKED);
            EXPECT_EQ(manual->GetCheck(), BST_UNCHECKED);  // the owner decides
            manual->SetCheck(BST_CHECKED);
            EXPECT_EQ(manual->GetCheck(), BST_CHECKED);
            r1->Click();
            EXPECT_EQ(dlg.IsDlgButtonChecked(kRadio2), 0u);
            dlg.SetDlgItemText(kEdit, CString(u"1"));
            static_cast<CButton*>(dlg.GetDlgItem(IDOK))->Click();
        });
        EXPECT_EQ(d.DoModal(), IDOK);
    }
    EXPECT_EQ(d.check, 1);
    EXPECT_EQ(d.radio, 0);
    EXPECT_EQ(d.commands, (std::vector<int>{kCheck, kManual, kRadio1, IDOK}));
}

TEST(DialogControls, DataExchangeControlTakesTheItemOverAsItsOwnClass) {
    struct Painted : CButton {
        int draws = 0;
        void DrawItem(LPDRAWITEMSTRUCT dis) override {
            ++draws;
            CButton::DrawItem(dis);
        }
        BOOL CreateFromItem(const CString& text, DWORD style, const RECT& r, CWnd* p, UINT id) override {
            return CButton::Create(text.GetString(), (style & ~BS_TYPEMASK) | BS_OWNERDRAW, r, p, id);
        }
    };
    struct Owning : TestDialog {
        Painted button;
        void DoDataExchange(CDataExchange* dx) override {
            DDX_Control(dx, IDOK, button);
            TestDialog::DoDataExchange(dx);
        }
    } d;
    {
        Answerer a([&](CDialog& dlg) {
            EXPECT_EQ(dlg.GetDlgItem(IDOK), &d.button);
            d.button.Invalidate();
            d.button.UpdateWindow();
            EXPECT_GE(d.button.draws, 1);
            CRect rc;
            d.button.GetClientRect(&rc);
            ui_test::press(&d.button, 3, 3);
            ui_test::release(&d.button, rc.Width() + 5, 3);  // released outside: no click
            EXPECT_TRUE(d.commands.empty());
            // The second press of a double click is a click of its own.
            ui_test::click(&d.button, 3, 3);
            ui_test::double_press(&d.button, 3, 3);
            ui_test::release(&d.button, 3, 3);
            EXPECT_EQ(d.commands, (std::vector<int>{IDOK, IDOK}));
        });
        EXPECT_EQ(d.DoModal(), IDOK);
    }
}

TEST(DialogControls, ComboListAndProgressKeepTheirIndices) {
    CWnd host;
    host.Create(nullptr, u"h", WS_OVERLAPPED, CRect(0, 0, 300, 300), nullptr, 0);
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_CHILD, CRect(0, 0, 100, 20), &host, 1));
    EXPECT_EQ(combo.AddString(u"一"), 0);
    EXPECT_EQ(combo.AddString(u"二"), 1);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.FindStringExact(-1, u"一"), 0);
    EXPECT_EQ(combo.SetCurSel(5), CB_ERR);
    CString t;
    combo.GetLBText(1, t);
    EXPECT_EQ(t, CString(u"二"));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD, CRect(0, 30, 100, 120), &host, 2));
    list.AddString(u"a");
    list.InsertString(0, u"b");
    list.SetItemData(1, 77);
    EXPECT_EQ(list.GetItemData(1), 77u);
    list.GetText(0, t);
    EXPECT_EQ(t, CString(u"b"));
    EXPECT_EQ(list.DeleteString(9), LB_ERR);
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD, CRect(0, 130, 100, 150), &host, 3));
    progress.SetRange32(0, 20);
    progress.SetStep(15);
    progress.StepIt();
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 10);  // past the end wraps round
    EXPECT_EQ(progress.SetPos(99), 10);
    EXPECT_EQ(progress.GetPos(), 20);
}

}  // namespace

namespace {

TEST(DialogControls, MultiLineEditsKeepCrLfAndEnterWhenTheyWantIt) {
    TestDialog d;
    CEdit notes, plain;
    CStatic link;
    std::vector<int> results;
    {
        Answerer a([&](CDialog& dlg) {
            ASSERT_TRUE(notes.Create(ES_MULTILINE | ES_WANTRETURN | WS_CHILD | WS_VISIBLE,
                                     CRect(0, 0, 100, 60), &dlg, 1020));
            ASSERT_TRUE(link.Create(u"http://example.com/", SS_NOTIFY | WS_CHILD | WS_VISIBLE,
                                    CRect(0, 70, 100, 90), &dlg, 1021));
            notes.SetWindowText(u"第一行\r\n第二行");
            CString back;
            notes.GetWindowText(back);
            EXPECT_EQ(back, CString(u"第一行\r\n第二行"));
            ui_test::key(&notes, VK_RETURN);  // stays in the edit
            ui_test::press(&link, 2, 2);
            ui_test::release(&link, 2, 2);
            ui_test::key(dlg.GetDlgItem(kEdit), VK_ESCAPE);
        });
        results.push_back(static_cast<int>(d.DoModal()));
    }
    EXPECT_EQ(results, (std::vector<int>{IDCANCEL}));
    EXPECT_EQ(d.commands, (std::vector<int>{1021, IDCANCEL}));
}

}  // namespace
