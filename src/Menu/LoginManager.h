#pragma once
// The login screen of the start-up scene "Connection".
//
// It owns the device identity (the preference "guid"), joins the two halves of the start-up
// (the connection made, the loading bar full) into one decision, and then either loads the menu
// (a login token is stored) or shows the login panel: a guest login ("e1" without a number), or a
// phone login ("e1" with the number, then the texted code in "e61"). The server's "e63" brings
// the login token, which is stored before the menu loads.
//
// Points of attention:
// - The decision is taken once per login screen: a second connection report (the controller
//   reconnected) refills the bar, but neither loads the menu twice nor shows the panel again.
// - A stored "guid" that is no GUID text counts as missing: a new identity replaces it.
// - Digits typed in Persian or Arabic-Indic forms count as the ASCII digits they are, so a number
//   or a code typed on a Persian keyboard goes to the server in the one form it checks.
// - An "e63" without a token stores nothing and leaves the user on the login panel.
// - The code and the token never reach a log line.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "GameCore/Shared/DTO/WireValues.h"
#include "Link/Listeners/Targets/LoginScreen.h"
#include "Shell/Brisko/Sample/Scripts/WebSocketClientController.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine::UI {
class Button;
class Element;
class Label;
class TextField;
} // namespace Engine::UI

namespace Loading {
class LoadingScreen;
}

class LoginManager final : public Engine::Core::Component,
                           public Listeners::Targets::ILoginScreen,
                           public Brisko::Sample::Scripts::IServerConnectedTarget {
public:
    LoginManager();
    ~LoginManager() override;

    // The live login screen: the first one created while none lives.
    static inline Engine::Core::LiveInstance<LoginManager> Instance;
    // The device identity for the app run, set by the first login screen.
    static inline GameCore::Shared::DTO::Guid DeviceGuid;

    // How long the panels stay covered after a request, and the guest button locked.
    static constexpr float LoadingCoverSeconds = 3;
    static constexpr float GuestLockSeconds = 4;
    static constexpr int VerificationCodeLength = 5;

    // Set with the scene.
    Engine::UI::TextField* phoneNumberInput = nullptr;
    Engine::UI::TextField* verificationCodeInput = nullptr;
    Loading::LoadingScreen* loadingScreen = nullptr;
    Engine::UI::Element* loginPanel = nullptr;
    Engine::UI::Element* loginPanelLoading = nullptr;
    Engine::UI::Element* verifyPanel = nullptr;
    Engine::UI::Element* verifyPanelLoading = nullptr;
    Engine::UI::Label* verifyPanelText = nullptr;
    Engine::UI::Label* verifyPanelTextStroke = nullptr;
    Engine::UI::Button* loginAsGuestButton = nullptr;
    // The buttons that call LoginWithNumber and VerifyPhoneNumber.
    Engine::UI::Button* loginWithNumberButton = nullptr;
    Engine::UI::Button* verifyButton = nullptr;

    // The start-up join.
    void OnServerConnected() override;
    void OnLoadingFinished();
    void ProceedToLogin();

    // Bound to the buttons.
    void LoginAsGuest();
    void LoginWithNumber();
    void VerifyPhoneNumber();

    // Normalises a phone number to +989 and nine digits; false (and a toast) when it is none.
    // Persian and Arabic-Indic digits count as ASCII ones. Also the menu's phone link uses it.
    static bool ValidatePhoneNumber(const std::string& phoneNumber, std::string& modifiedPhoneNumber);
    // The text with Persian (U+06F0..U+06F9) and Arabic-Indic (U+0660..U+0669) digits made ASCII.
    [[nodiscard]] static std::string AsciiDigits(std::string_view text);
    // A code of exactly five decimal digits (in any of the forms above).
    [[nodiscard]] static bool IsVerificationCode(std::string_view code);

    // The server's replies ("e60", "e63").
    void HandleRequestVerificationCode(const GameCore::Shared::DTO::RequestVerificationCodeResponseDto& data) override;
    void HandleSetAuthToken(const GameCore::Shared::DTO::SetAuthTokenDto& data) override;

    [[nodiscard]] const std::string& PhoneNumberToVerify() const { return _phoneNumberToVerify; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Reads "guid", or makes and stores a new one when it is missing or no GUID text.
    static void LoadDeviceIdentity();
    void Decide();
    void ShowFor(Engine::UI::Element* element, float seconds);

    std::string _phoneNumberToVerify;
    bool _connected = false;
    bool _loaded = false;
    bool decided = false;
    Engine::Core::Subscription tokenReady;
    std::optional<Listeners::Targets::Target<Listeners::Targets::ILoginScreen>::Registration> screenRegistration;
    std::optional<Listeners::Targets::Target<Brisko::Sample::Scripts::IServerConnectedTarget>::Registration> connectedRegistration;
    std::vector<Engine::Core::Subscription> clicks;
};
