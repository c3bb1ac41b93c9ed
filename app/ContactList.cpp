#include "app/ContactList.h"

#include <algorithm>

#include "store/language.h"

namespace {

constexpr int kKindGroup = 0;
constexpr int kKindPerson = 1;
constexpr int kUngroupedText = 26;

// An unknown caller's pop-up shows "number (area)"; the contact form is offered the number alone,
// or it would file a mobile number as a fixed line.
CString NumberOfPopupText(const CString& text) {
    const int area = text.Find(CString(u" ("));
    if (area > 0 && text.Right(1) == CString(u")")) return text.Left(area);
    return text;
}

}  // namespace

void SplitGroup(const CString& text, CString& group, CString& subgroup) {
    const int comma = text.Find(u',');
    if (comma < 0) {
        group = text;
        subgroup.Empty();
        return;
    }
    group = text.Left(comma);
    subgroup = text.Mid(comma + 1);
}

CContactList::CContactList(CContactListOwner* owner, CListTreeBox* tree, CRecordList* records)
    : m_owner(owner), m_tree(tree), m_records(records) {}

CContactList::~CContactList() {
    // The tree never follows its records when it is destroyed, whichever of the two goes first.
    FreeRecords();
}

void CContactList::FreeRecords() {
    for (CUserInfo* contact : m_contacts) delete contact;
    m_contacts.clear();
}

CTreeBasicObject* CContactList::FindOrInsertGroup(CTreeBasicObject* parent, const CString& name) {
    if (CTreeBasicObject* found = m_tree->FindItem(parent, name, kKindGroup)) return found;
    return m_tree->InsertItem(parent, name, kKindGroup, 0);
}

void CContactList::LoadContacts() {
    CAdoRecordU rows(&g_dbUser);
    rows.Open(CString(u"select * from UserB order by pgroup"));
    for (; rows.HasRow(); rows.MoveNext()) {
        CUserInfo contact;
        rows.Get(contact);
        AddGroupNodes(contact);
    }
}

void CContactList::LoadPersons() {
    CAdoRecordU rows(&g_dbUser);
    rows.Open(CString(u"select * from UserB order by name"));
    for (; rows.HasRow(); rows.MoveNext()) {
        auto contact = std::make_unique<CUserInfo>();
        rows.Get(*contact);
        m_contacts.push_back(contact.get());
        contact.release();
    }
}

void CContactList::AddContactsToTree() {
    for (CUserInfo* contact : m_contacts) AddContactToTree(contact);
}

void CContactList::AddGroupNodes(const CUserInfo& contact) {
    CString group, subgroup;
    SplitGroup(contact.pgroup, group, subgroup);
    if (group.IsEmpty()) return;
    CTreeBasicObject* node = FindOrInsertGroup(nullptr, group);
    if (node && !subgroup.IsEmpty()) FindOrInsertGroup(node, subgroup);
}

void CContactList::AddContactToTree(CUserInfo* contact) {
    if (!contact) return;
    CString group, subgroup;
    SplitGroup(contact->pgroup, group, subgroup);
    CTreeBasicObject* parent = nullptr;
    if (group.IsEmpty()) {
        parent = FindOrInsertGroup(nullptr, GetLangText(kUngroupedText));
    } else {
        parent = FindOrInsertGroup(nullptr, group);
        if (parent && !subgroup.IsEmpty()) parent = FindOrInsertGroup(parent, subgroup);
    }
    // A group that could not be made would put the person at the root, where no group holds it.
    if (!parent) return;
    m_tree->InsertItem(parent, contact->name, kKindPerson, reinterpret_cast<uintptr_t>(contact));
}

void CContactList::RemoveContactObject(CUserInfo* contact) {
    auto it = std::find(m_contacts.begin(), m_contacts.end(), contact);
    if (it == m_contacts.end() || !contact) return;
    delete *it;
    m_contacts.erase(it);
}

void CContactList::ReloadCurrentPage() {
    if (m_records) m_records->ReloadCurrentPage();
}

void CContactList::AppendContact(CUserInfo* contact) {
    if (contact) m_contacts.push_back(contact);
}

INT_PTR CContactList::ShowContactEditor(CListTreeBox* tree, CUserInfo* contact, int mode) {
    return m_owner ? m_owner->ShowContactEditor(tree, contact, mode) : IDCANCEL;
}

CUserInfo* CContactList::FindContactObject(const CString& name) const {
    for (CUserInfo* contact : m_contacts)
        if (contact->name == name) return contact;
    return nullptr;
}

void CContactList::FindContact(const CString& name, int next) {
    if (next)
        m_tree->FindNext(name);
    else
        m_tree->FindFirst(name);
}

SqlQuery CContactList::ContactRecordsQuery(const std::vector<CString>& numbers) {
    SqlQuery query;
    CString condition;
    for (const CString& number : numbers) {
        condition += condition.IsEmpty() ? u" ( fsk = ?" : u" or fsk = ?";
        query.params.emplace_back(number);
    }
    // Without numbers the condition stays empty and the query fails to open: an empty list.
    if (!condition.IsEmpty()) condition += u")";
    query.sql = CString(u"select * from Record where ") + condition;
    return query;
}

void CContactList::ShowContactRecords(const CString& name) {
    std::vector<CString> numbers;
    CAdoRecordUP rows(&g_dbUser);
    rows.Open(CString(u"select * from UserP where name = ? order by id desc"), {SqlParam(name)});
    for (; rows.HasRow(); rows.MoveNext()) {
        PhoneRecord phone;
        rows.Get(phone);
        numbers.push_back(phone.phone);
    }
    rows.Close();
    if (m_owner) m_owner->ShowWideForm();
    if (m_records) m_records->OnQuery(ContactRecordsQuery(numbers), 0);
}

void CContactList::RelayoutTree() {
    m_tree->RecalcLayout(FALSE);
    m_tree->Invalidate(TRUE);
}

bool CContactList::AddThroughEditor(std::unique_ptr<CUserInfo> contact) {
    if (ShowContactEditor(m_tree, contact.get(), 0) != IDOK) return false;
    contact->presetphone.Empty();
    CUserInfo* kept = contact.get();
    m_contacts.push_back(kept);
    contact.release();
    AddContactToTree(kept);
    RelayoutTree();
    return true;
}

void CContactList::AddNewContact() {
    AddThroughEditor(std::make_unique<CUserInfo>());
}

void CContactList::RefreshContact(const CString& text) {
    if (CUserInfo* contact = FindContactObject(text)) {
        if (ShowContactEditor(m_tree, contact, 1) != IDOK) return;
        RefillTree(false);
        ReloadCurrentPage();
        return;
    }
    if (text.IsEmpty()) return;
    auto contact = std::make_unique<CUserInfo>();
    contact->presetphone = NumberOfPopupText(text);
    if (AddThroughEditor(std::move(contact))) ReloadCurrentPage();
}

void CContactList::RefillTree(bool reloadPersons) {
    // The tree drops its nodes first: none may point at a contact that is freed below.
    m_tree->DeleteAllItems();
    LoadContacts();
    if (reloadPersons) {
        FreeRecords();
        LoadPersons();
    }
    AddContactsToTree();
    RelayoutTree();
}

void CContactList::FreeContacts() {
    m_tree->DeleteAllItems();
    FreeRecords();
}
