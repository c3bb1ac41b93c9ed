#include "platform/ui/menu_bar_keys.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

namespace uiq {

namespace {
bool is_open_key(int key) {
    return key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Space;
}

bool choosable(const QAction* action) {
    return !action->isSeparator() && action->isEnabled() && action->isVisible();
}

// The next item that can be chosen after the highlighted one, round the ends.
void step_items(QMenu* menu, int step) {
    const QList<QAction*> actions = menu->actions();
    const int n = static_cast<int>(actions.size());
    const int at = static_cast<int>(actions.indexOf(menu->activeAction()));
    const int from = at >= 0 ? at : (step > 0 ? -1 : n);
    for (int i = 1; i <= n; ++i) {
        QAction* action = actions[((from + step * i) % n + n) % n];
        if (choosable(action)) {
            menu->setActiveAction(action);
            return;
        }
    }
}

// The look a person's mouse would leave: an entry the pointer is not over shows no highlight.
// Qt may not tell an entry that the pointer left it while its drop-down held the mouse.
void drop_highlight(QToolButton* button) {
    if (!button) return;
    const bool pointer = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (!pointer || !button->rect().contains(button->mapFromGlobal(QCursor::pos())))
        button->setAttribute(Qt::WA_UnderMouse, false);
    button->update();
}
}  // namespace

MenuBarKeys::MenuBarKeys(QWidget* bar, Entries entries)
    : QObject(bar), bar_(bar), entries_(std::move(entries)) {
    qApp->installEventFilter(this);
}

MenuBarKeys::~MenuBarKeys() {
    if (qApp) qApp->removeEventFilter(this);
}

void MenuBarKeys::Forget() {
    if (open_) open_->disconnect(this);
    open_ = nullptr;
    selected_ = -1;
    altAlone_ = escaped_ = switching_ = false;
}

bool MenuBarKeys::OwnWindow(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    return w && w->window() == bar_->window() && bar_->isVisible();
}

// A drop-down of an entry, or a sub-menu inside one.
bool MenuBarKeys::OwnMenu(QObject* watched, int* entry) const {
    const auto& buttons = entries_();
    for (QObject* o = watched; qobject_cast<QMenu*>(o); o = o->parent())
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->menu() == o) {
                *entry = static_cast<int>(i);
                return true;
            }
    return false;
}

bool MenuBarKeys::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            altAlone_ = false;
            if (selected_ >= 0 && !open_) Leave();
            return false;
        case QEvent::WindowDeactivate:
            if (watched == bar_->window() && selected_ >= 0 && !open_) Leave();
            return false;
        case QEvent::Hide: {
            // However the drop-down was opened, its entry looks pressed only while it is open.
            int entry = -1;
            auto* menu = qobject_cast<QMenu*>(watched);
            if (menu && OwnMenu(menu, &entry) && entries_()[static_cast<size_t>(entry)]->menu() == menu) {
                QPointer<QToolButton> button = entries_()[static_cast<size_t>(entry)];
                // After the button's own handling of the closed menu.
                QMetaObject::invokeMethod(
                    this, [this, button] { AfterClose(button); }, Qt::QueuedConnection);
            }
            return false;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            break;
        default:
            return false;
    }
    if (!qobject_cast<QWidget*>(watched)) return false;  // the window's own copy of the key
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    const bool press = e->type() == QEvent::KeyPress;

    int entry = -1;
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && OwnMenu(menu, &entry)) {
        if (!press) return false;
        if (!open_) {
            // Opened by the mouse: the keys walk on from it.
            QMenu* top = entries_()[static_cast<size_t>(entry)]->menu();
            selected_ = entry;
            open_ = top;
            QPointer<QToolButton> button = entries_()[static_cast<size_t>(entry)];
            connect(top, &QMenu::aboutToHide, this, [this, button] { DropDownClosed(button); });
        }
        return KeyInDropDown(menu, key);
    }
    if (!OwnWindow(watched)) return false;

    if (key == Qt::Key_Alt) {
        if (press) {
            if (!k->isAutoRepeat()) altAlone_ = true;
            return selected_ >= 0;
        }
        const bool alone = altAlone_;
        altAlone_ = false;
        if (!alone) return selected_ >= 0;
        if (selected_ >= 0)
            Leave();
        else
            Select(Neighbour(-1, 1));
        return true;
    }
    if (press) altAlone_ = false;
    if (selected_ < 0) {
        const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (press && key == Qt::Key_F10 && plain) {
            Select(Neighbour(-1, 1));
            return selected_ >= 0;
        }
        return false;
    }
    // The bar holds the keyboard while an entry is selected.
    if (press) KeyWhileSelected(key);
    return true;
}

