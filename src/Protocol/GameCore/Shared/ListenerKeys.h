#pragma once
// The names of the events the client and the game server exchange. One name serves a request and
// its reply: the menu sends "e35" to ask for the player's cards and the server answers with "e35".
//
// This is the one list of the names agreed with the server: senders, handlers and the local
// server spell a name only through its constant here (ListenerKeys::GetPlayerCards), and the match
// events are paired with theirs in MatchEventKeys.h. Numbers missing here ("e9", "e46" to "e49",
// ...) are not events. VerifyInAppPurchase and GetAvailableLootBoxes share "e71"; only the first
// is used. The names without a sender or handler in this client (e28, e30 to e32, e42 to e44,
// e52, e57) stay listed because the server knows them.

namespace GameCore::Shared {

class ListenerKeys {
public:
    ListenerKeys() = delete;

    static constexpr char CreateAccount[] = "e1";
    static constexpr char StartMatchMaking[] = "e2";
    static constexpr char CancelMatchMaking[] = "e3";
    static constexpr char UpdateName[] = "e4";
    static constexpr char UpdateAvatar[] = "e5";
    static constexpr char Toast[] = "e6";
    static constexpr char Message[] = "e7";
    static constexpr char OpenUrl[] = "e8";
    static constexpr char GameEnded[] = "e10";
    static constexpr char ServerInitialize[] = "e11";
    static constexpr char DicePlayed[] = "e12";
    static constexpr char RoundPlayed[] = "e13";
    static constexpr char TurnChange[] = "e14";
    static constexpr char TurnTimeout[] = "e15";
    static constexpr char PieceSelection[] = "e16";
    static constexpr char PieceSelected[] = "e17";
    static constexpr char DiceRollAvailable[] = "e18";
    static constexpr char DiceRoll[] = "e19";
    static constexpr char RoundCompleted[] = "e20";
    static constexpr char PauseTimeAdded[] = "e21";
    static constexpr char ExtraTargetCycleAdded[] = "e22";
    static constexpr char OnPlayerAction[] = "e23";
    static constexpr char Chat[] = "e24";
    static constexpr char SetChatItems[] = "e25";
    static constexpr char AddCards[] = "e26";
    static constexpr char CardUsed[] = "e27";
    static constexpr char OnTurnSkip[] = "e28";
    static constexpr char SetTutorialAsCompleted[] = "e29";
    static constexpr char CreatePrivateRoom[] = "e30";
    static constexpr char JoinToPrivateRoom[] = "e31";
    static constexpr char StartPrivateRoom[] = "e32";
    static constexpr char JoinChatRoom[] = "e33";
    static constexpr char LeaveChatRoom[] = "e34";
    static constexpr char GetPlayerCards[] = "e35";
    static constexpr char UpdateDeckCards[] = "e36";
    static constexpr char GlobalChat[] = "e37";
    static constexpr char ViewProfile[] = "e38";
    static constexpr char GetAvailableAvatars[] = "e39";
    static constexpr char ChallengeRequest[] = "e40";
    static constexpr char ChallengeResponse[] = "e41";
    static constexpr char BlockUser[] = "e42";
    static constexpr char UnblockUser[] = "e43";
    static constexpr char GetBlockedUsers[] = "e44";
    static constexpr char GameEndedRewards[] = "e45";
    static constexpr char GetActiveLeaderboards[] = "e50";
    static constexpr char GetLeaderboard[] = "e51";
    static constexpr char GetUserLeaderboardRank[] = "e52";
    static constexpr char ReportChat[] = "e53";
    static constexpr char ClaimOneLootbox[] = "e54";
    static constexpr char UpdateCoins[] = "e55";
    static constexpr char LevelUp[] = "e56";
    static constexpr char BuyLootBoxWithCoins[] = "e57";
    static constexpr char GetDailyMissions[] = "e58";
    static constexpr char ClaimMission[] = "e59";
    static constexpr char RequestVerificationCode[] = "e60";
    static constexpr char VerifyCode[] = "e61";
    static constexpr char Login[] = "e62";
    static constexpr char SetAuthToken[] = "e63";
    static constexpr char ShowPhoneVerificationPanel[] = "e64";
    static constexpr char EnableConsole[] = "e65";
    static constexpr char UpdateXpProgress[] = "e66";
    static constexpr char InitializeInAppPurchase[] = "e70";
    static constexpr char VerifyInAppPurchase[] = "e71";
    static constexpr char GetAvailableLootBoxes[] = "e71";
    static constexpr char InAppPurchaseFailed[] = "e72";
    static constexpr char DeviceInformation[] = "e73";
    static constexpr char RateApp[] = "e80";
    static constexpr char RateClose[] = "e81";
    static constexpr char GetShopItems[] = "e90";
    static constexpr char BuyShopItem[] = "e91";
    static constexpr char GetCoinShopItems[] = "e100";
    static constexpr char BuyCoinShopItem[] = "e101";
    static constexpr char ClaimFreeCoinItem[] = "e102";
};

} // namespace GameCore::Shared
