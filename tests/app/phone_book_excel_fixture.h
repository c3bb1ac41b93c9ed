// The phone-book workbook commands against a main window stand-in with a real tree and a real
// SQLite phone book; the spreadsheet program is faked.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/PhoneBookExcel.h"
#include "app/PhoneBookHost.h"
#include "app/PhoneBookImport.h"
#include "dialog_fixture.h"
#include "phone_book_host_window.h"
#include "phone_book_rows.h"
#include "platform/ado/ado.h"
#include "platform/ui/shell.h"
#include "store/ado_record_u.h"
#include "store/program_log.h"

using plat::sheet::Variant;

struct FakeSpreadsheet : plat::sheet::Opener {
    bool installed = true;
    std::vector<std::string> opened;
    bool available() override { return installed; }
    bool open(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
};

using Window = PlainPhoneBookWindow;

class PhoneBookExcelTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_Config.m_phonebook1 = CString();
        m_Config.m_phonebook2 = CString();
        OpenPhoneBook("book.mdb");
        window = std::make_unique<Window>();
        ui_hooks::set_file_chooser([this](BOOL, const CString&, const CString&) { return chosen; });
    }
    void TearDown() override {
        ui_hooks::set_file_chooser({});
        window.reset();
        g_dbUser.Close();
        DialogTest::TearDown();
    }
    void OpenPhoneBook(const std::string& name) {
        g_dbUser.Close();
        ASSERT_TRUE(CreatePhoneBook(g_dbUser, At(name))) << name;
    }
    static void AddPhone(const char16_t* name, const char16_t* phone, int type) {
        PhoneRecord p;
        p.name = CString(name);
        p.phone = CString(phone);
        p.phone_type = type;
        ASSERT_TRUE(CAdoRecordUP(&g_dbUser).Add(p));
    }
    static std::vector<std::string> Numbers() { return PhoneBookNumbers(g_dbUser); }
    static std::optional<CUserInfo> Stored(const char16_t* name) {
        CAdoRecordU rows(&g_dbUser);
        rows.Open(CString(u"select * from UserB where name = ?"), {CString(name)});
        if (!rows.HasRow()) return std::nullopt;
        CUserInfo c;
        rows.Get(c);
        return c;
    }
    // A workbook file of one sheet (called "Sheet1" unless told) with these rows from row 1.
    std::string WriteSheet(const std::string& name, const std::vector<std::vector<std::string>>& rows,
                           const std::string& sheetName = "Sheet1") {
        plat::sheet::Workbook book("in");
        plat::sheet::Range& cells = book.GetWorksheets().Add(sheetName).GetCells();
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty()) cells.Store(int(r) + 1, int(c) + 1, Variant(rows[r][c]));
        book.SaveAs(At(name));
        return At(name);
    }
    // Chooses the file and runs the import.
    void Import(const std::string& path) {
        chosen = CString::FromUtf8(path);
        CPhoneBookExcel(window.get(), sheet, At("")).OnImportPhoneBookExcel();
    }
    // Every contact of the phone book by name, in row order.
    static std::vector<std::string> StoredNames() {
        std::vector<std::string> out;
        CAdoRecordU rows(&g_dbUser);
        rows.Open(CString(u"select * from UserB order by id"));
        for (; rows.HasRow(); rows.MoveNext()) {
            CUserInfo c;
            rows.Get(c);
            out.push_back(c.name.ToUtf8());
        }
        return out;
    }
    static std::string LogText() {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(ProgramLogFolder())) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            all += text.str();
        }
        return all;
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const CString& b : boxes) out.push_back(b.ToUtf8());
        return out;
    }

    std::shared_ptr<FakeSpreadsheet> sheet = std::make_shared<FakeSpreadsheet>();
    std::unique_ptr<Window> window;
    CString chosen;
};
