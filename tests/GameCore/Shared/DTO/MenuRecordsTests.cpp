/*
 * Checks how the menu's DTO records turn into JSON text and back, and how the Guid and UtcTime
 * values inside them are read and written. Most tests write a record and compare the exact text,
 * or read a literal through FromText and look at the fields. Two parameterised suites run tables
 * of accepted and refused texts through Guid::Parse and UtcTime::Parse. A typed suite at the end
 * sends a nearly default instance of each listed record through write, read and write again, so a
 * record added to that list is covered without further code.
 */
#include "GameCore/Shared/DTO/MenuRecords.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

namespace GameCore::Shared::DTO {
namespace {

// FromText passes this for each read, so a literal may spell a key "text" or "Text" and still fill
// the same field.
constexpr auto AnyCase = Engine::Json::KeyMatch::IgnoreCase;

template <class Record>
Record FromText(std::string_view text)
{
    return Engine::Json::Read<Record>(text, AnyCase);
}

// Returns the keys in the order they stand in the text, because a Boost.JSON object iterates in
// insertion order. Text that is not JSON, or whose top value is not an object, throws and fails
// the calling test.
std::vector<std::string> KeysOf(const std::string& json)
{
    std::vector<std::string> keys;
    const boost::json::value parsed = boost::json::parse(json);
    for (const auto& member : parsed.as_object())
        keys.emplace_back(member.key());
    return keys;
}

// The digits are lower case because ToString writes them so, which lets the same literal stand in
// the expected JSON. Parse returns an optional, and dereferencing it here relies on the literal
// being well formed.
const Guid SampleGuid = *Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");

TEST(MenuRecords, LoginRequestHasItsFourKeysInOrderWithNumbersAndGuidText)
{
    LoginRequestDto request;
    request.AuthToken = "token";
    request.Source = Source::Myket;
    request.Version = "1.4.2";
    request.DeviceGuid = SampleGuid;
    EXPECT_EQ(Engine::Json::Write(request),
              R"({"AuthToken":"token","Source":2,"Version":"1.4.2","DeviceGuid":"0f8fad5b-d9cb-469f-a165-70867728950e"})");
    // An emptied token must still leave its key in first place, so the key order is checked again
    // through KeysOf and the null on its own.
    request.AuthToken.reset();
    EXPECT_EQ(KeysOf(Engine::Json::Write(request)), (std::vector<std::string>{"AuthToken", "Source", "Version", "DeviceGuid"}));
    EXPECT_NE(Engine::Json::Write(request).find(R"("AuthToken":null)"), std::string::npos);
}

TEST(MenuRecords, EmptyOptionalFieldsAreWrittenAsNullNeverLeftOut)
{
    CreateAccountRequestDto guest;
    guest.DeviceGuid = SampleGuid;
    guest.Version = "1.0";
    // Source is not set above, so the 1 is the constructor's default, the same number that
    // Source::CafeBazzar gives below.
    EXPECT_EQ(Engine::Json::Write(guest),
              R"({"DeviceGuid":"0f8fad5b-d9cb-469f-a165-70867728950e","PhoneNumber":null,"Version":"1.0","Source":1})");
    EXPECT_EQ(Engine::Json::Write(InAppPurchaseFailedDto{Source::CafeBazzar, std::nullopt, "canceled"}),
              R"({"Source":1,"ProductId":null,"Message":"canceled"})");
    // Only the token is optional here. The empty Guid is a plain value, so it is written as zeros
    // in full length and not as null.
    EXPECT_EQ(Engine::Json::Write(VerifyPhoneNumberDto{std::nullopt, Guid{}, "+989121234567", "12345"}),
              R"({"AuthToken":null,"DeviceGuid":"00000000-0000-0000-0000-000000000000","PhoneNumber":"+989121234567",)"
              R"("VerificationCode":"12345"})");
    // A record without fields still has to be an object, since the reader expects braces and not
    // null or empty text.
    EXPECT_EQ(Engine::Json::Write(JoinChatRequestDto{}), "{}");
}

TEST(MenuRecords, MissingKeysReadAsTheConstructorDefaults)
{
    // Only the text is given, so the values checked next come from the constructor: a key that is
    // absent leaves its field untouched.
    const auto toast = FromText<ToastDto>(R"({"text":"سلام"})");
    EXPECT_EQ(toast.Text, "سلام");
    EXPECT_EQ(toast.Duration, 5.0F);
    EXPECT_TRUE(toast.TapToClose);
    EXPECT_FALSE(toast.FieldColor.has_value());
    EXPECT_EQ(FromText<SplashScreenDto>(R"({"ImageName":"nowruz"})").Duration, 4.0F);
    EXPECT_FALSE(FromText<LeaderboardDto>(R"({"Id":"weekly"})").Color.has_value());
    const auto device = DeviceInfoDto{};
    EXPECT_EQ(device.DeviceName, "");
    EXPECT_EQ(device.ScreenSafeArea, "");
}

TEST(MenuRecords, ColoursReadAsTheirChannelsAndNullKeepsNone)
{
    // FieldColor arrives as channels from 0 to 255 and ToEngineColor scales them to 0 to 1, so 255
    // becomes 1. TextColor is present but null, which must end as no colour and not as black.
    const auto toast = FromText<ToastDto>(R"({"FieldColor":{"r":255,"g":0,"b":0,"a":255},"TextColor":null})");
    ASSERT_TRUE(toast.FieldColor.has_value());
    EXPECT_EQ(toast.FieldColor->ToEngineColor(), Engine::Core::Color(1, 0, 0, 1));
    EXPECT_FALSE(toast.TextColor.has_value());

    // 204 / 255 is 0.8, and the alpha that this record lacks becomes 1 in the engine colour.
    const LeaderboardColorDto gold{255, 204, 0};
    EXPECT_EQ(static_cast<Engine::Core::Color>(gold), Engine::Core::Color(1, 0.8F, 0, 1));
    // The record has no place for a fourth channel, so the 0 is dropped and does not appear in the
    // written text.
    const auto fromSystem = LeaderboardColorDto::FromSystemColor({10, 20, 30, 0});
    EXPECT_EQ(Engine::Json::Write(fromSystem), R"({"R":10,"G":20,"B":30})");
    // A channel ends at 255. A larger number must raise an error, because wrapping it into a byte
    // would quietly give 44.
    EXPECT_THROW((void)FromText<LeaderboardColorDto>(R"({"R":300})"), Engine::Json::JsonError);
}

TEST(MenuRecords, NullNestedRecordsAndListsStayApartFromEmptyOnes)
{
    // MenuGame is null and SplashScreen is absent, and both must read as an empty optional. User
    // gives one key only, which is enough for the nested record to exist.
    const auto login = FromText<LoginResponseDto>(R"({"User":{"Id":7},"MenuGame":null,"IsNew":true})");
    ASSERT_TRUE(login.User.has_value());
    EXPECT_EQ(login.User->Id, 7);
    EXPECT_FALSE(login.MenuGame.has_value());
    EXPECT_FALSE(login.SplashScreen.has_value());

    EXPECT_FALSE(FromText<MissionListDto>(R"({"Missions":null})").Missions.has_value());
    // An empty list is an answer with no missions in it, while null is no list at all, so the
    // optional must hold a value here.
    const auto empty = FromText<MissionListDto>(R"({"Missions":[]})").Missions;
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(FromText<GetActiveLeaderboardsResponseDto>(R"({"Leaderboards":null})").Leaderboards.has_value());
    EXPECT_EQ(Engine::Json::Write(GetPlayerCardsResponseDto{}), R"({"PlayerCards":null,"AllCards":null,"DeckCards":null})");
    // An older server names no deck: the reply still reads, with none.
    const auto cards = FromText<GetPlayerCardsResponseDto>(R"({"PlayerCards":[],"AllCards":[]})");
    EXPECT_TRUE(cards.PlayerCards.has_value());
    EXPECT_FALSE(cards.DeckCards.has_value());
    // The numbers become CardId values in the order given, 5 before 2, and are not sorted.
    EXPECT_EQ(FromText<GetPlayerCardsResponseDto>(R"({"DeckCards":[5,2]})").DeckCards,
              (std::vector<Models::CardId>{Models::CardId{5}, Models::CardId{2}}));
}

TEST(MenuRecords, EnumerationsAndOptionalNumbersTravelAsNumbersOrNull)
{
    // MineDrop is 1 and RangedShot is 8 on the wire. The numbers are the contract with the other
    // side, so renumbering the enumeration breaks this line.
    EXPECT_EQ(Engine::Json::Write(UpdateDeckCardsDto{{Models::CardId::MineDrop, Models::CardId::RangedShot}}), R"({"Cards":[1,8]})");
    EXPECT_EQ(Engine::Json::Write(UnlockedItemData{"جعبه", UnlockableItemType::LootBox, "Rare"}),
              R"({"Name":"جعبه","Type":1,"Data":"Rare"})");
    const auto item = FromText<CoinShopItemDto>(R"({"Id":"c1","Price":49000,"PriceOffer":null,"Amount":500})");
    EXPECT_FALSE(item.PriceOffer.has_value());
    // An empty optional never equals a number, so this one comparison proves both that the offer
    // is present and that it is 39000.
    EXPECT_EQ(FromText<CoinShopItemDto>(R"({"PriceOffer":39000})").PriceOffer, 39000);
    // Weekly travels as the number 2, but UserId is text and keeps its quotes although it holds
    // only a digit.
    EXPECT_EQ(Engine::Json::Write(UserLeaderboardRankRequestDto{"coins", Enums::LeaderboardPeriodType::Weekly, "7"}),
              R"({"Type":"coins","Period":2,"UserId":"7"})");
}

struct GuidCase {
    std::string_view Text;
    bool Valid;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GuidCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const GuidCase& c, std::ostream* out) { *out << c.Text; }

class GuidText : public ::testing::TestWithParam<GuidCase> {};

TEST_P(GuidText, OnlyTheHyphenatedFormReads)
{
    const auto guid = Guid::Parse(GetParam().Text);
    EXPECT_EQ(guid.has_value(), GetParam().Valid);
    // A refused text has nothing to write back, so the round trip is checked only for accepted
    // ones.
    if (guid) {
        std::string lower(GetParam().Text);
        // std::tolower is undefined for negative values, which a plain char can hold, hence the
        // step through unsigned char.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(guid->ToString(), lower);
    }
}

// The upper-case text is accepted and comes back in lower case. The refused ones lack hyphens,
// wear braces, end in g, which is no hex digit, have the last hyphen one place early while keeping
// all 36 characters, or are empty.
INSTANTIATE_TEST_SUITE_P(MenuRecords, GuidText,
                         ::testing::Values(GuidCase{"0f8fad5b-d9cb-469f-a165-70867728950e", true},
                                           GuidCase{"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
                                           GuidCase{"0f8fad5bd9cb469fa16570867728950e", false},
                                           GuidCase{"{0f8fad5b-d9cb-469f-a165-70867728950e}", false},
                                           GuidCase{"0f8fad5b-d9cb-469f-a165-70867728950g", false},
                                           GuidCase{"0f8fad5b-d9cb-469f-a16-570867728950e", false},
                                           GuidCase{"", false}));

TEST(MenuRecords, NewGuidsAreVersionFourAndDistinct)
{
    const Guid first = Guid::NewGuid();
    const Guid second = Guid::NewGuid();
    EXPECT_NE(first, second);
    // Groups of 8, 4 and 4 digits with their hyphens put the version digit at index 14 and the
    // variant digit at index 19. The variant's top two bits are 10, which leaves 8, 9, a or b.
    EXPECT_EQ(first.ToString()[14], '4');
    EXPECT_NE(std::string_view("89ab").find(first.ToString()[19]), std::string_view::npos);
    // Text that is no Guid must stop the read of the whole record and not leave a zero Guid
    // behind.
    EXPECT_THROW((void)FromText<LoginRequestDto>(R"({"DeviceGuid":"not-a-guid"})"), Engine::Json::JsonError);
}

struct TimeCase {
    std::string_view Text;
    std::optional<std::string_view> Utc; // the written form, or nothing for a refused text
};
void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.Text; }

class TimeText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeText, ReadsIso8601AsUtc)
{
    const auto time = UtcTime::Parse(GetParam().Text);
    // This has to be an ASSERT: if a text that should be refused were accepted, the next step
    // would dereference an empty Utc.
    ASSERT_EQ(time.has_value(), GetParam().Utc.has_value());
    if (time) {
        EXPECT_EQ(time->ToString(), *GetParam().Utc);
    }
}

INSTANTIATE_TEST_SUITE_P(
    MenuRecords, TimeText,
    ::testing::Values(TimeCase{"2024-05-01T12:30:00Z", "2024-05-01T12:30:00Z"},
                      TimeCase{"2024-05-01T12:30:00", "2024-05-01T12:30:00Z"},
                      TimeCase{"2024-05-01T16:00:00+03:30", "2024-05-01T12:30:00Z"},
                      TimeCase{"2024-05-01T23:30:00-01:00", "2024-05-02T00:30:00Z"},
                      TimeCase{"2024-05-01T12:30:00.1234567Z", "2024-05-01T12:30:00.1234567Z"},
                      TimeCase{"2024-05-01T12:30:00.500000000Z", "2024-05-01T12:30:00.5Z"},
                      TimeCase{"2024-05-01T12:30Z", "2024-05-01T12:30:00Z"},
                      TimeCase{"2024-05-01", "2024-05-01T00:00:00Z"},
                      TimeCase{"2024-02-30T00:00:00Z", std::nullopt},
                      TimeCase{"2024-05-01T24:00:00Z", std::nullopt},
                      TimeCase{"0000-12-31T00:00:00Z", std::nullopt},
                      TimeCase{"2024-05-01T12:30:00.Z", std::nullopt},
                      TimeCase{"2024-05-01T12:30:00Zjunk", std::nullopt},
                      TimeCase{"yesterday", std::nullopt}));

TEST(MenuRecords, TimesTravelAsTextAndDefaultToTheFirstDay)
{
    // ResetTimeUtc is a plain value and not an optional, so an unset time is written as the first
    // day of year 1 and not as null.
    EXPECT_EQ(Engine::Json::Write(MissionListDto{}), R"({"Missions":null,"ResetTimeUtc":"0001-01-01T00:00:00Z"})");
    const auto line = FromText<ChatMessageResponseDto>(R"({"Timestamp":"2025-03-20T20:00:00+03:30","IsYou":true})");
    EXPECT_EQ(line.Timestamp.ToString(), "2025-03-20T16:30:00Z");
    // A time is accepted as text only; a bare number is refused and not taken as a count of
    // seconds.
    EXPECT_THROW((void)FromText<ChatMessageResponseDto>(R"({"Timestamp":1742500000})"), Engine::Json::JsonError);
}

TEST(MenuRecords, SafeAreaTextHasTwoDecimals)
{
    // The height shows rounding and not cutting: 2232.456 becomes 2232.46. Whole numbers still get
    // two decimals.
    EXPECT_EQ(DeviceInfoDto::SafeAreaText(0, 48, 1080, 2232.456F), "(x:0.00, y:48.00, width:1080.00, height:2232.46)");
}

TEST(MenuRecords, BlockingRecordsCompareByValueAndNameTheirFields)
{
    EXPECT_EQ(BlockUserRequestDto{7}.ToString(), "BlockUserRequestDto { UserId = 7 }");
    EXPECT_EQ(BlockUserRequestDto{7}, BlockUserRequestDto{7});
    EXPECT_NE(UnblockUserRequestDto{7}, UnblockUserRequestDto{8});
    // The printed form has a capital True, and an absent BlockId prints as nothing, which leaves
    // two spaces before the brace.
    EXPECT_EQ((BlockUserResponseDto{true, "ok", std::nullopt}).ToString(),
              "BlockUserResponseDto { Success = True, Message = ok, BlockId =  }");
    BlockedUserDto blocked{3, "رضا", "Default", *UtcTime::Parse("2025-01-02T03:04:05Z")};
    // The outer braces build the record and the inner ones its list. The nested record prints in
    // full inside square brackets.
    EXPECT_EQ(GetBlockedUsersResponseDto{{blocked}}.ToString(),
              "GetBlockedUsersResponseDto { BlockedUsers = [ BlockedUserDto { Id = 3, DisplayName = رضا, Avatar = Default, "
              "BlockedAt = 2025-01-02T03:04:05Z } ] }");
}

TEST(MenuRecords, LootboxRewardsKeepCardsAndSkipTheRest)
{
    // The capture must be alive before the rewards are read, or the messages about skipped ones
    // would not reach it.
    Engine::Core::ScopedLogCapture log;
    // Of the four texts the first and last are kept, the last despite its lower-case keys. Type 2
    // is no card and "not json" cannot be parsed; neither may stop the others. The log names a
    // skipped reward by number and must not repeat the unreadable text.
    const auto cards = Models::ReadCardRewards({R"({"Type":1,"CardData":{"Id":3,"Name":"تاس اضافه"}})", R"({"Type":2})",
                                                "not json", R"({"type":1,"carddata":{"id":8}})"});
    ASSERT_EQ(cards.size(), 2U);
    EXPECT_EQ(cards[0].CardData.Name, "تاس اضافه");
    EXPECT_EQ(cards[1].CardData.Id, 8);
    EXPECT_TRUE(log.Contains("Lootbox reward 2 skipped"));
    EXPECT_FALSE(log.Contains("not json"));
    // The first 20 characters end just after the CardData key, enough to show that a reward read
    // from lower-case keys is written with the record's own spelling.
    EXPECT_EQ(Engine::Json::Write(cards[1]).substr(0, 20), R"({"Type":1,"CardData")");
}

// Every record reads back the text it wrote: the adapters and nested records are symmetric.
template <class Record>
class EveryRecord : public ::testing::Test {};

using Records = ::testing::Types<
    CreateAccountRequestDto, RequestVerificationCodeDto, RequestVerificationCodeResponseDto, VerifyPhoneNumberDto,
    SetAuthTokenDto, LoginRequestDto, LoginResponseDto, GameUserDto, MenuGameData, SplashScreenDto,
    ShowPhoneVerificationPanelDto, UpdateNameRequestDto, UpdateNameResponseDto, ViewProfileRequestDto,
    ViewProfileResponseDto, LevelUpDto, UnlockedItemData, DeviceInfoDto, RateCloseDto, MessageDto, ToastDto,
    GetPlayerCardsResponseDto, PlayerCardDto, UpdateDeckCardsDto, UpdateDeckCardsResponseDto, SetCardsDto,
    GetAvailableShopItemsResponseDto, ShopItemDto, BuyShopItemRequestDto, LootBoxDto, Models::LootBoxRewardData,
    Models::LootBoxRewardData::Card, BuyLootBoxRequestDto, BuyLootBoxResponseDto, GetCoinShopItemsResponseDto,
    CoinShopItemDto, FreeCoinItemDto, BuyCoinShopItemRequestDto, BuyCoinShopItemResponseDto, ClaimFreeCoinItemDto,
    InitializeInAppPurchaseDto, VerifyInAppPurchaseRequestDto, InAppPurchaseFailedDto, VerifyInAppPurchaseResponseDto,
    MissionListDto, MissionDto, ClaimMissionRequestDto, ClaimMissionResponseDto, GetActiveLeaderboardsResponseDto,
    LeaderboardDto, LeaderboardColorDto, LeaderboardRequestDto, LeaderboardResponseDto, LeaderboardEntryDto,
    UserLeaderboardRankRequestDto, JoinChatRequestDto, JoinChatResponseDto, LeaveChatRequestDto, LeaveChatResponseDto,
    ChatMessageRequestDto, ChatMessageResponseDto, ChatReportRequest, ChallengeRequestDto,
    ChallengeRequestNotificationDto, ArenaDto, ChallengeResponseDto, StartMatchmakingResponseDto, BlockUserRequestDto,
    UnblockUserRequestDto, BlockUserResponseDto, GetBlockedUsersResponseDto, BlockedUserDto>;
// Each type in the list gets its own instance of the test below, so a failure names the record
// that broke.
TYPED_TEST_SUITE(EveryRecord, Records);

TYPED_TEST(EveryRecord, ReadsBackWhatItWrote)
{
    TypeParam record{};
    // This branch is compiled only for a record that has a SplashScreen member. Filling it and
    // User makes the nested records travel as objects, where a default record would write null for
    // both.
    if constexpr (requires { record.SplashScreen; }) {
        record.User.emplace();
        record.SplashScreen.emplace();
    }
    const std::string text = Engine::Json::Write(record);
    // Comparing the two texts spares the records an equality operator.
    EXPECT_EQ(Engine::Json::Write(FromText<TypeParam>(text)), text);
}

} // namespace
} // namespace GameCore::Shared::DTO
