#include "platform/ui/dialog.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/ui/common_controls.h"
#include "platform/ui/layer_texts.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wnd_impl.h"

using namespace uiq;

namespace {
ui_hooks::ModalAnswerer& answerer() {
    static ui_hooks::ModalAnswerer a;
    return a;
}

std::unique_ptr<CControl> make_item(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button:
            return std::make_unique<CButton>();
        case ControlKind::Edit:
            return std::make_unique<CEdit>();
        case ControlKind::Static:
            return std::make_unique<CStatic>();
        case ControlKind::ComboBox:
            return std::make_unique<CComboBox>();
        case ControlKind::ListBox:
            return std::make_unique<CListBox>();
        case ControlKind::Progress:
            return std::make_unique<CProgressCtrl>();
        case ControlKind::Tab:
            return std::make_unique<CTabCtrl>();
        case ControlKind::DatePicker:
            return std::make_unique<CDateTimeCtrl>();
        case ControlKind::ListView:
            return std::make_unique<CListCtrl>();
        case ControlKind::TreeView:
            return std::make_unique<CTreeCtrl>();
        default:
            return std::make_unique<CControl>();
    }
}
}  // namespace

void ui_hooks::set_modal_dialog_answerer(ModalAnswerer a) {
    answerer() = std::move(a);
}

namespace uiq {
std::vector<CDialog*>& running_modals() {
    static std::vector<CDialog*> list;
    return list;
}
// The session ends: every modal loop returns, the innermost first.
void end_modal_loops() {
    const std::vector<CDialog*> open = running_modals();
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (std::find(running_modals().begin(), running_modals().end(), *it) != running_modals().end())
            (*it)->EndDialog(IDCANCEL);
}
}  // namespace uiq

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    if (m_hWnd) DestroyWindow();
}

BOOL CDialog::CreateFromTemplate(CWnd* parent) {
    const DialogTemplate* t = FindDialogTemplate(m_nIDTemplate);
    if (!t || m_hWnd) return FALSE;
    const bool child = t->style & WS_CHILD;
    const CRect size = MapDialogUnits(*t, 0, 0, t->cx, t->cy);
    if (!CWnd::Create(nullptr, t->caption.GetString(), (t->style & ~WS_VISIBLE), size,
                      child ? parent : parent, 0))
        return FALSE;
    WndImpl& impl = WndAccess::impl(this);
    impl.hasBackground = true;
    // A page's controls take their turn in the Tab order of the dialog that holds it.
    if (child) impl.exStyle |= WS_EX_CONTROLPARENT;
    impl.background = GetSysColor(COLOR_3DFACE);
    if (!child) {
        QWidget* w = widget_of(this);
        // A pop-up template without a caption has no frame either (the caller pop-up).
        if (!(t->style & WS_CAPTION)) {
            w->setWindowFlag(Qt::FramelessWindowHint, true);
        } else {
            // The title bar carries the buttons the template's style names, and no others.
            Qt::WindowFlags flags =
                w->windowFlags() &
                ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (t->style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (t->style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
            if (t->style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
            w->setWindowFlags(flags);
        }
        // A sizing border lets the user resize the dialog; any other dialog keeps its template's size.
        if (t->style & WS_THICKFRAME)
            w->resize(size.Width(), size.Height());
        else
            w->setFixedSize(size.Width(), size.Height());
        // Centred on the owner's window when it is shown, else on the work area of its screen;
        // in any case wholly on that screen.
        QWidget* owner = widget_of(parent) ? widget_of(parent)->window() : nullptr;
        const QRect area = owner && owner->isVisible() && !owner->isMinimized() ? owner->frameGeometry()
                                                                                : screen_area_for(owner);
        w->move(area.center() - QPoint(size.Width() / 2, size.Height() / 2));
        keep_on_screen(w, owner);
    }
    // Every control starts with the template's font, which also made the dialog units.
    const HFONT font = DialogTemplateFont(*t);
    SetFont(CFont::FromHandle(font), FALSE);
    m_items.clear();
    for (const DialogItemTemplate& item : t->items) {
        auto control = make_item(item.kind);
        const CRect r = MapDialogUnits(*t, item.x, item.y, item.cx, item.cy);
        if (control->CreateFromItem(item.text, item.style | WS_CHILD, r, this, item.id)) {
            control->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            m_items.push_back(std::move(control));
        }
    }
    return TRUE;
}

// A modal dialog blocks only its owner's window (the owner is disabled, as on Windows);
// one without an owner blocks nothing, so the program's other top-level windows (the
// main dialog's pop-ups, call notes, tray) keep their input while its loop runs.
void CDialog::set_window_modality() {
    QWidget* w = widget_of(this);
    if (!w || (GetStyle() & WS_CHILD)) return;
    QWidget* owner = widget_of(m_pParentWnd) ? widget_of(m_pParentWnd)->window() : nullptr;
    // A hidden owner takes no input anyway; tying the dialog to it could keep the window
    // manager from showing the dialog.
    if (!owner || owner == w || !owner->isVisible()) {
        w->setWindowModality(Qt::NonModal);
        return;
    }
    w->winId();
    owner->winId();
    if (w->windowHandle() && owner->windowHandle())
        w->windowHandle()->setTransientParent(owner->windowHandle());
    w->setWindowModality(Qt::WindowModal);
}

INT_PTR CDialog::DoModal() {
    if (!CreateFromTemplate(m_pParentWnd)) return -1;
    m_ended = false;
    m_result = -1;
    set_window_modality();
    if (OnInitDialog() == -1 && !m_ended) EndDialog(IDCANCEL);
    if (!m_ended) {
        if (answerer()) {
            answerer()(*this);
            if (!m_ended) EndDialog(IDCANCEL);
        } else {
            // Shown the way the program shows windows, so it hears of the showing first.
            if (!IsWindowVisible()) ShowWindow(SW_SHOWNORMAL);
            QEventLoop loop;
            m_loop = &loop;
            uiq::running_modals().push_back(this);
            if (!m_ended) loop.exec();
            std::erase(uiq::running_modals(), this);
            m_loop = nullptr;
        }
    }
    const int result = m_result;
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    if (!CreateFromTemplate(parent)) return FALSE;
    m_ended = false;
    OnInitDialog();
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (t && (t->style & WS_VISIBLE)) ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    if (m_loop) static_cast<QEventLoop*>(m_loop)->quit();
    if (m_hWnd) ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnClose() {
    OnCancel();
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            return TRUE;
        case IDCANCEL:
            OnCancel();
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // Pages inside another window leave their keys to the dialog that holds them.
    if (msg->message != WM_KEYDOWN || (GetStyle() & WS_CHILD)) return FALSE;
    return uiq::dialog_key(this, *msg);
}

CString CDialog::GetDlgItemText(int id) const {
    CString text;
    if (CWnd* item = GetDlgItem(id)) item->GetWindowText(text);
    return text;
}

void CDialog::SetDlgItemText(int id, const CString& text) {
    if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text.GetString());
}

void CDialog::CheckDlgButton(int id, int check) {
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id))) b->SetCheck(check);
}

