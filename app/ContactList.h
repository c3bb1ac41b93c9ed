#pragma once
// The main window's phone book: every contact in memory, shown in the contact tree grouped by its
// group and subgroup; the lookups by name, the contact search, a contact's call records and the
// contact form opened from a caller pop-up. The main window owns one, gives it to its tree as the
// tree's owner and forwards its contact methods of the same names here; a contact's records are
// shown through the main window's record list.

#include <memory>
#include <vector>

#include "app/RecordList.h"
#include "controls/list_tree_box.h"
#include "store/ado_db.h"
#include "store/ado_record_u.h"

// What the contact list needs of the main window.
class CContactListOwner {
  public:
    virtual ~CContactListOwner() = default;
    // The contact editor, modal; mode 0 new contact, 1 edit. IDOK when the contact was written.
    virtual INT_PTR ShowContactEditor(CListTreeBox* tree, CUserInfo* contact, int mode) = 0;
    // Switches a window in its narrow form to the wide one (the record list visible).
    virtual void ShowWideForm() = 0;
};

// A group text: before the first "," the group, after it the subgroup; without a comma all of it
// is the group.
void SplitGroup(const CString& text, CString& group, CString& subgroup);

class CContactList : public CListTreeOwner {
  public:
    // Owned: every record is freed by the list (the dialogs read the list as plain pointers).
    using Contacts = std::vector<CUserInfo*>;

    // The tree and the record list are the main window's, as is the owner.
    CContactList(CContactListOwner* owner, CListTreeBox* tree, CRecordList* records);
    ~CContactList() override;
    CContactList(const CContactList&) = delete;
    CContactList& operator=(const CContactList&) = delete;

    // The group and subgroup nodes of every UserB row, in group order.
    void LoadContacts() override;
    // Appends every UserB row to the list, in name order; the list is not emptied first.
    void LoadPersons();
    void AddContactsToTree() override;
    // One person node under its group (UI text 26 for none). No relayout.
    void AddContactToTree(CUserInfo* contact) override;
    void AddGroupNodes(const CUserInfo& contact);
    // Frees the contact and drops it from the list; nothing for a pointer the list doesn't hold.
    void RemoveContactObject(CUserInfo* contact) override;
    void ReloadCurrentPage() override;
    void AppendContact(CUserInfo* contact) override;
    INT_PTR ShowContactEditor(CListTreeBox* tree, CUserInfo* contact, int mode) override;

    // The first contact whose name is exactly this text, or null.
    CUserInfo* FindContactObject(const CString& name) const;
    // next 0: the first match in the tree; 1: the next one after the last match.
    void FindContact(const CString& name, int next);
    // Shows the call records of every number of the contact.
    void ShowContactRecords(const CString& name);
    // From a caller pop-up, its top line (a contact's name, or the number with its area in
    // brackets): edits that contact, or offers a new one with the number.
    void RefreshContact(const CString& text);
    // A new contact through the contact editor; kept and shown when it was written.
    void AddNewContact();

    // The whole tree anew from the phone book; with reloadPersons the list is read again first
    // (start-up and after the phone book was replaced).
    void RefillTree(bool reloadPersons);
    // Empties the tree and frees every contact.
    void FreeContacts();

    const Contacts& GetContacts() const { return m_contacts; }

    // The call-record query of a contact's numbers.
    static SqlQuery ContactRecordsQuery(const std::vector<CString>& numbers);

  private:
    // Frees every contact; the tree must hold none of them any more.
    void FreeRecords();
    CTreeBasicObject* FindOrInsertGroup(CTreeBasicObject* parent, const CString& name);
    void RelayoutTree();
    // A new contact (preset number or none) through the editor; true when it was kept.
    bool AddThroughEditor(std::unique_ptr<CUserInfo> contact);

    CContactListOwner* m_owner;
    CListTreeBox* m_tree;
    CRecordList* m_records;
    Contacts m_contacts;
};
