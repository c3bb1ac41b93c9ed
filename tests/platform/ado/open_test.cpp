#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/ado/ado.h"
#include "scratch_folder.h"

using namespace plat::ado;

namespace {

enum class Prep { Missing, Database, WriteProtectedDatabase, TextFile, EmptyFile };

struct OpenCase {
    const char* name;
    Prep prep;
    bool read_write_opens;
    bool read_only_opens;
};

void prepare(const TempDir& dir, const std::string& path, Prep prep) {
    switch (prep) {
        case Prep::Missing:
            break;
        case Prep::Database:
        case Prep::WriteProtectedDatabase:
            Connection::create_file(path);
            if (prep == Prep::WriteProtectedDatabase) chmod(path.c_str(), 0444);
            break;
        case Prep::TextFile:
            dir.write("db.mdb", "this is a text file, not a database\n");
            break;
        case Prep::EmptyFile:
            dir.write("db.mdb", "");
            break;
    }
}

}  // namespace

TEST(AdoOpen, AttemptsByKindOfFile) {
    const OpenCase cases[] = {
        {"missing file", Prep::Missing, false, false},
        {"database", Prep::Database, true, true},
        {"write-protected database", Prep::WriteProtectedDatabase, false, true},
        {"text file named .mdb", Prep::TextFile, false, false},
        // A zero-length file is an empty database by the engine's own file format.
        {"0-byte file", Prep::EmptyFile, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir.file("db.mdb");
        prepare(dir, path, c.prep);
        for (OpenMode mode : {OpenMode::ReadWrite, OpenMode::ReadOnly}) {
            bool expected = mode == OpenMode::ReadWrite ? c.read_write_opens : c.read_only_opens;
            try {
                auto conn = Connection::open(path, mode);
                EXPECT_TRUE(expected) << "opened unexpectedly";
                EXPECT_TRUE(conn->is_open());
                EXPECT_EQ(conn->read_only(), mode == OpenMode::ReadOnly);
            } catch (const Error& e) {
                EXPECT_FALSE(expected) << e.what();
            }
        }
        struct stat sb {};
        EXPECT_EQ(stat(path.c_str(), &sb) == 0, c.prep != Prep::Missing) << "open created a file";
    }
}

TEST(AdoOpen, ReadOnlyConnectionRefusesWrites) {
    TempDir dir;
    std::string path = dir.file("db.mdb");
    Connection::create_file(path);
    Connection::open(path, OpenMode::ReadWrite)->execute("create table t (a int)");
    auto conn = Connection::open(path, OpenMode::ReadOnly);
    EXPECT_THROW(conn->execute("insert into t values (1)"), Error);
    auto rs = conn->query("select count(*) as n from t");
    EXPECT_EQ(rs->field("n").to_int32(), 0);
}

TEST(AdoOpen, CreateFileRefusesAnExistingFile) {
    TempDir dir;
    std::string path = dir.file("db.mdb");
    dir.write("db.mdb", "keep me");
    EXPECT_THROW(Connection::create_file(path), Error);
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "keep me");
}
