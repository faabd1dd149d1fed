#pragma once
// The seat cards and the local footer of the heads-up display: name and colour, health bars, the
// gem counter with its count-up and the multiplier, the tank icon and the chat bubble.
//
// Both are built on existing elements of the display's document and own only their tasks (the
// count-up and the chat bubbles): destroying a panel drops them.

#include "Engine/Core/Event.h"
#include "Engine/Core/Task.h"
#include "Engine/UI/Label.h"
#include "Match/UI/NewUIManager.h"

#include <memory>
#include <string>
#include <vector>

namespace UI {

// The gem label's count-up, shared by the seat card and the footer.
class GemCounter {
public:
    GemCounter(Engine::UI::Label& label, Engine::Core::TaskScope& tasks) : label(&label), tasks(&tasks) {}
    void UpdateGems(int gems);
    [[nodiscard]] int Current() const { return _currentGems; }
    [[nodiscard]] int Target() const { return _targetGems; }
    [[nodiscard]] bool Updating() const { return _gemsUpdating; }

private:
    static Engine::Core::Task<void> CountUp(GemCounter* self, float delay);
    void Show();

    Engine::UI::Label* label;
    Engine::Core::TaskScope* tasks;
    int _currentGems = 0;
    int _targetGems = 0;
    bool _gemsUpdating = false;
};

// A row of health bar elements; which of them are active is the owner's choice.
class HealthBars {
public:
    std::vector<Engine::UI::Element*> AllHealthBars;
    std::vector<Engine::UI::Element*> HealthBars;
    // Throws std::invalid_argument("Health cannot be more than Max Health") for more health than
    // active bars, leaving the fill as it was.
    void UpdateHealth(int health);
};

class NewUIManager::ProfileUI {
public:
    // `card` is child `index` of "Profiles".
    ProfileUI(Engine::UI::Element& card, int index);

    Engine::UI::Element* Root;
    Engine::UI::Label* NameLabel;
    Engine::UI::Label* GemCountLabel;
    Engine::UI::Label* GemMultiplierLabel;
    Engine::UI::Element* Chatbox;
    Engine::UI::Label* ChatboxLabel;
    Engine::UI::Element* ChatboxImage;
    Engine::UI::Element* ProfileOutline;
    Engine::UI::Element* Healthbar;
    Engine::UI::Element* NameBackground;
    Engine::UI::Element* TankIcon;
    int index;

    void SetVisible(bool visible);
    void SetProfileData(const std::string& nickname, Engine::Core::Color color);
    void SetMaxHealth(int maxHealth);
    void UpdateHealth(int health) { bars.UpdateHealth(health); }
    void SetTurn(bool status);
    void SetTankType(const Engine::UI::Sprite* sprite);
    void UpdateGems(int gems) { gems_.UpdateGems(gems); }
    void UpdateGemsMultiplier(float multiplier);
    void ShowChat(const std::string& message, float duration, const NewUIManager::Sticker* sticker);

    [[nodiscard]] const HealthBars& Bars() const { return bars; }
    [[nodiscard]] const GemCounter& Gems() const { return gems_; }

private:
    static Engine::Core::Task<void> Bubble(ProfileUI* self, std::string message, float duration,
                                           const NewUIManager::Sticker* sticker);

    Engine::Core::TaskScope tasks;
    HealthBars bars;
    GemCounter gems_;
};

class NewUIManager::SelfProfileUI {
public:
    // `footer` is the document's "Footer".
    explicit SelfProfileUI(Engine::UI::Element& footer, std::function<void()> skipTurn);
    ~SelfProfileUI();

    Engine::UI::Element* Root;
    Engine::UI::Label* GemCountLabel;
    Engine::UI::Label* GemMultiplierLabel;
    Engine::UI::Element* SkipTurnButton;
    Engine::UI::Element* BottomPanel;
    Engine::UI::Element* Chatbox;
    Engine::UI::Label* ChatboxLabel;

    void SetVisible(bool visible);
    void SetBottomPanelColor(Engine::Core::Color color);
    void SetMaxHealth(int maxHealth);
    void UpdateHealth(int health) { bars.UpdateHealth(health); }
    void UpdateGems(int gems) { gems_.UpdateGems(gems); }
    void UpdateGemsMultiplier(float multiplier);
    void SetSkipTurnButtonActive(bool status);
    void ShowChat(const std::string& message, float duration);
    void Dispose();

    [[nodiscard]] const HealthBars& Bars() const { return bars; }
    [[nodiscard]] const GemCounter& Gems() const { return gems_; }

private:
    static Engine::Core::Task<void> Bubble(SelfProfileUI* self, std::string message, float duration);

    Engine::Core::TaskScope tasks;
    HealthBars bars;
    GemCounter gems_;
    Engine::UI::Element* patternMask;
    Engine::Core::Subscription skipClicked;
};

// "{0}x" with the multiplier in the invariant shortest form (1 → "1x", 1.5 → "1.5x"), whatever
// the process locale says.
[[nodiscard]] std::string MultiplierText(float multiplier);

} // namespace UI
