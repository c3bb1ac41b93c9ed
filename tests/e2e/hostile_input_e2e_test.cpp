// The built program out of process, fed what a faulty or hostile box sends and started on data
// root files another program damaged: the calls are stored whole and as the user must see them,
// the log keeps one line per event, and the program starts, logs in and ends as usual.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "program_fixture.h"
#include "store/account_file.h"

namespace e2e {
namespace {

class HostileInputE2E : public ProgramFixture {
  protected:
    // The call records by their ext, which names each case.
    std::map<std::string, CRecordObject> Records() { return RecordsBy(&CRecordObject::dtmf); }

    // The library's own log, all days.
    std::string LibraryLog() const {
        std::string all;
        for (const auto& entry : fs::directory_iterator(root_ + "log"))
            if (entry.path().filename().string().find("tarvel") != std::string::npos)
                all += ReadFile(entry.path().string());
        return all;
    }
};

// Numbers too long for a fixed buffer, with a zero inside, with line ends that would forge a
// log line, or with direction marks that would show them reversed: each report is one record
// whose number is what the user must see, and the log says what was changed.
TEST_F(HostileInputE2E, HostileCallingNumbersAreStoredBoundedCleanAndLoggedEscaped) {
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
    ASSERT_NO_FATAL_FAILURE(AnnounceBox("ROVA0001"));
    const std::string forged = "2027-01-01 00:00:00 000    login ok FORGED";
    struct Case {
        const char* name;
        std::string calling, stored, logged;
    } cases[] = {
        {"600 digits", std::string(600, '7'), std::string(255, '7'),
         "longer than 255 characters, 345 cut off"},
        {"a zero inside", std::string("139\0 12345", 10), "139", ""},
        {"line ends", "138\r\n" + forged, "138\r\n" + forged, "138\\x0d\\x0a" + forged},
        {"direction marks",
         "\xe2\x80\xae"
         "13600136000"
         "\xe2\x80\xac",
         "13600136000", "2 invisible format characters removed"},
        {"zero-width and byte-order marks",
         "\xef\xbb\xbf"
         "1380\xe2\x80\x8b"
         "0138000",
         "13800138000", "2 invisible format characters removed"},
    };
    // The report's ext names the case: the number itself is what is under test.
    std::map<std::string, const Case*> byExt;
    int ext = 900;
    for (const Case& c : cases) {
        Json::Value data;
        data["calling"] = c.calling;
        data["channel"] = 0;
        data["ext"] = std::to_string(++ext);
        byExt[std::to_string(ext)] = &c;
        sender_->send(BoxMessage("call_report", msn_++, "ROVA0001@127.0.0.2", data));
    }
    ASSERT_TRUE(WaitFor([&] { return Records().size() >= byExt.size(); })) << program_->Log();
    const auto rows = Records();
    const std::string log = program_->Log();
    for (const auto& [id, c] : byExt) {
        SCOPED_TRACE(c->name);
        const auto it = rows.find(id);
        ASSERT_NE(it, rows.end());
        EXPECT_EQ(it->second.fsk.ToUtf8(), c->stored);
        if (!c->logged.empty()) {
            EXPECT_NE(log.find(c->logged), std::string::npos) << log;
        }
    }
    EXPECT_EQ(log.find("\n" + forged), std::string::npos) << "a box forged a line of the log:\n" << log;
    EXPECT_NE(LibraryLog().find("/data/calling ) text holds a zero byte at 3"), std::string::npos);
}

// Box names end at the '@' whatever their length, and a line count no box has is logged with
// its value and its box instead of ending the handler with an exception.
TEST_F(HostileInputE2E, AlivesOfUnusualBoxesKeepTheirNamesAndTellTheirFaults) {
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
    const std::string ini = root_ + "rova_phone.ini";
    // A real box's 8-character name is cut where it always was.
    ASSERT_NO_FATAL_FAILURE(AnnounceBox("ROVA0002"));
    EXPECT_EQ(plat::profile_get_string("ROVA0002", "ipaddr", "", ini), "127.0.0.2");

    sender_->send(Alive(msn_++, "BIGLINES", Json::Value(Json::UInt(3000000000u))));
    EXPECT_TRUE(WaitFor([&] { return program_->Count("3000000000") > 0; })) << program_->Log();
    const std::string log = program_->Log();
    if (const size_t at = log.find("3000000000"); at != std::string::npos) {
        const size_t begin = log.rfind('\n', at) + 1;
        const std::string line = log.substr(begin, log.find('\n', at) - begin);
        EXPECT_NE(line.find("BIGLINES"), std::string::npos) << line;
    }
    EXPECT_EQ(log.find("call back exception"), std::string::npos) << log;

    ASSERT_NO_FATAL_FAILURE(AnnounceBox("BX0000"));
    EXPECT_EQ(plat::profile_get_string("BX0000", "ipaddr", "", ini), "127.0.0.2");
    EXPECT_EQ(plat::profile_get_string("BX0000", "line_number", "", ini), "4");
    EXPECT_EQ(ReadFile(ini).find("[BX0000@"), std::string::npos) << ReadFile(ini);
    program_->Kill();
}

// Files of the data root that another program or a crash damaged, one per run: the start-up
// logs what it refused and why, keeps the file aside, goes on with what works and still ends at
// once on SIGTERM, also while its message about the file is open.
TEST_F(HostileInputE2E, DamagedDataRootFilesAreLoggedKeptAsideAndTheProgramStillEnds) {
    std::string deep = "<Quillet><Native-Langue>";
    for (int i = 0; i < 500; ++i) deep += "<a>";
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const std::string& path)> damage;
        std::string logged;
        const char* aside;  // the prefix of the kept copy's name; null when the file stays
    } cases[] = {
        {"a user.pem that is no account file", "user.pem",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << std::string("\x89PNG\r\n\0\0", 8);
         },
         "user.pem is damaged (line 1 is no account line): kept as ", "user.pem.damaged-"},
        {"a config.ini of 50 MB", "config.ini",
         [](const std::string& p) { std::ofstream(p, std::ios::app) << std::string(50u << 20, ';') << "\n"; },
         "config.ini is larger than 1048576 bytes: not read, kept as ", "config.ini.too-large-"},
        {"a language file nested too deep", "language/Menu_English.xml",
         [&](const std::string& p) {
             fs::create_directories(fs::path(p).parent_path());
             std::ofstream(p, std::ios::binary) << deep;
         },
         "language/Menu_English.xml refused: elements nested deeper than 64", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        root_ = dir.file("");
        if (root_.back() != '/') root_ += '/';
        program_ = std::make_unique<Program>(root_);
        program_->Prepare(port_);
        const std::string path = root_ + c.file;
        c.damage(path);
        program_->Start();
        ASSERT_TRUE(program_->Running());
        EXPECT_TRUE(WaitFor([&] { return program_->Count(c.logged) > 0; }))
            << program_->Log() << program_->Output();
        if (c.aside) {
            std::vector<std::string> kept;
            for (const auto& entry : fs::directory_iterator(root_))
                if (entry.path().filename().string().rfind(c.aside, 0) == 0)
                    kept.push_back(entry.path().string());
            EXPECT_EQ(kept.size(), 1u);
        } else {
            // Nothing to tell: the shipped file beside the program gives the texts, and the login goes on.
            EXPECT_TRUE(WaitFor([&] { return program_->Count("login ok\n") > 0; })) << program_->Log();
            EXPECT_EQ(program_->Count("the built-in texts are used"), 0u) << program_->Log();
        }
        if (std::string(c.file) == "user.pem") {
            // The fresh file is written just after the line that tells of the old one.
            EXPECT_TRUE(WaitFor([&] { return VerifyPasswordEntry(path, kAccountRealm, "pelan", "pelan") == 0; }))
                << "the default account is back";
        }
        program_->Signal(SIGTERM);
        int status = 0;
        ASSERT_TRUE(program_->WaitExit(
            std::chrono::duration_cast<std::chrono::milliseconds>(boxsim::kPatience), &status))
            << "still running after SIGTERM\n"
            << program_->Log();
        EXPECT_TRUE(WIFEXITED(status)) << program_->Log() << program_->Output();
        EXPECT_EQ(IniProblem(root_ + "config.ini"), "") << "the settings are written afresh";
    }
}

}  // namespace
}  // namespace e2e
