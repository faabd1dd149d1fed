#pragma once
// One row of the Missions tab: a daily mission's description, progress and coin reward, with a
// claim button while it is completed and unclaimed.
//
// Points of attention:
// - Progress is a float share guarded against a target of 0 or less (such a mission counts as
//   done once its value reaches the target), and a mission is completed once its value reaches
//   its target or passes it: a server that counts past the target still lets it be claimed.
// - A claim is shown at once (the reward dims, the coins fly); the coins themselves come with the
//   server's "e55", and the server answers every claim with the missions as it keeps them
//   ("e58"), whose rows replace these, so a refused claim shows unclaimed again.
// - The row owns its elements: they leave the document when the row's object is destroyed.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "GameCore/Shared/DTO/MissionRecords.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Content::Layouts {
struct MissionRowElements;
}

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Menu::Missions {

class MissionItem final : public Engine::Core::Component {
public:
    // The dimmed look of a claimed reward.
    static constexpr Engine::Core::Color ClaimedColor{1, 1, 1, 0.2f};
    // Coins that fly at most from a claim.
    static constexpr int MaxCoinsShown = 30;

    Engine::UI::Element* root = nullptr;
    Engine::UI::Label* description = nullptr;
    Engine::UI::Label* progressText = nullptr;
    Engine::UI::Label* rewardAmountTextStroke = nullptr;
    Engine::UI::Label* rewardAmountText = nullptr;
    Engine::UI::Image* progressFill = nullptr;
    Engine::UI::Image* rewardIcon = nullptr;
    Engine::UI::Button* claimButton = nullptr;
    Engine::UI::Element* claimEffect = nullptr;
    // Says the reward was taken, where the claim button stood (the dimmed reward alone is easy to
    // miss).
    Engine::UI::Element* claimedMark = nullptr;

    std::string id;
    bool isClaimed = false;
    bool isCompleted = false;

    // Raised with the row's id when a claim leaves for the server.
    Engine::Core::Event<const std::string&> Claimed;

    // Takes a row's elements, which the row owns from now on; binds the claim button.
    void Bind(const Content::Layouts::MissionRowElements& elements);
    void Initialize(const GameCore::Shared::DTO::MissionDto& data);
    void OnClaimButtonClicked();

    // The bar's fill, 0 to 1.
    [[nodiscard]] static float Progress(std::int64_t current, std::int64_t target);
    [[nodiscard]] static bool Completed(std::int64_t current, std::int64_t target) { return current >= target; }
    [[nodiscard]] int Amount() const { return _amount; }

protected:
    void OnDestroy() override;

private:
    void ShowClaimed();

    int _amount = 0;
    Engine::Core::Subscription claimClick;
    std::weak_ptr<void> rootLife;
};

} // namespace Menu::Missions
