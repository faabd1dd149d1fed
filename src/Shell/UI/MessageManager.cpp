#include "Shell/UI/MessageManager.h"

#include "Link/Brisko/Core/WebSocketClient.h"
#include "Link/ClientData.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Services/Managers/DDOLManager.h"
#include "Services/AuthToken.h"
#include "Shell/ConnectionScene.h"
#include "Shell/UI/Toast/ToastManager.h"

namespace UI {

using Engine::Core::Color;
using namespace Engine::UI;

namespace {

// The box's look: a cream card with an orange ribbon for the title and a big green button, over a
// dimmed screen.
StyleSheetPtr BoxStyle()
{
    auto sheet = std::make_shared<StyleSheet>();
    Style backdrop;
    backdrop.position = Position::Absolute;
    backdrop.left = backdrop.top = backdrop.right = backdrop.bottom = Px(0);
    backdrop.backgroundColor = Color{0.05F, 0.04F, 0.12F, 0.72F};
    backdrop.justifyContent = Justify::Center;
    backdrop.alignItems = Align::Center;
    sheet->Add("#MessageBox", backdrop);

    Style card;
    card.width = Percent(84);
    card.maxWidth = Px(880);
    card.backgroundColor = Color{1.0F, 0.96F, 0.88F, 1};
    card.borderColor = Color{0.89F, 0.55F, 0.13F, 1};
    card.borderWidth = 6;
    card.cornerRadius = 44;
    card.Padding(Px(40));
    card.paddingTop = Px(32);
    card.gap = 36;
    card.alignItems = Align::Center;
    sheet->Add("#MessageCard", card);

    Style ribbon;
    ribbon.alignSelf = Align::Stretch;
    ribbon.backgroundColor = Color{0.96F, 0.58F, 0.12F, 1};
    ribbon.borderColor = Color{0.80F, 0.42F, 0.05F, 1};
    ribbon.borderWidth = 4;
    ribbon.cornerRadius = 30;
    ribbon.paddingTop = ribbon.paddingBottom = Px(18);
    ribbon.paddingLeft = ribbon.paddingRight = Px(32);
    ribbon.color = Color::White();
    ribbon.fontSize = 56;
    ribbon.fontWeight = FontWeight::Bold;
    ribbon.textAlign = TextAlign::Center;
    sheet->Add("#MessageTitle", ribbon);

    Style body;
    body.alignSelf = Align::Stretch;
    body.color = Color{0.29F, 0.22F, 0.15F, 1};
    body.fontSize = 44;
    body.textAlign = TextAlign::Center;
    body.paddingLeft = body.paddingRight = Px(12);
    sheet->Add("#MessageText", body);

    Style button;
    button.minWidth = Px(360);
    button.backgroundColor = Color{0.24F, 0.74F, 0.30F, 1};
    button.borderColor = Color{0.13F, 0.50F, 0.18F, 1};
    button.borderWidth = 6;
    button.cornerRadius = 40;
    button.paddingTop = button.paddingBottom = Px(20);
    button.paddingLeft = button.paddingRight = Px(80);
    button.color = Color::White();
    button.fontSize = 52;
    button.fontWeight = FontWeight::Bold;
    button.textAlign = TextAlign::Center;
    sheet->Add("#MessageButton", button);
    Style hover;
    hover.backgroundColor = Color{0.30F, 0.80F, 0.36F, 1};
    sheet->Add("#MessageButton:hover", hover);
    Style pressed;
    pressed.backgroundColor = Color{0.18F, 0.62F, 0.24F, 1};
    pressed.scale = Vector2{0.95F, 0.95F};
    sheet->Add("#MessageButton:active", pressed);
    return sheet;
}

// What the server link's handlers and connection controller reach the notices through.
class NoticesTarget final : public Listeners::Targets::INotices {
public:
    void ShowMessage(const GameCore::Shared::DTO::MessageDto& message) override { MessageManager::ShowMessage(message); }
    void ShowToast(const std::string& toastText, float duration, bool tapToClose, std::optional<Color> fieldColor,
                   std::optional<Color> textColor) override
    {
        Toast::ToastManager::ShowMessage(toastText, duration, tapToClose, fieldColor, textColor);
    }
};

} // namespace

MessageManager::Hooks& MessageManager::AppHooks()
{
    static Hooks hooks;
    return hooks;
}

void MessageManager::Awake()
{
    if (!Instance.Claim(*this, Engine::Core::WhenRefused::StayInert))
        return; // the live box keeps the queue
    Managers::DDOLManager::Add(gameObject());
    Build();
    notices = std::make_unique<NoticesTarget>();
    noticesRegistration = std::make_unique<Listeners::Targets::Target<Listeners::Targets::INotices>::Registration>(*notices);
}

void MessageManager::OnDestroy()
{
    noticesRegistration.reset();
    // The elements point back at this component through their handlers: they go first.
    document.reset();
    panel = title = text = nullptr;
    buttonText = nullptr;
}

void MessageManager::Build()
{
    document = std::make_unique<UiDocument>();
    Element& root = document->Root();
    root.style.direction = Direction::RightToLeft;
    root.AddStyleSheet(BoxStyle());

    panel = &root.Add<Element>("MessageBox");
    // The dimmed screen catches every tap: the box is modal.
    panel->pickingMode = PickingMode::Position;
    Element& card = panel->Add<Element>("MessageCard");
    title = &card.Add<Label>("", "MessageTitle");
    text = &card.Add<Label>("", "MessageText");
    buttonText = &card.Add<Button>("", "MessageButton");
    buttonText->Clicked.SubscribeForever([this] { OnButtonPressed(); });
    SetPanelActive(false);
}

bool MessageManager::IsShown() const { return panel != nullptr && panel->style.display != Display::None; }

void MessageManager::SetPanelActive(bool active)
{
    if (panel != nullptr)
        panel->style.display = active ? Display::Flex : Display::None;
}

void MessageManager::ShowMessage(const MessageDto& message)
{
    MessageManager* box = Instance.Get();
    if (box == nullptr) {
        Engine::Core::Log::Warning("Message box missing; message dropped: " + message.Title);
        return;
    }
    box->_messages.push_back(message);
    if (!box->IsShown()) {
        MessageDto head = std::move(box->_messages.front());
        box->_messages.pop_front();
        box->Display(head);
    }
}

void MessageManager::Display(const MessageDto& message)
{
    title->text = message.Title;
    text->text = message.Text;
    buttonText->text = message.ButtonText;
    _action = message.Action;
    SetPanelActive(true);
}

void MessageManager::OnButtonPressed()
{
    if (!IsShown())
        return; // a second tap in the same frame, after the box was hidden
    SetPanelActive(false);
    switch (_action) {
    case MessageButtonAction::HideMessage:
        break;
    case MessageButtonAction::CloseGame:
        if (const auto& quit = AppHooks().QuitApplication)
            quit();
        else
            Engine::Core::Log::Warning("No way to quit the app is installed");
        break;
    case MessageButtonAction::ReloadScene:
        RestartGame();
        break;
    case MessageButtonAction::ClearAuthToken:
        AuthToken::Delete();
        RestartGame();
        break;
    }
    if (!_messages.empty()) {
        MessageDto next = std::move(_messages.front());
        _messages.pop_front();
        Display(next);
    }
}

void MessageManager::RestartGame()
{
    const Hooks& hooks = AppHooks();
    if (hooks.DisposeMatch)
        hooks.DisposeMatch();
    ClientData::Clear();
    // Takes effect at the end of this frame, after the steps below.
    Managers::DDOLManager::Clear();
    // The abort's failure text contains "Aborted", which the connection controller ignores.
    Brisko::Core::WebSocketClient::Disconnect();
    Brisko::Core::WebSocketClient::Clear();
    if (MessageManager* box = Instance.Get())
        box->_messages.clear();
    Engine::Core::World::Main().LoadScene(ConnectionScene::Name, Engine::Core::LoadSceneMode::Single);
}

} // namespace UI
