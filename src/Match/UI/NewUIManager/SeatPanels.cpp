/*
 * Fills the seat cards and the local footer with match state. Both pass gem totals to a GemCounter
 * and health to a HealthBars, while chat messages become Bubble tasks. A loss of gems shows at
 * once; a gain is counted up by a single task that keeps rereading the target. SetMaxHealth
 * chooses which bars are active and must precede UpdateHealth whenever the maximum changes, since
 * the fill is measured against active bars only. Count-up and bubbles run in the panel's own task
 * scope, because they hold raw pointers into the panel.
 */
#include "Match/UI/NewUIManager/SeatPanels.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Utils.h"
#include "GameCore/Shared/GameSettings.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Match/UI/NewUIManager/DocumentLookup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace UI {

using Engine::UI::Element;
using Engine::UI::ElementKind;
using Engine::UI::Label;
using Hud::Need;

// std::to_chars ignores the locale and writes no terminator, so the string is cut at result.ptr.
// The shortest form of a float fits well within 32 characters: 2.25 gives "2.25x".
std::string MultiplierText(float multiplier)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, multiplier);
    return std::string(buffer, result.ptr) + "x";
}

// Gem counter

void GemCounter::UpdateGems(int gems)
{
    // A drop below the shown number skips the animation. Lowering the target as well makes a
    // running count-up leave its loop at its next check.
    if (gems < _currentGems) {
        _currentGems = gems;
        _targetGems = gems;
        Show();
        return;
    }
    const int previousTarget = std::exchange(_targetGems, gems);
    // The running task reads _targetGems on every step, so storing the new target is enough; a
    // second task would count the same gems twice.
    if (_gemsUpdating)
        return;
    // The gain is measured from the previous target, not from the number shown. If the merge
    // minimum were 5, going from 2 to 6 would wait 0.7 seconds and from 2 to 7 would wait 2.2.
    const float delay = gems - previousTarget < GameCore::Shared::GameSettings::Instance().GemsMinimumToMerge ? 0.7f : 2.2f;
    _gemsUpdating = true;
    tasks->Spawn(CountUp(this, delay));
}

Engine::Core::Task<void> GemCounter::CountUp(GemCounter* self, float delay)
{
    co_await Utilities::Utils::DelayForSeconds(delay);
    // Measured after the delay, so gains that arrived during the wait count towards the pace.
    const int diff = std::abs(self->_targetGems - self->_currentGems);
    // A tenth of a second per gem, capped at two seconds in total: 5 gems take 0.5 seconds, 40
    // gems take 2 at 0.05 each. The zero check avoids dividing by nothing when the target is
    // already reached.
    const float total = std::min(0.1f * static_cast<float>(diff), 2.0f);
    const float step = diff > 0 ? total / static_cast<float>(diff) : 0;
    // A target raised during the loop extends it at the pace already computed.
    while (self->_currentGems < self->_targetGems) {
        ++self->_currentGems;
        self->Show();
        co_await Utilities::Utils::DelayForSeconds(step);
    }
    // Lowered only once the target is reached; from here the next gain starts a new task.
    self->_gemsUpdating = false;
}

void GemCounter::Show() { label->text = std::to_string(_currentGems); }

// Health bars

void HealthBars::UpdateHealth(int health)
{
    // The size is cast to int so that a negative health is compared as signed; it passes and
    // empties every bar, just as zero does.
    if (health > static_cast<int>(HealthBars.size()))
        throw std::invalid_argument("Health cannot be more than Max Health");
    // Fills from the front of the active bars: health 2 of 4 fills the first two and clears the
    // others.
    for (std::size_t i = 0; i < HealthBars.size(); ++i)
        HealthBars[i]->EnableInClassList("bar-filled", static_cast<int>(i) < health);
}

namespace {

// The direct children of `row` other than `except`, in order.
std::vector<Element*> ChildrenOf(Element& row, const Element* except = nullptr)
{
    std::vector<Element*> out;
    for (const auto& child : row.Children())
        if (child.get() != except)
            out.push_back(child.get());
    return out;
}

void Show(Element& e, bool shown) { e.style.display = shown ? Engine::UI::Display::Flex : Engine::UI::Display::None; }

} // namespace

// Seat card

