// Standard controls: thin owners of Qt widgets that speak the program's messages.

#include "platform/ui/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QTextCursor>

#include "platform/ui/gdi.h"
#include "platform/ui/native_widget.h"
#include "platform/ui/resource.h"

using namespace uiq;

namespace {

// Runs f with the control when it still exists (signals may outlive a destroyed window).
template <class F>
auto later(CWnd* wnd, F f) {
    HWND h = wnd->m_hWnd;
    return [h, f](auto&&...) {
        if (CWnd* w = CWnd::FromHandle(h)) f(w);
    };
}

}  // namespace

// ---- taking over template items

BOOL CControl::CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, text.GetString(), style, rect, parent, id);
}

BOOL CControl::SubclassDlgItem(UINT id, CWnd* parent) {
    if (!parent) return FALSE;
    CWnd* item = parent->GetDlgItem(static_cast<int>(id));
    if (!item) return FALSE;
    if (item == this) return TRUE;
    CRect r;
    item->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    CString text;
    item->GetWindowText(text);
    const DWORD style = item->GetStyle();
    CFont* font = item->GetFont();
    const unsigned long order = WndAccess::impl(item).order;
    item->DestroyWindow();
    if (!CreateFromItem(text, style, r, parent, id)) return FALSE;
    // The item keeps its place in the dialog's Tab order.
    WndAccess::impl(this).order = order;
    if (font) SetFont(font, FALSE);
    PreSubclassWindow();
    return TRUE;
}

// ---- static

namespace {
// A wrapping static breaks its text only when one line does not fit, as on Windows;
// Qt's wrapped layout measures in fractions and would break a text sized to its exact extent.
class StaticLabel : public QLabel {
  public:
    using QLabel::QLabel;
    void SetWraps(bool wraps) {
        m_wraps = wraps;
        Update();
    }
    void SetText(const QString& text) {
        setText(text);
        Update();
    }
    // Qt holds a hidden widget's resize event back until it is shown; the program sizes its
    // windows before that and reads them at once.
    void Update() {
        const bool fits = !text().contains(u'\n') && fontMetrics().horizontalAdvance(text()) <= width();
        if (wordWrap() != (m_wraps && !fits)) setWordWrap(m_wraps && !fits);
    }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        Update();
        QLabel::resizeEvent(e);
    }

    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange) Update();
        QLabel::changeEvent(e);
    }

  private:
    bool m_wraps = false;
};

}  // namespace

void uiq::resized(QWidget* w) {
    if (auto* label = dynamic_cast<StaticLabel*>(w)) label->Update();
}

namespace {
// An icon static names its icon resource as "#id" (or the bare number).
HICON icon_of_text(const QString& text) {
    bool ok = false;
    const uint id = (text.startsWith(u'#') ? text.mid(1) : text).toUInt(&ok);
    return ok ? LoadIcon(nullptr, id) : nullptr;
}
}  // namespace

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    auto* w = make_native<StaticLabel>(this, style, rect, parent, id);
    if (!w) return FALSE;
    const QString label = QString::fromStdU16String(text ? text : u"");
    const unsigned type = style & SS_TYPEMASK;
    if (type == SS_ICON) {
        // The icon at the system's icon size, in the top-left corner; a missing one shows nothing.
        if (GdiObj* icon = lookup(icon_of_text(label), GdiKind::Icon))
            w->setPixmap(QPixmap::fromImage(
                icon->image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return TRUE;
    }
    Qt::Alignment a = type == SS_CENTER  ? Qt::AlignHCenter
                      : type == SS_RIGHT ? Qt::AlignRight
                                         : Qt::AlignLeft;
    a |= (style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    w->setAlignment(a);
    // Left, centred and right texts break into lines inside their rectangle; the simple and
    // no-wrap kinds and the vertically centred single line do not.
    w->SetWraps((type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) && !(style & SS_CENTERIMAGE));
    w->SetText(label);
    return TRUE;
}

BOOL CStatic::CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return Create(text.GetString(), style, rect, parent, id);
}

LRESULT CStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CControl::WindowProc(message, wParam, lParam);
    if (message == WM_LBUTTONDOWN && (GetStyle() & SS_NOTIFY)) notify_parent(this, STN_CLICKED);
    return r;
}

