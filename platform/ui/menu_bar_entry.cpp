#include "platform/ui/menu_bar_entry.h"

#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QStyleOptionToolButton>

namespace uiq {

namespace {
QStyleOptionMenuItem menu_bar_option(const QWidget* w) {
    QStyleOptionMenuItem option;
    option.initFrom(w);
    option.state = QStyle::State_None;
    option.checkType = QStyleOptionMenuItem::NotCheckable;
    option.menuRect = w->rect();
    option.rect = w->rect();
    return option;
}
}  // namespace

MenuBarEntry::MenuBarEntry(QWidget* bar) : QToolButton(bar) {
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QSize MenuBarEntry::sizeHint() const {
    QStyleOptionMenuItem option = menu_bar_option(this);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = text();
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, text());
    const int spacing = style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
    const int vmargin = style()->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, this);
    const QSize item = style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, textSize, this);
    return QSize(item.width() + spacing, item.height() + 2 * vmargin);
}

// The bar's ground shows through beside the item, as between a menu bar's items.
void MenuBarEntry::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionMenuItem option = menu_bar_option(this);
    const int spacing = style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
    const int vmargin = style()->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, this);
    // The style closes an item with the bar's lower edge; the bar draws that edge once, below its
    // last row, so the item reaches just past the entry.
    option.rect = rect().adjusted(0, vmargin, -spacing, 1);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = text();
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    else
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    // Pressed, or its drop-down open: the tool button's own state says both.
    QStyleOptionToolButton own;
    initStyleOption(&own);
    const bool open = isDown() || (own.state & QStyle::State_Sunken);
    if (open || (isEnabled() && underMouse())) option.state |= QStyle::State_Selected | QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, this);
}

void paint_menu_bar_ground(QWidget* bar, QPainter& painter) {
    QStyleOptionMenuItem option = menu_bar_option(bar);
    option.menuItemType = QStyleOptionMenuItem::EmptyArea;
    bar->style()->drawControl(QStyle::CE_MenuBarEmptyArea, &option, &painter, bar);
}

}  // namespace uiq
