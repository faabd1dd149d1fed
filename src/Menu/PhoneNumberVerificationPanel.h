#pragma once
// The menu's phone-number link: the number step sends "e60", the server's reply opens the code
// step, whose five digits go in "e61" with the login token, so the number joins the signed-in
// account. The server ends the link with "e64".
//
// Points of attention:
// - The number is trimmed and checked by LoginManager::ValidatePhoneNumber, as at login; Persian
//   and Arabic-Indic digits count as ASCII in both fields, and the code leaves in ASCII, the form
//   the server compares.
// - Each request shows the loading cover for 3 s; a reply hides it sooner.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Link/Listeners/Targets/MenuPanels.h"

#include <string>

namespace Engine::UI {
class Button;
class Element;
class Label;
class TextField;
} // namespace Engine::UI

namespace Menu {

class PhoneNumberVerificationPanel final : public Engine::Core::Component,
                                           public Listeners::Targets::IPhoneNumberVerificationPanel {
public:
    static constexpr float LoadingCoverSeconds = 3;

    // Set with the scene.
    Engine::UI::Element* panel = nullptr;
    Engine::UI::Element* phoneNumberPanel = nullptr;
    Engine::UI::Element* verificationPanel = nullptr;
    Engine::UI::TextField* phoneNumberInput = nullptr;
    Engine::UI::TextField* verificationCodeInput = nullptr;
    Engine::UI::Label* verifyPanelText = nullptr;
    Engine::UI::Label* verifyPanelTextStroke = nullptr;
    Engine::UI::Element* loadingPanel = nullptr;
    Engine::UI::Button* continueButton = nullptr;
    Engine::UI::Button* verifyButton = nullptr;
    Engine::UI::Button* closeButton = nullptr;

    void ShowPanel() override;
    void HidePanel() override;
    void ContinueToVerification();
    void HandleRequestVerificationCode(const GameCore::Shared::DTO::RequestVerificationCodeResponseDto& data) override;
    void VerifyPhoneNumber();

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] const std::string& PhoneNumberToVerify() const { return _phoneNumberToVerify; }

protected:
    void Awake() override;

private:
    void CoverWhileWaiting();

    std::string _phoneNumberToVerify;
    Engine::Core::RoutineHandle uncover;
    Engine::Core::SubscriptionSet buttons;
};

} // namespace Menu
