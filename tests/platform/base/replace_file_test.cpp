#include "platform/base/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "temp_dir.h"

namespace {

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void put(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::set<std::string> names(const TempDir& dir) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) out.insert(e.path().filename());
    return out;
}

mode_t mode_of(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(ReplaceFile, ModesForNewAndExistingFilesAndSecrets) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const mode_t mask = ::umask(022);
    struct Case {
        bool exists;
        mode_t before;
        plat::FileAccess access;
        mode_t after;
    } cases[] = {
        {false, 0, plat::FileAccess::Keep, 0644},
        {true, 0640, plat::FileAccess::Keep, 0640},
        {false, 0, plat::FileAccess::OwnerOnly, 0600},
        {true, 0644, plat::FileAccess::OwnerOnly, 0600},  // a secret found readable by others
        {true, 0666, plat::FileAccess::OwnerOnly, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + (c.access == plat::FileAccess::OwnerOnly ? " secret" : ""));
        const std::string path = dir / "file";
        std::filesystem::remove(path);
        if (c.exists) {
            put(path, "old");
            ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
        }
        ASSERT_EQ(plat::replace_file(path, "new\n", c.access), 0);
        EXPECT_EQ(read(path), "new\n");
        EXPECT_EQ(mode_of(path), c.after);
        EXPECT_EQ(names(dir), std::set<std::string>{"file"});  // no temporary left
    }
    ::umask(mask);
}

TEST(ReplaceFile, KeepsTheLinkAndRefusesWhatItMayNotWrite) {
    TempDir dir, elsewhere;
    const std::string real = elsewhere / "real.dat", link = dir / "link.dat";
    put(real, "old");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    ASSERT_EQ(plat::replace_file(link, "new"), 0);
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(read(real), "new");
    EXPECT_EQ(names(elsewhere), std::set<std::string>{"real.dat"});

    EXPECT_EQ(plat::replace_file(dir / "none/x", "v"), ENOENT);
    EXPECT_EQ(plat::replace_file(dir.path(), "v"), EISDIR);
    if (::geteuid() != 0) {  // root may write anything
        ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
        EXPECT_EQ(plat::replace_file(real, "newer"), EACCES);
        EXPECT_EQ(read(real), "new");
    }
}

TEST(ReplaceFile, AnAbandonedReplacementLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir / "config.ini";
    put(path, "old");
    {
        plat::FileReplacement file;
        ASSERT_EQ(file.open(path), 0);
        ASSERT_EQ(file.write("half"), 0);
        // The temporary sits beside the target and is owner-only while it is written.
        ASSERT_EQ(names(dir).size(), 2u);
        for (const std::string& name : names(dir)) {
            if (name == "config.ini") continue;
            EXPECT_EQ(mode_of(dir / name) & 077, 0u) << name;
        }
    }
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(names(dir), std::set<std::string>{"config.ini"});
}

TEST(ReplaceFile, StaleTemporariesOfDeadWritersAreRemoved) {
    TempDir dir;
    const std::string path = dir / "config.ini";
    put(path, "old");
    // A writer killed in the middle of its rewrite.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        plat::FileReplacement file;
        file.open(path);
        file.write("half");
        ::_exit(0);  // no destructor runs, as after a kill
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(names(dir).size(), 2u);

    put(dir / "rova.dat.tmp", "older version's temporary");
    put(dir / "notes.tmp", "not ours");
    put(dir / ".x.tmp-abc-1", "not ours");
    put(dir / ".y.tmp-1-", "not ours");
    const std::string live = ".z.tmp-" + std::to_string(::getppid()) + "-3";  // a writer still running
    put(dir / live, "in progress");
    std::filesystem::create_directory(dir / ".d.tmp-999999999-1");
    plat::FileReplacement mine;
    ASSERT_EQ(mine.open(dir / "mine"), 0);
    const size_t before = names(dir).size();

    EXPECT_EQ(plat::remove_stale_replacements(dir.path(), {"rova.dat", "user.dat"}), 2);
    EXPECT_EQ(names(dir).size(), before - 2);
    EXPECT_EQ(read(path), "old");
    for (const char* kept : {"config.ini", "notes.tmp", ".x.tmp-abc-1", ".y.tmp-1-", ".d.tmp-999999999-1"})
        EXPECT_TRUE(names(dir).count(kept)) << kept;
    EXPECT_TRUE(names(dir).count(live));
    EXPECT_FALSE(names(dir).count("rova.dat.tmp"));
    EXPECT_EQ(mine.write("x"), 0);
    EXPECT_EQ(mine.commit(), 0);  // its own temporary was left alone
}

TEST(ReplaceFile, RestrictToOwner) {
    TempDir dir;
    const std::string path = dir / "user.pem";
    EXPECT_TRUE(plat::restrict_to_owner(path));  // missing: nothing to do
    put(path, "u:r:d\n");
    for (mode_t before : {0644, 0666, 0600, 0400}) {
        ASSERT_EQ(::chmod(path.c_str(), before), 0);
        EXPECT_TRUE(plat::restrict_to_owner(path));
        EXPECT_EQ(mode_of(path), before & 0700u) << before;
    }
    EXPECT_FALSE(plat::restrict_to_owner(dir.path()));
}

}  // namespace
