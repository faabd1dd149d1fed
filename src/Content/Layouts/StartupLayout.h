#pragma once
// The start-up scene's screens: the loading screen and the login panels over it.
//
// BuildLoadingScreen: "LoadingScreen" over the whole screen with its "Background" picture (where
// the splash goes), the game's title, the "LoadingBar" frame with its "LoadingBarFill" and the
// "VersionText". BuildLoginPanels: "LoginPanel" (the guest button "LoginAsGuestButton", the
// phone field "PhoneNumberInput" and its button "LoginWithNumberButton", the cover
// "LoginPanelLoading") and "VerifyPanel" (the prompt "VerifyPanelText" over its outline copy
// "VerifyPanelTextStroke", the code field "VerificationCodeInput", "VerifyButton", the cover
// "VerifyPanelLoading"), all hidden.

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
class TextField;
} // namespace Engine::UI

namespace Content::Layouts {

struct LoadingScreenElements {
    Engine::UI::Element* root = nullptr;
    Engine::UI::Image* background = nullptr;
    Engine::UI::Image* barFill = nullptr;
    Engine::UI::Label* version = nullptr;
};

struct LoginPanelElements {
    Engine::UI::Element* loginPanel = nullptr;
    Engine::UI::Element* loginPanelLoading = nullptr;
    Engine::UI::Button* guestButton = nullptr;
    Engine::UI::TextField* phoneNumberInput = nullptr;
    Engine::UI::Button* phoneButton = nullptr;
    Engine::UI::Element* verifyPanel = nullptr;
    Engine::UI::Element* verifyPanelLoading = nullptr;
    Engine::UI::Label* verifyText = nullptr;
    Engine::UI::Label* verifyTextStroke = nullptr;
    Engine::UI::TextField* verificationCodeInput = nullptr;
    Engine::UI::Button* verifyButton = nullptr;
};

LoadingScreenElements BuildLoadingScreen(Engine::UI::Element& root);
LoginPanelElements BuildLoginPanels(Engine::UI::Element& root);

} // namespace Content::Layouts
