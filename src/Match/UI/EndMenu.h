#pragma once
// The end screen of a match: the players in their final order (winner first) with names and
// avatars, and, once the server's rewards arrive (before or after the screen opens), the score
// and coins won and the lootbox earned. Its exit button disposes the match and loads the menu.
//
// It works on existing elements (Content::Layouts::BuildEndScreen builds them): the panel, one
// row per possible player, the score and coin labels inside their frames, the lootbox picture
// inside its frame.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/UI/Style.h"
#include "Match/Targets/EndScreen.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI {
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace UI {

class EndMenu final : public Engine::Core::Component, public Match::Targets::IEndMenu {
public:
    struct PlayerEntry {
        Engine::UI::Element* entry = nullptr;
        Engine::UI::Label* nameText = nullptr;
        Engine::UI::Label* nameText2 = nullptr;
        Engine::UI::Image* avatarImage = nullptr;

        void SetActive(bool active) const;
        void SetName(const std::string& name) const;
        // No picture keeps the row's placeholder.
        void SetAvatar(const std::optional<Engine::UI::Sprite>& avatar) const;
    };

    EndMenu();
    ~EndMenu() override;

    static inline Engine::Core::LiveInstance<EndMenu, Engine::Core::InstancePolicy::NewestWins> Instance;

    // The markup after a won amount: a plus sign at size 54.
    static constexpr const char* PlusMarkup = "<size=54>+ </size>";

    // Set in the scene.
    Engine::UI::Element* panel = nullptr;
    std::vector<PlayerEntry> players;
    Engine::UI::Label* scoreText = nullptr;
    Engine::UI::Label* coinsText = nullptr;
    Engine::UI::Image* lootboxImage = nullptr;
    Engine::UI::Element* exitButton = nullptr;

    // Pictures by name: ResourceManager's avatars and the lootboxes' closed pictures, each with its
    // fallback. Unset, or a function that finds none: the row keeps its placeholder.
    std::function<std::optional<Engine::UI::Sprite>(const std::string&)> avatars;
    std::function<std::optional<Engine::UI::Sprite>(const std::string&)> lootboxes;
    // What the exit button does after the match is disposed; loads "Menu" alone by default (the
    // game scene again when the world has no menu scene, so the start panel shows once more).
    std::function<void()> leave;

    // Match::Targets::IEndMenu
    void ShowMenu(const GameCore::Shared::DTO::GameEndedData& data) override;
    void ShowRewards(const GameCore::Shared::DTO::GameEndedRewardsData& data) override;
    void ExitGame();

    [[nodiscard]] bool Shown() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Core::Subscription exitClick;
    std::optional<Match::Targets::EndMenu::Registration> registration;
};

} // namespace UI
