/*
 * Start binds the controls of the document, fills the level list and subscribes the handlers; a
 * missing part throws there. From then on the two counters check each other on every change, and
 * the start button leads to StartGame, which reads the chosen values and passes them to the match
 * controller. OnDestroy undoes the bindings.
 */
#include "Match/NewUI/StartMenu.h"

#include "Engine/Core/Utilities/Logger.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/UiDocument.h"
#include "GameCore/Shared/LevelManager.h"
#include "Match/Managers/GameViewManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace NewUI {

namespace {

constexpr int MinimumSeats = 2;
constexpr int MaximumSeats = 4;

// Throws instead of giving null, so callers can use the result unchecked and a wrong layout fails
// in Start with the name of the part.
Engine::UI::Element& Find(Engine::UI::Element& parent, const char* name)
{
    Engine::UI::Element* element = parent.Q(name);
    if (element == nullptr)
        throw std::logic_error(std::string("StartMenu: the document has no \"") + name + "\"");
    return *element;
}

} // namespace

StartMenu::StartMenu() = default;
StartMenu::~StartMenu() = default;

void StartMenu::Awake()
{
    Instance.Claim(*this);
}

void StartMenu::Start()
{
    if (document == nullptr)
        throw std::logic_error("StartMenu: no document");
    Engine::UI::Element& panel = Find(document->Root(), "Panel");

    _playersValueField = std::make_unique<UI_Toolkit::CustomElements::ValueField>(Find(panel, "PlayersField"));
    // Both counters get their 1 before either handler is subscribed, so the first total checked is
    // already a valid one.
    _playersValueField->SetValue(1);
    _botsValueField = std::make_unique<UI_Toolkit::CustomElements::ValueField>(Find(panel, "BotsField"));
    _botsValueField->SetValue(1);

    // Each counter undoes a step that would leave the seat total outside 2 to 4; the undo raises
    // one more change (back to the old value), which passes.
    auto keepTotal = [](UI_Toolkit::CustomElements::ValueField& self, const UI_Toolkit::CustomElements::ValueField& other) {
        // With 3 players and 1 bot, a step to 4 players totals 5 and is set back to 3. The lambda
        // holds references to both counters, so it must not outlive them.
        return [&self, &other](int old, int value) {
            const int total = value + other.GetValue();
            if (total < MinimumSeats || total > MaximumSeats)
                self.SetValue(old);
        };
    };
    // Each counter alone may reach 0 or 4, so 4 and 0 is a valid pair; only the handlers limit the
    // sum.
    _playersValueField->SetRange(0, 4);
    subscriptions += _playersValueField->OnValueChange.Subscribe(keepTotal(*_playersValueField, *_botsValueField));
    _botsValueField->SetRange(0, 4);
    subscriptions += _botsValueField->OnValueChange.Subscribe(keepTotal(*_botsValueField, *_playersValueField));

    // An element with the right name but another type gives null here and is reported just below.
    _levelDropdown = dynamic_cast<Engine::UI::DropdownField*>(&Find(Find(panel, "LevelField"), "DropdownField"));
    if (_levelDropdown == nullptr)
        throw std::logic_error("StartMenu: \"LevelField\" / \"DropdownField\" is not a drop-down");
    _levelDropdown->choices.clear();
    for (const auto& level : GameCore::Shared::LevelManager::Levels())
        _levelDropdown->choices.push_back(level.LevelName);
    const auto& choices = _levelDropdown->choices;
    // An empty list selects nothing here; StartGame refuses as long as no level has the
    // drop-down's value as its name.
    if (std::find(choices.begin(), choices.end(), initialLevel) != choices.end())
        _levelDropdown->SetValue(initialLevel);
    else if (!choices.empty())
        _levelDropdown->SetValue(choices.front());

    _startButton = &Find(panel, "StartButton");
    subscriptions += _startButton->Clicked.Subscribe([this] { StartGame(); });
}

void StartMenu::StartGame()
{
    if (_started) {
        Logger::LogWarning("StartMenu | StartGame | a match was started already: refused");
        return;
    }
    // StartGame is public, so it can be called before Start has run or after OnDestroy; the
    // counters are null in both cases.
    if (!_playersValueField || !_botsValueField || _levelDropdown == nullptr) {
        Logger::LogWarning("StartMenu | StartGame | the panel has not started");
        return;
    }
    auto* controller = Managers::GameViewManager::Instance.Get();
    const auto& levels = GameCore::Shared::LevelManager::Levels();
    const auto level = std::find_if(levels.begin(), levels.end(),
                                    [&](const auto& l) { return l.LevelName == _levelDropdown->value(); });
    if (controller == nullptr || level == levels.end()) {
        Logger::LogWarning("StartMenu | StartGame | no controller or no level \"" + _levelDropdown->value() + "\"");
        return;
    }
    // Set before the event and the controller call, so a listener that calls StartGame again is
    // refused. The refusals above leave it false, and the button can be pressed again.
    _started = true;
    onGameStart.Invoke();
    controller->CreateOfflineGame(*level, _playersValueField->GetValue(), _botsValueField->GetValue());
}

void StartMenu::OnDestroy()
{
    // The subscriptions go first, because their handlers refer to the counters released next.
    subscriptions.Clear();
    _playersValueField.reset();
    _botsValueField.reset();
}

} // namespace NewUI
