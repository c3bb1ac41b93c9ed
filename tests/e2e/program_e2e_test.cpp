// The built program out of process against the box simulator: it logs in by itself, takes a box's
// alive and call reports from the multicast group, stores and announces the calls, and ends
// cleanly on SIGTERM. Then kill -9 in the middle of a burst of call reports and of settings
// saves: every row and every save acknowledged before the kill is there afterwards, and every
// file still reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>

#include "program_fixture.h"
#include "store/ado_record_u.h"
#include "store/config.h"

namespace e2e {
namespace {

const char* const kBox = "ROVA0001";

std::string CallReport(int msn, const std::string& calling, int channel) {
    Json::Value data;
    data["calling"] = calling;
    data["channel"] = channel;
    data["ext"] = std::to_string(801 + channel);
    return BoxMessage("call_report", msn, std::string(kBox) + "@127.0.0.2", data);
}

// The numbers of the call reports by their msn.
std::string Number(int msn) {
    char text[32];
    std::snprintf(text, sizeof text, "1390000%04d", msn);
    return text;
}

class ProgramE2E : public ProgramFixture {
  protected:
    // Starts the program and waits until its device link takes the box's alive.
    void StartAndReachBox() {
        ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
        ASSERT_EQ(program_->Count("login failed"), 0u);
        // A box of a name new to this run: its lines in rova_phone.ini show that this program joined.
        char name[32];
        std::snprintf(name, sizeof name, "READY%03d", ++starts_ % 1000);
        ASSERT_NO_FATAL_FAILURE(AnnounceBox(name));
    }

    // The call records in the file, by number.
    std::map<std::string, CRecordObject> Records() { return RecordsBy(&CRecordObject::fsk); }

    void AddContact(const char16_t* name, const char16_t* phone) {
        fs::create_directories(root_ + "database");
        const std::string path = root_ + "database/dbU.mdb";
        if (!fs::exists(path)) plat::ado::Connection::create_file(path);
        CAdoDb db;
        ASSERT_TRUE(db.OpenAccessDatabase(CString::FromUtf8(path), {}, {}));
        CAdoRecordU(&db).CreateTable();
        CAdoRecordUP(&db).CreateTable();
        CUserInfo contact;
        contact.name = name;
        contact.pgroup = u"Friends";
        contact.company = u"Acme";
        ASSERT_TRUE(CAdoRecordU(&db).Add(contact));
        PhoneRecord p;
        p.name = name;
        p.phone = phone;
        ASSERT_TRUE(CAdoRecordUP(&db).Add(p));
    }

    std::string IntegrityOf(const std::string& file) {
        CAdoDb db;
        if (!db.OpenAccessDatabase(CString::FromUtf8(root_ + file), {}, {})) return "does not open";
        auto rs = db.Execute(u"PRAGMA integrity_check");
        if (!rs || rs->eof()) return "no answer";
        return rs->field(rs->field_names().at(0)).to_text().value_or("");
    }

