#include "dialogs/user_choose_dialog.h"

#include "controls/res_group.h"
#include "resources/dialogs/find_dialogs_ids.h"
#include "store/ado_record_u.h"
#include "store/language.h"

using namespace UserChooseIds;

namespace {
// The pictures of the application's image list, as the contact tree draws them.
constexpr int kGroupImage = 0, kOpenGroupImage = 1, kContactImage = 2;
}  // namespace

CDlgUserChoose::CDlgUserChoose(const std::vector<CUserInfo*>* contacts, CImageList* images, CWnd* parent)
    : CDialog(Template, parent), m_pContacts(contacts), m_pImages(images) {}

void CDlgUserChoose::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, Tree, m_tree);
}

BOOL CDlgUserChoose::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_pImages) m_tree.SetImageList(m_pImages, TVSIL_NORMAL);
    m_tree.SetTextColor(GetResGroup().m_clrText);
    SetWindowText(GetLangText(313).GetString());
    SetDlgItemText(IDOK, GetLangText(33));
    if (!m_pContacts) return TRUE;

    const CString ungrouped = GetLangText(26);
    auto groupOf = [&](const CUserInfo* c) { return c->pgroup.IsEmpty() ? ungrouped : c->pgroup; };
    const std::vector<CUserInfo*>& contacts = *m_pContacts;
    std::vector<bool> placed(contacts.size(), false);
    for (size_t i = 0; i < contacts.size(); ++i) {
        if (placed[i] || !contacts[i]) continue;
        const CString group = groupOf(contacts[i]);
        HTREEITEM node = m_tree.InsertItem(group.GetString(), kGroupImage, kGroupImage);
        for (size_t j = i; j < contacts.size(); ++j) {
            if (placed[j] || !contacts[j] || groupOf(contacts[j]) != group) continue;
            HTREEITEM child =
                m_tree.InsertItem(contacts[j]->name.GetString(), kContactImage, kContactImage, node);
            m_tree.SetItemData(child, reinterpret_cast<uintptr_t>(contacts[j]));
            placed[j] = true;
        }
    }
    return TRUE;
}

BOOL CDlgUserChoose::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == TVN_ITEMEXPANDED && hdr->idFrom == static_cast<UINT_PTR>(Tree)) {
        const auto* tv = reinterpret_cast<const NMTREEVIEW*>(lParam);
        // A group looks as in the contact tree: open when expanded, closed when not.
        if (tv->item && m_tree.ItemHasChildren(tv->item)) {
            const int image = tv->action == TVE_EXPAND ? kOpenGroupImage : kGroupImage;
            m_tree.SetItemImage(tv->item, image, image);
        }
        if (result) *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgUserChoose::OnOK() {
    HTREEITEM selected = m_tree.GetSelectedItem();
    m_pSelected = selected ? reinterpret_cast<CUserInfo*>(m_tree.GetItemData(selected)) : nullptr;
    CDialog::OnOK();
}
