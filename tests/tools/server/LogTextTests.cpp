// What of a client's text reaches the server's log: printable text as it is, everything that
// could start a line, move the cursor or reorder the line escaped, and long text cut.
#include "server/LogText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* Name;
    std::string Text;
    std::string Logged;
};
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.Name; }

class LogTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LogTextTest, EscapesWhatCouldForgeOrGarbleALine)
{
    EXPECT_EQ(Server::LogText(GetParam().Text), GetParam().Logged);
}

INSTANTIATE_TEST_SUITE_P(
    Server, LogTextTest,
    ::testing::Values(
        TextCase{"PlainText", "product tankdice.coins.500", "product tankdice.coins.500"},
        // Persian with the zero-width non-joiner, and an emoji: text, not controls.
        TextCase{"PersianAndEmoji", "می\xE2\x80\x8Cخواهم 😎", "می\xE2\x80\x8Cخواهم 😎"},
        TextCase{"NewlineCarriageReturnTab", "a\nserver | session 1 | signed in\r\tb", "a\\nserver | session 1 | signed in\\r\\tb"},
        TextCase{"Backslash", "a\\nb", "a\\\\nb"},
        TextCase{"TerminalEscapeAndNul", std::string("\x1B[2J\0x\x7F", 7), "\\x1B[2J\\x00x\\x7F"},
        TextCase{"C1Controls", "a\xC2\x85" "b\xC2\x9B", "a\\u{0085}b\\u{009B}"},
        TextCase{"SeparatorsAndBidiOverrides", "a\xE2\x80\xA8" "b\xE2\x80\xAE" "c\xE2\x81\xA6", "a\\u{2028}b\\u{202E}c\\u{2066}"},
        TextCase{"BytesThatAreNotUtf8", "a\xFF\xC3(\xE0\x80\x80\xED\xA0\x80", "a\\xFF\\xC3(\\xE0\\x80\\x80\\xED\\xA0\\x80"},
        TextCase{"ALongLineIsCut", std::string(Server::MaxLogLine + 25, 'x'),
                 std::string(Server::MaxLogLine, 'x') + "... (25 more bytes)"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
