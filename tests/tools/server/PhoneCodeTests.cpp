// The phone link's codes: their digits, the budget of wrong guesses per number, and the bounds
// on new codes per number and per connection, on the manual clock.
#include "Support/EngineFixture.h"

#include "server/CatalogueStore.h"

#include <array>
#include <numeric>

namespace {

using Server::CodeCheck;
using Server::CodeRefusal;

class PhoneCodes : public Testing::EngineFixture {
protected:
    PhoneCodes() { store.Limits = Server::CatalogueLimits{5, 5, 10, 3600}; }

    // A new code for the number, as connection `session` asks for it; empty when refused.
    std::string Code(const std::string& number, std::uint64_t session = 1)
    {
        const auto issued = store.NewCode(number, session);
        lastRefusal = issued.Refusal;
        return issued.Code;
    }
    static std::string WrongFor(const std::string& code) { return code == "00000" ? "11111" : "00000"; }

    Server::CatalogueStore store;
    CodeRefusal lastRefusal = CodeRefusal::None;
    const std::string number = "+989121234567";
};

TEST_F(PhoneCodes, TheBudgetOfWrongGuessesBelongsToTheNumberNotToItsCode)
{
    std::string code = Code(number);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(store.CheckCode(number, WrongFor(code)), CodeCheck::Wrong);
    // A new code does not refill the budget: the fifth wrong guess is the last.
    code = Code(number);
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(store.CheckCode(number, WrongFor(code)), CodeCheck::TooManyAttempts);

    // Spent: no new code, and not even the right one of a code sent before is accepted.
    EXPECT_TRUE(Code(number).empty());
    EXPECT_EQ(lastRefusal, CodeRefusal::NumberLocked);
    EXPECT_EQ(store.CheckCode(number, code), CodeCheck::TooManyAttempts);

    // The window over, the number starts again.
    clock.Advance(3600);
    code = Code(number);
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(store.CheckCode(number, code), CodeCheck::Accepted);
}

TEST_F(PhoneCodes, TheRightCodeRefillsTheBudget)
{
    std::string code = Code(number);
    for (int i = 0; i < 4; ++i)
        store.CheckCode(number, WrongFor(code));
    EXPECT_EQ(store.CheckCode(number, code), CodeCheck::Accepted);
    code = Code(number);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(store.CheckCode(number, WrongFor(code)), CodeCheck::Wrong);
}

struct BoundCase {
    const char* Name;
    int Codes;                                     // codes given before the refusal
    std::function<std::string(int)> NumberOf;      // the number of the i-th request
    std::function<std::uint64_t(int)> SessionOf;   // the connection of the i-th request
    CodeRefusal Refusal;
    // A request that is still served once the bound is reached (another number or connection).
    std::string OtherNumber;
    std::uint64_t OtherSession;
};
void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.Name; }

class NewCodeBounds : public PhoneCodes, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(NewCodeBounds, HoldForTheWindowAndOnlyForTheirOwnKey)
{
    const auto& c = GetParam();
    for (int i = 0; i < c.Codes; ++i)
        ASSERT_FALSE(Code(c.NumberOf(i), c.SessionOf(i)).empty()) << "request " << i;
    EXPECT_TRUE(Code(c.NumberOf(c.Codes), c.SessionOf(c.Codes)).empty());
    EXPECT_EQ(lastRefusal, c.Refusal);
    EXPECT_FALSE(Code(c.OtherNumber, c.OtherSession).empty());
    clock.Advance(3600);
    EXPECT_FALSE(Code(c.NumberOf(c.Codes), c.SessionOf(c.Codes)).empty()) << "a new window";
}

std::string NthNumber(int i) { return "+98912000" + std::to_string(1000 + i); }

INSTANTIATE_TEST_SUITE_P(
    PhoneCodes, NewCodeBounds,
    ::testing::Values(
        // Each from a new connection: only the number's own bound holds.
        BoundCase{"PerNumber", 5, [](int) { return std::string("+989121234567"); },
                  [](int i) { return static_cast<std::uint64_t>(100 + i); }, CodeRefusal::TooManyForNumber, NthNumber(99), 7},
        BoundCase{"PerConnection", 10, NthNumber, [](int) { return std::uint64_t{1}; }, CodeRefusal::TooManyForConnection,
                  NthNumber(10), 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhoneCodes, AnEndedConnectionTakesItsCountWithIt)
{
    for (int i = 0; i < 10; ++i)
        ASSERT_FALSE(Code(NthNumber(i), 1).empty());
    store.Unbind(1);
    EXPECT_FALSE(Code(NthNumber(10), 1).empty());
}

TEST(PhoneCodeDigits, BytesThatFavourLowDigitsAreDrawnAgain)
{
    // 250 to 255 would add one more chance to 0 to 5; they are skipped.
    Engine::Core::SequenceRandomSource bytes({255, 254, 253, 252, 251, 250, 9, 19, 29, 249, 0});
    EXPECT_EQ(Server::CatalogueStore::DrawCode(bytes), "99990");
}

TEST(PhoneCodeDigits, OverEveryByteValueEachDigitComesEquallyOften)
{
    std::vector<std::uint8_t> cycle(256);
    std::iota(cycle.begin(), cycle.end(), 0);
    Engine::Core::SequenceRandomSource bytes(cycle);
    std::array<int, 10> counts{};
    // 250 codes: five passes over the 250 fair byte values.
    for (int i = 0; i < 250; ++i)
        for (const char digit : Server::CatalogueStore::DrawCode(bytes))
            ++counts[static_cast<std::size_t>(digit - '0')];
    EXPECT_EQ(counts, (std::array<int, 10>{125, 125, 125, 125, 125, 125, 125, 125, 125, 125}));
}

} // namespace
