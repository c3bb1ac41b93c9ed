#include "platform/ui/common_controls.h"

#include <QDateTimeEdit>
#include <QHeaderView>
#include <QPainter>
#include <QTreeWidget>

#include "platform/ui/native_widget.h"

using namespace uiq;

namespace {

void send_notify(CWnd* control, UINT code, NMTREEVIEW* tree = nullptr) {
    CWnd* parent = control->GetParent();
    if (!parent) return;
    NMTREEVIEW local;
    NMTREEVIEW* n = tree ? tree : &local;
    n->hdr.hwndFrom = control->m_hWnd;
    n->hdr.idFrom = static_cast<UINT_PTR>(control->GetDlgCtrlID());
    n->hdr.code = code;
    parent->SendMessage(WM_NOTIFY, n->hdr.idFrom, reinterpret_cast<LPARAM>(&n->hdr));
}

QTreeWidgetItem* item_of(HTREEITEM h) {
    return reinterpret_cast<QTreeWidgetItem*>(h);
}
HTREEITEM handle_of(QTreeWidgetItem* i) {
    return reinterpret_cast<HTREEITEM>(i);
}
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr int kDataRole = Qt::UserRole + 3;

}  // namespace

// ---- image list

CImageList::~CImageList() {
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
    DeleteImageList();
    m_cx = cx;
    m_cy = cy;
    return cx > 0 && cy > 0;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
    GdiObj* bmp = bitmap ? lookup(bitmap->m_hObject, GdiKind::Bitmap) : nullptr;
    if (!bmp || m_cx <= 0) return -1;
    const int first = GetImageCount();
    // A wide bitmap holds several images side by side.
    for (int x = 0; x + m_cx <= bmp->image.width(); x += m_cx) {
        QImage img = bmp->image.copy(x, 0, m_cx, m_cy).convertToFormat(QImage::Format_ARGB32);
        for (int yy = 0; yy < img.height(); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(yy));
            for (int xx = 0; xx < img.width(); ++xx)
                if ((line[xx] & 0xffffffu) == (to_rgb(mask) & 0xffffffu)) line[xx] = 0;
        }
        GdiObj* icon = make_object(GdiKind::Icon);
        icon->image = img;
        m_images.push_back(reinterpret_cast<HICON>(icon));
    }
    return GetImageCount() > first ? first : -1;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT) const {
    if (!dc || index < 0 || index >= GetImageCount()) return FALSE;
    return dc->DrawIconEx(at.x, at.y, m_images[static_cast<size_t>(index)], m_cx, m_cy);
}

HICON CImageList::ExtractIcon(int index) const {
    return index >= 0 && index < GetImageCount() ? m_images[static_cast<size_t>(index)] : nullptr;
}

BOOL CImageList::DeleteImageList() {
    for (HICON i : m_images) DestroyIcon(i);
    m_images.clear();
    return TRUE;
}

