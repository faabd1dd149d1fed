// The login screen's checks of what a person types, and the loading screen's timing.
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"
#include "Menu/Loading/LoadingScreen.h"
#include "Menu/LoginManager.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Shell/UI/Toast/ToastManager.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Engine::Core::GameObject;

// Puts up a live toast manager, since a refused number is reported by a toast as well as by the
// return value, and preferences in memory.
class LoginChecks : public Testing::EngineFixture {
protected:
    LoginChecks() { GameObject::Create("Toasts").AddComponent<UI::Toast::ToastManager>(); }

    [[nodiscard]] static std::size_t ToastCount() { return UI::Toast::ToastManager::Instance->Toasts().size(); }
    [[nodiscard]] static std::optional<std::string> LastToast()
    {
        const auto toasts = UI::Toast::ToastManager::Instance->Toasts();
        if (toasts.empty())
            return std::nullopt;
        return toasts.back()->Text()->text;
    }

    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::ScopedPreferences installed{preferences};
};

constexpr const char* Wrong = "شماره تلفن اشتباه وارد شده است!";
constexpr const char* Missing = "برای ورود به حساب باید شماره تلفن خود را وارد کنید!";

TEST_F(LoginChecks, PhoneNumbersAreNormalisedOrRefusedWithTheirToast)
{
    struct Case {
        const char* typed;
        const char* normalised; // nullptr: refused
        const char* toast;
    };
    // The accepted spellings differ in prefix and digit set but give one form. Among the refused,
    // 08 is not a mobile prefix, 0912345678 is a digit short, and one number ends in a letter.
    // Nothing typed has a message of its own.
    const Case cases[] = {
        {"09123456789", "+989123456789", nullptr},
        {"9123456789", "+989123456789", nullptr},
        {"989123456789", "+989123456789", nullptr},
        {"+989123456789", "+989123456789", nullptr},
        {"۰۹۱۲۳۴۵۶۷۸۹", "+989123456789", nullptr},      // Persian digits
        {"٠٩١٢٣٤٥٦٧٨٩", "+989123456789", nullptr},      // Arabic-Indic digits
        {"08123456789", nullptr, Wrong},
        {"+981123456789", nullptr, Wrong},                // +98 but not a mobile number
        {"0912345678", nullptr, Wrong},
        {"+98912345678a", nullptr, Wrong},
        {"", nullptr, Missing},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so a refusal must be seen to clear the output and not just leave it
        // alone.
        std::string normalised = "left over";
        const std::size_t toastsBefore = ToastCount();
        const bool valid = LoginManager::ValidatePhoneNumber(c.typed, normalised);
        EXPECT_EQ(valid, c.normalised != nullptr) << c.typed;
        EXPECT_EQ(normalised, c.normalised != nullptr ? c.normalised : "") << c.typed;
        EXPECT_EQ(ToastCount(), toastsBefore + (c.toast != nullptr ? 1 : 0)) << c.typed;
        if (c.toast != nullptr) {
            EXPECT_EQ(LastToast(), std::optional<std::string>(c.toast)) << c.typed;
        }
    }
}

