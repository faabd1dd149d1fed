// The frame codec and the name maps, as they read outside input.
#include "Engine/Core/Errors.h"
#include "Protocol/Brisko/Core/Dto/Packet.h"
#include "Protocol/Brisko/Core/Frames.h"
#include "Protocol/Brisko/Core/NameMap.h"

#include <gtest/gtest.h>

namespace {

using Brisko::Core::NameMap;
using Brisko::Core::Dto::Packet;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The layout is seven token bytes, one id byte, the payload and an end byte of 200: 7 + 1 + 2 + 1
// = 11 bytes here.
TEST(FrameTest, ClientFramesCarryTokenIdPayloadAndEnd)
{
    const Brisko::Core::ConnectionToken token{1, 2, 3, 4, 5, 6, 200};
    const auto frame = Brisko::Core::BuildClientFrame(token, 9, "{}");
    EXPECT_EQ(frame, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 200, 9, '{', '}', 200}));
    // A token may hold 200: the reader counts it, it does not search for it.
    const auto read = Brisko::Core::ReadClientFrame(frame);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Token, token);
    EXPECT_EQ(read->EventId, 9);
    EXPECT_EQ(read->Message, "{}");
    // Seven bytes fill the token but leave no room for an id or an end, so the reader returns
    // nothing.
    EXPECT_FALSE(Brisko::Core::ReadClientFrame(Bytes("1234567")).has_value());
}

TEST(FrameTest, PacketsFromBytes)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        Packet expected;
    };
    // The first byte is the id even when it is 200. The message runs to the next 200, and without
    // one it is empty: {5, 'a', 'b'} loses its text. No bytes at all give id 0.
    const std::vector<Case> cases = {
        {{}, {0, ""}},
        {{5}, {5, ""}},
        {{5, 200}, {5, ""}},
        {{5, 'a', 'b'}, {5, ""}},
        {{7, 'a', 200, 'b', 200}, {7, "a"}},
        {{200, 200}, {200, ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Packet::FromBytes(c.bytes), c.expected);
}

TEST(FrameTest, EscapingKeepsTheEndByteOutOfPayloads)
{
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {R"({"a":"plain"})", R"({"a":"plain"})"},
        {"\"\xD8\xAA\xD8\xA7\xD9\x86\xDA\xA9\"", "\"\xD8\xAA\xD8\xA7\xD9\x86\xDA\xA9\""}, // Persian: untouched
        {"\"\xC8\x80\"", "\"\\u0200\""},
        {"\"a\xC8\xBFz\"", "\"a\\u023fz\""},
        {"\"\xC8\"", "\"\\ufffd\""},
        {"\"\xC8\x41\"", "\"\\ufffdA\""},
    };
    for (const auto& c : cases) {
        const std::string escaped = Brisko::Core::EscapeForFrame(c.in);
        EXPECT_EQ(escaped, c.out);
        EXPECT_EQ(escaped.find('\xC8'), std::string::npos);
        // What a sender measures before it builds is what it builds.
        EXPECT_EQ(Brisko::Core::ClientJsonFrameSize(c.in), Brisko::Core::BuildClientJsonFrame({}, 9, c.in).size());
    }
}

TEST(NameMapTest, ReadsAnObjectOfIdsInOrder)
{
    const NameMap map = NameMap::FromJson(R"({"e5":255,"e39":254,"e1":4})");
    // The names are in neither alphabetical nor id order, so a map that sorted them would fail.
    EXPECT_EQ(map, (NameMap{{"e5", 255}, {"e39", 254}, {"e1", 4}}));
    EXPECT_EQ(NameMap::FromJson(map.ToJson()), map);
    EXPECT_EQ(*map.FindName(254), "e39");
    EXPECT_EQ(map.FindName(3), nullptr);
}

TEST(NameMapTest, RefusesAnythingButIdsFrom0To255WithoutQuotingTheInput)
{
    for (const char* text : {"", "[]", "\"SECRET\"", R"({"SECRET":256})", R"({"SECRET":-1})", R"({"SECRET":"4"})",
             R"({"SECRET":4.5})", R"({"SECRET":null})", R"({"SECRET":{}})", R"({"":4})", R"({"SECRET":4)"}) {
        SCOPED_TRACE(text);
        try {
            (void)NameMap::FromJson(text);
            // A non-fatal failure, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const Engine::Core::InputError& failure) {
            // The key or value in the text stands for private input, which must not travel on in
            // an error message.
            EXPECT_EQ(std::string(failure.what()).find("SECRET"), std::string::npos) << failure.what();
        }
    }
}

} // namespace