// ---- date picker

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    auto* w = make_native<QDateTimeEdit>(this, style, rect, parent, id);
    if (!w) return FALSE;
    const bool timeOnly = (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
    w->setDisplayFormat(timeOnly ? QStringLiteral("HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    w->setCalendarPopup(!timeOnly);
    w->setDateTime(QDateTime::currentDateTime());
    return TRUE;
}

BOOL CDateTimeCtrl::CreateFromItem(const CString&, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return Create(style, rect, parent, id);
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* t) {
    auto* w = native<QDateTimeEdit>(this);
    if (!w || !t) return FALSE;
    const QDateTime dt(QDate(t->wYear, t->wMonth, t->wDay), QTime(t->wHour, t->wMinute, t->wSecond));
    if (!dt.isValid()) return FALSE;
    w->setDateTime(dt);
    return TRUE;
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* t) const {
    auto* w = native<QDateTimeEdit>(this);
    if (!w || !t) return 1;
    const QDateTime dt = w->dateTime();
    t->wYear = static_cast<WORD>(dt.date().year());
    t->wMonth = static_cast<WORD>(dt.date().month());
    t->wDay = static_cast<WORD>(dt.date().day());
    t->wDayOfWeek = static_cast<WORD>(dt.date().dayOfWeek() % 7);
    t->wHour = static_cast<WORD>(dt.time().hour());
    t->wMinute = static_cast<WORD>(dt.time().minute());
    t->wSecond = static_cast<WORD>(dt.time().second());
    t->wMilliseconds = 0;
    return 0;
}

// ---- list view

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    auto* w = make_native<QTreeWidget>(this, style, rect, parent, id);
    if (!w) return FALSE;
    w->setRootIsDecorated(false);
    w->setColumnCount(0);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setSelectionBehavior(QAbstractItemView::SelectRows);
    HWND h = m_hWnd;
    QObject::connect(w, &QTreeWidget::itemDoubleClicked, [h](QTreeWidgetItem*, int) {
        if (CWnd* c = CWnd::FromHandle(h)) send_notify(c, NM_DBLCLK);
    });
    QObject::connect(w, &QTreeWidget::itemSelectionChanged, [h] {
        if (CWnd* c = CWnd::FromHandle(h)) send_notify(c, LVN_ITEMCHANGED);
    });
    return TRUE;
}

BOOL CListCtrl::CreateFromItem(const CString&, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return Create(style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int, int width) {
    auto* w = native<QTreeWidget>(this);
    if (!w) return -1;
    const int n = w->columnCount();
    const int at = column < 0 || column > n ? n : column;
    QStringList labels;
    for (int i = 0; i < n; ++i) labels << w->headerItem()->text(i);
    labels.insert(at, QString::fromStdU16String(heading ? heading : u""));
    w->setColumnCount(n + 1);
    w->setHeaderLabels(labels);
    if (width >= 0) w->setColumnWidth(at, width);
    return at;
}

int CListCtrl::InsertItem(int item, LPCTSTR text) {
    auto* w = native<QTreeWidget>(this);
    if (!w) return -1;
    const int n = w->topLevelItemCount();
    const int at = item < 0 || item > n ? n : item;
    auto* row = new QTreeWidgetItem;
    row->setText(0, QString::fromStdU16String(text ? text : u""));
    const bool checks = w->property("pellithChecks").toBool();
    if (checks) row->setCheckState(0, Qt::Unchecked);
    w->insertTopLevelItem(at, row);
    return at;
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
    auto* w = native<QTreeWidget>(this);
    if (!w || item < 0 || item >= w->topLevelItemCount() || subItem < 0 ||
        subItem >= std::max(1, w->columnCount()))
        return FALSE;
    w->topLevelItem(item)->setText(subItem, QString::fromStdU16String(text ? text : u""));
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    auto* w = native<QTreeWidget>(this);
    if (!w || item < 0 || item >= w->topLevelItemCount() || subItem < 0) return CString();
    return cstr(w->topLevelItem(item)->text(subItem));
}

BOOL CListCtrl::DeleteItem(int item) {
    auto* w = native<QTreeWidget>(this);
    if (!w || item < 0 || item >= w->topLevelItemCount()) return FALSE;
    delete w->takeTopLevelItem(item);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    auto* w = native<QTreeWidget>(this);
    if (!w) return FALSE;
    w->clear();
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    auto* w = native<QTreeWidget>(this);
    return w ? w->topLevelItemCount() : 0;
}

int CListCtrl::GetSelectionMark() const {
    auto* w = native<QTreeWidget>(this);
    if (!w) return -1;
    const auto sel = w->selectedItems();
    return sel.isEmpty() ? -1 : w->indexOfTopLevelItem(sel.first());
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    auto* w = native<QTreeWidget>(this);
    if (!w || item < 0 || item >= w->topLevelItemCount()) return FALSE;
    if (mask & LVIS_SELECTED) w->topLevelItem(item)->setSelected((state & LVIS_SELECTED) != 0);
    return TRUE;
}

BOOL CListCtrl::SetCheck(int item, BOOL check) {
    auto* w = native<QTreeWidget>(this);
    if (!w || item < 0 || item >= w->topLevelItemCount()) return FALSE;
    w->topLevelItem(item)->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
    return TRUE;
}

BOOL CListCtrl::GetCheck(int item) const {
    auto* w = native<QTreeWidget>(this);
    if (!w || item < 0 || item >= w->topLevelItemCount()) return FALSE;
    return w->topLevelItem(item)->checkState(0) == Qt::Checked;
}

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
    auto* w = native<QTreeWidget>(this);
    if (!w) return 0;
    const DWORD old = w->property("pellithExStyle").toUInt();
    w->setProperty("pellithExStyle", style);
    w->setProperty("pellithChecks", (style & LVS_EX_CHECKBOXES) != 0);
    return old;
}

// ---- tree view

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    auto* w = make_native<QTreeWidget>(this, style, rect, parent, id);
    if (!w) return FALSE;
    w->setHeaderHidden(true);
    w->setColumnCount(1);
    HWND h = m_hWnd;
    auto expanded = [h](QTreeWidgetItem* item, UINT action) {
        CWnd* c = CWnd::FromHandle(h);
        if (!c) return;
        NMTREEVIEW n;
        n.action = action;
        n.item = handle_of(item);
        send_notify(c, TVN_ITEMEXPANDED, &n);
    };
    QObject::connect(w, &QTreeWidget::itemExpanded,
                     [expanded](QTreeWidgetItem* i) { expanded(i, TVE_EXPAND); });
    QObject::connect(w, &QTreeWidget::itemCollapsed,
                     [expanded](QTreeWidgetItem* i) { expanded(i, TVE_COLLAPSE); });
    QObject::connect(w, &QTreeWidget::itemSelectionChanged, [h] {
        if (CWnd* c = CWnd::FromHandle(h)) send_notify(c, TVN_SELCHANGED);
    });
    return TRUE;
}