TEST_F(LoginChecks, ACodeIsFiveDigitsInAnyOfTheirForms)
{
    struct Case {
        const char* code;
        bool valid;
    };
    // Exactly five digits and no trimming, so a leading space refuses the code. Persian and
    // Arabic-Indic digits take two bytes each in UTF-8, so the five must be counted as characters,
    // not as the string's 10 bytes.
    const Case cases[] = {{"12345", true}, {"۱۲۳۴۵", true}, {"١٢٣٤٥", true}, {"1234", false},
                          {"12a45", false}, {"123456", false}, {" 12345", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(LoginManager::IsVerificationCode(c.code), c.valid) << c.code;
}

TEST_F(LoginChecks, AStoredGuidThatIsNoGuidIsReplaced)
{
    struct Case {
        std::optional<std::string> stored;
        bool kept;
    };
    const Case cases[] = {
        {std::nullopt, false},
        {"not a guid", false},
        {"3f2504e0-4f89-41d3-9a0c-0305e82c3301", true},
    };
    for (const Case& c : cases) {
        // Each case has its own store, installed over the fixture's until the end of the pass; the
        // local name below hides the fixture's member.
        Engine::Storage::MemoryPreferences fresh;
        const Engine::Storage::ScopedPreferences use(fresh);
        auto& preferences = fresh;
        if (c.stored)
            preferences.Set(Utilities::PreferenceKeys::Guid, *c.stored);
        auto& object = GameObject::Create("Login");
        object.AddComponent<LoginManager>();
        // Read straight after the component is added, with no frame between: the GUID must be
        // settled, and stored, by then.
        const std::string now = preferences.Get(Utilities::PreferenceKeys::Guid);
        EXPECT_EQ(LoginManager::DeviceGuid.ToString(), now);
        EXPECT_TRUE(GameCore::Shared::DTO::Guid::Parse(now).has_value());
        EXPECT_EQ(now == c.stored.value_or(""), c.kept);
        GameObject::Destroy(object);
        Frame();
    }
}

// The bar's final fill waits for 1 s of the screen's life, then runs over the loading time: the
// splash's duration (2 s when unset) once a splash picture is named.
TEST_F(LoginChecks, TheFinalFillStartsNoSoonerThanOneSecondAndLastsTheSplashDuration)
{
    struct Case {
        double connectedAfter;
        const char* splash;
        double fillStarts;  // seconds after start
        double fillSeconds;
    };
    // The fill starts at 1 s or at the connection, whichever is later: connected at 0.2 it waits
    // until 1.0, connected at 3.0 it starts at once.
    const Case cases[] = {
        {0.2, "", 1.0, 1.0},
        {3.0, "", 3.0, 1.0},
        {0.5, "splash-nowruz", 1.0, 2.0},
    };
    for (const Case& c : cases) {
        Engine::Storage::MemoryPreferences fresh;
        const Engine::Storage::ScopedPreferences use(fresh);
        fresh.Set(Utilities::PreferenceKeys::LoadingSplash, std::string(c.splash));
        Engine::UI::UiDocument document;
        auto& object = GameObject::Create("Loading");
        auto& fill = document.Root().Add<Engine::UI::Image>("Fill");
        auto& screen = object.AddComponent<Loading::LoadingScreen>();
        screen.loadingBarFill = &fill;
        fill.fillAmount = 0;
        double t = 0;
        const double dt = 1.0 / 50;
        // Runs to an absolute time on t, not for a length, and does nothing if that time has
        // passed. The 1e-9 absorbs rounding, so a sum falling just short of 0.2 does not earn an
        // extra frame.
        auto run = [&](double until) {
            while (t + 1e-9 < until) {
                Frame(dt);
                t += dt;
            }
        };
        run(c.connectedAfter);
        // The bar may have moved before the connection, so the later checks compare with its level
        // here and not with 0.
        const float atConnect = fill.fillAmount;
        screen.OnServerConnected();
        // One frame before the start the bar must still be where it was. For the connection at 3.0
        // this asks for 2.98, already past, so no frame runs.
        run(c.fillStarts - dt);
        EXPECT_NEAR(fill.fillAmount, atConnect, 0.02) << c.connectedAfter << " " << c.splash;
        run(c.fillStarts + c.fillSeconds / 2);
        EXPECT_GT(fill.fillAmount, atConnect + 0.05F) << c.connectedAfter << " " << c.splash;
        EXPECT_LT(fill.fillAmount, 0.99F) << c.connectedAfter << " " << c.splash;
        run(c.fillStarts + c.fillSeconds + 0.1);
        EXPECT_FLOAT_EQ(fill.fillAmount, 1.0F) << c.connectedAfter << " " << c.splash;
        GameObject::Destroy(object);
        Frame();
    }
}

} // namespace
