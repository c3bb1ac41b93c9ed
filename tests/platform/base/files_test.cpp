#include "platform/base/files.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/base/clock.h"
#include "temp_dir.h"

namespace {

void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : plat::list_dir(dir)) names.push_back(e.name);
    return names;
}

// Sets or clears an environment variable for one scope.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        const char* old = getenv(name);
        if (old) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(ProgramDir, IsTheFolderOfTheRunningExecutable) {
    std::string dir = plat::program_dir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.front(), '/');
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(plat::file_exists(dir + program_invocation_short_name));
}

TEST(DataRoot, EnvironmentOverrideIsCreatedAndEndsWithASlash) {
    TempDir tmp;
    ASSERT_TRUE(tmp.ok());
    struct Case {
        std::string value, expected;
    } cases[] = {
        {tmp / "a/b", tmp / "a/b/"},
        {tmp / "c/", tmp / "c/"},
        {tmp.path(), tmp.path() + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EnvVar over("PELLITH_DATA_DIR", c.value.c_str());
        EXPECT_EQ(plat::data_root(), c.expected);
        EXPECT_TRUE(plat::is_dir(c.expected));
    }

    // A relative override is taken from the current folder, so a later chdir can't move the data.
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    ASSERT_EQ(chdir(tmp.path().c_str()), 0);
    std::string root;
    {
        EnvVar over("PELLITH_DATA_DIR", "rel");
        root = plat::data_root();
    }
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(root, tmp / "rel/");
    EXPECT_TRUE(plat::is_dir(tmp / "rel"));
}

TEST(DataRoot, WithoutOverrideIsTheWritableProgramFolder) {
    EnvVar over("PELLITH_DATA_DIR", nullptr);
    ASSERT_EQ(access(plat::program_dir().c_str(), W_OK), 0) << "test binaries live in a writable folder";
    EXPECT_EQ(plat::data_root(), plat::program_dir());
    EnvVar empty("PELLITH_DATA_DIR", "");
    EXPECT_EQ(plat::data_root(), plat::program_dir());
}

// An installed program folder is never the data root, even when its user may write it (an install
// under the home folder, or a program run by root): removing the program would take the data along.
TEST(DataRoot, AnInstalledProgramFolderIsNeverTheDataRoot) {
    TempDir tmp;
    ASSERT_TRUE(tmp.ok());
    const std::string built = tmp / "built/", installed = tmp / "lib/pellith/";
    ASSERT_TRUE(plat::make_dirs(built) && plat::make_dirs(installed));
    write_text(installed + plat::kInstallMark, "[install]\n");
    const std::string xdg = tmp / "xdg", mine = tmp / "mine", home = tmp.path();
    struct Case {
        const char *name, *over, *xdg, *home;
        std::string program, expected;
    } cases[] = {
        {"build folder", nullptr, "/nowhere", nullptr, built, built},
        {"installed", nullptr, xdg.c_str(), nullptr, installed, tmp / "xdg/pellith/"},
        {"installed, no XDG_DATA_HOME", nullptr, nullptr, home.c_str(), installed,
         tmp / ".local/share/pellith/"},
        {"installed, relative XDG_DATA_HOME", nullptr, "rel", home.c_str(), installed,
         tmp / ".local/share/pellith/"},
        {"installed, override", mine.c_str(), "/nowhere", nullptr, installed, tmp / "mine/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvVar over("PELLITH_DATA_DIR", c.over);
        EnvVar xdgVar("XDG_DATA_HOME", c.xdg);
        EnvVar homeVar("HOME", c.home ? c.home : getenv("HOME"));
        EXPECT_EQ(plat::data_root_of(c.program), c.expected);
        EXPECT_TRUE(plat::is_dir(c.expected));
    }
    EXPECT_EQ(names_in(installed), std::vector<std::string>{plat::kInstallMark})
        << "nothing written beside it";
}

TEST(Files, MakeDirsListAndAttributes) {
    TempDir tmp;
    ASSERT_TRUE(tmp.ok());
    EXPECT_TRUE(plat::make_dirs(tmp / "x/y/z"));
    EXPECT_TRUE(plat::make_dirs(tmp / "x/y/z/"));  // existing, trailing slash
    EXPECT_TRUE(plat::is_dir(tmp / "x/y/z"));
    write_text(tmp / "x/file", "12345");
    EXPECT_FALSE(plat::make_dirs(tmp / "x/file/sub"));  // a file is in the way
    EXPECT_FALSE(plat::make_dirs(""));

    struct timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (tmp / "x/file").c_str(), times, 0), 0);
    auto entries = plat::list_dir(tmp / "x");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "file");
    EXPECT_FALSE(entries[0].is_dir);
    EXPECT_EQ(entries[0].mtime, 1600000000);
    EXPECT_EQ(entries[1].name, "y");
    EXPECT_TRUE(entries[1].is_dir);

    EXPECT_EQ(plat::file_mtime(tmp / "x/file"), 1600000000);
    EXPECT_EQ(plat::file_size(tmp / "x/file"), 5);
    EXPECT_TRUE(plat::file_exists(tmp / "x/file"));
    EXPECT_FALSE(plat::is_dir(tmp / "x/file"));

    for (const std::string& missing : {tmp / "none", tmp / "x/file/none"}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(plat::file_exists(missing));
        EXPECT_FALSE(plat::is_dir(missing));
        EXPECT_EQ(plat::file_mtime(missing), -1);
        EXPECT_EQ(plat::file_size(missing), -1);
        EXPECT_TRUE(plat::list_dir(missing).empty());
        EXPECT_FALSE(plat::remove_file(missing));
    }
    EXPECT_TRUE(plat::remove_file(tmp / "x/file"));
    EXPECT_FALSE(plat::file_exists(tmp / "x/file"));
}