void CStatic::SetWindowText(LPCTSTR text) {
    const QString label = QString::fromStdU16String(text ? text : u"");
    if (auto* w = dynamic_cast<StaticLabel*>(native<QLabel>(this)))
        w->SetText(label);
    else if (auto* l = native<QLabel>(this))
        l->setText(label);
}

void CStatic::GetWindowText(CString& text) const {
    auto* w = native<QLabel>(this);
    text = w ? cstr(w->text()) : CString();
}

// ---- edit

// Multi-line edits keep Win32's CR LF line ends in their text.
namespace {
QString to_qt_lines(const QString& t) {
    QString s = t;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}
QString to_win_lines(const QString& t) {
    QString s = t;
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s;
}
}  // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The handle exists only once the widget is made: bind the notification after that.
    auto notifyChange = [](CWnd* c) { notify_parent(c, EN_CHANGE); };
    if (style & ES_MULTILINE) {
        auto* w = make_native<QPlainTextEdit>(this, style, rect, parent, id);
        if (!w) return FALSE;
        w->setReadOnly(style & ES_READONLY);
        QObject::connect(w, &QPlainTextEdit::textChanged, later(this, notifyChange));
        return TRUE;
    }
    auto* w = make_native<QLineEdit>(this, style, rect, parent, id);
    if (!w) return FALSE;
    auto changed = later(this, notifyChange);
    if (style & ES_PASSWORD) w->setEchoMode(QLineEdit::Password);
    if (style & ES_READONLY) w->setReadOnly(true);
    const unsigned align = style & 0x3;
    w->setAlignment(align == ES_CENTER  ? Qt::AlignHCenter
                    : align == ES_RIGHT ? Qt::AlignRight
                                        : Qt::AlignLeft);
    QObject::connect(w, &QLineEdit::textChanged, changed);
    return TRUE;
}

BOOL CEdit::CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!Create(style, rect, parent, id)) return FALSE;
    QWidget* w = widget_of(this);
    QSignalBlocker block(w);
    SetWindowText(text.GetString());
    return TRUE;
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CControl::WindowProc(message, wParam, lParam);
    if (message == WM_KILLFOCUS)
        notify_parent(this, EN_KILLFOCUS);
    else if (message == WM_SETFOCUS)
        notify_parent(this, EN_SETFOCUS);
    return r;
}

void CEdit::SetWindowText(LPCTSTR text) {
    const QString t = QString::fromStdU16String(text ? text : u"");
    if (auto* w = native<QLineEdit>(this))
        w->setText(t);
    else if (auto* m = native<QPlainTextEdit>(this))
        m->setPlainText(to_qt_lines(t));
}

void CEdit::GetWindowText(CString& text) const {
    if (auto* w = native<QLineEdit>(this))
        text = cstr(w->text());
    else if (auto* m = native<QPlainTextEdit>(this))
        text = cstr(to_win_lines(m->toPlainText()));
    else
        text = CString();
}

void CEdit::SetSel(int start, int end, BOOL) {
    if (auto* m = native<QPlainTextEdit>(this)) {
        QTextCursor c = m->textCursor();
        const int len = static_cast<int>(m->toPlainText().size());
        if (start < 0) {
            c.clearSelection();
        } else {
            c.setPosition(std::min(start, len));
            c.setPosition(end < 0 ? len : std::min(end, len), QTextCursor::KeepAnchor);
        }
        m->setTextCursor(c);
        return;
    }
    auto* w = native<QLineEdit>(this);
    if (!w) return;
    const int len = static_cast<int>(w->text().size());
    if (start == 0 && end == -1) {
        w->selectAll();
        return;
    }
    if (start < 0) {
        w->deselect();
        return;
    }
    start = std::min(start, len);
    end = end < 0 ? len : std::min(end, len);
    w->setSelection(start, end - start);
}

