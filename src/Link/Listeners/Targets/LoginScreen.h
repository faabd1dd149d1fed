#pragma once
// The login screen of the start-up scene (LoginManager), registered while it lives.

#include "GameCore/Shared/DTO/AccountRecords.h"
#include "Link/Listeners/Targets/Target.h"

namespace Listeners::Targets {

class ILoginScreen {
public:
    virtual ~ILoginScreen() = default;
    virtual void HandleRequestVerificationCode(const GameCore::Shared::DTO::RequestVerificationCodeResponseDto& data) = 0;
    // Stores the login token and goes on to the menu.
    virtual void HandleSetAuthToken(const GameCore::Shared::DTO::SetAuthTokenDto& data) = 0;
};

} // namespace Listeners::Targets
