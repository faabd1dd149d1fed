#pragma once
// The incoming challenge card: it slides in from the right edge with the challenger's name,
// level, avatar and stake, counts its time down on a bar and slides out at the end, or when the
// user accepts or refuses ("e41"). Nothing is sent when the time runs out.
//
// The card's anchored x is the distance of its centre from the screen's right edge, as in the
// layout: ShownX puts it on screen, HiddenX beyond the edge.
//
// Development key: P shows a test challenge, in debug builds only and never while a text field
// has the keyboard (typing a name with a P in it must not raise a card).

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Link/Listeners/Targets/MenuPanels.h"

#include <cstdint>

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
class UiDocument;
} // namespace Engine::UI

namespace Menu {

class ChallengeRequestPanel final : public Engine::Core::Component, public Listeners::Targets::IChallengeRequestPanel {
public:
    static constexpr float HiddenX = 350;
    static constexpr float ShownX = -390;
    static constexpr float SlideInSeconds = 0.6f;
    static constexpr float SlideOutSeconds = 0.3f;
    // Half the card's width in panel units: the anchored x is its centre's.
    static constexpr float HalfWidth = 340;

    // Set with the scene.
    Engine::UI::Element* panel = nullptr;
    Engine::UI::Image* avatarImage = nullptr;
    Engine::UI::Label* nameText1 = nullptr;
    Engine::UI::Label* nameText2 = nullptr;
    Engine::UI::Label* levelText = nullptr;
    Engine::UI::Label* coinText = nullptr;
    Engine::UI::Image* timerImage = nullptr;
    Engine::UI::Button* acceptButton = nullptr;
    Engine::UI::Button* rejectButton = nullptr;
    // Whose focus the development key respects.
    Engine::UI::UiDocument* document = nullptr;

    void ShowChallengeRequest(const GameCore::Shared::DTO::ChallengeRequestNotificationDto& response) override;
    void AcceptRequest();
    void RejectRequest();
    void HideChallengeRequest();

    [[nodiscard]] float AnchoredX() const;
    void SetAnchoredX(float x);
    [[nodiscard]] float TimeLeft() const { return _timer; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SlideTo(float x, float seconds);
    void Answer(bool accepted);

    std::int64_t _senderId = 0;
    float _timerTotal = 0;
    float _timer = 0;
    Engine::Core::SubscriptionSet buttons;
};

} // namespace Menu