void CEdit::GetSel(int& start, int& end) const {
    start = end = 0;
    if (auto* m = native<QPlainTextEdit>(this)) {
        start = m->textCursor().selectionStart();
        end = m->textCursor().selectionEnd();
        return;
    }
    auto* w = native<QLineEdit>(this);
    if (!w) return;
    if (w->hasSelectedText()) {
        start = w->selectionStart();
        end = start + static_cast<int>(w->selectedText().size());
    } else {
        start = end = w->cursorPosition();
    }
}

void CEdit::SetLimitText(UINT max) {
    if (auto* w = native<QLineEdit>(this))
        w->setMaxLength(max ? static_cast<int>(std::min<UINT>(max, 32767)) : 32767);
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    if (auto* m = native<QPlainTextEdit>(this)) {
        m->setReadOnly(readOnly != 0);
        return TRUE;
    }
    auto* w = native<QLineEdit>(this);
    if (!w) return FALSE;
    w->setReadOnly(readOnly != 0);
    return TRUE;
}

void CEdit::ReplaceSel(LPCTSTR text) {
    const QString t = QString::fromStdU16String(text ? text : u"");
    if (auto* w = native<QLineEdit>(this))
        w->insert(t);
    else if (auto* m = native<QPlainTextEdit>(this))
        m->insertPlainText(to_qt_lines(t));
}

// ---- button

BOOL CButton::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    m_buttonStyle = style & BS_TYPEMASK;
    const QString label = QString::fromStdU16String(text ? text : u"");
    if (m_buttonStyle == BS_OWNERDRAW) return CWnd::Create(nullptr, text, style, rect, parent, id);
    QAbstractButton* button = nullptr;
    switch (m_buttonStyle) {
        case BS_GROUPBOX: {
            auto* g = make_native<QGroupBox>(this, style, rect, parent, id);
            if (g) g->setTitle(label);
            return g != nullptr;
        }
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
            button = make_native<QCheckBox>(this, style, rect, parent, id);
            break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: {
            auto* r = make_native<QRadioButton>(this, style, rect, parent, id);
            if (r && m_buttonStyle == BS_RADIOBUTTON) r->setAutoExclusive(false);
            button = r;
            break;
        }
        default: {
            auto* p = make_native<QPushButton>(this, style, rect, parent, id);
            if (p) p->setDefault(m_buttonStyle == BS_DEFPUSHBUTTON);
            button = p;
            break;
        }
    }
    if (!button) return FALSE;
    button->setText(label);
    const bool manual = m_buttonStyle == BS_CHECKBOX || m_buttonStyle == BS_RADIOBUTTON;
    QObject::connect(button, &QAbstractButton::clicked, later(this, [button, manual](CWnd* c) {
                         if (manual) {
                             // Not automatic: the owner decides the state; undo Qt's toggle.
                             QSignalBlocker block(button);
                             button->setChecked(!button->isChecked());
                         }
                         notify_parent(c, BN_CLICKED);
                     }));
    return TRUE;
}

BOOL CButton::CreateFromItem(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return Create(text.GetString(), style, rect, parent, id);
}

int CButton::GetCheck() const {
    if (auto* b = native<QAbstractButton>(this)) return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return m_ownerCheck;
}

void CButton::SetCheck(int check) {
    if (auto* b = native<QAbstractButton>(this)) {
        QSignalBlocker block(b);
        b->setChecked(check == BST_CHECKED);
        return;
    }
    m_ownerCheck = check;
    Invalidate();
}

void CButton::SetWindowText(LPCTSTR text) {
    const QString t = QString::fromStdU16String(text ? text : u"");
    if (auto* b = native<QAbstractButton>(this))
        b->setText(t);
    else if (auto* g = native<QGroupBox>(this))
        g->setTitle(t);
    else {
        CControl::SetWindowText(text);
        Invalidate();
    }
}

void CButton::GetWindowText(CString& text) const {
    if (auto* b = native<QAbstractButton>(this))
        text = cstr(b->text());
    else if (auto* g = native<QGroupBox>(this))
        text = cstr(g->title());
    else
        CControl::GetWindowText(text);
}