NewUIManager::ProfileUI::ProfileUI(Element& card, int index)
    : Root(&card),
      NameLabel(&Need<Label>(Need(card, "NameBackground"), "Name", ElementKind::Label)),
      GemCountLabel(&Need<Label>(Need(card, "Gems"), "Count", ElementKind::Label)),
      GemMultiplierLabel(&Need<Label>(Need(card, "Gems"), "Multiplier", ElementKind::Label)),
      Chatbox(&Need(card, "ChatBox")),
      ChatboxLabel(&Need<Label>(*Chatbox, "Text", ElementKind::Label)),
      ChatboxImage(&Need(*Chatbox, "Image")),
      ProfileOutline(&Need(card, "Outline")),
      Healthbar(&Need(card, "HealthBar")),
      NameBackground(&Need(card, "NameBackground")),
      TankIcon(&Need(*Healthbar, "TankIcon")),
      index(index),
      tasks("NewUIManager | ProfileUI " + std::to_string(index)),
      gems_(*GemCountLabel, tasks)
{
    // The tank icon sits among the bars in the same parent, so it is left out; otherwise it would
    // count as one point of health.
    bars.AllHealthBars = ChildrenOf(*Healthbar, TankIcon);
    // Until SetMaxHealth is called, every bar is active.
    bars.HealthBars = bars.AllHealthBars;
    GemCountLabel->text = "0";
    GemMultiplierLabel->text = "1x";
    // A bubble left open by the previous card's dropped task closes with the rebuild.
    Chatbox->style.scale = Engine::UI::Vector2{0, 0};
}

void NewUIManager::ProfileUI::SetVisible(bool visible)
{
    Logger::Log("NewUIManager | ProfileUI | SetVisible(" + std::to_string(index) + ") " + (visible ? "True" : "False"));
    Show(*Root, visible);
}

void NewUIManager::ProfileUI::SetProfileData(const std::string& nickname, Engine::Core::Color color)
{
    NameLabel->text = nickname;
    ProfileOutline->style.backgroundImageTint = color;
    Healthbar->style.backgroundColor = color;
    NameBackground->style.backgroundColor = color;
}

void NewUIManager::ProfileUI::SetMaxHealth(int maxHealth)
{
    // More health than the card has bars is refused by UpdateHealth before anything changes.
    if (maxHealth > static_cast<int>(bars.AllHealthBars.size()))
        throw std::invalid_argument("Health cannot be more than Max Health");
    bars.HealthBars.clear();
    for (std::size_t i = 0; i < bars.AllHealthBars.size(); ++i) {
        // The first bar stays even for a maximum of 0, where it is shown unfilled. With four bars
        // and a maximum of 2, the first two remain.
        const bool active = i == 0 || static_cast<int>(i) < maxHealth;
        Show(*bars.AllHealthBars[i], active);
        if (active)
            bars.HealthBars.push_back(bars.AllHealthBars[i]);
    }
    // A new maximum also refills the row, so lower current health has to be set afterwards.
    bars.UpdateHealth(maxHealth);
}

// The card whose turn it is loses its 30 pixel top margin and so stands higher than the others.
void NewUIManager::ProfileUI::SetTurn(bool status) { Root->style.marginTop = Engine::UI::Px(status ? 0.0f : 30.0f); }

// A null sprite removes the icon's picture instead of keeping the last one.
void NewUIManager::ProfileUI::SetTankType(const Engine::UI::Sprite* sprite)
{
    if (sprite != nullptr)
        TankIcon->style.backgroundImage = *sprite;
    else
        TankIcon->style.backgroundImage.reset();
}

void NewUIManager::ProfileUI::UpdateGemsMultiplier(float multiplier) { GemMultiplierLabel->text = MultiplierText(multiplier); }

void NewUIManager::ProfileUI::ShowChat(const std::string& message, float duration, const NewUIManager::Sticker* sticker)
{
    tasks.Spawn(Bubble(this, message, duration, sticker));
}

// The message is taken by value, as a coroutine keeps its own copy of it across waits while a
// reference could dangle. The sticker is only pointed to and must outlive the bubble.
Engine::Core::Task<void> NewUIManager::ProfileUI::Bubble(ProfileUI* self, std::string message, float duration,
                                                         const NewUIManager::Sticker* sticker)
{
    self->Chatbox->style.scale = Engine::UI::Vector2{1, 1};
    // Picture and text exclude each other: with a sticker the message is not displayed.
    Show(*self->ChatboxImage, sticker != nullptr);
    Show(*self->ChatboxLabel, sticker == nullptr);
    if (sticker == nullptr)
        self->ChatboxLabel->text = message;
    // The frames play once while the bubble stands; the bubble's own wait starts with it.
    auto close = Utilities::Utils::DelayForSeconds(duration);
    // A rate of zero or less skips the frames, which also avoids the division by zero. Frames that
    // need longer than `duration` keep the bubble open until they have played.
    if (sticker != nullptr && sticker->framesPerSecond > 0)
        for (const auto& frame : sticker->frames) {
            self->ChatboxImage->style.backgroundImage = frame;
            co_await Utilities::Utils::DelayForSeconds(1.0f / static_cast<float>(sticker->framesPerSecond));
        }
    co_await close;
    self->Chatbox->style.scale = Engine::UI::Vector2{0, 0};
}

