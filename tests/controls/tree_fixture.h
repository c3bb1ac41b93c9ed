#pragma once
// The contact tree in a window of its own, its owner with a contact list, a phone book in a real
// database file, a manual tick source and recorded message boxes and menus.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "../platform/base/temp_dir.h"
#include "controls/list_tree_box.h"
#include "controls/res_group.h"
#include "platform/base/clock.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testing.h"
#include "store/ado_record_u.h"
#include "store/config.h"
#include "store/language.h"

// Implements the main window's side: groups from "a,b" texts, contacts under them, and the
// calls the tree makes.
class TreeOwner : public CWnd, public CListTreeOwner {
  public:
    CListTreeBox tree{this};
    std::vector<std::unique_ptr<CUserInfo>> contacts;
    std::vector<std::string> calls;
    struct EditorCall {
        CUserInfo* record;
        int mode;
        CString group;
    };
    std::vector<EditorCall> editorCalls;
    INT_PTR editorAnswer = IDCANCEL;

    explicit TreeOwner(int height = 200) {
        Create(nullptr, u"owner", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 400, height + 40), nullptr, 0);
        tree.Create(AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW), nullptr, WS_CHILD | WS_VISIBLE,
                    CRect(0, 0, 200, height), this, 0x10002);
    }
    ~TreeOwner() override { tree.DestroyWindow(); }

    CUserInfo* Add(const char16_t* name, const char16_t* group) {
        auto c = std::make_unique<CUserInfo>();
        c->name = name;
        c->pgroup = group;
        contacts.push_back(std::move(c));
        return contacts.back().get();
    }
    CTreeBasicObject* GroupNode(const CString& path, bool create) {
        CTreeBasicObject* node = nullptr;
        CString rest = path;
        while (!rest.IsEmpty()) {
            const int comma = rest.Find(u',');
            const CString part = comma < 0 ? rest : rest.Left(comma);
            rest = comma < 0 ? CString() : rest.Mid(comma + 1);
            CTreeBasicObject* next = tree.FindItem(node, part, 0);
            if (!next && create) next = tree.InsertItem(node, part, 0, 0);
            if (!next) return nullptr;
            node = next;
        }
        return node;
    }
    // Fills the tree as the owner does and lays it out.
    void Fill() {
        tree.DeleteAllItems();
        LoadContacts();
        AddContactsToTree();
        tree.RecalcLayout(FALSE);
    }

    void LoadContacts() override {
        calls.push_back("LoadContacts");
        for (auto& c : contacts) GroupNode(c->pgroup, true);
    }
    void AddContactsToTree() override {
        calls.push_back("AddContactsToTree");
        for (auto& c : contacts) Put(c.get());
    }
    void AddContactToTree(CUserInfo* contact) override {
        calls.push_back("AddContactToTree");
        Put(contact);
    }
    void RemoveContactObject(CUserInfo* contact) override {
        calls.push_back("RemoveContactObject " + contact->name.ToUtf8());
        for (auto it = contacts.begin(); it != contacts.end(); ++it)
            if (it->get() == contact) {
                contacts.erase(it);
                break;
            }
    }
    void ReloadCurrentPage() override { calls.push_back("ReloadCurrentPage"); }
    void AppendContact(CUserInfo* contact) override {
        calls.push_back("AppendContact");
        contacts.emplace_back(contact);
    }
    INT_PTR ShowContactEditor(CListTreeBox* t, CUserInfo* contact, int mode) override {
        EXPECT_EQ(t, &tree);
        editorCalls.push_back({contact, mode, contact->pgroup});
        if (editorAnswer == IDOK && mode == 0) contact->name = u"新人";
        return editorAnswer;
    }

  private:
    void Put(CUserInfo* c) {
        CTreeBasicObject* group = GroupNode(c->pgroup, true);
        tree.InsertItem(group, c->name, 1, reinterpret_cast<uintptr_t>(c));
    }
};