void CButton::Click() {
    if (auto* b = native<QAbstractButton>(this))
        b->click();
    else if (m_hWnd && IsWindowEnabled())
        notify_parent(this, BN_CLICKED);
}

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CControl::WindowProc(message, wParam, lParam);
    // A button redraws itself when it is enabled or disabled; an owner-drawn one through
    // DrawItem, which shows the new state.
    if (message == WM_ENABLE && m_buttonStyle == BS_OWNERDRAW && m_hWnd) Invalidate();
    return r;
}

void CButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    dc->FillSolidRect(&dis->rcItem, GetSysColor(COLOR_BTNFACE));
    CString text;
    GetWindowText(text);
    dc->SetBkMode(TRANSPARENT);
    CRect r(dis->rcItem);
    dc->DrawText(text, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

BOOL CButton::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CButton::OnPaint() {
    CPaintDC dc(this);
    if (m_buttonStyle != BS_OWNERDRAW) return;
    DRAWITEMSTRUCT dis;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
    dis.hwndItem = m_hWnd;
    dis.hDC = dc.GetSafeHdc();
    GetClientRect(&dis.rcItem);
    if (m_ownerPressed) dis.itemState |= ODS_SELECTED;
    if (!IsWindowEnabled()) dis.itemState |= ODS_DISABLED;
    if (GetFocus() == this) dis.itemState |= ODS_FOCUS;
    DrawItem(&dis);
}

void CButton::OnLButtonDown(UINT, CPoint) {
    if (m_buttonStyle != BS_OWNERDRAW) return;
    m_ownerPressed = true;
    SetFocus();
    SetCapture();
    Invalidate();
}

void CButton::OnLButtonUp(UINT, CPoint point) {
    if (m_buttonStyle != BS_OWNERDRAW || !m_ownerPressed) return;
    m_ownerPressed = false;
    if (GetCapture() == this) ReleaseCapture();
    Invalidate();
    CRect rc;
    GetClientRect(&rc);
    if (rc.PtInRect(point)) notify_parent(this, BN_CLICKED);
}

// ---- combo box

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    auto* w = make_native<QComboBox>(this, style, rect, parent, id);
    if (!w) return FALSE;
    w->setEditable((style & 0x3) == CBS_DROPDOWN);
    // A typed text is the control's text as typed: never completed from an entry, never made one.
    if (w->isEditable()) {
        w->setCompleter(nullptr);
        w->setInsertPolicy(QComboBox::NoInsert);
    }
    // The given height is that of the dropped list; the closed box is one line of its font.
    const int given = std::max(0, static_cast<int>(rect.bottom - rect.top));
    const int closed = std::min(given, w->sizeHint().height());
    w->resize(w->width(), closed);
    const int row = std::max(1, w->fontMetrics().height() + 2);
    w->setMaxVisibleItems(std::max(1, (given - closed) / row));
    QObject::connect(w, qOverload<int>(&QComboBox::activated),
                     later(this, [](CWnd* c) { notify_parent(c, CBN_SELCHANGE); }));
    return TRUE;
}

BOOL CComboBox::CreateFromItem(const CString&, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return Create(style, rect, parent, id);
}

namespace {
// Qt selects the first entry of an emptied combo and the next one after the current is removed;
// a Windows combo never selects by itself. The edit field of an editable one keeps its text.
class KeepComboSelection {
  public:
    explicit KeepComboSelection(QComboBox* w) : w_(w), text_(w->currentText()), block_(w) {}
    // The entry selected before, now at index (-1: none any more).
    void restore(int index) {
        if (w_->currentIndex() != index) w_->setCurrentIndex(index);
        if (w_->isEditable() && w_->currentText() != text_) w_->setEditText(text_);
    }

  private:
    QComboBox* w_;
    QString text_;
    QSignalBlocker block_;
};
}  // namespace

int CComboBox::AddString(LPCTSTR text) {
    return InsertString(-1, text);
}

