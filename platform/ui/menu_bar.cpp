// Window menus: a menu bar across the top of the window's widget, built from the window's CMenu.
// Client coordinates start below the bar, so the window's own drawing and children keep theirs.

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "platform/ui/menu.h"
#include "platform/ui/menu_bar_entry.h"
#include "platform/ui/menu_bar_keys.h"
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

// Like a Windows menu bar, the entries wrap into further rows when the window is too narrow for
// them; the bar's height, and with it the client area's top, follows.
class MenuBarHost : public QWidget {
  public:
    MenuBarHost(CWnd* wnd, QWidget* parent) : QWidget(parent), wnd_(wnd) {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
        parent->installEventFilter(this);
        keys_ = new MenuBarKeys(this, [this]() -> const std::vector<QToolButton*>& { return buttons_; });
    }

    // The pop-ups are filled when they open, so changes made to the CMenu since show at once.
    void Rebuild() {
        keys_->Forget();
        for (QToolButton* b : buttons_) delete b;
        buttons_.clear();
        const CMenu* menu = WndAccess::impl(wnd_).menu;
        if (!menu || !menu->GetSafeHmenu()) return;
        const auto& items = menu->Items();
        for (size_t pos = 0; pos < items.size(); ++pos) {
            const CMenu::Item& item = items[pos];
            if (item.flags & MF_SEPARATOR) continue;
            auto* button = new MenuBarEntry(this);
            button->setText(qstr(item.text));
            button->setEnabled(item_enabled(item));
            // The bar is reached by F10 and Alt, never by the focus: Qt must not hand an entry the
            // focus when the focused control goes away, where the keys would no longer arrive.
            button->setFocusPolicy(Qt::NoFocus);
            if (item.popup) {
                auto* sub = new QMenu(button);
                const int at = static_cast<int>(pos);
                connect(sub, &QMenu::aboutToShow, sub, [this, sub, at] { Refill(sub, at); });
                Refill(sub, at);
                button->setMenu(sub);
                button->setPopupMode(QToolButton::InstantPopup);
                button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
            } else {
                auto* action = new QAction(qstr(item.text), button);
                action->setData(item.id);
                action->setEnabled(item_enabled(item));
                button->setDefaultAction(action);
                connect_command(action, wnd_);
            }
            button->show();
            buttons_.push_back(button);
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

    // Lays the entries out in rows across width; the bar's height.
    int Flow(int width) {
        int x = 0, y = 0, row = 0;
        for (QToolButton* b : buttons_) row = std::max(row, b->sizeHint().height());
        if (row == 0) row = QToolButton().sizeHint().height();
        for (QToolButton* b : buttons_) {
            const int w = b->sizeHint().width();
            if (x > 0 && x + w > width) {
                x = 0;
                y += row;
            }
            b->setGeometry(x, y, w, row);
            x += w;
        }
        return y + row;
    }

    void Place() {
        if (QWidget* p = parentWidget()) setGeometry(0, 0, p->width(), WndAccess::impl(wnd_).clientTop);
    }

    const std::vector<QToolButton*>& Buttons() const { return buttons_; }
    const MenuBarKeys& Keys() const { return *keys_; }

    // Flows the entries across the window's width; the change of the bar's height.
    int Relayout();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_menu_bar_ground(this, painter);
    }

  private:
    CWnd* wnd_;
    std::vector<QToolButton*> buttons_;
    MenuBarKeys* keys_ = nullptr;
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
void move_children(QWidget* w, int delta, QWidget* bar) {
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == bar || child->isWindow()) continue;
        child->move(child->x(), child->y() + delta);
    }
}

void shift_client(CWnd* wnd, QWidget* w, int delta, QWidget* bar) {
    if (delta == 0) return;
    move_children(w, delta, bar);
    retained_image(wnd);
    CRect client;
    wnd->GetClientRect(&client);
    wnd->SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
    wnd->Invalidate(TRUE);
}

// Runs before the window's own resize handling: the client area it reports already lies under
// the bar's new height.
bool MenuBarHost::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) Relayout();
    return false;
}

int MenuBarHost::Relayout() {
    WndImpl& impl = WndAccess::impl(wnd_);
    const int height = Flow(parentWidget()->width());
    const int delta = height - impl.clientTop;
    if (delta != 0) {
        impl.clientTop = height;
        move_children(parentWidget(), delta, this);
    }
    Place();
    return delta;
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
    impl.clientTop = bar->Flow(w->width());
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
    MenuBarHost* bar = bar_of(this);
    if (!bar) return;
    bar->Rebuild();
    // Renamed entries may take another number of rows: the client area follows, as on a resize.
    if (bar->Relayout() != 0) {
        retained_image(this);
        CRect client;
        GetClientRect(&client);
        SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
        Invalidate(TRUE);
    }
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

bool hover_menu_bar_entry(CWnd* wnd, int index) {
    MenuBarHost* bar = bar_of(wnd);
    if (!bar || index >= static_cast<int>(bar->Buttons().size())) return false;
    const auto& buttons = bar->Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        QToolButton* button = buttons[i];
        const bool under = static_cast<int>(i) == index;
        if (button->underMouse() == under) continue;
        button->setAttribute(Qt::WA_UnderMouse, under);
        QEvent e(under ? QEvent::Enter : QEvent::Leave);
        QApplication::sendEvent(button, &e);
        button->update();
    }
    return true;
}

bool while_drop_down_open(CWnd* wnd, int index, const std::function<void()>& look) {
    MenuBarHost* bar = bar_of(wnd);
    if (!bar || index < 0 || index >= static_cast<int>(bar->Buttons().size())) return false;
    QToolButton* button = bar->Buttons()[static_cast<size_t>(index)];
    QMenu* menu = button->menu();
    if (!menu || !button->isEnabled()) return false;
    bool looked = false;
    // Runs inside the drop-down's own loop, once it shows.
    QTimer::singleShot(0, menu, [&] {
        look();
        looked = true;
        menu->close();
    });
    button->showMenu();
    return looked;
}

bool choose_menu_bar_command(CWnd* wnd, UINT id) {
    MenuBarHost* bar = bar_of(wnd);
    if (!bar) return false;
    for (QToolButton* button : bar->Buttons()) {
        if (QAction* action = button->defaultAction()) {
            if (action->data().toUInt() != id) continue;
            if (!button->isEnabled() || !action->isEnabled()) return false;
            action->trigger();
            return true;
        }
        QMenu* sub = button->menu();
        if (!sub || !button->isEnabled()) continue;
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
        for (QToolButton* button : bar->Buttons()) texts.push_back(cstr(button->text()));
    return texts;
}

MenuBarWalk menu_bar_walk(CWnd* wnd) {
    MenuBarWalk walk;
    MenuBarHost* bar = bar_of(wnd);
    if (!bar) return walk;
    walk.selected = bar->Keys().Selected();
    walk.open = bar->Keys().IsOpen();
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        if (QAction* active = menu->activeAction()) walk.item = cstr(active->text());
    const auto& buttons = bar->Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        walk.pressed.push_back(buttons[i]->isDown());
        walk.highlighted.push_back(buttons[i]->isDown() || buttons[i]->testAttribute(Qt::WA_UnderMouse));
        if (i == 0 || buttons[i]->y() != buttons[i - 1]->y()) ++walk.rows;
    }
    return walk;
}

}  // namespace ui_test
