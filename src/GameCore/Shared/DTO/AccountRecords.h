#pragma once
// Login, account and profile records, the level-up record and the device facts ("e1", "e4",
// "e5", "e38", "e56", "e60" to "e64", "e73", "e81").
//
// Wire form, both directions: keys are the field names in declaration order; keys are read
// without regard to case; a missing key keeps the default below; unknown keys are ignored;
// enumerations are numbers; GUIDs and times as in WireValues.h. The client writes every field,
// null ones included: a std::optional field that is empty goes out as null ("PhoneNumber": null
// for a guest), never as a missing key.

#include "GameCore/Shared/DTO/WireValues.h"
#include "GameCore/Shared/Models/Level.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GameCore::Shared::DTO {

// The app store the build sells through.
enum class Source { CafeBazzar = 1, Myket = 2 };

enum class UnlockableItemType { Card = 0, LootBox = 1, Feature = 2, Coin = 3 };

// "e1": a guest account (PhoneNumber null) or one linked to a phone number.
struct CreateAccountRequestDto {
    Guid DeviceGuid;
    std::optional<std::string> PhoneNumber; // normalised: +989 and nine digits
    std::string Version;                    // the app version
    DTO::Source Source = DTO::Source::CafeBazzar;
};
BOOST_DESCRIBE_STRUCT(CreateAccountRequestDto, (), (DeviceGuid, PhoneNumber, Version, Source))

// "e60" from the client.
struct RequestVerificationCodeDto {
    std::string PhoneNumber;
};
BOOST_DESCRIBE_STRUCT(RequestVerificationCodeDto, (), (PhoneNumber))

// "e60" from the server.
struct RequestVerificationCodeResponseDto {
    std::string PhoneNumber; // the number the code went to
    int ExpiresInSeconds = 0;
};
BOOST_DESCRIBE_STRUCT(RequestVerificationCodeResponseDto, (), (PhoneNumber, ExpiresInSeconds))

// "e61": null token from the login screen, the stored login token from the menu.
struct VerifyPhoneNumberDto {
    std::optional<std::string> AuthToken;
    Guid DeviceGuid;
    std::string PhoneNumber;
    std::string VerificationCode; // 5 digits
};
BOOST_DESCRIBE_STRUCT(VerifyPhoneNumberDto, (), (AuthToken, DeviceGuid, PhoneNumber, VerificationCode))

// "e63": the login token to store.
struct SetAuthTokenDto {
    std::string AuthToken;
};
BOOST_DESCRIBE_STRUCT(SetAuthTokenDto, (), (AuthToken))

// "e62" from the client.
struct LoginRequestDto {
    std::optional<std::string> AuthToken;
    DTO::Source Source = DTO::Source::CafeBazzar;
    std::string Version;
    Guid DeviceGuid;
};
BOOST_DESCRIBE_STRUCT(LoginRequestDto, (), (AuthToken, Source, Version, DeviceGuid))

struct GameUserDto {
    std::int64_t Id = 0;
    std::string DisplayName;
    std::string Avatar; // an avatar name
    bool IsTutorialCompleted = false;
    std::uint32_t Level = 0;
    float XpProgress = 0; // percent of the current level, 0 to 100
    int Coins = 0;
    bool VerifiedPhoneNumber = false;
};
BOOST_DESCRIBE_STRUCT(GameUserDto, (),
                      (Id, DisplayName, Avatar, IsTutorialCompleted, Level, XpProgress, Coins, VerifiedPhoneNumber))

// The demo match behind the menu (or the tutorial's, for a user who has not finished it).
struct MenuGameData {
    int BotsCount = 0;
    Models::Level Level;
};
BOOST_DESCRIBE_STRUCT(MenuGameData, (), (BotsCount, Level))

struct SplashScreenDto {
    std::string ImageName; // the picture's cache name
    std::string ImageUrl;  // where to download it
    float Duration = 4;    // seconds
};
BOOST_DESCRIBE_STRUCT(SplashScreenDto, (), (ImageName, ImageUrl, Duration))

