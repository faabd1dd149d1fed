/*
 * Runs the sign-in part of start-up, from connection to menu. OnServerConnected and
 * OnLoadingFinished each set a flag, and whichever completes the pair calls ProceedToLogin, which
 * waits for the token read and lets Decide choose between the menu and the login panel. From the
 * panel, LoginAsGuest or LoginWithNumber sends an account request; HandleRequestVerificationCode
 * then opens the code panel for VerifyPhoneNumber, and HandleSetAuthToken stores the token and
 * loads the menu. Awake has to claim the single live instance first, since a refused screen
 * registers and subscribes to nothing.
 */
#include "Menu/LoginManager.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/TextField.h"
#include "Engine/UI/UiDocument.h"
#include "Link/Brisko/Core/WebSocketClient.h"
#include "Menu/AppBuild.h"
#include "Menu/Loading/LoadingScreen.h"
#include "Menu/MenuScene.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Services/AuthToken.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Shell/UI/Toast/ToastManager.h"

#include <algorithm>

namespace {

namespace DTO = GameCore::Shared::DTO;
using Keys = GameCore::Shared::ListenerKeys;
using Utilities::Extensions;

constexpr float ToastSeconds = 5;
constexpr const char* NoNumberText = "برای ورود به حساب باید شماره تلفن خود را وارد کنید!";
constexpr const char* WrongNumberText = "شماره تلفن اشتباه وارد شده است!";
constexpr const char* CodeSentText = "کد تایید ارسال شد!";
constexpr const char* WrongCodeText = "کد تایید باید 5 رقم باشد";

void Toast(const std::string& text) { UI::Toast::ToastManager::ShowMessage(text, ToastSeconds, true); }

void SetShown(Engine::UI::Element* element, bool shown)
{
    if (element != nullptr)
        element->style.display = shown ? Engine::UI::Display::Flex : Engine::UI::Display::None;
}

std::string Trim(std::string_view text)
{
    // A text of white space alone has no first character to keep and comes back empty, which
    // ValidatePhoneNumber then treats as no number.
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    return std::string(text.substr(first, last - first + 1));
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// "+989" and nine digits.
bool MatchesIranianMobile(std::string_view number)
{
    // The size is tested first, so stepping four characters past the start stays inside the text;
    // the prefix of 4 and nine digits make the 13.
    return number.size() == 13 && number.starts_with("+989") &&
           std::all_of(number.begin() + 4, number.end(), IsAsciiDigit);
}

// Code points of a UTF-8 text.
std::size_t Length(std::string_view text)
{
    // Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte letter
    // adds one to the length, not two.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Brisko::Core::WebSocketClient* Client() { return Brisko::Core::WebSocketClient::Instance.Get(); }

} // namespace

LoginManager::LoginManager() = default;
LoginManager::~LoginManager() = default;

// Walks the bytes and replaces each two-byte digit with one ASCII character; everything else is
// copied unchanged. For example D9 A3 gives A3 - A0 = 3 and becomes '3', and DB B3 gives B3 - B0 =
// 3 and becomes the same '3'.
std::string LoginManager::AsciiDigits(std::string_view text)
{
    // U+0660..U+0669 are D9 A0..D9 A9; U+06F0..U+06F9 are DB B0..DB B9.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (i + 1 < text.size() && (lead == 0xD9 || lead == 0xDB)) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            const unsigned char zero = lead == 0xD9 ? 0xA0 : 0xB0;
            // The same lead bytes also begin ordinary letters, so the second byte must lie within
            // the ten digits. Otherwise the lead byte is copied below and the next round handles
            // the second one.
            if (next >= zero && next <= zero + 9) {
                out.push_back(static_cast<char>('0' + (next - zero)));
                // Steps over the second byte of the pair, which would otherwise be copied as a
                // stray byte after the digit.
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

bool LoginManager::ValidatePhoneNumber(const std::string& phoneNumber, std::string& modifiedPhoneNumber)
{
    // Cleared before any check, so a caller that gets false finds an empty result and not an older
    // number.
    modifiedPhoneNumber.clear();
    if (phoneNumber.empty()) {
        Toast(NoNumberText);
        return false;
    }
    std::string number = AsciiDigits(phoneNumber);
    const std::size_t length = Length(number);
    // Each accepted spelling is rewritten to the +98 form. For example 09000000000 has 11
    // characters, loses its leading 0 and becomes +989000000000; 9000000000 with 10 characters, or
    // 989000000000 with 12, ends as the same text.
    if (number.starts_with("09") && length == 11)
        number = "+98" + number.substr(1);
    else if (number.starts_with("9") && length == 10)
        number = "+98" + number;
    else if (number.starts_with("98") && length == 12)
        number = "+" + number;
    else if (!number.starts_with("+98") && length != 13) {
        Toast(WrongNumberText);
        return false;
    }
    // The rewriting looks only at prefix and length, so this is the check that decides. A text
    // such as 09abcdefghi is rewritten above but stops here, because its last nine characters are
    // not digits.
    if (!MatchesIranianMobile(number)) {
        Toast(WrongNumberText);
        return false;
    }
    modifiedPhoneNumber = number;
    return true;
}

bool LoginManager::IsVerificationCode(std::string_view code)
{
    const std::string ascii = AsciiDigits(code);
    // The size is in bytes, which equals the number of digits only because the conversion has
    // already made every accepted digit one byte long.
    return ascii.size() == VerificationCodeLength && std::all_of(ascii.begin(), ascii.end(), IsAsciiDigit);
}

void LoginManager::LoadDeviceIdentity()
{
    auto& preferences = Engine::Storage::Preferences::Current();
    if (preferences.HasKey(Utilities::PreferenceKeys::Guid.Name))
        if (const auto stored = DTO::Guid::Parse(preferences.Get(Utilities::PreferenceKeys::Guid))) {
            DeviceGuid = *stored;
            return;
        }
    // Stored at once, so the next start reads the same identity back instead of making another.
    DeviceGuid = DTO::Guid::NewGuid();
    preferences.Set(Utilities::PreferenceKeys::Guid, DeviceGuid.ToString());
}

void LoginManager::Awake()
{
    // A second login screen leaves here without registering, so server replies and connection
    // reports go on reaching the first one.
    if (!Instance.Claim(*this, Engine::Core::WhenRefused::StayInert))
        return;
    screenRegistration.emplace(*this);
    connectedRegistration.emplace(*this);
    LoadDeviceIdentity();
}

void LoginManager::Start()
{
    // The screen refused in Awake must not react to buttons either, or one click could send two
    // requests.
    if (Instance.Get() != this)
        return;
    if (loginAsGuestButton != nullptr)
        clicks.push_back(loginAsGuestButton->Clicked.Subscribe([this] { LoginAsGuest(); }));
    if (loginWithNumberButton != nullptr)
        clicks.push_back(loginWithNumberButton->Clicked.Subscribe([this] { LoginWithNumber(); }));
    if (verifyButton != nullptr)
        clicks.push_back(verifyButton->Clicked.Subscribe([this] { VerifyPhoneNumber(); }));
    if (phoneNumberInput != nullptr)
        clicks.push_back(phoneNumberInput->Submitted.Subscribe([this](const std::string&) { LoginWithNumber(); }));
    if (verificationCodeInput != nullptr)
        clicks.push_back(verificationCodeInput->Submitted.Subscribe([this](const std::string&) { VerifyPhoneNumber(); }));
}

void LoginManager::OnDestroy()
{
    // These subscriptions hold callbacks that use this object, as does the pending token wait, so
    // all are dropped before the object goes.
    clicks.clear();
    tokenReady = {};
    screenRegistration.reset();
    connectedRegistration.reset();
}

void LoginManager::OnServerConnected()
{
    // Remembered even when the bar is not full yet, because OnLoadingFinished reads it later to
    // complete the pair.
    _connected = true;
    if (loadingScreen != nullptr)
        loadingScreen->OnServerConnected();
    if (_loaded)
        ProceedToLogin();
}

void LoginManager::OnLoadingFinished()
{
    _loaded = true;
    if (_connected)
        ProceedToLogin();
}

void LoginManager::ProceedToLogin()
{
    if (decided)
        return;
    // Set before the wait, not in Decide, so a second call while the token is still being read
    // does not start a second decision.
    decided = true;
    // The token's read may still be under way: the decision waits for it.
    tokenReady = AuthToken::WhenReady([this] { Decide(); });
}

void LoginManager::Decide()
{
    if (AuthToken::Has()) {
        Logger::Log("LoginManager | ProceedToLogin | a login token is stored: the menu");
        Engine::Core::World::Main().LoadScene(Menu::MenuSceneName, Engine::Core::LoadSceneMode::Single);
        return;
    }
    Logger::Log("LoginManager | ProceedToLogin | the login panel");
    if (loadingScreen != nullptr)
        loadingScreen->Hide();
    SetShown(loginPanel, true);
}

void LoginManager::ShowFor(Engine::UI::Element* element, float seconds)
{
    if (element == nullptr)
        return;
    // The cover is lifted by time, whether or not a reply has come. HandleRequestVerificationCode
    // may hide it sooner, and the later hide then changes nothing.
    SetShown(element, true);
    Extensions::After(this, seconds, [element] { SetShown(element, false); });
}

void LoginManager::LoginAsGuest()
{
    if (auto* client = Client())
        client->Send(Keys::CreateAccount, DTO::CreateAccountRequestDto{DeviceGuid, std::nullopt, Menu::AppBuild::Version(),
                                                                       Menu::AppBuild::Source});
    // The lock is timed and independent of any reply; it keeps repeated taps from sending a
    // request each.
    if (Engine::UI::Button* button = loginAsGuestButton) {
        button->SetInteractable(false);
        Extensions::After(this, GuestLockSeconds, [button] { button->SetInteractable(true); });
    }
}

void LoginManager::LoginWithNumber()
{
    // A missing input field acts like an empty one, so the user gets the toast that asks for a
    // number.
    const std::string typed = phoneNumberInput != nullptr ? Trim(phoneNumberInput->value()) : std::string();
    std::string number;
    if (!ValidatePhoneNumber(typed, number))
        return;
    if (auto* client = Client())
        client->Send(Keys::CreateAccount,
                     DTO::CreateAccountRequestDto{DeviceGuid, number, Menu::AppBuild::Version(), Menu::AppBuild::Source});
    ShowFor(loginPanelLoading, LoadingCoverSeconds);
}

void LoginManager::VerifyPhoneNumber()
{
    const std::string code = verificationCodeInput != nullptr ? verificationCodeInput->value() : std::string();
    if (!IsVerificationCode(code)) {
        Toast(WrongCodeText);
        // Puts the cursor back in the field so the code can be corrected straight away.
        if (verificationCodeInput != nullptr)
            if (auto* document = verificationCodeInput->Document())
                document->Focus(verificationCodeInput);
        return;
    }
    // The number is the one the server named in its last reply, not what the phone field holds
    // now, and the code is sent with its digits converted to ASCII.
    if (auto* client = Client())
        client->Send(Keys::VerifyCode, DTO::VerifyPhoneNumberDto{std::nullopt, DeviceGuid, _phoneNumberToVerify, AsciiDigits(code)});
    ShowFor(verifyPanelLoading, LoadingCoverSeconds);
}

void LoginManager::HandleRequestVerificationCode(const DTO::RequestVerificationCodeResponseDto& data)
{
    Toast(CodeSentText);
    SetShown(loginPanelLoading, false);
    SetShown(loginPanel, false);
    SetShown(verifyPanel, true);
    SetShown(verifyPanelLoading, false);
    const std::string prompt = "کد ارسال شده به شماره " + data.PhoneNumber + " را وارد کنید:";
    if (verifyPanelTextStroke != nullptr)
        verifyPanelTextStroke->text = prompt;
    if (verifyPanelText != nullptr)
        verifyPanelText->text = prompt;
    // Empties any earlier code without raising a change notification, since the user typed
    // nothing.
    if (verificationCodeInput != nullptr)
        verificationCodeInput->SetValueWithoutNotify("");
    // Kept for VerifyPhoneNumber, which sends it back together with the code.
    _phoneNumberToVerify = data.PhoneNumber;
}

void LoginManager::HandleSetAuthToken(const DTO::SetAuthTokenDto& data)
{
    // Leaving early matters for the scene change as well: going on would load the menu without a
    // login.
    if (data.AuthToken.empty()) {
        Logger::LogError("LoginManager | HandleSetAuthToken | the reply carries no login token; nothing stored");
        return;
    }
    AuthToken::Set(data.AuthToken);
    Engine::Core::World::Main().LoadScene(Menu::MenuSceneName, Engine::Core::LoadSceneMode::Single);
}
