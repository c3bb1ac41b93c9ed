#include "platform/base/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

namespace {

class Profile : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.ok()); }

    void put(const std::string& content) { std::ofstream(path_, std::ios::binary) << content; }
    std::optional<std::string> content() const {
        std::ifstream in(path_, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    size_t entries() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.path())) ++n;
        return n;
    }

    TempDir dir_;
    std::string path_ = dir_ / "test.ini";
};

TEST_F(Profile, ReadsLikeThePlatform) {
    struct Case {
        std::optional<std::string> file;  // nullopt: no file
        const char* section;
        const char* key;
        const char* want;  // the default is "dflt"
    };
    const Case cases[] = {
        {std::nullopt, "log", "keep_days", "dflt"},
        {"[log]\nother=1\n", "log", "keep_days", "dflt"},
        {"[other]\nkeep_days=1\n", "log", "keep_days", "dflt"},
        {"[Log]\nKEEP_days=5\n", "LOG", "keep_DAYS", "5"},
        {"  [ log ]  \n  keep_days   =  7 9  \t\n", "log", "keep_days", "7 9"},
        {"[log]\nk=\"  quoted  \"\n", "log", "k", "  quoted  "},
        {"[log]\nk='single'\n", "log", "k", "single"},
        {"[log]\nk=\"open\n", "log", "k", "\"open"},
        {"[log]\nk=1\nk=2\n", "log", "k", "1"},
        {"[a]\nk=1\n[A]\nk=2\nj=3\n", "a", "j", "dflt"},  // only the first section counts
        {"[a]\nk=1\n[A]\nk=2\n", "a", "k", "1"},
        {"[a]\nk\n;k=1\nk=2\n", "a", "k", "2"},  // no '=', comment
        {"k=0\n[a]\nk=2\n", "a", "k", "2"},      // keys before any section
        {"[a]\n[b]\nk=1\n", "a", "k", "dflt"},
        {"[a]\r\nk=v\r\n", "a", "k", "v"},
        {"[a]\nk=\n", "a", "k", ""},
        {"[a]\nk=a=b\n", "a", "k", "a=b"},
        {"\xEF\xBB\xBF[a]\nk=1", "a", "k", "1"},
        {"[\xE5\x8F\xB7]\n\xE9\x94\xAE=\xE5\x80\xBC\n", "\xE5\x8F\xB7", "\xE9\x94\xAE", "\xE5\x80\xBC"},
        {"[a]\n k = v ", " a ", " k ", "v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.value_or("(no file)"));
        std::filesystem::remove(path_);
        if (c.file) put(*c.file);
        EXPECT_EQ(plat::profile_get_string(c.section, c.key, "dflt", path_), c.want);
        EXPECT_EQ(plat::profile_key_exists(c.section, c.key, path_), std::string(c.want) != "dflt");
    }
}

TEST_F(Profile, ReadsIntegersLikeThePlatform) {
    const std::pair<const char*, int> cases[] = {
        {"k=12", 12},
        {"k=-7", -7},
        {"k=+5", 5},
        {"k=12abc", 12},
        {"k=abc", 0},
        {"k=", -99},
        {"j=1", -99},
        {"k=  42  ", 42},
        {"k=\"9\"", 9},
        {"k=0x10", 0},
        {"k=4294967295", -1},
        {"k=2147483647", 2147483647},
        {"k=-2147483648", -2147483647 - 1},
    };
    for (const auto& [line, want] : cases) {
        put(std::string("[a]\n") + line + "\n");
        EXPECT_EQ(plat::profile_get_int("a", "k", -99, path_), want) << line;
    }
    EXPECT_EQ(plat::profile_get_int("a", "k", 7, dir_ / "missing.ini"), 7);
}

TEST_F(Profile, LongValuesAreCutToTheCallersBuffer) {
    const std::string long_ascii(300, 'x');
    std::string han;  // 300 characters of three bytes each
    for (int i = 0; i < 300; ++i) han += "\xE4\xB8\xAD";
    put("[a]\nascii=" + long_ascii + "\nhan=" + han + "\nemoji=" + std::string(253, 'y') +
        "\xF0\x9F\x98\x80\n");
    EXPECT_EQ(plat::profile_get_string("a", "ascii", "", path_), long_ascii);
    EXPECT_EQ(plat::profile_get_string("a", "ascii", "", path_, 255), std::string(254, 'x'));
    EXPECT_EQ(plat::profile_get_string("a", "han", "", path_, 255), han.substr(0, 254 * 3));
    // The pair of UTF-16 units of the emoji does not fit into the last free unit: left out whole.
    EXPECT_EQ(plat::profile_get_string("a", "emoji", "", path_, 255), std::string(253, 'y'));
    EXPECT_EQ(plat::profile_get_string("a", "none", std::string(300, 'd'), path_, 260),
              std::string(259, 'd'));
}

TEST_F(Profile, WritesDeletesAndKeepsEverythingElse) {
    enum Op { Write, DeleteKey, DeleteSection };
    struct Case {
        std::optional<std::string> before;
        Op op;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    };
    const Case cases[] = {
        {std::nullopt, Write, "log", "keep_days", "7", "[log]\nkeep_days=7\n"},
        {"; head\n[a]\nx = 1\nK = old\nunknown line\n\n[b]\nk=2\n", Write, "A", "k", "new",
         "; head\n[a]\nx = 1\nK=new\nunknown line\n\n[b]\nk=2\n"},
        {"[a]\nx=1\n\n; about b\n[b]\ny=2\n", Write, "a", "z", "3", "[a]\nx=1\nz=3\n\n; about b\n[b]\ny=2\n"},
        {"[a]\nk=1\n[a]\nk=2\n", Write, "a", "k", "9", "[a]\nk=9\n[a]\nk=2\n"},
        {"[a]\nx=1", Write, "a", "y", "2", "[a]\nx=1\ny=2\n"},
        {"[a]\nx=1\n", Write, "b", "k", "v", "[a]\nx=1\n\n[b]\nk=v\n"},
        {"[a]\r\nx=1\r\n", Write, "a", "y", "2", "[a]\r\nx=1\r\ny=2\r\n"},
        {"[a]\r\nx=1\r\n", Write, "c", "k", "v", "[a]\r\nx=1\r\n\r\n[c]\r\nk=v\r\n"},
        {"\xEF\xBB\xBF[a]\nx=1\n", DeleteSection, "a", "", "", "\xEF\xBB\xBF"},
        {"[a]\nk=1\nj=2\nK=3\n[b]\nk=4\n", DeleteKey, "a", "k", "", "[a]\nj=2\n[b]\nk=4\n"},
        {"[a]\nk=1\n[B]\nx=1\n[A]\nk=2\n[c]\n", DeleteSection, "a", "", "", "[B]\nx=1\n[c]\n"},
        {"[a]\nk=1\n", DeleteKey, "a", "none", "", "[a]\nk=1\n"},
        {std::nullopt, DeleteKey, "a", "k", "", nullptr},
        {std::nullopt, DeleteSection, "a", "", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.value_or("(no file)"));
        std::filesystem::remove(path_);
        if (c.before) put(*c.before);
        const int rc = c.op == Write       ? plat::profile_write_string(c.section, c.key, c.value, path_)
                       : c.op == DeleteKey ? plat::profile_delete_key(c.section, c.key, path_)
                                           : plat::profile_delete_section(c.section, path_);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(content(), c.after ? std::optional<std::string>(c.after) : std::nullopt);
        EXPECT_EQ(entries(), c.after ? 1u : 0u);  // no temporary file is left behind
    }
    put("[a]\nk=1\nk=2\n");
    ASSERT_EQ(plat::profile_delete_key("a", "k", path_), 0);
    EXPECT_FALSE(plat::profile_key_exists("a", "k", path_));  // the duplicate goes too
}

TEST_F(Profile, RefusesTextThatWouldInjectLines) {
    const std::string original = "[a]\nk=1\n";
    struct Case {
        std::string section, key, value;
    };
    const Case cases[] = {
        {"a\nb", "k", "v"},
        {"a\rb", "k", "v"},
        {"a]b", "k", "v"},
        {std::string("a\0b", 3), "k", "v"},
        {"", "k", "v"},
        {"a", "k=v", "v"},
        {"a", "k\n", "v"},
        {"a", ";k", "v"},
        {"a", "[b]", "v"},
        {"a", " ", "v"},
        {"a", "k", "v\r\n[b]"},
        {"a", "k", "v\nx=1"},
        {"a", "k", std::string("v\0w", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section + "|" + c.key + "|" + c.value);
        put(original);
        EXPECT_EQ(plat::profile_write_string(c.section, c.key, c.value, path_), EINVAL);
        EXPECT_EQ(content(), original);
        std::filesystem::remove(path_);
        EXPECT_EQ(plat::profile_write_string(c.section, c.key, c.value, path_), EINVAL);
        EXPECT_FALSE(std::filesystem::exists(path_));
    }
}

TEST_F(Profile, RewriteKeepsModeAndLinkAndReportsFailures) {
    put("[a]\nk=1\n");
    ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
    const std::string link = dir_ / "link.ini";
    ASSERT_EQ(symlink(path_.c_str(), link.c_str()), 0);
    ASSERT_EQ(plat::profile_write_string("a", "k", "2", link), 0);
    struct stat st {};
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(content(), "[a]\nk=2\n");

    if (geteuid() != 0) {  // root may write anything
        ASSERT_EQ(chmod(path_.c_str(), 0440), 0);
        EXPECT_EQ(plat::profile_write_string("a", "k", "3", path_), EACCES);
        EXPECT_EQ(content(), "[a]\nk=2\n");
    }
    EXPECT_EQ(plat::profile_write_string("a", "k", "v", dir_ / "no-folder/x.ini"), ENOENT);
    EXPECT_EQ(plat::profile_write_string("a", "k", "v", dir_.path()), EISDIR);
    EXPECT_EQ(plat::profile_get_string("a", "k", "d", dir_.path()), "d");
}

TEST_F(Profile, SectionNamesInFileOrderCutLikeThePlatform) {
    EXPECT_TRUE(plat::profile_section_names(path_).empty());
    put("k=0\n[bbbb]\n[aaaa]\nx=1\n[]\n[ cccc ]\n[bbbb]\n[broken\n");
    const std::vector<std::string> all = {"bbbb", "aaaa", "cccc", "bbbb"};
    EXPECT_EQ(plat::profile_section_names(path_), all);
    EXPECT_EQ(plat::profile_section_names(path_, 21), all);  // 4 x 5 characters and the closing zero
    EXPECT_EQ(plat::profile_section_names(path_, 20),
              (std::vector<std::string>{"bbbb", "aaaa", "cccc", "bbb"}));
    EXPECT_EQ(plat::profile_section_names(path_, 12), (std::vector<std::string>{"bbbb", "aaaa"}));
    EXPECT_TRUE(plat::profile_section_names(path_, 2).empty());
}

TEST_F(Profile, ConcurrentWritersLoseNoUpdate) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([this, t] {
            for (int i = 0; i < 10; ++i)
                plat::profile_write_string("s" + std::to_string(i % 2), "k" + std::to_string(t * 10 + i),
                                           std::to_string(i), path_);
        });
    }
    std::thread reader([this] {
        for (int i = 0; i < 20; ++i) plat::profile_section_names(path_);
    });
    for (auto& w : writers) w.join();
    reader.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(plat::profile_get_int("s" + std::to_string(i % 2), "k" + std::to_string(t * 10 + i), -1,
                                            path_),
                      i);
    EXPECT_EQ(entries(), 1u);
}

