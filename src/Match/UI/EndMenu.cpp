/*
 * Fills the end screen from two separate messages: ShowMenu opens the panel and writes the player
 * rows, ShowRewards writes the amounts and the lootbox picture. Neither relies on the other having
 * run, so they may come in either order. Awake takes the instance and the slot through which
 * callers reach the screen, and Start connects the exit button to ExitGame.
 */
#include "Match/UI/EndMenu.h"

#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Match/GameScene.h"
#include "Match/Managers/GameViewManager.h"
#include "Shell/ResourceManager.h"

#include <string>

namespace UI {

namespace {

// The label's frame is its parent; a label without one switches itself.
Engine::UI::Element* Frame(Engine::UI::Element* element)
{
    if (element == nullptr)
        return nullptr;
    return element->Parent() != nullptr ? element->Parent() : element;
}

void ShowAmount(Engine::UI::Label* label, const std::optional<int>& amount)
{
    // A missing or non-positive amount leaves the frame as the scene has it.
    if (label == nullptr || !amount || *amount < 1)
        return;
    Engine::UI::SetDisplayed(Frame(label), true);
    // The plus sign is markup, so rich text has to be on; an amount of 25 becomes the digits 25
    // followed by PlusMarkup.
    label->richText = true;
    label->text = std::to_string(*amount) + EndMenu::PlusMarkup;
}

} // namespace

void EndMenu::PlayerEntry::SetActive(bool active) const
{
    Engine::UI::SetDisplayed(entry, active);
}

void EndMenu::PlayerEntry::SetName(const std::string& name) const
{
    // Names come from players: shown as written, never read as markup.
    for (Engine::UI::Label* label : {nameText, nameText2})
        if (label != nullptr) {
            label->richText = false;
            label->text = name;
        }
}

void EndMenu::PlayerEntry::SetAvatar(const std::optional<Engine::UI::Sprite>& avatar) const
{
    if (avatar && avatarImage != nullptr)
        avatarImage->sprite = *avatar;
}

EndMenu::EndMenu()
    : avatars([](const std::string& name) { return std::optional(ResourceManager::GetAvatar(name)); }),
      lootboxes([](const std::string& name) { return std::optional(ResourceManager::GetLootbox(name).Closed); })
{
}
EndMenu::~EndMenu() = default;

void EndMenu::Awake()
{
    Instance.Claim(*this);
    registration.emplace(*this);
    // An action set before Awake is kept; the default only fills an empty one.
    if (!leave)
        leave = [] {
            auto& world = Engine::Core::World::Main();
            world.LoadScene(world.HasScene("Menu") ? "Menu" : Match::GameSceneName);
        };
}

void EndMenu::Start()
{
    if (exitButton != nullptr)
        exitClick = exitButton->Clicked.Subscribe([this] { ExitGame(); });
}

void EndMenu::OnDestroy()
{
    exitClick = {};
    registration.reset();
}

bool EndMenu::Shown() const
{
    return panel != nullptr && panel->style.display != Engine::UI::Display::None;
}

void EndMenu::ShowMenu(const GameCore::Shared::DTO::GameEndedData& data)
{
    Engine::UI::SetDisplayed(panel, true);
    // All rows go off first, so with two players and four rows the last two stay hidden, even if
    // an earlier call had filled them.
    for (const auto& row : players)
        row.SetActive(false);
    for (std::size_t i = 0; i < data.OrderedPlayers.size(); ++i) {
        // Surplus players are dropped after a single warning; the rows already filled stay.
        if (i >= players.size()) {
            Logger::LogWarning("EndMenu | ShowMenu | more players than rows: " + std::to_string(data.OrderedPlayers.size()));
            break;
        }
        const auto& player = data.OrderedPlayers[i];
        players[i].SetActive(true);
        players[i].SetName(player.Name);
        players[i].SetAvatar(avatars ? avatars(player.Avatar) : std::nullopt);
    }
}

void EndMenu::ShowRewards(const GameCore::Shared::DTO::GameEndedRewardsData& data)
{
    ShowAmount(scoreText, data.Score);
    ShowAmount(coinsText, data.Coin);
    if (!data.LootBoxImage) {
        Engine::UI::SetDisplayed(Frame(lootboxImage), false);
        return;
    }
    // The frame is shown even if no picture is found, and the image then keeps the sprite it has.
    Engine::UI::SetDisplayed(Frame(lootboxImage), true);
    if (lootboxes && lootboxImage != nullptr)
        if (auto sprite = lootboxes(*data.LootBoxImage))
            lootboxImage->sprite = *sprite;
}

void EndMenu::ExitGame()
{
    // The match is disposed first, while its controller can still be found: leave loads another
    // scene by default.
    if (auto* controller = Managers::GameViewManager::Instance.Get())
        controller->DisposeGame();
    if (leave)
        leave();
}

} // namespace UI