// Footer

NewUIManager::SelfProfileUI::SelfProfileUI(Element& footer, std::function<void()> skipTurn)
    : Root(&Need(Need(footer, "BottomPanel"), "SelfProfile")),
      GemCountLabel(&Need<Label>(Need(*Root, "Gems"), "Count", ElementKind::Label)),
      GemMultiplierLabel(&Need<Label>(*Root, "Multiplier", ElementKind::Label)),
      SkipTurnButton(&Need<Engine::UI::Button>(footer, "SkipButton", ElementKind::Button)),
      BottomPanel(&Need(footer, "BottomPanel")),
      Chatbox(&Need(*Root, "ChatBox")),
      ChatboxLabel(&Need<Label>(*Chatbox, "Text", ElementKind::Label)),
      tasks("NewUIManager | SelfProfileUI"),
      gems_(*GemCountLabel, tasks),
      patternMask(&Need(*BottomPanel, "PatternMask"))
{
    bars.AllHealthBars = ChildrenOf(Need(Need(*Root, "Health"), "HealthBar"));
    bars.HealthBars = bars.AllHealthBars;
    GemCountLabel->text = "0";
    // Before the first lap the multiplier is the first lap's, as on the seat card.
    GemMultiplierLabel->text = MultiplierText(1);
    Chatbox->style.scale = Engine::UI::Vector2{0, 0};
    Show(*SkipTurnButton, false);
    // The callback runs before the button is hidden, so the button ends up hidden even if the
    // callback shows it again. It is hidden as well when no callback was given.
    skipClicked = SkipTurnButton->Clicked.Subscribe([this, skip = std::move(skipTurn)] {
        if (skip)
            skip();
        Show(*SkipTurnButton, false);
    });
}

NewUIManager::SelfProfileUI::~SelfProfileUI() { Dispose(); }

// The skip button is looked up in the footer itself and has its own switch,
// SetSkipTurnButtonActive.
void NewUIManager::SelfProfileUI::SetVisible(bool visible) { Show(*Root, visible); }

void NewUIManager::SelfProfileUI::SetBottomPanelColor(Engine::Core::Color color)
{
    patternMask->style.backgroundImageTint = color;
}

void NewUIManager::SelfProfileUI::SetMaxHealth(int maxHealth)
{
    const std::size_t count = bars.AllHealthBars.size();
    if (maxHealth > static_cast<int>(count))
        throw std::invalid_argument("Health cannot be more than Max Health");
    bars.HealthBars.clear();
    for (std::size_t i = 0; i < count; ++i) {
        // Unlike the seat card, both end bars always stay and bars are taken from the middle: of
        // five bars, a maximum of 3 keeps the first, second and fifth. A maximum of 1 still leaves
        // two bars, one of them filled.
        const bool active = i == 0 || i + 1 == count || static_cast<int>(i) < maxHealth - 1;
        Show(*bars.AllHealthBars[i], active);
        if (active)
            bars.HealthBars.push_back(bars.AllHealthBars[i]);
    }
    bars.UpdateHealth(maxHealth);
}

void NewUIManager::SelfProfileUI::UpdateGemsMultiplier(float multiplier) { GemMultiplierLabel->text = MultiplierText(multiplier); }

void NewUIManager::SelfProfileUI::SetSkipTurnButtonActive(bool status) { Show(*SkipTurnButton, status); }

void NewUIManager::SelfProfileUI::ShowChat(const std::string& message, float duration)
{
    tasks.Spawn(Bubble(this, message, duration));
}

Engine::Core::Task<void> NewUIManager::SelfProfileUI::Bubble(SelfProfileUI* self, std::string message, float duration)
{
    self->Chatbox->style.scale = Engine::UI::Vector2{1, 1};
    self->ChatboxLabel->text = message;
    co_await Utilities::Utils::DelayForSeconds(duration);
    self->Chatbox->style.scale = Engine::UI::Vector2{0, 0};
}

// Both the click handler and the bubble task refer to this panel, so neither may outlast it.
// Repeated calls do no harm, and the destructor makes the last one.
void NewUIManager::SelfProfileUI::Dispose()
{
    skipClicked.Reset();
    tasks.Clear();
}

} // namespace UI