UINT CDialog::IsDlgButtonChecked(int id) const {
    auto* b = dynamic_cast<CButton*>(GetDlgItem(id));
    return b ? static_cast<UINT>(b->GetCheck()) : 0;
}

// ---- data exchange

namespace {
CWnd* item_of(CDataExchange* dx, int id) {
    if (!dx || dx->m_bFailed || !dx->m_pDlgWnd) return nullptr;
    return dx->m_pDlgWnd->GetDlgItem(id);
}

bool parse_int(const CString& text, int& out) {
    CString t = text;
    t.Trim();
    if (t.IsEmpty()) return false;
    long long v = 0;
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        i = 1;
    }
    if (i >= t.GetLength()) return false;
    for (; i < t.GetLength(); ++i) {
        const char16_t c = t[i];
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c - u'0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    CWnd* item = item_of(dx, id);
    if (!item) return;
    if (dx->m_bSaveAndValidate)
        item->GetWindowText(value);
    else
        item->SetWindowText(value.GetString());
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    CWnd* item = item_of(dx, id);
    if (!item) return;
    if (!dx->m_bSaveAndValidate) {
        CString t;
        t.Format(u"%d", value);
        item->SetWindowText(t.GetString());
        return;
    }
    CString text;
    item->GetWindowText(text);
    int parsed = 0;
    if (!parse_int(text, parsed)) {
        AfxMessageBox(ui_texts::get(ui_texts::Text::EnterInteger), MB_OK | MB_ICONEXCLAMATION);
        item->SetFocus();
        dx->m_bFailed = TRUE;
        return;
    }
    value = parsed;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    auto* b = dynamic_cast<CButton*>(item_of(dx, id));
    if (!b) return;
    if (dx->m_bSaveAndValidate)
        value = b->GetCheck();
    else
        b->SetCheck(value);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
    if (!item_of(dx, id)) return;
    std::vector<CButton*> group;
    for (int i = id;; ++i) {
        auto* b = dynamic_cast<CButton*>(dx->m_pDlgWnd->GetDlgItem(i));
        const UINT type = b ? b->GetButtonStyle() : 0;
        if (!b || (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON)) break;
        group.push_back(b);
    }
    if (dx->m_bSaveAndValidate) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->GetCheck()) value = static_cast<int>(i);
    } else {
        for (size_t i = 0; i < group.size(); ++i) group[i]->SetCheck(static_cast<int>(i) == value);
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& value) {
    auto* c = dynamic_cast<CComboBox*>(item_of(dx, id));
    if (!c) return;
    if (dx->m_bSaveAndValidate)
        value = c->GetCurSel();
    else
        c->SetCurSel(value);
}

void DDX_Control(CDataExchange* dx, int id, CControl& control) {
    if (!dx || dx->m_bFailed || control.m_hWnd) return;
    control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}
