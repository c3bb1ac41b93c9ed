// The getters of the current message: paths, conversions, the string buffer protocol, faults.
#include "devicelink/tarvel_api.h"
#include "devicelink/tarvel_msg.h"
#include "json_support.h"
#include "log_support.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

using namespace tarvel;

namespace {

const char* const kMessage = R"({"data":{"channel":3,"name":"x"},"list":[10,20,30],
    "nested":[{"name":"a"},{"name":"b"}],"flag":true})";

struct IntCase {
    const char* path;
    int rc;
    int32_t value;
};

TEST(MessagePaths, ResolveSegmentsIndicesAndWrongTypes) {
    const Json::Value root = parse_json(kMessage);
    CurrentMessageScope scope(&root);
    const IntCase cases[] = {
        {"//data/channel", ROVA_OK, 3},
        {"/data/channel", ROVA_OK, 3},
        {"data//channel/", ROVA_OK, 3},
        {"%/data/channel", ROVA_OK, 3},  // a placeholder nobody fills adds nothing
        {"/data/line", ROVA_NO_VALUE, 0},
        {"/data", ROVA_WRONG_TYPE, 0},
        {"/list[1]", ROVA_OK, 20},
        {"/list[1", ROVA_OK, 20},  // an unclosed index still counts
        {"/list[]", ROVA_OK, 10},  // no digits: index 0
        {"/list[7]", ROVA_NO_VALUE, 0},
        {"/list[4294967297]", ROVA_NO_VALUE, 0},  // would wrap to 1 in 32 bits
        {"/list/0", ROVA_NO_VALUE, 0},            // a key on an array
        {"/data[0]", ROVA_NO_VALUE, 0},           // an index on an object
        {"/data/channel/deeper", ROVA_NO_VALUE, 0},
        {"/list[0]/x", ROVA_NO_VALUE, 0},
        {"/nested[1]/name", ROVA_WRONG_TYPE, 0},
        {"/flag", ROVA_OK, 1},
    };
    for (const IntCase& c : cases) {
        int32_t value = -77;
        EXPECT_EQ(msg_get_int(c.path, &value), c.rc) << c.path;
        EXPECT_EQ(value, c.rc == ROVA_OK ? c.value : -77) << c.path;
    }
}

TEST(MessagePaths, ValueTypes) {
    const Json::Value root = parse_json(
        R"({"i":-1,"u":3000000000,"r":1.5,"s":"t","b":false,"a":[],"o":{},"n":null,"i64":-3000000000})");
    CurrentMessageScope scope(&root);
    const struct {
        const char* path;
        int type;
    } cases[] = {
        {"/i", ROVA_TYPE_INT},    {"/u", ROVA_TYPE_UINT},   {"/r", ROVA_TYPE_REAL},
        {"/s", ROVA_TYPE_STRING}, {"/b", ROVA_TYPE_BOOL},   {"/a", ROVA_TYPE_ARRAY},
        {"/o", ROVA_TYPE_OBJECT}, {"/n", ROVA_TYPE_NULL},   {"/missing", ROVA_TYPE_NULL},
        {"", ROVA_TYPE_OBJECT},   {"/i64", ROVA_TYPE_REAL},  // beyond 32 bits: a real
    };
    for (const auto& c : cases) {
        int32_t type = -1;
        EXPECT_EQ(msg_get_value_type(c.path, &type), ROVA_OK) << c.path;
        EXPECT_EQ(type, c.type) << c.path;
    }
}

TEST(MessageNumbers, ConversionsAndTheirErrors) {
    const Json::Value root = parse_json(
        R"({"neg":-5,"big":3000000000,"imax":2147483647,"r":-2.7,"rp":3.9,"huge":1e10,
            "i64":-3000000000,"t":true,"f":false})");
    CurrentMessageScope scope(&root);
    const struct {
        const char* path;
        bool is_signed;
        int64_t value;      // when error is null
        const char* error;  // the conversion error raised, or null
    } cases[] = {
        {"/neg", true, -5, nullptr},
        {"/big", true, 0, "integer out of signed integer range"},
        {"/imax", true, 2147483647, nullptr},
        {"/r", true, -2, nullptr},
        {"/huge", true, 0, "Real out of signed integer range"},
        {"/i64", true, 0, "Real out of signed integer range"},
        {"/t", true, 1, nullptr},
        {"/neg", false, 0, "Negative integer can not be converted to unsigned integer"},
        {"/big", false, 3000000000, nullptr},
        {"/r", false, 0, "Real out of unsigned integer range"},
        {"/rp", false, 3, nullptr},
        {"/huge", false, 0, "Real out of unsigned integer range"},
        {"/f", false, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.is_signed ? " int" : " uint"));
        int64_t got = -1;
        auto call = [&] {
            if (c.is_signed) {
                int32_t v = 0;
                EXPECT_EQ(msg_get_int(c.path, &v), ROVA_OK);
                got = v;
            } else {
                uint32_t v = 0;
                EXPECT_EQ(msg_get_uint(c.path, &v), ROVA_OK);
                got = v;
            }
        };
        if (c.error) {
            try {
                call();
                ADD_FAILURE() << "no error raised";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
        } else {
            call();
            EXPECT_EQ(got, c.value);
        }
    }
}