// "e62" from the server. The nested records may be null on the wire; the login handler reads a
// null one as its defaults.
struct LoginResponseDto {
    std::optional<GameUserDto> User;
    std::optional<MenuGameData> MenuGame;
    int GameEntryFee = 0; // coins a match costs
    bool IsNew = false;   // a newly created account: the menu offers a name
    std::optional<SplashScreenDto> SplashScreen;
};
BOOST_DESCRIBE_STRUCT(LoginResponseDto, (), (User, MenuGame, GameEntryFee, IsNew, SplashScreen))

// "e64": true opens the phone-number link, false closes it and marks the number verified.
struct ShowPhoneVerificationPanelDto {
    bool Show = false;
};
BOOST_DESCRIBE_STRUCT(ShowPhoneVerificationPanelDto, (), (Show))

struct UpdateNameRequestDto {
    std::string Name;
};
BOOST_DESCRIBE_STRUCT(UpdateNameRequestDto, (), (Name))

struct UpdateNameResponseDto {
    bool IsTaken = false;
    std::string NewName;
};
BOOST_DESCRIBE_STRUCT(UpdateNameResponseDto, (), (IsTaken, NewName))

struct ViewProfileRequestDto {
    std::int64_t UserId = 0;
};
BOOST_DESCRIBE_STRUCT(ViewProfileRequestDto, (), (UserId))

struct ViewProfileResponseDto {
    std::int64_t UserId = 0;
    std::string DisplayName;
    int Rank = 0;
    std::string Avatar;
    std::uint32_t Level = 0;
    float XpProgress = 0;
};
BOOST_DESCRIBE_STRUCT(ViewProfileResponseDto, (), (UserId, DisplayName, Rank, Avatar, Level, XpProgress))

// What a level-up unlocks. Data by Type: Card the JSON text of a CardData, LootBox a lootbox
// name, Feature a picture resource path, Coin unused.
struct UnlockedItemData {
    std::string Name;
    UnlockableItemType Type = UnlockableItemType::Card;
    std::string Data;
};
BOOST_DESCRIBE_STRUCT(UnlockedItemData, (), (Name, Type, Data))

// "e56"
struct LevelUpDto {
    std::uint32_t Level = 0; // the new level
    std::vector<UnlockedItemData> UnlockedItems;
};
BOOST_DESCRIBE_STRUCT(LevelUpDto, (), (Level, UnlockedItems))

// "e73" from the client: the device facts the server asked for.
struct DeviceInfoDto {
    std::string DeviceName;
    std::string DeviceType;
    std::string DeviceModel;
    int SystemMemorySizeMB = 0;
    std::string OperatingSystem;
    std::string GraphicsDeviceName;
    std::string GraphicsDeviceVendor;
    int GraphicsDeviceVendorID = 0;
    std::string GraphicsDeviceType;
    std::string GraphicsDeviceVersion;
    int GraphicsMemorySizeMB = 0;
    int ScreenWidth = 0;  // pixels
    int ScreenHeight = 0; // pixels
    float ScreenDPI = 0;
    std::string ScreenSafeArea; // SafeAreaText

    // "(x:0.00, y:48.00, width:1080.00, height:2232.00)": two decimals, '.' whatever the locale.
    [[nodiscard]] static std::string SafeAreaText(float x, float y, float width, float height);
};
BOOST_DESCRIBE_STRUCT(DeviceInfoDto, (),
                      (DeviceName, DeviceType, DeviceModel, SystemMemorySizeMB, OperatingSystem, GraphicsDeviceName,
                       GraphicsDeviceVendor, GraphicsDeviceVendorID, GraphicsDeviceType, GraphicsDeviceVersion,
                       GraphicsMemorySizeMB, ScreenWidth, ScreenHeight, ScreenDPI, ScreenSafeArea))

// "e81": the rating dialog closed, for now or for good.
struct RateCloseDto {
    bool IsDontShowAgain = false;
};
BOOST_DESCRIBE_STRUCT(RateCloseDto, (), (IsDontShowAgain))

} // namespace GameCore::Shared::DTO
