// The table of the match's Persian texts: every id has its text, each text is Persian, and a
// value is filled in without the locale's number format.
#include "Content/Strings/PersianText.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Content::Strings;

// Whether the UTF-8 text holds a letter of the Arabic block (U+0600 to U+06FF: two-byte
// sequences D8 to DB).
bool HasPersianLetter(std::string_view text)
{
    for (char c : text)
        if (const auto byte = static_cast<unsigned char>(c); byte >= 0xD8 && byte <= 0xDB)
            return true;
    return false;
}

TEST(PersianText, EveryIdHasItsOwnPersianText)
{
    std::set<std::string_view> texts;
    for (const TextEntry& entry : Table()) {
        EXPECT_EQ(Text(entry.Id), entry.Text);
        EXPECT_TRUE(HasPersianLetter(entry.Text)) << static_cast<int>(entry.Id);
        texts.insert(entry.Text);
    }
    EXPECT_EQ(texts.size(), Table().size()) << "two ids share a text";
    EXPECT_THROW((void)Text(TextId::Count), std::out_of_range);
}

TEST(PersianText, FillReplacesEveryPlaceholder)
{
    const struct {
        std::string_view Text;
        std::string_view Value;
        std::string_view Want;
    } cases[] = {
        {"{0} الماس", "12", "12 الماس"},
        {"{0}/{0}", "3", "3/3"},
        {"بدون", "9", "بدون"},
        {"{1} {0", "9", "{1} {0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fill(c.Text, c.Value), c.Want) << c.Text;
    EXPECT_EQ(Fill(Text(TextId::CardCost), "1500"), "1500 الماس") << "no digit grouping";
}

} // namespace