int CComboBox::InsertString(int index, LPCTSTR text) {
    auto* w = native<QComboBox>(this);
    if (!w) return CB_ERR;
    KeepComboSelection keep(w);
    const int at = index < 0 || index > w->count() ? w->count() : index;
    const int current = w->currentIndex();
    w->insertItem(at, QString::fromStdU16String(text ? text : u""));
    keep.restore(current < 0 ? -1 : current >= at ? current + 1 : current);
    return at;
}

int CComboBox::DeleteString(UINT index) {
    auto* w = native<QComboBox>(this);
    const int at = static_cast<int>(index);
    if (!w || at >= w->count()) return CB_ERR;
    KeepComboSelection keep(w);
    const int current = w->currentIndex();
    w->removeItem(at);
    keep.restore(current == at ? -1 : current > at ? current - 1 : current);
    return w->count();
}

void CComboBox::ResetContent() {
    if (auto* w = native<QComboBox>(this)) {
        QSignalBlocker block(w);
        w->clear();
    }
}

int CComboBox::GetCount() const {
    auto* w = native<QComboBox>(this);
    return w ? w->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
    auto* w = native<QComboBox>(this);
    return w ? w->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    auto* w = native<QComboBox>(this);
    if (!w) return CB_ERR;
    QSignalBlocker block(w);
    if (index < 0 || index >= w->count()) {
        w->setCurrentIndex(-1);
        return CB_ERR;
    }
    w->setCurrentIndex(index);
    return index;
}

void CComboBox::GetLBText(int index, CString& text) const {
    auto* w = native<QComboBox>(this);
    text = w && index >= 0 && index < w->count() ? cstr(w->itemText(index)) : CString();
}

int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
    auto* w = native<QComboBox>(this);
    if (!w) return CB_ERR;
    const QString t = QString::fromStdU16String(text ? text : u"");
    const int n = w->count();
    for (int k = 1; k <= n; ++k) {
        const int i = (startAfter + k + n) % n;
        if (w->itemText(i).compare(t, Qt::CaseInsensitive) == 0) return i;
    }
    return CB_ERR;
}

int CComboBox::SetItemData(int index, uintptr_t data) {
    auto* w = native<QComboBox>(this);
    if (!w || index < 0 || index >= w->count()) return CB_ERR;
    w->setItemData(index, QVariant::fromValue<qulonglong>(data));
    return 0;
}

uintptr_t CComboBox::GetItemData(int index) const {
    auto* w = native<QComboBox>(this);
    if (!w || index < 0 || index >= w->count()) return static_cast<uintptr_t>(CB_ERR);
    return static_cast<uintptr_t>(w->itemData(index).toULongLong());
}

void CComboBox::SetWindowText(LPCTSTR text) {
    auto* w = native<QComboBox>(this);
    if (w && w->isEditable()) w->setEditText(QString::fromStdU16String(text ? text : u""));
}

void CComboBox::GetWindowText(CString& text) const {
    auto* w = native<QComboBox>(this);
    text = w ? cstr(w->currentText()) : CString();
}

// ---- list box

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    auto* w = make_native<QListWidget>(this, style, rect, parent, id);
    if (!w) return FALSE;
    QObject::connect(w, &QListWidget::itemSelectionChanged,
                     later(this, [](CWnd* c) { notify_parent(c, LBN_SELCHANGE); }));
    QObject::connect(w, &QListWidget::itemDoubleClicked,
                     later(this, [](CWnd* c) { notify_parent(c, LBN_DBLCLK); }));
    return TRUE;
}

BOOL CListBox::CreateFromItem(const CString&, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return Create(style, rect, parent, id);
}

int CListBox::AddString(LPCTSTR text) {
    return InsertString(-1, text);
}

namespace {
// Qt moves the selection to a neighbour of a removed entry; a Windows list box never selects by
// itself: what was selected stays selected while it exists, else nothing is.
class KeepListSelection {
  public:
    explicit KeepListSelection(QListWidget* w) : w_(w), block_(w) {
        const auto sel = w->selectedItems();
        selected_ = sel.isEmpty() ? nullptr : sel.first();
    }
    // item: an entry about to be deleted.
    void forget(QListWidgetItem* item) {
        if (item == selected_) selected_ = nullptr;
    }
    ~KeepListSelection() {
        w_->clearSelection();
        w_->setCurrentItem(selected_, QItemSelectionModel::NoUpdate);
        if (selected_) selected_->setSelected(true);
    }