void MenuBarKeys::KeyWhileSelected(int key) {
    if (key == Qt::Key_Left)
        Select(Neighbour(selected_, -1));
    else if (key == Qt::Key_Right)
        Select(Neighbour(selected_, 1));
    else if (is_open_key(key))
        Open(selected_);
    else if (key == Qt::Key_Escape || key == Qt::Key_F10)
        Leave();
}

bool MenuBarKeys::KeyInDropDown(QMenu* menu, int key) {
    const bool top = open_ == menu;
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        // Whatever the desktop's style would allow, only items that can be chosen are stepped on.
        step_items(menu, key == Qt::Key_Down ? 1 : -1);
        return true;
    }
    if (key == Qt::Key_Escape) {
        // The menu closes itself; closing the drop-down keeps its entry selected.
        escaped_ = top;
        return false;
    }
    if (key == Qt::Key_Left && !top) return false;  // back to the menu that opened this sub-menu
    if (key == Qt::Key_Right) {
        QAction* active = menu->activeAction();
        if (active && active->menu() && active->isEnabled()) return false;  // into the sub-menu
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
    const int next = Neighbour(selected_, key == Qt::Key_Left ? -1 : 1);
    switching_ = true;
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    switching_ = false;
    Open(next);
    return true;
}

void MenuBarKeys::Select(int entry) {
    ShowSelected(false);
    selected_ = entry;
    ShowSelected(true);
}

void MenuBarKeys::Open(int entry) {
    const auto& buttons = entries_();
    if (entry < 0 || entry >= static_cast<int>(buttons.size())) return Leave();
    QToolButton* button = buttons[static_cast<size_t>(entry)];
    ShowSelected(false);
    selected_ = entry;
    QMenu* menu = button->menu();
    if (!menu) {
        // An entry without a drop-down is a command of its own.
        QAction* action = button->defaultAction();
        Leave();
        if (action && action->isEnabled()) action->trigger();
        return;
    }
    open_ = menu;
    escaped_ = false;
    QPointer<QToolButton> guard = button;
    connect(menu, &QMenu::aboutToHide, this, [this, guard] { DropDownClosed(guard); });
    button->setDown(true);
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    // Opened by the keyboard, the drop-down starts on its first item that can be chosen.
    for (QAction* action : menu->actions())
        if (choosable(action)) {
            menu->setActiveAction(action);
            break;
        }
}

void MenuBarKeys::DropDownClosed(QToolButton* button) {
    if (open_) open_->disconnect(this);
    open_ = nullptr;
    if (button) {
        button->setDown(false);
        drop_highlight(button);
    }
    if (switching_) return;
    if (escaped_) {
        escaped_ = false;
        Select(selected_);
        return;
    }
    // An item ran, or a click elsewhere closed the drop-down: the walk is over.
    Leave();
}

void MenuBarKeys::AfterClose(QToolButton* button) {
    if (!button) return;
    const auto& buttons = entries_();
    const bool selected = selected_ >= 0 && selected_ < static_cast<int>(buttons.size()) &&
                          buttons[static_cast<size_t>(selected_)] == button;
    if (!selected) drop_highlight(button);
}

void MenuBarKeys::Leave() {
    ShowSelected(false);
    selected_ = -1;
    altAlone_ = escaped_ = false;
}

int MenuBarKeys::Neighbour(int from, int step) const {
    const auto& buttons = entries_();
    const int n = static_cast<int>(buttons.size());
    for (int i = 1; i <= n; ++i) {
        const int at = ((from + step * i) % n + n) % n;
        if (buttons[static_cast<size_t>(at)]->isEnabled()) return at;
    }
    return -1;
}

// A selected entry is drawn as the one under the mouse is.
void MenuBarKeys::ShowSelected(bool on) {
    const auto& buttons = entries_();
    if (selected_ < 0 || selected_ >= static_cast<int>(buttons.size())) return;
    QToolButton* button = buttons[static_cast<size_t>(selected_)];
    if (on) {
        button->setAttribute(Qt::WA_UnderMouse, true);
        button->update();
    } else {
        drop_highlight(button);
    }
}

}  // namespace uiq
