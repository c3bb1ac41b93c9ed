// Every dialog in every language, laid out with the real font: no control covers a sibling,
// every one-line text fits its control, and a tab control's pages lie in its pane.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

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

// Faults of one window and, recursively, of the windows inside it.
void CollectFaults(const CWnd* parent, std::vector<std::string>& faults) {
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
        CollectFaults(c, faults);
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
            CollectFaults(&shown.dialog, faults);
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
