#pragma once
// One entry of a window's menu bar, drawn by the desktop's style as its menu bars draw theirs: no
// frame at rest, the style's highlight while the pointer (or the keyboard's walk) is on it and
// while its drop-down is open, as Win32's flat menu bars draw their hot and open entries alike.

#include <QToolButton>

class QPainter;

namespace uiq {

class MenuBarEntry : public QToolButton {
  public:
    explicit MenuBarEntry(QWidget* bar);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* e) override;
};

// The bar's own ground behind and between its entries, as the style draws a menu bar's.
void paint_menu_bar_ground(QWidget* bar, QPainter& painter);

}  // namespace uiq