BOOL CTreeCtrl::CreateFromItem(const CString&, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return Create(style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
    auto* w = native<QTreeWidget>(this);
    if (!w) return nullptr;
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromStdU16String(text ? text : u""));
    if (parent == TVI_ROOT || !parent) {
        if (after == TVI_LAST || !after)
            w->addTopLevelItem(item);
        else
            w->insertTopLevelItem(w->indexOfTopLevelItem(item_of(after)) + 1, item);
    } else {
        QTreeWidgetItem* p = item_of(parent);
        if (after == TVI_LAST || !after)
            p->addChild(item);
        else
            p->insertChild(p->indexOfChild(item_of(after)) + 1, item);
    }
    SetItemImage(handle_of(item), image, selectedImage);
    return handle_of(item);
}

BOOL CTreeCtrl::DeleteAllItems() {
    auto* w = native<QTreeWidget>(this);
    if (!w) return FALSE;
    w->clear();
    return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    return item ? cstr(item_of(item)->text(0)) : CString();
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    auto* w = native<QTreeWidget>(this);
    return w && w->topLevelItemCount() ? handle_of(w->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
    if (!item) return nullptr;
    QTreeWidgetItem* i = item_of(item);
    return i->childCount() ? handle_of(i->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
    auto* w = native<QTreeWidget>(this);
    if (!w || !item) return nullptr;
    QTreeWidgetItem* i = item_of(item);
    if (QTreeWidgetItem* p = i->parent()) {
        const int at = p->indexOfChild(i) + 1;
        return at < p->childCount() ? handle_of(p->child(at)) : nullptr;
    }
    const int at = w->indexOfTopLevelItem(i) + 1;
    return at < w->topLevelItemCount() ? handle_of(w->topLevelItem(at)) : nullptr;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    auto* w = native<QTreeWidget>(this);
    if (!w) return nullptr;
    const auto sel = w->selectedItems();
    return sel.isEmpty() ? nullptr : handle_of(sel.first());
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
    auto* w = native<QTreeWidget>(this);
    if (!w) return FALSE;
    w->clearSelection();
    if (item) w->setCurrentItem(item_of(item));
    return TRUE;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    return item && item_of(item)->childCount() > 0;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    if (!item) return FALSE;
    QTreeWidgetItem* i = item_of(item);
    i->setData(0, kImageRole, image);
    i->setData(0, kSelectedImageRole, selectedImage);
    if (m_images)
        if (GdiObj* icon = lookup(m_images->ExtractIcon(image), GdiKind::Icon))
            i->setIcon(0, QIcon(QPixmap::fromImage(icon->image)));
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    if (!item) return FALSE;
    image = item_of(item)->data(0, kImageRole).toInt();
    selectedImage = item_of(item)->data(0, kSelectedImageRole).toInt();
    return TRUE;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, uintptr_t data) {
    if (!item) return FALSE;
    item_of(item)->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    return TRUE;
}

uintptr_t CTreeCtrl::GetItemData(HTREEITEM item) const {
    return item ? static_cast<uintptr_t>(item_of(item)->data(0, kDataRole).toULongLong()) : 0;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
    if (!item) return FALSE;
    item_of(item)->setExpanded(code == TVE_EXPAND);
    return TRUE;
}

CImageList* CTreeCtrl::SetImageList(CImageList* list, int) {
    CImageList* old = m_images;
    m_images = list;
    return old;
}

COLORREF CTreeCtrl::SetTextColor(COLORREF colour) {
    auto* w = native<QTreeWidget>(this);
    if (!w) return 0;
    QPalette p = w->palette();
    const COLORREF old = to_colorref(p.color(QPalette::Text).rgb());
    p.setColor(QPalette::Text, QColor(to_rgb(colour)));
    w->setPalette(p);
    return old;
}

// ---- tooltip

BOOL CToolTipCtrl::Create(CWnd*, DWORD) {
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, const RECT*, UINT_PTR) {
    if (!wnd || !wnd->m_hWnd) return FALSE;
    m_tools.push_back({wnd->m_hWnd, CString(text ? text : u"")});
    Apply();
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR) {
    for (Tool& t : m_tools)
        if (wnd && t.wnd == wnd->m_hWnd) t.text = CString(text ? text : u"");
    Apply();
}

void CToolTipCtrl::Activate(BOOL active) {
    m_active = active;
    Apply();
}

CString CToolTipCtrl::GetToolText(CWnd* wnd) const {
    for (const Tool& t : m_tools)
        if (wnd && t.wnd == wnd->m_hWnd) return t.text;
    return CString();
}

void CToolTipCtrl::Apply() {
    for (const Tool& t : m_tools)
        if (QWidget* w = widget_of(CWnd::FromHandle(t.wnd)))
            w->setToolTip(m_active ? qstr(t.text) : QString());
}
