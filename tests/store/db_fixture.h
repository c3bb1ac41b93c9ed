#pragma once
// A data root of its own per test, database files in it, and the program log's text.

#include <string>

#include "data_root_fixture.h"
#include "platform/ado/ado.h"
#include "platform/base/files.h"
#include "store/ado_db.h"
#include "store/program_log.h"

class DbTest : public DataRootTest {
  protected:
    void SetUp() override {
        DataRootTest::SetUp();
        plat::make_dirs(ProgramLogFolder());  // start-up makes it; the log drops lines without it
    }
    // A new, empty database file under the data root.
    std::string NewFile(const std::string& name) {
        std::string path = At(name);
        plat::ado::Connection::create_file(path);
        return path;
    }
    // Opens (creating first) a database on the given object.
    void OpenNew(CAdoDb& db, const std::string& name) {
        ASSERT_EQ(db.OpenAccessDatabase(CString::FromUtf8(NewFile(name)), CString(), CString()), 1);
    }
    // Everything the program log holds so far.
    static std::string LogText() {
        std::string all;
        for (const auto& e : plat::list_dir(ProgramLogFolder()))
            if (!e.is_dir) all += ReadFile(ProgramLogFolder() + e.name);
        return all;
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
        return n;
    }
    // One column of a single-row query, as text ("" for NULL).
    static std::string Scalar(CAdoDb& db, const char16_t* sql, const SqlParams& params = {}) {
        auto rs = db.Execute(sql, params);
        if (!rs || rs->eof()) return "<no row>";
        return rs->field(rs->field_names().at(0)).to_text().value_or("");
    }
};