class TreeTest : public ::testing::Test {
  protected:
    plat::ManualClock clock;
    const CResGroup& skin = GetResGroup();
    int H = 0, W = 0;
    std::vector<std::pair<CString, UINT>> boxes;
    int boxAnswer = IDYES;

    void SetUp() override {
        plat::set_clock_for_testing(&clock);
        clock.set_tick(1000000);
        H = skin.m_rowHeight;
        W = skin.m_scrollWidth;
        ui_hooks::set_message_box_answerer([this](const CString& text, const CString&, UINT type) {
            boxes.push_back({text, type});
            // A question inside the click Qt still delivers may outlive the clicked window.
            EXPECT_FALSE(ui_test::delivering_input()) << text.ToUtf8();
            return boxAnswer;
        });
    }
    void TearDown() override {
        ui_hooks::set_message_box_answerer({});
        ui_hooks::set_menu_chooser({});
        plat::set_clock_for_testing(nullptr);
    }
    // Presses a node's name; ms after the previous press.
    void PressAt(CListTreeBox& tree, CPoint p, unsigned ms, ui_test::Button b = ui_test::Button::Left) {
        clock.advance_ms(ms);
        ui_test::press(&tree, p.x, p.y, b);
    }
    static CPoint TextPoint(const CListTreeBox& tree, const CTreeBasicObject* n) {
        return CPoint(n->m_rcText.left + 1, n->m_rcText.top + 1 - tree.Tree().m_scrollOffset);
    }
    static CPoint RowEnd(const CListTreeBox& tree, const CTreeBasicObject* n) {
        return CPoint(n->m_rect.right - 2, n->m_rect.top + 1 - tree.Tree().m_scrollOffset);
    }
    // Paints now, so that the nodes know where their texts and icons are.
    static void Paint(CWnd& w) {
        w.Invalidate(FALSE);
        w.UpdateWindow();
    }
};

// A phone book in a real database file under a scratch data root, open on g_dbUser.
class TreeDbTest : public TreeTest {
  protected:
    TempDir dir;
    CString saved1, saved2;
    void SetUp() override {
        TreeTest::SetUp();
        ASSERT_TRUE(dir.ok());
        saved1 = m_Config.m_phonebook1.Get();
        saved2 = m_Config.m_phonebook2.Get();
        m_Config.m_phonebook1 = CString();
        m_Config.m_phonebook2 = CString();
        const std::string file = dir / "dbU.mdb";
        plat::ado::Connection::create_file(file);
        ASSERT_EQ(g_dbUser.OpenAccessDatabase(CString::FromUtf8(file), CString(), CString()), 1);
        CAdoRecordU(&g_dbUser).CreateTable();
        CAdoRecordUP(&g_dbUser).CreateTable();
        // The English texts, so that message boxes can be told apart.
        std::filesystem::copy(PELLITH_LANGUAGE_SOURCE_DIR, dir / "language",
                              std::filesystem::copy_options::recursive);
        setenv("PELLITH_DATA_DIR", dir.path().c_str(), 1);
        ASSERT_EQ(g_LanguageFile.Load(LanguageFilePath(kLangEnglish)), 0);
    }
    void TearDown() override {
        g_dbUser.Close();
        unsetenv("PELLITH_DATA_DIR");
        m_Config.m_phonebook1 = saved1;
        m_Config.m_phonebook2 = saved2;
        TreeTest::TearDown();
    }
    void AddRow(const CString& name, const CString& group, const std::vector<const char16_t*>& phones) {
        CUserInfo c;
        c.name = name;
        c.pgroup = group;
        ASSERT_EQ(CAdoRecordU(&g_dbUser).Add(c), 1);
        for (const char16_t* p : phones) {
            PhoneRecord r;
            r.name = name;
            r.phone = p;
            r.phone_type = 1;
            ASSERT_EQ(CAdoRecordUP(&g_dbUser).Add(r), 1);
        }
    }
    int Count(const char16_t* sql, const SqlParams& params) {
        CAdoRecordUP rs(&g_dbUser);
        rs.Open(sql, params);
        return rs.GetRecordCount();
    }
};
