/*
 * Drives the start-up progress bar in two stretches and reports to the login screen when it is
 * full. Start begins the first fill, writes the version label and requests an optional splash
 * picture, while Update only counts the time on screen. OnServerConnected replaces the running
 * fill with the FinalFill coroutine, which waits out the minimum time, fills the rest and calls
 * LoginManager::OnLoadingFinished. The coroutines share fillGeneration, so only the newest one
 * gets to report.
 */
#include "Menu/Loading/LoadingScreen.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/WaitForSeconds.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tween/ValueTween.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiTweens.h"
#include "Menu/AppBuild.h"
#include "Menu/LoginManager.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Shell/ResourceManager.h"

#include <algorithm>
#include <cctype>

namespace Loading {

namespace {

// The bar's first stretch, before the connection is reported.
constexpr float FirstFill = 0.3f;
constexpr float FirstFillSeconds = 1.0f;
// The final fill never starts before the screen has been up this long.
constexpr float ShortestLoading = 1.0f;

// An empty text is blank too, since all_of holds for an empty range. The unsigned char parameter
// matters: isspace is undefined for negative char values.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

LoadingScreen::LoadingScreen() = default;
LoadingScreen::~LoadingScreen() = default;

// The tween reads the bar's present amount through the getter, so a new fill goes on from where
// the last one stopped. Without a bar image the result is an empty tween, which callers have to
// allow for.
Engine::Tween::Tween LoadingScreen::Fill(float to, float duration)
{
    Engine::UI::Image* fill = loadingBarFill;
    if (fill == nullptr)
        return {};
    return Engine::Tween::To<float>(
        Engine::UI::Target(*fill), [fill] { return fill->fillAmount; }, [fill](float v) { fill->fillAmount = v; }, to,
        duration);
}

void LoadingScreen::Start()
{
    fillTween = Fill(FirstFill, FirstFillSeconds);
    if (versionText != nullptr)
        versionText->text = Menu::AppBuild::Version() + "(" + Menu::AppBuild::SourceName(Menu::AppBuild::Source) + ")";

    auto& preferences = Engine::Storage::Preferences::Current();
    namespace Keys = Utilities::PreferenceKeys;
    const std::string splash = preferences.Get(Keys::LoadingSplash);
    const float splashDuration = preferences.Get(Keys::LoadingSplashDuration);
    // Leaving here keeps fakeLoadingTime at its preset value, because the stored duration only
    // counts together with a splash.
    if (IsBlank(splash))
        return;
    const std::string url = preferences.Get(Keys::LoadingSplashUrl);
    // Set before the background check, so the configured duration applies to the final fill even
    // when there is no image to show the splash on.
    fakeLoadingTime = splashDuration;
    // The picture may come after the screen has gone; the background's life decides.
    Engine::UI::Image* background = backgroundImage;
    if (background == nullptr)
        return;
    ResourceManager::LoadExternalSprite(splash, url, [background, life = background->LifeToken()](const ResourceManager::Picture& picture) {
        if (life.expired())
            return;
        background->tintColor = Engine::Core::Color{1, 1, 1, 1};
        background->sprite = picture;
    });
}

void LoadingScreen::Update() { _timer += Engine::Core::Time::deltaTime; }

void LoadingScreen::OnServerConnected()
{
    // The old fill has to stop first, or two tweens would write the same fill amount. Raising the
    // generation also retires a FinalFill that is still waiting.
    fillTween.Kill();
    Tasks().Spawn(FinalFill(++fillGeneration));
}

Engine::Core::Task<void> LoadingScreen::FinalFill(int generation)
{
    // A connection reported at 0.4 s waits another 0.6 s; one reported at 1.5 s starts filling at
    // once.
    if (_timer < ShortestLoading) {
        Engine::Core::WaitForSeconds wait(ShortestLoading - _timer);
        co_await wait;
        if (generation != fillGeneration)
            co_return;
    }
    fillTween = Fill(1.0f, fakeLoadingTime);
    const bool filled = co_await fillTween.Await();
    // A fill that was cut short must not report loading as done. With no bar there is nothing to
    // fill, so the tween's result is ignored and the login screen is still told.
    if (generation != fillGeneration || (!filled && loadingBarFill != nullptr))
        co_return;
    if (auto* login = LoginManager::Instance.Get())
        login->OnLoadingFinished();
}

void LoadingScreen::Hide() { gameObject().SetActive(false); if (root != nullptr) root->style.display = Engine::UI::Display::None; }

} // namespace Loading
