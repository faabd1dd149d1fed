#include "ClientData.h"

void ClientData::Clear()
{
    // Every field, the account's coins, level and avatar included: a logout followed by another
    // account's login must not show the previous account's values in between.
    LoggedIn = false;
    Id = 0;
    DisplayName.reset();
    Avatar = "Default";
    Coins = 0;
    Level = 0;
    XpProgress = 0;
    VerifiedPhoneNumber = false;
    InGameNickname.reset();
    InGameId.reset();
    InGameIndex = -1;
}