// A batch gives the bytes the single calls give, but rewrites the file once.
TEST_F(Profile, BatchAppliesEveryChangeInOneRewrite) {
    const std::optional<std::string> starts[] = {
        std::nullopt,
        "; head\n[config]\nA = 1\n\n[dail]\nx=1\n",
        "[config]\r\nb=2\r\n[config]\r\nb=3",
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.value_or("(no file)"));
        std::filesystem::remove(path_);
        if (start) put(*start);
        plat::profile_write_string("config", "a", "9", path_);
        plat::profile_write_string("dail", "new", "v", path_);
        plat::profile_delete_key("config", "b", path_);
        plat::profile_write_string("other", "k", "1", path_);
        plat::profile_delete_section("other", path_);
        plat::profile_write_string("CONFIG", "c", "3", path_);
        const std::optional<std::string> singles = content();

        std::filesystem::remove(path_);
        if (start) put(*start);
        plat::ProfileBatch batch(path_);
        batch.write_string("config", "a", "9");
        batch.write_string("dail", "new", "v");
        batch.delete_key("config", "b");
        batch.write_string("other", "k", "1");
        batch.delete_section("other");
        batch.write_string("CONFIG", "c", "3");
        EXPECT_EQ(batch.commit(), 0);
        EXPECT_EQ(content(), singles);
        EXPECT_EQ(entries(), 1u);
    }

    // The same values again: the file is not rewritten (same inode, same bytes).
    struct stat before {};
    struct stat after {};
    ASSERT_EQ(stat(path_.c_str(), &before), 0);
    plat::ProfileBatch again(path_);
    again.write_string("config", "a", "9");
    again.write_string("config", "c", "3");
    EXPECT_EQ(again.commit(), 0);
    ASSERT_EQ(stat(path_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    // A refused text is left out; the other changes are written.
    plat::ProfileBatch refused(path_);
    EXPECT_EQ(refused.write_string("config", "a", "1"), 0);
    EXPECT_EQ(refused.write_string("config", "k", "v\nx=1"), EINVAL);
    EXPECT_EQ(refused.commit(), 0);
    EXPECT_EQ(plat::profile_get_int("config", "a", -1, path_), 1);
    EXPECT_FALSE(plat::profile_key_exists("config", "k", path_));
    EXPECT_EQ(refused.write_string("config", "a", "2"), 0);
    EXPECT_EQ(refused.commit(), 0);  // reusable after a commit
    EXPECT_EQ(plat::profile_get_int("config", "a", -1, path_), 2);

    std::filesystem::remove(path_);
    plat::ProfileBatch deletes(path_);
    deletes.delete_key("a", "k");
    deletes.delete_section("a");
    EXPECT_EQ(deletes.commit(), 0);
    EXPECT_FALSE(content());  // deleting from a missing file creates nothing
}

}  // namespace

namespace {

// A settings file of 50 MB from another program would be parsed whole by every read: beyond the
// bound it is not read at all, and a write never replaces it with the few keys it knows.
TEST_F(Profile, FilesBeyondTheBoundAreNeitherReadNorRewritten) {
    const std::string head = "[config]\nm_language=3\n";
    struct Case {
        size_t size;
        bool read;
    } cases[] = {{plat::kProfileMaxBytes, true}, {plat::kProfileMaxBytes + 1, false}, {50u << 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        put(head + std::string(c.size - head.size(), ';'));
        EXPECT_EQ(plat::profile_file_too_large(path_), !c.read);
        EXPECT_EQ(plat::profile_get_string("config", "m_language", "dflt", path_), c.read ? "3" : "dflt");
        EXPECT_EQ(plat::profile_get_int("config", "m_language", -1, path_), c.read ? 3 : -1);
        EXPECT_EQ(plat::profile_section_names(path_).size(), c.read ? 1u : 0u);
        EXPECT_EQ(plat::profile_write_string("config", "m_Log", "1", path_), c.read ? 0 : EFBIG);
        if (!c.read) {
            EXPECT_EQ(content()->size(), c.size) << "the file is left as it is";
        }
    }
}

}  // namespace
