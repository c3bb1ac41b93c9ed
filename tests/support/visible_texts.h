#pragma once
// What a window shows a person as text, read from its live windows, and the texts a language
// file holds: a window "speaks" a language when every text it shows is one of the file's or data.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QWidget>

#include <tinyxml.h>

#include <set>
#include <string>
#include <vector>

#include "controls/draw_list.h"
#include "controls/tool_ctrl.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/qt_bridge.h"
#include "platform/ui/testing.h"
#include "platform/ui/wnd.h"

// Every `name` attribute of the file, in any section.
inline std::set<std::string> LanguageFileTexts(const std::string& path) {
    std::set<std::string> texts;
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str())) return texts;
    std::vector<const TiXmlElement*> open{document.RootElement()};
    while (!open.empty()) {
        const TiXmlElement* e = open.back();
        open.pop_back();
        if (!e) continue;
        if (const char* name = e->Attribute("name")) texts.insert(name);
        for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            open.push_back(c);
    }
    return texts;
}

// One shown text and where it was seen, for failure messages.
struct ShownText {
    std::string text;
    std::string where;
};

inline void AddShown(std::vector<ShownText>& out, const QString& text, const std::string& where) {
    out.push_back({text.toStdString(), where});
}

// The texts of one window as it shows them: the standard controls through their widgets, the
// self-drawn ones through their window text and their own items.
inline void CollectWindowTexts(CWnd* wnd, std::vector<ShownText>& out) {
    const std::string id = "window " + std::to_string(wnd->GetDlgCtrlID());
    if (QWidget* w = uiq::widget_of(wnd)) {
        if (w->isWindow()) AddShown(out, w->windowTitle(), id + " caption");
        if (auto* label = qobject_cast<QLabel*>(w)) AddShown(out, label->text(), id + " label");
        if (auto* button = qobject_cast<QAbstractButton*>(w)) AddShown(out, button->text(), id + " button");
        if (auto* group = qobject_cast<QGroupBox*>(w)) AddShown(out, group->title(), id + " group");
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) AddShown(out, combo->itemText(i), id + " combo entry");
        for (QTabBar* tabs : w->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
            for (int i = 0; i < tabs->count(); ++i) AddShown(out, tabs->tabText(i), id + " tab");
    }
    if (auto* tool = dynamic_cast<CToolCtrl*>(wnd)) {
        for (const ToolItem* item : tool->m_items) out.push_back({item->text.ToUtf8(), id + " tool item"});
        return;
    }
    if (auto* list = dynamic_cast<CDrawListCtrl*>(wnd)) {
        for (int c = 0; c < list->GetColumnCount(); ++c)
            out.push_back({list->GetColumnTitle(c).ToUtf8(), id + " column " + std::to_string(c)});
        return;
    }
    // An edit shows what the user typed; a window's text is its caption, read above.
    QWidget* w = uiq::widget_of(wnd);
    const bool readAbove = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QGroupBox*>(w);
    if (w && !w->isWindow() && !readAbove && !dynamic_cast<CEdit*>(wnd)) {
        CString text;
        wnd->GetWindowText(text);
        out.push_back({text.ToUtf8(), id + " text"});
    }
}

inline void CollectMenuTexts(const CMenu& menu, const std::string& where, std::vector<ShownText>& out) {
    for (const CMenu::Item& item : menu.Items()) {
        if (!item.text.IsEmpty())
            out.push_back({item.text.ToUtf8(), where + " item " + std::to_string(item.id)});
        if (item.popup) CollectMenuTexts(*item.popup, where, out);
    }
}

// Everything the visible window and its visible descendants show, with its menu bar. With
// `hiddenToo` the descendants that show only when chosen (pages of a tab) count as well.
inline std::vector<ShownText> VisibleTexts(CWnd* top, bool hiddenToo = false) {
    std::vector<ShownText> out;
    if (!top->IsWindowVisible()) return out;
    CollectWindowTexts(top, out);
    for (CWnd* wnd : ui_test::descendants(top))
        if (hiddenToo || wnd->IsWindowVisible()) CollectWindowTexts(wnd, out);
    if (const CMenu* menu = top->GetMenu()) CollectMenuTexts(*menu, "menu bar", out);
    return out;
}

// Data a window shows whatever the language: empty texts, numbers, punctuation.
inline bool HasNoWords(const std::string& text) {
    const QString q = QString::fromStdString(text);
    for (QChar c : q)
        if (c.isLetter()) return false;
    return true;
}

// A file text with "%s" or "%d" in it, filled in: the parts around the field match.
inline bool FillsATemplate(const std::string& text, const std::set<std::string>& file) {
    for (const std::string& t : file)
        for (const char* field : {"%s", "%d"}) {
            const size_t at = t.find(field);
            if (at == std::string::npos) continue;
            const std::string head = t.substr(0, at), tail = t.substr(at + 2);
            if (text.size() > head.size() + tail.size() && text.starts_with(head) && text.ends_with(tail))
                return true;
        }
    return false;
}

// The texts of `shown` that are neither in `file` nor data; a file text followed by a marker the
// window adds (" >>", " <<", a blank) counts as the file's.
inline std::vector<std::string> ForeignTexts(const std::vector<ShownText>& shown,
                                             const std::set<std::string>& file,
                                             const std::set<std::string>& data) {
    std::vector<std::string> foreign;
    for (const ShownText& s : shown) {
        std::string t = s.text;
        for (const char* suffix : {" >>", " <<", " "})
            if (t.size() > std::string(suffix).size() && t.ends_with(suffix) &&
                file.count(t.substr(0, t.size() - std::string(suffix).size())))
                t.resize(t.size() - std::string(suffix).size());
        if (HasNoWords(t) || file.count(t) || data.count(t) || FillsATemplate(t, file)) continue;
        foreign.push_back(s.where + ": \"" + s.text + "\"");
    }
    return foreign;
}
