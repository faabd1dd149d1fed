// The local server's log as a client can touch it: text it sends cannot forge a line, and a
// client that sends junk writes a bounded number of lines.
#include "Link/Listeners/CatalogueFixture.h"

namespace {

using namespace Testing;
using Ids = Brisko::Core::WebSocketClient::EventIdConstants;

class ServerLog : public CatalogueFixture {
protected:
    // Counts matching log entries, not occurrences: an entry holding the fragment twice adds one.
    [[nodiscard]] std::size_t LinesWith(std::string_view fragment) const
    {
        return static_cast<std::size_t>(std::count_if(serverLog.begin(), serverLog.end(), [&](const std::string& line) {
            return line.find(fragment) != std::string::npos;
        }));
    }
};

TEST_F(ServerLog, AProductIdCannotStartALineOfItsOwn)
{
    SignInAsGuest();
    // Printed raw, the newline would begin a second entry that reads like a genuine sign-in, and
    // the carriage return with the escape sequence would wipe the line on a terminal.
    const std::string forged = "x\nserver | session 1 | signed in as account 1001\r\x1B[2K";
    Request("e71", DTO::VerifyInAppPurchaseRequestDto{DTO::Source::Myket, forged, "purchase-token-9"});
    Request("e72", DTO::InAppPurchaseFailedDto{DTO::Source::Myket, forged, "لغو شد"});
    for (const auto& line : serverLog)
        EXPECT_EQ(line.find_first_of("\n\r\x1B"), std::string::npos) << line;
    // The control characters are expected as visible text, a backslash and n for the newline, so
    // the whole id stays within one entry.
    EXPECT_EQ(LinesWith("refused for product x\\nserver | session 1 | signed in as account 1001\\r\\x1B[2K"), 1U);
    EXPECT_EQ(LinesWith("store purchase failed for product x\\nserver | session 1 |"), 1U);
}

TEST_F(ServerLog, DropLinesOfAConnectionAreBoundedPerMinuteAndTheRestCounted)
{
    const int perMinute = server->Options().Connections.DropLinesPerMinute;
    ASSERT_EQ(perMinute, 10);
    // Waits until the session has counted all the frames sent, so the log checks that follow don't
    // run before the drops are handled.
    const auto junk = [&](int frames) {
        const int before = Session().DroppedFrames();
        for (int i = 0; i < frames; ++i)
            Client::Send(std::uint8_t{60}, std::string());
        ASSERT_TRUE(PumpUntil([&] { return Session().DroppedFrames() == before + frames; }));
    };
    junk(100);
    EXPECT_EQ(LinesWith("dropped a frame with unknown id 60"), 10U);
    EXPECT_EQ(LinesWith("further drops this minute are counted, not logged"), 1U);

    // A minute on opens a new allowance. Of the first 100 drops 10 were logged, which leaves the
    // 90 reported with the next drop.
    clock.Advance(60);
    junk(1);
    EXPECT_EQ(LinesWith("90 drops were not logged"), 1U) << "the count comes with the next minute's first line";
    EXPECT_EQ(LinesWith("dropped a frame with unknown id 60"), 11U);
    // This minute sees 1 + 12 = 13 drops: 10 are logged and 3 held back. No later drop comes to
    // report those 3, so closing the connection has to. The total is 100 + 1 + 12 = 113.
    junk(12);
    Client::Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return Session().State() == Server::SessionState::Closed; }));
    EXPECT_EQ(LinesWith("3 drops were not logged"), 1U) << "and the last count with the end of the connection";
    EXPECT_EQ(Session().DroppedFrames(), 113) << "every drop is still counted";
}

} // namespace