TEST(MessageGetters, AbsentArgumentsAreRefused) {
    const Json::Value root = parse_json(kMessage);
    CurrentMessageScope scope(&root);
    LogTail log;
    int32_t n = 10;
    char buffer[10];
    EXPECT_EQ(msg_get_int(nullptr, &n), ROVA_BAD_ARGUMENT);
    EXPECT_EQ(msg_get_string(nullptr, buffer, &n), ROVA_BAD_ARGUMENT);
    EXPECT_EQ(msg_get_string("/data/name", buffer, nullptr), ROVA_BAD_ARGUMENT);
    // An absent output used to answer 0 as if something had been written.
    EXPECT_EQ(msg_get_int("/data/channel", nullptr), ROVA_BAD_ARGUMENT);
    EXPECT_EQ(msg_get_uint("/data/channel", nullptr), ROVA_BAD_ARGUMENT);
    EXPECT_EQ(msg_get_value_type("/data/channel", nullptr), ROVA_BAD_ARGUMENT);
    EXPECT_TRUE(log.has(kErr, "rova_msg_get_string(  ) fail: arg name NULL"));
    EXPECT_TRUE(log.has(kErr, "rova_msg_get_string( /data/name ) fail: arg len NULL"));
    EXPECT_TRUE(log.has(kErr, "rova_msg_get_int( /data/channel ) fail: output buffer NULL"));
    EXPECT_TRUE(log.has(kErr, "rova_msg_get_uint( /data/channel ) fail: output buffer NULL"));
    EXPECT_TRUE(log.has(kErr, "rova_msg_get_value_type( /data/channel ) fail: output buffer NULL"));
}

TEST(MessageGetters, NoCurrentMessageAnswersMinus2) {
    LogTail log;
    int32_t i = 0;
    uint32_t u = 0;
    char buffer[8];
    int32_t n = sizeof buffer;
    EXPECT_EQ(msg_get_int("/a", &i), ROVA_NO_VALUE);
    EXPECT_EQ(msg_get_uint("/a", &u), ROVA_NO_VALUE);
    EXPECT_EQ(msg_get_value_type("/a", &i), ROVA_NO_VALUE);
    EXPECT_EQ(msg_get_string("/a", buffer, &n), ROVA_NO_VALUE);
    for (const char* name :
         {"rova_msg_get_int", "rova_msg_get_uint", "rova_msg_get_value_type", "rova_msg_get_string"})
        EXPECT_TRUE(log.has(kErr, std::string(name) + "( /a ) fail: TLS data is NULL")) << name;
}

TEST(MessageGetters, NullAndWrongTypeLines) {
    const Json::Value root = parse_json(kMessage);
    CurrentMessageScope scope(&root);
    LogTail log;
    int32_t v = 0;
    char buffer[8];
    int32_t n = sizeof buffer;
    EXPECT_EQ(msg_get_int("/nothing", &v), ROVA_NO_VALUE);
    EXPECT_EQ(msg_get_string("/list", buffer, &n), ROVA_WRONG_TYPE);
    EXPECT_EQ(msg_get_string("/data/channel", buffer, &n), ROVA_WRONG_TYPE);
    EXPECT_TRUE(log.has(kWarn, "rova_msg_get_int( /nothing ) but value type is nullValue"));
    EXPECT_TRUE(log.has(kWarn, "rova_msg_get_string( /list ) but value type is invalid"));
    EXPECT_EQ(n, static_cast<int32_t>(sizeof buffer));
}