  private:
    QListWidget* w_;
    QSignalBlocker block_;
    QListWidgetItem* selected_ = nullptr;
};
}  // namespace

int CListBox::InsertString(int index, LPCTSTR text) {
    auto* w = native<QListWidget>(this);
    if (!w) return LB_ERR;
    KeepListSelection keep(w);
    const int at = index < 0 || index > w->count() ? w->count() : index;
    w->insertItem(at, QString::fromStdU16String(text ? text : u""));
    return at;
}

int CListBox::DeleteString(UINT index) {
    auto* w = native<QListWidget>(this);
    if (!w || static_cast<int>(index) >= w->count()) return LB_ERR;
    KeepListSelection keep(w);
    QListWidgetItem* item = w->takeItem(static_cast<int>(index));
    keep.forget(item);
    delete item;
    return w->count();
}

void CListBox::ResetContent() {
    if (auto* w = native<QListWidget>(this)) {
        // Emptied, it has nothing left to select.
        QSignalBlocker block(w);
        w->clear();
    }
}

int CListBox::GetCount() const {
    auto* w = native<QListWidget>(this);
    return w ? w->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
    auto* w = native<QListWidget>(this);
    if (!w) return LB_ERR;
    const auto sel = w->selectedItems();
    return sel.isEmpty() ? LB_ERR : w->row(sel.first());
}

int CListBox::SetCurSel(int index) {
    auto* w = native<QListWidget>(this);
    if (!w) return LB_ERR;
    QSignalBlocker block(w);
    w->clearSelection();
    if (index < 0 || index >= w->count()) {
        w->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
        return LB_ERR;
    }
    w->setCurrentRow(index);
    return index;
}

void CListBox::GetText(int index, CString& text) const {
    auto* w = native<QListWidget>(this);
    text = w && index >= 0 && index < w->count() ? cstr(w->item(index)->text()) : CString();
}

int CListBox::SetItemData(int index, uintptr_t data) {
    auto* w = native<QListWidget>(this);
    if (!w || index < 0 || index >= w->count()) return LB_ERR;
    w->item(index)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

uintptr_t CListBox::GetItemData(int index) const {
    auto* w = native<QListWidget>(this);
    if (!w || index < 0 || index >= w->count()) return static_cast<uintptr_t>(LB_ERR);
    return static_cast<uintptr_t>(w->item(index)->data(Qt::UserRole).toULongLong());
}

// ---- progress

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    auto* w = make_native<QProgressBar>(this, style, rect, parent, id);
    if (!w) return FALSE;
    w->setRange(0, 100);
    w->setValue(0);
    w->setTextVisible(false);
    return TRUE;
}

BOOL CProgressCtrl::CreateFromItem(const CString&, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return Create(style, rect, parent, id);
}

void CProgressCtrl::SetRange32(int lower, int upper) {
    if (auto* w = native<QProgressBar>(this)) w->setRange(lower, std::max(lower, upper));
}

int CProgressCtrl::SetPos(int pos) {
    auto* w = native<QProgressBar>(this);
    if (!w) return 0;
    const int old = w->value();
    w->setValue(std::clamp(pos, w->minimum(), w->maximum()));
    return old;
}

int CProgressCtrl::GetPos() const {
    auto* w = native<QProgressBar>(this);
    return w ? w->value() : 0;
}

int CProgressCtrl::SetStep(int step) {
    return std::exchange(m_step, step);
}

int CProgressCtrl::StepIt() {
    auto* w = native<QProgressBar>(this);
    if (!w) return 0;
    const int old = w->value();
    int next = old + m_step;
    // As on Windows, stepping past the end wraps to the start.
    if (next > w->maximum()) next = w->minimum() + (next - w->maximum());
    w->setValue(next);
    return old;
}

