#pragma once
// The keyboard's road through a window's menu bar, as on every desktop: F10 or a lone Alt selects
// the first entry, Left and Right move along the entries (round from the last to the first, the
// drop-down following when one is open), Down, Up or Enter open the selected entry, Esc closes the
// drop-down and then leaves the bar. The keyboard focus never moves, so it is where it was when the
// bar is left. Inside a drop-down its menu moves among the items and runs the chosen one.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QMenu;
class QToolButton;
class QWidget;

namespace uiq {

class MenuBarKeys : public QObject {
  public:
    using Entries = std::function<const std::vector<QToolButton*>&()>;
    // bar: the widget holding the entries; entries: them, left to right and row by row.
    MenuBarKeys(QWidget* bar, Entries entries);
    ~MenuBarKeys() override;

    // The entries are about to be rebuilt: the walk ends without touching them.
    void Forget();

    int Selected() const { return selected_; }
    bool IsOpen() const { return open_ != nullptr; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    bool OwnWindow(QObject* watched) const;
    bool OwnMenu(QObject* watched, int* entry) const;
    void KeyWhileSelected(int key);
    bool KeyInDropDown(QMenu* menu, int key);
    void Select(int entry);
    void Open(int entry);
    void Leave();
    void DropDownClosed(QToolButton* button);
    // A drop-down has closed, by whatever means: its entry drops the look it had while open.
    void AfterClose(QToolButton* button);
    // The next enabled entry from `from` in direction step (+1 or -1), round the ends; -1 none.
    int Neighbour(int from, int step) const;
    void ShowSelected(bool on);

    QWidget* bar_;
    Entries entries_;
    int selected_ = -1;
    QPointer<QMenu> open_;
    bool altAlone_ = false;
    bool escaped_ = false;
    bool switching_ = false;
};

}  // namespace uiq
