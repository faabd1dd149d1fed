#include "ClientData.h"

void ClientData::Clear()
{
    // The avatar, coins, level and progress stay until the next login reply sets them again.
    LoggedIn = false;
    Id = -1;
    DisplayName.reset();
    VerifiedPhoneNumber = false;
    InGameNickname.reset();
    InGameId.reset();
    InGameIndex = -1;
}
