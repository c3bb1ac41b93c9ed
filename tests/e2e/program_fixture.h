#pragma once
// The fixture of the out-of-process tests: the built program prepared on a data root of the test's
// own, a box's sender on the program's multicast group, and the call records read back from the
// file through a connection of the test's own.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "private_netns.h"
#include "program.h"
#include "scratch_folder.h"
#include "store/ado_db.h"
#include "store/ado_record_r.h"

namespace e2e {

inline const char* const kGroup = "233.0.0.190";

// A message as a box sends it to the group.
inline std::string BoxMessage(const char* kind, int msn, const std::string& from, const Json::Value& data) {
    Json::Value v;
    v["message_kind"] = kind;
    v["message"] = kind;
    v["from"] = from;
    v["timestamp"] = 1700000000 + msn;
    v["data"] = data;
    v["msn"] = msn;
    return boxsim::json_text(v);
}

// The alive of box `box` on the simulator's address, with `lines` as its line count.
inline std::string Alive(int msn, const std::string& box, Json::Value lines) {
    Json::Value data;
    data["channel_number"] = std::move(lines);
    data["rtm_port"] = 6637;
    return BoxMessage("alive", msn, box + "@127.0.0.2", data);
}

class ProgramFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_PRIVATE_NETNS();
        root_ = dir_.file("");
        if (root_.back() != '/') root_ += '/';
        port_ = FreeUdpPort();
        program_ = std::make_unique<Program>(root_);
        sender_ = std::make_unique<boxsim::MulticastSender>(kGroup, port_);
        program_->Prepare(port_);
    }

    void StartAndLogIn() {
        program_->Start();
        ASSERT_TRUE(program_->Running()) << "cannot start " << PELLITH_PROGRAM_FILE;
        ASSERT_TRUE(WaitFor([&] { return program_->Count("login ok\n") > 0; }))
            << "no login\n"
            << program_->Log() << program_->Output();
    }

    // The box's alive repeats until its lines are in rova_phone.ini (its last line's key comes last):
    // the program has joined the group. Later alives of a known box leave its lines alone.
    void AnnounceBox(const std::string& box) {
        ASSERT_TRUE(WaitFor([&] {
            sender_->send(Alive(msn_++, box, 4));
            return !plat::profile_get_string(box, "ext4_pop", "", root_ + "rova_phone.ini").empty();
        })) << box
            << " never reached the program\n"
            << program_->Log();
    }

    // The call records in the file, by the field `key` (empty while the file does not open).
    std::map<std::string, CRecordObject> RecordsBy(CString CRecordObject::*key) {
        std::map<std::string, CRecordObject> rows;
        CAdoDb db;
        if (!db.OpenAccessDatabase(CString::FromUtf8(root_ + "database/dbR.mdb"), {}, {})) return rows;
        CAdoRecordR rs(&db);
        rs.Open(u"select * from Record order by id");
        for (; rs.HasRow(); rs.MoveNext()) {
            CRecordObject r;
            rs.Get(r);
            rows[(r.*key).ToUtf8()] = r;
        }
        return rows;
    }

    TempDir dir_;
    std::string root_;
    uint16_t port_ = 0;
    int msn_ = 1;  // of the messages the fixture's box sends
    std::unique_ptr<Program> program_;
    std::unique_ptr<boxsim::MulticastSender> sender_;
};

}  // namespace e2e