TEST(MessageStrings, BufferSizeProtocol) {
    const Json::Value root = parse_json(R"({"from":"192.168.0.190","yes":true,"no":false})");
    CurrentMessageScope scope(&root);
    LogTail log;
    char buffer[32];
    const struct {
        const char* path;
        bool with_buffer;
        int32_t length_in;
        int rc;
        int32_t length_out;
        const char* text;  // expected in the buffer on success
    } cases[] = {
        {"/from", false, 0, ROVA_OK, 14, nullptr},
        {"/from", true, 13, ROVA_BUFFER_TOO_SMALL, 13, nullptr},
        {"/from", true, 14, ROVA_OK, 14, "192.168.0.190"},
        {"/from", true, 32, ROVA_OK, 14, "192.168.0.190"},
        {"/from", true, -1, ROVA_BUFFER_TOO_SMALL, -1, nullptr},  // not "huge" as unsigned
        {"/yes", false, 0, ROVA_OK, 6, nullptr},
        {"/yes", true, 5, ROVA_BUFFER_TOO_SMALL, 5, nullptr},
        {"/yes", true, 6, ROVA_OK, 5, "true"},
        {"/no", true, 6, ROVA_OK, 6, "false"},
        {"/no", true, -6, ROVA_BUFFER_TOO_SMALL, -6, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " length " + std::to_string(c.length_in));
        std::memset(buffer, '#', sizeof buffer);
        int32_t length = c.length_in;
        EXPECT_EQ(msg_get_string(c.path, c.with_buffer ? buffer : nullptr, &length), c.rc);
        EXPECT_EQ(length, c.length_out);
        if (c.text)
            EXPECT_STREQ(buffer, c.text);
        else
            EXPECT_EQ(buffer[0], '#');  // nothing written
    }
    EXPECT_TRUE(log.has(kInfo, "rova_msg_get_string( /from ) len = 14"));
    EXPECT_TRUE(log.has(kErr, "rova_msg_get_string( /from ) fail: output buffer len:13 too small to 14"));
    EXPECT_TRUE(log.has(kErr, "rova_msg_get_string( /from ) fail: output buffer len:-1 too small to 14"));
    EXPECT_TRUE(log.has(kInfo, "rova_msg_get_string( /from ) = 192.168.0.190"));
    EXPECT_TRUE(log.has(kInfo, "rova_msg_get_string( /yes ) = true"));
    EXPECT_FALSE(log.mentions("rova_msg_get_string( /yes ) fail"));  // the bool refusal is silent
}

// The text is the box's: the host gets it whole, the log line gets its control bytes escaped.
TEST(MessageStrings, TextWithLineEndsIsEscapedInTheLog) {
    const Json::Value root = parse_json(R"({"phone":"123\n2026-01-01 00:00:00  1  x   err   forged"})");
    CurrentMessageScope scope(&root);
    LogTail log;
    char buffer[64];
    int32_t length = sizeof buffer;
    ASSERT_EQ(msg_get_string("/phone", buffer, &length), ROVA_OK);
    EXPECT_STREQ(buffer, "123\n2026-01-01 00:00:00  1  x   err   forged");
    EXPECT_TRUE(
        log.has(kInfo, "rova_msg_get_string( /phone ) = 123\\x0a2026-01-01 00:00:00  1  x   err   forged"));
    for (const std::string& line : log.lines()) EXPECT_NE(line.rfind("2026-01-01", 0), 0u) << line;
}

// Pages the caller "owns" but that can't be written (or read), as a broken host would pass.
class GuardedPages : public ::testing::Test {
  protected:
    void SetUp() override {
        page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        no_access_ = mmap(nullptr, page_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        read_only_ = mmap(nullptr, page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(no_access_, MAP_FAILED);
        ASSERT_NE(read_only_, MAP_FAILED);
        *static_cast<int32_t*>(read_only_) = 64;
        ASSERT_EQ(mprotect(read_only_, page_, PROT_READ), 0);
    }
    void TearDown() override {
        munmap(no_access_, page_);
        munmap(read_only_, page_);
    }
    size_t page_ = 0;
    void* no_access_ = MAP_FAILED;
    void* read_only_ = MAP_FAILED;
};

TEST_F(GuardedPages, FaultsWritingCallerMemoryAnswerMinus5) {
    const Json::Value root = parse_json(R"({"from":"192.168.0.190","yes":true})");
    CurrentMessageScope scope(&root);
    LogTail log;
    char buffer[32] = "";
    int32_t length = sizeof buffer;

    EXPECT_EQ(msg_get_string("/from", static_cast<char*>(no_access_), &length), ROVA_MEMORY_FAULT);
    EXPECT_EQ(length, static_cast<int32_t>(sizeof buffer));  // not written after the fault
    EXPECT_EQ(msg_get_string("/yes", static_cast<char*>(no_access_), &length), ROVA_MEMORY_FAULT);

    auto* read_only_length = static_cast<int32_t*>(read_only_);
    EXPECT_EQ(msg_get_string("/from", nullptr, read_only_length), ROVA_MEMORY_FAULT);
    EXPECT_EQ(msg_get_string("/from", buffer, read_only_length), ROVA_MEMORY_FAULT);
    EXPECT_STREQ(buffer, "192.168.0.190");  // the text went out before the length faulted
    EXPECT_EQ(msg_get_string("/from", buffer, static_cast<int32_t*>(no_access_)), ROVA_MEMORY_FAULT);

    EXPECT_EQ(log.count(kErr, "rova_msg_get_string( /from ) access buffer exception!"), 1);
    EXPECT_EQ(log.count(kErr, "rova_msg_get_string( /yes ) access buffer exception!"), 1);
    EXPECT_EQ(log.count(kErr, "rova_msg_get_string( /from ) access len exception!"), 3);
}

}  // namespace
