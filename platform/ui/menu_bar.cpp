// Window menus: a menu bar across the top of the window's widget, built from the window's CMenu.
// Client coordinates start below the bar, so the window's own drawing and children keep theirs.

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <vector>

#include "platform/ui/menu.h"
#include "platform/ui/testing.h"
#include "platform/ui/wnd_impl.h"

using namespace uiq;

namespace {

bool item_enabled(const CMenu::Item& item) {
    return !(item.flags & (MF_GRAYED | MF_DISABLED));
}

// Every chosen command reaches the window as WM_COMMAND once the menu has closed, as on Windows.
void connect_command(QAction* action, CWnd* wnd) {
    if (!action->data().isValid()) return;
    const HWND hwnd = wnd->m_hWnd;
    const UINT id = action->data().toUInt();
    QObject::connect(action, &QAction::triggered, action,
                     [hwnd, id] { PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); });
}

void connect_commands(QMenu* menu, CWnd* wnd) {
    for (QAction* action : menu->actions()) {
        if (action->menu())
            connect_commands(action->menu(), wnd);
        else
            connect_command(action, wnd);
    }
}

class MenuBarHost : public QMenuBar {
  public:
    MenuBarHost(CWnd* wnd, QWidget* parent) : QMenuBar(parent), wnd_(wnd) {
        setNativeMenuBar(false);
        parent->installEventFilter(this);
    }

    // The sub-menus are filled when they open, so changes made to the CMenu since show at once.
    void Rebuild() {
        clear();
        const CMenu* menu = WndAccess::impl(wnd_).menu;
        if (!menu || !menu->GetSafeHmenu()) return;
        const auto& items = menu->Items();
        for (size_t pos = 0; pos < items.size(); ++pos) {
            const CMenu::Item& item = items[pos];
            if (item.flags & MF_SEPARATOR) continue;
            if (item.popup) {
                QMenu* sub = addMenu(qstr(item.text));
                sub->setEnabled(item_enabled(item));
                const int at = static_cast<int>(pos);
                connect(sub, &QMenu::aboutToShow, sub, [this, sub, at] { Refill(sub, at); });
                Refill(sub, at);
                continue;
            }
            QAction* action = addAction(qstr(item.text));
            action->setData(item.id);
            action->setEnabled(item_enabled(item));
            connect_command(action, wnd_);
        }
    }

    void Refill(QMenu* sub, int pos) {
        sub->clear();
        const CMenu* menu = WndAccess::impl(wnd_).menu;
        const CMenu* popup = menu ? menu->GetSubMenu(pos) : nullptr;
        if (!popup) return;
        fill_qmenu(sub, *popup);
        connect_commands(sub, wnd_);
    }

    void Place() {
        if (QWidget* p = parentWidget()) setGeometry(0, 0, p->width(), WndAccess::impl(wnd_).clientTop);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == parentWidget() && e->type() == QEvent::Resize) Place();
        return false;
    }

  private:
    CWnd* wnd_;
};

std::vector<CWnd*>& windows_with_menus() {
    static std::vector<CWnd*> list;
    return list;
}

MenuBarHost* bar_of(const CWnd* wnd) {
    if (!is_live(wnd)) return nullptr;
    return dynamic_cast<MenuBarHost*>(WndAccess::impl(wnd).menuBar.data());
}

// The bar changed height: the children move with the client area, which keeps its coordinates.
void shift_client(CWnd* wnd, QWidget* w, int delta, QWidget* bar) {
    if (delta == 0) return;
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == bar || child->isWindow()) continue;
        child->move(child->x(), child->y() + delta);
    }
    retained_image(wnd);
    CRect client;
    wnd->GetClientRect(&client);
    wnd->SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
    wnd->Invalidate(TRUE);
}

}  // namespace

namespace uiq {
void forget_window_menu(const CMenu* menu) {
    auto& list = windows_with_menus();
    list.erase(std::remove_if(list.begin(), list.end(), [](CWnd* w) { return !is_live(w); }), list.end());
    for (CWnd* wnd : std::vector<CWnd*>(list))
        if (WndAccess::impl(wnd).menu == menu) wnd->SetMenu(nullptr);
}
}  // namespace uiq

BOOL CWnd::SetMenu(CMenu* menu) {
    QWidget* w = widget_of(this);
    if (!w) return FALSE;
    WndImpl& impl = *m_impl;
    const int oldTop = impl.clientTop;
    impl.menu = menu;
    auto& list = windows_with_menus();
    if (!menu) {
        delete impl.menuBar.data();
        impl.clientTop = 0;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        shift_client(this, w, -oldTop, nullptr);
        return TRUE;
    }
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    MenuBarHost* bar = bar_of(this);
    if (!bar) {
        bar = new MenuBarHost(this, w);
        impl.menuBar = bar;
    }
    bar->Rebuild();
    impl.clientTop = bar->sizeHint().height();
    bar->Place();
    bar->show();
    bar->raise();
    shift_client(this, w, impl.clientTop - oldTop, bar);
    return TRUE;
}

CMenu* CWnd::GetMenu() const {
    return m_impl->menu;
}

void CWnd::DrawMenuBar() {
    if (MenuBarHost* bar = bar_of(this)) bar->Rebuild();
}

namespace ui_test {

namespace {
QAction* find_action(QMenu* menu, UINT id) {
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            if (!sub->isEnabled()) continue;
            if (QAction* found = find_action(sub, id)) return found;
        } else if (action->data().isValid() && action->data().toUInt() == id) {
            return action;
        }
    }
    return nullptr;
}
}  // namespace

bool choose_menu_bar_command(CWnd* wnd, UINT id) {
    MenuBarHost* bar = bar_of(wnd);
    if (!bar) return false;
    for (QAction* top : bar->actions()) {
        QMenu* sub = top->menu();
        if (!sub) {
            if (top->data().isValid() && top->data().toUInt() == id && top->isEnabled()) {
                top->trigger();
                return true;
            }
            continue;
        }
        if (!sub->isEnabled()) continue;
        // Opening the pop-up refills it, as a person's click would.
        emit sub->aboutToShow();
        QAction* action = find_action(sub, id);
        if (!action) continue;
        if (!action->isEnabled()) return false;
        action->trigger();
        return true;
    }
    return false;
}

std::vector<CString> menu_bar_entries(CWnd* wnd) {
    std::vector<CString> texts;
    if (MenuBarHost* bar = bar_of(wnd))
        for (QAction* top : bar->actions()) texts.push_back(cstr(top->text()));
    return texts;
}

}  // namespace ui_test
