// The queue of device events between the library's threads and the UI thread: below its bound
// every event waits; over it, what only shows a state gives way to a newer state of the same box
// or line, and no call report is ever lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DeviceEventQueue.h"
#include "phonic_fixture.h"

namespace {

using Type = DeviceMessage::Type;

// An event told apart by its `remote` text.
DeviceMessage Event(Type type, const std::string& id, const char* host = nullptr, int channel = -1,
                    const char* phone = nullptr) {
    DeviceMessage m;
    m.type = type;
    m.remote = id;
    if (host) m.host = host;
    if (channel >= 0) m.channel = channel;
    if (phone) m.phone = phone;
    if (type == Type::kAlive) {
        m.from = host ? host : "BOX00001@10.0.0.1";
        m.host.reset();
        m.channel_number = 4;
    }
    return m;
}

std::vector<std::string> Drain(DeviceEventQueue& queue) {
    std::vector<std::string> ids;
    while (auto m = queue.Pop()) ids.push_back(m->remote);
    return ids;
}

struct Case {
    const char* name;
    std::vector<DeviceMessage> events;  // after a first call report that puts the queue over its bound
    std::vector<std::string> left;      // what is handled, in order
};

TEST(DeviceEventQueueTest, OverItsBoundOnlyStatesGiveWayAndNoCallReportIsLost) {
    const char* box = "127.0.0.2:6637";
    const Case cases[] = {
        {"an alive of a box takes the place of its waiting alive",
         {Event(Type::kAlive, "a1", "BOX00001@10.0.0.1"), Event(Type::kAlive, "a2", "BOX00001@10.0.0.1")},
         {"r", "a2"}},
        {"alives of two boxes both wait",
         {Event(Type::kAlive, "a1", "BOX00001@10.0.0.1"), Event(Type::kAlive, "b1", "BOX00002@10.0.0.2")},
         {"r", "a1", "b1"}},
        {"an alive without the channel count stands for nothing",
         {Event(Type::kAlive, "a1"),
          [] {
              DeviceMessage m = Event(Type::kAlive, "a2");
              m.channel_number.reset();
              return m;
          }()},
         {"r", "a1", "a2"}},
        {"a hang-up writes over the answer of its line",
         {Event(Type::kAnswer, "answer", box, 1), Event(Type::kHangup, "hangup", box, 1)},
         {"r", "hangup"}},
        {"an answer leaves the caller that the incoming showed",
         {Event(Type::kIncoming, "in", box, 1, "13812345678"), Event(Type::kAnswer, "answer", box, 1)},
         {"r", "in", "answer"}},
        {"a new caller writes over everything of the line",
         {Event(Type::kIncoming, "in1", box, 1, "13812345678"), Event(Type::kAnswer, "answer", box, 1),
          Event(Type::kHangup, "hangup", box, 1), Event(Type::kOutgoing, "out2", box, 1, "13900000000")},
         {"r", "in1", "out2"}},
        {"an incoming without a phone writes nothing, so it takes no place",
         {Event(Type::kIncoming, "in1", box, 1, "13812345678"), Event(Type::kIncoming, "in2", box, 1)},
         {"r", "in1", "in2"}},
        {"lines and boxes are kept apart",
         {Event(Type::kHangup, "line1", box, 1), Event(Type::kHangup, "line2", box, 2),
          Event(Type::kHangup, "other box", "127.0.0.3:6637", 1)},
         {"r", "line1", "line2", "other box"}},
        {"an event without a handler is dropped", {Event(Type::kOther, "other")}, {"r"}},
        {"call reports are all kept, in order",
         {Event(Type::kCallReport, "r2"), Event(Type::kCallReport, "r3"), Event(Type::kCallReport, "r4")},
         {"r", "r2", "r3", "r4"}},
        {"login and time-out events are kept",
         {Event(Type::kLoginSuccess, "login", box), Event(Type::kNetworkTimeout, "timeout", box),
          Event(Type::kLoginSuccess, "login again", box)},
         {"r", "login", "timeout", "login again"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceEventQueue queue(1);  // over the bound from the second event on
        queue.Push(Event(Type::kCallReport, "r"));
        for (DeviceMessage m : c.events) queue.Push(std::move(m));
        EXPECT_EQ(Drain(queue), c.left);
        EXPECT_EQ(queue.Bytes(), 0u);
    }
}

TEST(DeviceEventQueueTest, BelowItsBoundEveryEventWaits) {
    DeviceEventQueue queue;
    queue.Push(Event(Type::kAlive, "a1"));
    queue.Push(Event(Type::kAlive, "a2"));
    queue.Push(Event(Type::kOther, "other"));
    queue.Push(Event(Type::kAnswer, "answer", "127.0.0.2:6637", 1));
    queue.Push(Event(Type::kHangup, "hangup", "127.0.0.2:6637", 1));
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"a1", "a2", "other", "answer", "hangup"}));
}

TEST(DeviceEventQueueTest, TheConsumerIsWokenOnceUntilItFindsTheQueueEmpty) {
    DeviceEventQueue queue;
    EXPECT_TRUE(queue.Push(Event(Type::kCallReport, "1")));
    EXPECT_FALSE(queue.Push(Event(Type::kCallReport, "2")));
    ASSERT_TRUE(queue.Pop());
    // Still woken: the consumer has not seen the queue empty yet.
    EXPECT_FALSE(queue.Push(Event(Type::kCallReport, "3")));
    ASSERT_TRUE(queue.Pop());
    ASSERT_TRUE(queue.Pop());
    EXPECT_FALSE(queue.Pop());
    EXPECT_TRUE(queue.Push(Event(Type::kCallReport, "4")));
}

class DeviceEventQueueLogTest : public PhonicTest {};

TEST_F(DeviceEventQueueLogTest, GoingOverTheBoundAndBackIsLogged) {
    DeviceEventQueue queue(4 * DeviceEventQueue::BytesOf(Event(Type::kAlive, "a")));
    for (int i = 0; i < 8; ++i) queue.Push(Event(Type::kAlive, "a" + std::to_string(i)));
    Drain(queue);
    const std::string log = LogText();
    const size_t over = log.find("device events over ");
    ASSERT_NE(over, std::string::npos) << log;
    EXPECT_NE(log.find("every call report kept", over), std::string::npos) << log;
    EXPECT_NE(log.find("device events back under ", over), std::string::npos) << log;
    EXPECT_NE(log.find("merged", over), std::string::npos) << log;
}

}  // namespace
