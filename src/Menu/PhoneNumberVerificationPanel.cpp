/*
 * Leads the player through linking a phone number in two steps within one dialog.
 * ContinueToVerification sends the number, HandleRequestVerificationCode switches to the code step
 * and keeps the number from the reply, and VerifyPhoneNumber sends that number with the typed
 * code. Both requests share one loading cover and one timer, uncover.
 */
#include "Menu/PhoneNumberVerificationPanel.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/TextField.h"
#include "Engine/UI/UiDocument.h"
#include "GameCore/Shared/DTO/AccountRecords.h"
#include "Menu/LoginManager.h"
#include "Menu/ServerRequests.h"
#include "Menu/Shown.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Services/AuthToken.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Shell/UI/Toast/ToastManager.h"

namespace Menu {

namespace {

using Engine::UI::Display;
using Keys = GameCore::Shared::ListenerKeys;
namespace DTO = GameCore::Shared::DTO;

} // namespace

// Buttons must be in their slots before this runs: an empty slot is skipped and not looked at
// again.
void PhoneNumberVerificationPanel::Awake()
{
    if (continueButton != nullptr)
        buttons += continueButton->Clicked.Subscribe([this] { ContinueToVerification(); });
    if (verifyButton != nullptr)
        buttons += verifyButton->Clicked.Subscribe([this] { VerifyPhoneNumber(); });
    if (closeButton != nullptr)
        buttons += closeButton->Clicked.Subscribe([this] { HidePanel(); });
}

bool PhoneNumberVerificationPanel::IsShown() const { return panel != nullptr && panel->style.display != Display::None; }

// Opening starts at the number step with both fields empty, whatever step the dialog was left in.
void PhoneNumberVerificationPanel::ShowPanel()
{
    Show(panel, true);
    Show(phoneNumberPanel, true);
    Show(verificationPanel, false);
    Show(loadingPanel, false);
    if (phoneNumberInput != nullptr)
        phoneNumberInput->SetValueWithoutNotify("");
    if (verificationCodeInput != nullptr)
        verificationCodeInput->SetValueWithoutNotify("");
}

void PhoneNumberVerificationPanel::HidePanel() { Show(panel, false); }

void PhoneNumberVerificationPanel::CoverWhileWaiting()
{
    Show(loadingPanel, true);
    // The earlier timer must go first. With requests at 0 s and 2 s, it would lift the cover at 3
    // s, one second into the second wait; restarted, the cover stays until 5 s.
    uncover.Stop();
    uncover = Utilities::Extensions::After(this, LoadingCoverSeconds, [this] { Show(loadingPanel, false); });
}

void PhoneNumberVerificationPanel::ContinueToVerification()
{
    // Blanks around a pasted number are no reason to refuse it.
    std::string typed = phoneNumberInput != nullptr ? phoneNumberInput->value() : std::string();
    const auto first = typed.find_first_not_of(" \t\r\n");
    // For " 0912 " the first kept position is 1 and the last is 4, giving a length of 4. Empty or
    // blank input has no first position, and substr would throw on npos, so it becomes an empty
    // string.
    typed = first == std::string::npos ? std::string() : typed.substr(first, typed.find_last_not_of(" \t\r\n") - first + 1);
    std::string number;
    // On success the checked form is in number, and that is what gets sent, not the typed text. On
    // failure nothing is sent and the cover stays off.
    if (!LoginManager::ValidatePhoneNumber(typed, number))
        return;
    CoverWhileWaiting();
    SendRequest(Keys::RequestVerificationCode, DTO::RequestVerificationCodeDto{number});
}

// Switches the steps but does not show the outer panel, so a reply that arrives after HidePanel
// leaves the dialog hidden.
void PhoneNumberVerificationPanel::HandleRequestVerificationCode(const DTO::RequestVerificationCodeResponseDto& data)
{
    uncover.Stop();
    Show(loadingPanel, false);
    UI::Toast::ToastManager::ShowMessage("کد تایید ارسال شد!", 5, true);
    Show(phoneNumberPanel, false);
    Show(verificationPanel, true);
    const std::string prompt = "کد ارسال شده به شماره " + data.PhoneNumber + " را وارد کنید:";
    if (verifyPanelText != nullptr)
        verifyPanelText->text = prompt;
    if (verifyPanelTextStroke != nullptr)
        verifyPanelTextStroke->text = prompt;
    // VerifyPhoneNumber sends this value, so the number verified is the one named in the prompt,
    // even if the number field has changed.
    _phoneNumberToVerify = data.PhoneNumber;
}

// The code and the device id are both checked before the cover goes up, so an early return does
// not leave the dialog covered.
void PhoneNumberVerificationPanel::VerifyPhoneNumber()
{
    const std::string code = verificationCodeInput != nullptr ? verificationCodeInput->value() : std::string();
    if (!LoginManager::IsVerificationCode(code)) {
        UI::Toast::ToastManager::ShowMessage("کد تایید باید 5 رقم باشد", 5, true);
        if (verificationCodeInput != nullptr)
            if (auto* document = verificationCodeInput->Document())
                document->Focus(verificationCodeInput);
        return;
    }
    const auto guid = DTO::Guid::Parse(Engine::Storage::Preferences::Current().Get(Utilities::PreferenceKeys::Guid));
    if (!guid) {
        // Without a device id the server cannot tie the number to this device; the login road
        // makes one again.
        Logger::LogError("PhoneNumberVerificationPanel | VerifyPhoneNumber | the device id is missing or damaged");
        return;
    }
    CoverWhileWaiting();
    SendRequest(Keys::VerifyCode,
                DTO::VerifyPhoneNumberDto{AuthToken::Get(), *guid, _phoneNumberToVerify, LoginManager::AsciiDigits(code)});
}

} // namespace Menu