TEST(Files, CopyIsWholeKeepsModeAndLeavesNoTemporary) {
    TempDir tmp;
    ASSERT_TRUE(tmp.ok());
    std::string big(300000, 'q');
    big += "end";
    write_text(tmp / "src", big);
    ASSERT_EQ(chmod((tmp / "src").c_str(), 0640), 0);
    write_text(tmp / "dst", "old");

    EXPECT_TRUE(plat::copy_file(tmp / "src", tmp / "dst"));
    EXPECT_EQ(read_text(tmp / "dst"), big);
    struct stat st {};
    ASSERT_EQ(stat((tmp / "dst").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    write_text(tmp / "kept", "mine");
    EXPECT_FALSE(plat::copy_file(tmp / "src", tmp / "kept", true));
    EXPECT_EQ(read_text(tmp / "kept"), "mine");
    EXPECT_TRUE(plat::copy_file(tmp / "src", tmp / "fresh", true));
    EXPECT_EQ(read_text(tmp / "fresh"), big);

    EXPECT_FALSE(plat::copy_file(tmp / "missing", tmp / "dst"));
    EXPECT_FALSE(plat::copy_file(tmp.path(), tmp / "dir-copy"));  // folders aren't copied
    EXPECT_FALSE(plat::copy_file(tmp / "src", tmp / "no/such/folder/dst"));
    EXPECT_EQ(read_text(tmp / "dst"), big);
    EXPECT_TRUE(plat::copy_file(tmp / "src", tmp / "src"));
    EXPECT_EQ(read_text(tmp / "src"), big);

    EXPECT_EQ(names_in(tmp.path()), (std::vector<std::string>{"dst", "fresh", "kept", "src"}));
}

TEST(Files, MoveReplacesTheTargetAndCrossesFileSystems) {
    TempDir tmp;
    ASSERT_TRUE(tmp.ok());
    write_text(tmp / "a", "alpha");
    write_text(tmp / "b", "beta");
    EXPECT_TRUE(plat::move_file(tmp / "a", tmp / "b"));
    EXPECT_FALSE(plat::file_exists(tmp / "a"));
    EXPECT_EQ(read_text(tmp / "b"), "alpha");
    EXPECT_FALSE(plat::move_file(tmp / "a", tmp / "c"));
    EXPECT_EQ(names_in(tmp.path()), std::vector<std::string>{"b"});

    TempDir other("/dev/shm");
    struct stat here {
    }, there{};
    if (!other.ok() || stat(tmp.path().c_str(), &here) != 0 || stat(other.path().c_str(), &there) != 0 ||
        here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system to move across";
    EXPECT_TRUE(plat::move_file(tmp / "b", other / "moved"));
    EXPECT_FALSE(plat::file_exists(tmp / "b"));
    EXPECT_EQ(read_text(other / "moved"), "alpha");
    EXPECT_TRUE(plat::move_file(other / "moved", tmp / "back"));
    EXPECT_EQ(read_text(tmp / "back"), "alpha");
    EXPECT_TRUE(names_in(other.path()).empty());
}

// A damaged file is kept for inspection beside itself, named by why and when, never over an
// earlier one, with its bytes and permissions.
TEST(Files, SetAsideKeepsEveryDamagedCopyUnderItsOwnName) {
    TempDir tmp;
    ASSERT_TRUE(tmp.ok());
    plat::ManualClock clock;
    clock.set_local_time({2027, 1, 4, 9, 8, 7, 0, 0});
    plat::set_clock_for_testing(&clock);
    const std::string path = tmp / "user.pem";
    for (const char* text : {"first", "second", "third"}) {
        write_text(path, text);
        ::chmod(path.c_str(), 0600);
        const std::string aside = plat::set_aside(path, "damaged");
        EXPECT_EQ(read_text(aside), text);
        EXPECT_FALSE(plat::file_exists(path));
        struct stat st {};
        ASSERT_EQ(stat(aside.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(names_in(tmp.path()), (std::vector<std::string>{"user.pem.damaged-20270104-090807",
                                                              "user.pem.damaged-20270104-090807-2",
                                                              "user.pem.damaged-20270104-090807-3"}));
    EXPECT_EQ(plat::set_aside(path, "damaged"), "") << "nothing to move";
    plat::set_clock_for_testing(nullptr);
}

}  // namespace
