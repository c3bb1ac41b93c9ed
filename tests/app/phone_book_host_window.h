// The main window's side of the phone-book commands for tests: a plain window with a real
// contact tree and the contact list it shows. Each test file adds what its commands look at.
#pragma once

#include <string>
#include <vector>

#include "app/PhoneBookHost.h"
#include "controls/list_tree_box.h"
#include "store/ado_record_u.h"

class PhoneBookHostWindow : public CWnd, public CPhoneBookHost {
  public:
    PhoneBookHostWindow() {
        Create(nullptr, u"main", WS_OVERLAPPED, CRect(0, 0, 400, 300), nullptr, 0);
        tree.Create(AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW), nullptr, WS_CHILD | WS_VISIBLE,
                    CRect(0, 0, 200, 260), this, 0x10002);
    }
    ~PhoneBookHostWindow() override {
        FreeContacts();
        tree.DestroyWindow();
    }
    CWnd* GetWindow() override { return this; }
    CListTreeBox* GetContactTree() override { return &tree; }
    CImageList* GetContactImages() override { return nullptr; }
    const std::vector<CUserInfo*>& GetContacts() const override { return contacts; }
    void FreeContacts() override {
        for (CUserInfo* c : contacts) delete c;
        contacts.clear();
    }
    void LoadPersons() override {
        CAdoRecordU rows(&g_dbUser);
        rows.Open(CString(u"select * from UserB order by name"));
        for (; rows.HasRow(); rows.MoveNext()) {
            auto* c = new CUserInfo;
            rows.Get(*c);
            contacts.push_back(c);
        }
    }
    void AddContactToTree(CUserInfo* c) override { tree.InsertItem(nullptr, c->name, 1, uintptr_t(c)); }
    void AppendContact(CUserInfo* c) override { contacts.push_back(c); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (CUserInfo* c : contacts) names.push_back(c->name.ToUtf8());
        return names;
    }

    CListTreeBox tree{this};
    std::vector<CUserInfo*> contacts;
};

// The host of the workbook commands, which look at no record row and open no contact form.
class PlainPhoneBookWindow : public PhoneBookHostWindow {
  public:
    int GetRecordMenuRow() const override { return -1; }
    CString GetRecordCell(int, int) const override { return {}; }
    void LoadContacts() override {}
    void AddContactsToTree() override {}
    void RemoveContactObject(CUserInfo*) override {}
    void ReloadCurrentPage() override {}
    INT_PTR ShowContactEditor(CListTreeBox*, CUserInfo*, int) override { return IDCANCEL; }
};