// ---- tab strip

namespace {
// As a Win32 tab control: the strip of tabs across the top, and below it a framed pane whose top
// edge is the strip's base line; the selected tab opens into the pane.
class TabHost : public QWidget {
  public:
    explicit TabHost(QWidget* parent) : QWidget(parent), bar(new QTabBar(this)) {
        bar->setDrawBase(false);
        bar->setExpanding(false);
        QObject::connect(bar, &QTabBar::currentChanged, this, [this] { update(); });
    }
    void Place() {
        bar->setGeometry(0, 0, width(), bar->sizeHint().height());
        update();
    }
    // The pane's rectangle in the control.
    QRect Pane() const {
        const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, bar);
        const int top = std::max(0, bar->sizeHint().height() - overlap);
        return QRect(0, top, width(), std::max(0, height() - top));
    }
    void resizeEvent(QResizeEvent*) override { Place(); }
    // A new font gives the strip another height.
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange) Place();
        QWidget::changeEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        frame.rect = Pane();
        frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        frame.shape = bar->shape();
        frame.tabBarSize = bar->sizeHint();
        frame.tabBarRect = bar->geometry();
        if (bar->currentIndex() >= 0) frame.selectedTabRect = bar->tabRect(bar->currentIndex());
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
        // Inside its frame the pane has the pages' own ground, as Win32's pane has the dialog's.
        const int line = std::max(2, frame.lineWidth);
        painter.fillRect(frame.rect.adjusted(line, line, -line, -line),
                         QColor(to_rgb(GetSysColor(COLOR_3DFACE))));
    }
    QTabBar* bar;
};

// Win32's margins of a page inside the pane: its frame and a little padding.
constexpr int kPaneInset = 4;
}  // namespace

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    auto* w = make_native<TabHost>(this, style, rect, parent, id);
    if (!w) return FALSE;
    w->Place();
    QObject::connect(w->bar, &QTabBar::currentChanged, later(this, [](CWnd* c) {
                         CWnd* parent = c->GetParent();
                         if (!parent) return;
                         NMHDR hdr;
                         hdr.hwndFrom = c->m_hWnd;
                         hdr.idFrom = static_cast<UINT_PTR>(c->GetDlgCtrlID());
                         hdr.code = TCN_SELCHANGE;
                         parent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
                     }));
    return TRUE;
}

BOOL CTabCtrl::CreateFromItem(const CString&, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return Create(style, rect, parent, id);
}

int CTabCtrl::InsertItem(int index, LPCTSTR text) {
    auto* w = native<TabHost>(this);
    if (!w) return -1;
    QSignalBlocker block(w->bar);
    const int at = w->bar->insertTab(index, QString::fromStdU16String(text ? text : u""));
    w->Place();
    return at;
}

BOOL CTabCtrl::DeleteAllItems() {
    auto* w = native<TabHost>(this);
    if (!w) return FALSE;
    QSignalBlocker block(w->bar);
    while (w->bar->count()) w->bar->removeTab(0);
    return TRUE;
}

int CTabCtrl::GetItemCount() const {
    auto* w = native<TabHost>(this);
    return w ? w->bar->count() : 0;
}

int CTabCtrl::GetCurSel() const {
    auto* w = native<TabHost>(this);
    return w ? w->bar->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int index) {
    auto* w = native<TabHost>(this);
    if (!w || index < 0 || index >= w->bar->count()) return -1;
    QSignalBlocker block(w->bar);
    const int old = w->bar->currentIndex();
    w->bar->setCurrentIndex(index);
    w->update();
    return old;
}

void CTabCtrl::AdjustRect(BOOL larger, RECT* rect) const {
    auto* w = native<TabHost>(this);
    if (!w || !rect) return;
    const int strip = w->Pane().top();
    if (larger) {
        rect->top -= strip;
        InflateRect(rect, kPaneInset, kPaneInset);
    } else {
        rect->top += strip;
        InflateRect(rect, -kPaneInset, -kPaneInset);
    }
}