    int starts_ = 0;
};

TEST_F(ProgramE2E, StoresAndAnnouncesCallsOfABoxAndEndsOnSigterm) {
    AddContact(u"Alice", u"13900000002");
    ASSERT_NO_FATAL_FAILURE(StartAndReachBox());
    ASSERT_NO_FATAL_FAILURE(AnnounceBox(kBox));

    // The box's lines: one pop-up key per line of its alive.
    const std::string lines = ReadFile(root_ + "rova_phone.ini");
    for (int line = 1; line <= 4; ++line)
        EXPECT_NE(lines.find("ext" + std::to_string(line) + "_pop="), std::string::npos) << lines;
    EXPECT_EQ(IniProblem(root_ + "rova_phone.ini"), "");

    // Line 3 announces no caller: its report is stored but the caller is neither looked up nor shown.
    plat::profile_write_string(kBox, "ext3_pop", "0", root_ + "rova_phone.ini");
    const int reports = 5;
    for (int msn = 1; msn <= reports; ++msn) sender_->send(CallReport(msn, Number(msn), msn == 3 ? 2 : 0));
    ASSERT_TRUE(WaitFor([&] { return Records().size() >= reports - 1u; })) << program_->Log();
    ASSERT_TRUE(WaitFor([&] { return program_->Count("kind=call_report") >= reports; })) << program_->Log();
    const auto rows = Records();
    EXPECT_EQ(rows.size(), reports - 1u) << "every report but the silenced line's is one record";
    for (int msn = 1; msn <= reports; ++msn) {
        if (msn == 3) continue;
        const auto it = rows.find(Number(msn));
        ASSERT_NE(it, rows.end()) << Number(msn);
        EXPECT_EQ(it->second.line_id, 1);
        EXPECT_EQ(it->second.dtmf, CString(u"801"));
        EXPECT_FALSE(it->second.address.IsEmpty()) << "every number gets an area text";
        // The pop-up request looked the caller up in the phone book and gave the record its name.
        EXPECT_EQ(it->second.name, CString(msn == 2 ? u"Alice" : u"")) << Number(msn);
    }
    EXPECT_EQ(rows.count(Number(3)), 0u) << "a line without pop-up keeps the handler from storing";

    // Depends on the SIGTERM handler (the session-end path: "system shutdown", the exit, settings
    // saved, the device link closed); it fails until that handler is in the program.
    std::remove((root_ + "config.ini").c_str());
    program_->Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(program_->WaitExit(std::chrono::seconds(5), &status)) << "still running 5 s after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                   << ": no SIGTERM handler?";
    const std::string log = program_->Log();
    size_t at = 0;
    for (const char* line :
         {"system shutdown", "vask_close start\n", "vask_close stop\n", "destroy window\n"}) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        at = found;
    }
    EXPECT_EQ(IniProblem(root_ + "config.ini"), "") << "the settings are written at the exit";
    EXPECT_NE(ReadFile(root_ + "config.ini").find("auto_login=1"), std::string::npos);
}

TEST_F(ProgramE2E, KillDuringACallBurstLosesNoStoredRow) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachBox());

    // A burst on a thread of its own; the kill comes when part of it is stored.
    const int burst = 400;
    std::thread box([&] {
        for (int msn = 1; msn <= burst; ++msn) {
            sender_->send(CallReport(msn, Number(msn), msn % 4));
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    std::set<std::string> acknowledged;  // rows another connection has read: committed
    WaitFor([&] {
        acknowledged.clear();
        for (const auto& [number, record] : Records()) acknowledged.insert(number);
        return acknowledged.size() >= 50;
    });
    program_->Kill();
    box.join();
    ASSERT_GE(acknowledged.size(), 50u) << program_->Log();

    EXPECT_EQ(IntegrityOf("database/dbR.mdb"), "ok");
    for (const char* ini : {"config.ini", "rova_phone.ini", "popup_dev.ini"})
        EXPECT_EQ(IniProblem(root_ + ini), "");

    // After a restart every acknowledged row is still there, and the program takes calls again.
    ASSERT_NO_FATAL_FAILURE(StartAndReachBox());
    const auto after = Records();
    for (const std::string& number : acknowledged) EXPECT_EQ(after.count(number), 1u) << number;
    sender_->send(CallReport(100000, "13911112222", 0));
    EXPECT_TRUE(WaitFor([&] { return Records().count("13911112222") == 1; })) << program_->Log();
    program_->Kill();
}

TEST_F(ProgramE2E, KillDuringBoxLineSavesKeepsEveryAcknowledgedBox) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachBox());

    // New boxes make the program rewrite rova_phone.ini, one box's lines after the other.
    std::atomic<bool> stop{false};
    std::thread boxes([&] {
        for (int i = 0; i < 2000 && !stop; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "BOXA%04d", i);
            sender_->send(Alive(msn_++, name, 4));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    std::set<std::string> acknowledged;  // boxes whose four lines the file showed
    WaitFor([&] {
        const std::string text = ReadFile(root_ + "rova_phone.ini");
        for (size_t at = text.find("[BOX"); at != std::string::npos; at = text.find("[BOX", at + 1)) {
            const size_t end = text.find(']', at);
            const size_t next = text.find("\n[", at);
            const std::string section = text.substr(at + 1, end - at - 1);
            if (text.substr(at, next == std::string::npos ? std::string::npos : next - at)
                    .find("ext4_pop=") != std::string::npos)
                acknowledged.insert(section);
        }
        return acknowledged.size() >= 20;
    });
    program_->Kill();
    stop = true;
    boxes.join();
    ASSERT_GE(acknowledged.size(), 20u) << program_->Log();

    EXPECT_EQ(IniProblem(root_ + "rova_phone.ini"), "");
    const std::string text = ReadFile(root_ + "rova_phone.ini");
    for (const std::string& box : acknowledged)
        EXPECT_NE(text.find("[" + box + "]"), std::string::npos) << box;
    for (const char* ini : {"config.ini", "popup_dev.ini"}) EXPECT_EQ(IniProblem(root_ + ini), "");
    ASSERT_NO_FATAL_FAILURE(StartAndReachBox());
    program_->Kill();
}

// The settings are saved by the store layer in a child process that reports every finished save;
// killed in the middle of the next one, the file still reads and holds the last reported save.
TEST_F(ProgramE2E, KillDuringSettingsSavesKeepsTheLastAcknowledgedSave) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        setenv("PELLITH_DATA_DIR", root_.c_str(), 1);
        m_Config.LoadConfig();
        for (int i = 1;; ++i) {
            m_Config.m_PageCount = i;
            m_Config.m_RecentRecordCount = i;
            m_Config.SaveConfig();
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(pipeFds[1]);
    int last = 0, value = 0;
    while (last < 5 && read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // A save reported after the last one read may have finished too.
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
    close(pipeFds[0]);
    ASSERT_GE(last, 5);

    const std::string ini = root_ + "config.ini";
    EXPECT_EQ(IniProblem(ini), "");
    for (const char* key : {"m_PageCount", "m_RecentRecordCount"}) {
        const int saved = std::atoi(plat::profile_get_string("config", key, "", ini).c_str());
        EXPECT_TRUE(saved == last || saved == last + 1) << key << "=" << saved << ", last save " << last;
    }
    // The program starts on that file and logs in as before.
    ASSERT_NO_FATAL_FAILURE(StartAndReachBox());
    program_->Kill();
}

// The program on a data root of a file system of the test's own (a small tmpfs in a mount
// namespace of the test process, which the program inherits), to fill up or make read-only.
class ProgramOnOwnFileSystem : public ProgramE2E {
  protected:
    void SetUp() override {
        REQUIRE_PRIVATE_NETNS();
        if (unshare(CLONE_NEWNS) != 0) GTEST_SKIP() << "no mount namespace of our own here";
        // Mounts made here must not reach the rest of the system.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "mounts are shared";
        root_ = dir_.file("root") + "/";
        fs::create_directories(root_);
        if (mount("tmpfs", root_.c_str(), "tmpfs", 0, "size=4m,mode=0700") != 0)
            GTEST_SKIP() << "tmpfs refused";
        mounted_ = true;
        boxes_ = dir_.file("boxes.txt");
        port_ = FreeUdpPort();
        program_ = std::make_unique<Program>(root_);
        program_->SetOutputFile(dir_.file("output.txt"));
        program_->AddEnvironment("PELLITH_MESSAGE_BOX_RECORD=" + boxes_);
        // The session's runtime folder is not part of the data root.
        fs::create_directories(dir_.file("run"));
        fs::permissions(dir_.file("run"), fs::perms::owner_all);
        program_->AddEnvironment("XDG_RUNTIME_DIR=" + dir_.file("run"));
        sender_ = std::make_unique<boxsim::MulticastSender>(kGroup, port_);
        program_->Prepare(port_);
    }
    void TearDown() override {
        program_.reset();
        while (mounted_ && umount2(root_.c_str(), MNT_DETACH) == 0) {
        }
    }

    // The message boxes the program showed, one text a line.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(boxes_));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    size_t BoxesWith(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : Boxes()) n += line.find(text) != std::string::npos;
        return n;
    }
    long RowCount() {
        CAdoDb db;
        if (!db.OpenAccessDatabase(CString::FromUtf8(root_ + "database/dbR.mdb"), {}, {})) return -1;
        auto rs = db.Execute(u"select count(*) as n from Record");
        return rs && !rs->eof() ? rs->field("n").to_int32().value_or(-1) : -1;
    }
    void EndsOnSigterm() {
        program_->Signal(SIGTERM);
        int status = 0;
        ASSERT_TRUE(program_->WaitExit(std::chrono::seconds(10), &status)) << "still running after SIGTERM";
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }

    bool mounted_ = false;
    std::string boxes_;
};

TEST_F(ProgramOnOwnFileSystem, AFullDiskIsToldOnceAndEveryReportIsStoredWhenThereIsRoomAgain) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachBox());
    // Not a byte left on the data root.
    const std::string filler = root_ + "filler";
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    static char block[65536];
    for (size_t size = sizeof block; size > 0; size /= 2)
        while (write(fd, block, size) == static_cast<ssize_t>(size)) {
        }
    close(fd);

    const int reports = 300;
    for (int msn = 1; msn <= reports; ++msn) {
        sender_->send(CallReport(msn, Number(msn), msn % 4));
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const std::string file = root_ + "database/dbR.mdb";
    ASSERT_TRUE(WaitFor([&] { return BoxesWith("is full") > 0; })) << ReadFile(boxes_) << program_->Output();
    for (const std::string& line : Boxes()) {
        if (line.find("is full") == std::string::npos) continue;
        EXPECT_NE(line.find(file), std::string::npos) << line;
    }
    EXPECT_TRUE(program_->Running());

    // Room again: every report is there, each once, and the log says how many waited.
    fs::remove(filler);
    ASSERT_TRUE(WaitFor([&] { return RowCount() >= reports; })) << RowCount() << "\n" << program_->Log();
    EXPECT_EQ(RowCount(), reports);
    const auto rows = Records();
    for (int msn = 1; msn <= reports; ++msn) EXPECT_EQ(rows.count(Number(msn)), 1u) << Number(msn);
    ASSERT_TRUE(WaitFor([&] { return program_->Count("call records stored again: ") > 0; }))
        << program_->Log();
    EXPECT_NE(program_->Log().find(" that waited, none waiting; 0 could not be kept"), std::string::npos);
    EXPECT_EQ(BoxesWith("is full"), 1u) << "told once\n" << ReadFile(boxes_);
    ASSERT_NO_FATAL_FAILURE(EndsOnSigterm());
}

TEST_F(ProgramOnOwnFileSystem, AReadOnlyDataRootIsToldAsSuchAndTheProgramGoesOn) {
    ASSERT_NO_FATAL_FAILURE(StartAndReachBox());
    ASSERT_NO_FATAL_FAILURE(EndsOnSigterm());
    ASSERT_EQ(mount(root_.c_str(), root_.c_str(), nullptr, MS_BIND, nullptr), 0);
    ASSERT_EQ(mount(nullptr, root_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const size_t logBefore = program_->Log().size();

    program_->Start();
    ASSERT_TRUE(program_->Running());
    // No log can be written: the reports are sent until the program says it cannot store them.
    int msn = 1;
    ASSERT_TRUE(WaitFor([&] {
        sender_->send(CallReport(msn, Number(msn), 0));
        ++msn;
        return BoxesWith("cannot be written") > 0;
    })) << ReadFile(boxes_)
        << program_->Output();
    const std::string file = root_ + "database/dbR.mdb";
    EXPECT_EQ(BoxesWith("can only be read"), 2u) << "the call records and the phone book\n"
                                                 << ReadFile(boxes_);
    EXPECT_EQ(BoxesWith("another program"), 0u) << ReadFile(boxes_);
    EXPECT_EQ(BoxesWith(file + " cannot be written"), 1u) << ReadFile(boxes_);
    EXPECT_EQ(program_->Log().size(), logBefore);
    EXPECT_EQ(RowCount(), 0);
    ASSERT_NO_FATAL_FAILURE(EndsOnSigterm());
}

}  // namespace
}  // namespace e2e
