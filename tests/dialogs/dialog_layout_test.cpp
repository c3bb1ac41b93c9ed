// Every dialog in every language, laid out with the real font: no control covers a sibling,
// every one-line text fits its control with Win32's margins around it, and a tab control's
// pages lie in its pane.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <tuple>

#include "dialog_fixture.h"
#include "dialog_gallery.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui_language.h"

namespace {

struct Language {
    int id;
    const char* name;
};
constexpr Language kLanguages[] = {{kLangChinese, "Chinese"},
                                   {kLangEnglish, "English"},
                                   {kLangChineseTraditional, "Traditional Chinese"},
                                   {kLangTurkish, "Turkish"}};

CRect ScreenRect(const CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    return r;
}

bool IsGroupBox(const CWnd* w) {
    auto* b = dynamic_cast<const CButton*>(w);
    return b && b->GetButtonStyle() == BS_GROUPBOX;
}

std::string Describe(const CWnd* w) {
    CString text;
    w->GetWindowText(text);
    std::ostringstream out;
    const CRect r = ScreenRect(w);
    out << w->GetDlgCtrlID() << " \"" << text.ToUtf8() << "\" (" << r.left << "," << r.top << " " << r.Width()
        << "x" << r.Height() << ")";
    return out.str();
}

CString TextOf(const CWnd* w) {
    CString text;
    w->GetWindowText(text);
    return text;
}

// The width the text takes on one line in the control's own font.
int TextWidth(const CWnd* control) {
    CClientDC dc(const_cast<CWnd*>(control));
    CFont* old = dc.SelectObject(control->GetFont());
    const int width = dc.GetTextExtent(TextOf(control)).cx;
    dc.SelectObject(old);
    return width;
}

bool IsPushButton(const CWnd* w) {
    auto* b = dynamic_cast<const CButton*>(w);
    return b && (b->GetButtonStyle() == BS_PUSHBUTTON || b->GetButtonStyle() == BS_DEFPUSHBUTTON);
}

// Where the control draws its text, left to right in screen pixels; empty for a control whose
// text is not a label beside other controls (edits, lists, group boxes, push buttons).
std::pair<int, int> TextSpan(const CWnd* w) {
    const CRect r = ScreenRect(w);
    if (TextOf(w).IsEmpty() || IsGroupBox(w) || IsPushButton(w)) return {0, 0};
    if (dynamic_cast<const CButton*>(w)) return {r.left, r.left + ui_test::text_room(w).cx};
    if (!dynamic_cast<const CStatic*>(w)) return {0, 0};
    const int width = std::min(TextWidth(w), r.Width());
    switch (w->GetStyle() & 0x3) {
        case SS_RIGHT:
            return {r.right - width, r.right};
        case SS_CENTER:
            return {r.left + (r.Width() - width) / 2, r.left + (r.Width() + width) / 2};
        default:
            return {r.left, r.left + width};
    }
}

// Win32's least room around a text: between a label and the control beside it (or that
// control's text, for another label), and between a push button's text and its edges.
// push button's text and its raised edge (2 pixels, as Win32 draws it).
void CollectMarginFaults(const std::vector<CWnd*>& shown, int margin, std::vector<std::string>& faults) {
    constexpr int kButtonEdge = 2;
    for (const CWnd* w : shown) {
        const CRect r = ScreenRect(w);
        if (IsPushButton(w) && !TextOf(w).IsEmpty() && TextWidth(w) + 2 * (margin + kButtonEdge) > r.Width())
            faults.push_back("text without " + std::to_string(margin) + " px each side: " + Describe(w));
        const auto [left, right] = TextSpan(w);
        if (left == right) continue;
        for (const CWnd* other : shown) {
            const CRect o = ScreenRect(other);
            if (other == w || o.top >= r.bottom || o.bottom <= r.top) continue;
            CRect inside;
            if (IsGroupBox(other) && inside.UnionRect(o, r) && inside == o) continue;
            auto [otherLeft, otherRight] = TextSpan(other);
            if (otherLeft == otherRight) std::tie(otherLeft, otherRight) = std::pair(o.left, o.right);
            const int gap = otherLeft >= left ? otherLeft - right : left - otherRight;
            if (gap < margin)
                faults.push_back("text " + std::to_string(gap) + " px from its neighbour: " + Describe(w) +
                                 " and " + Describe(other));
        }
    }
}

// Faults of one window and, recursively, of the windows inside it.
void CollectFaults(const CWnd* parent, int margin, std::vector<std::string>& faults) {
    std::vector<CWnd*> shown;
    for (CWnd* c : ui_test::children(parent))
        if (ui_test::shown_in_parent(c)) shown.push_back(c);
    for (size_t i = 0; i < shown.size(); ++i) {
        const CRect a = ScreenRect(shown[i]);
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const CRect b = ScreenRect(shown[j]);
            CRect both;
            if (!both.IntersectRect(a, b)) continue;
            // A group box frames the controls inside it.
            CRect inside;
            if (IsGroupBox(shown[i]) && inside.UnionRect(a, b) && inside == a) continue;
            if (IsGroupBox(shown[j]) && inside.UnionRect(a, b) && inside == b) continue;
            faults.push_back("overlap: " + Describe(shown[i]) + " and " + Describe(shown[j]));
        }
    }
    CollectMarginFaults(shown, margin, faults);
    // A tab control's pages lie in its pane, below the whole strip.
    if (auto* tabs = dynamic_cast<const CTabCtrl*>(parent)) {
        CRect pane = ScreenRect(parent);
        tabs->AdjustRect(FALSE, &pane);
        for (CWnd* page : shown) {
            CRect both;
            both.UnionRect(pane, ScreenRect(page));
            if (both != pane) faults.push_back("outside the tab pane: " + Describe(page));
        }
    }
    for (CWnd* c : ui_test::children(parent)) {
        const CSize room = ui_test::text_room(c);
        const CRect r = ScreenRect(c);
        if (ui_test::shown_in_parent(c) && (room.cx > r.Width() || room.cy > r.Height()))
            faults.push_back("text needs " + std::to_string(room.cx) + "x" + std::to_string(room.cy) + ": " +
                             Describe(c));
        CollectFaults(c, margin, faults);
    }
}

class DialogLayoutTest : public DialogTest {};

TEST_F(DialogLayoutTest, NoControlCoversAnotherAndEveryTextFitsInEveryLanguage) {
    std::set<UINT> seen;
    gallery::DialogGallery dialogs(root_);
    for (const Language& language : kLanguages) {
        ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(language.id)), 0);
        SetThreadUILanguage(LanguageLocaleId(language.id));
        dialogs.VisitAll([&](const gallery::Shown& shown) {
            seen.insert(shown.templates.begin(), shown.templates.end());
            std::vector<std::string> faults;
            const DialogTemplate* dialogTemplate = FindDialogTemplate(shown.templates.front());
            ASSERT_NE(dialogTemplate, nullptr) << shown.name;
            CollectFaults(&shown.dialog, MapDialogUnits(*dialogTemplate, 0, 0, 3, 0).Width(), faults);
            for (const std::string& f : faults)
                ADD_FAILURE() << language.name << ", " << shown.name << ": " << f;
        });
    }
    SetThreadUILanguage(LanguageLocaleId(kLangEnglish));
    for (UINT id : DialogTemplateIds())
        EXPECT_TRUE(seen.count(id) || gallery::DialogGallery::Unshown(id))
            << "template " << id << " not checked";
}

}  // namespace
