#include "Shell/UI/MessageManager.h"

#include "Link/Brisko/Core/WebSocketClient.h"
#include "Link/ClientData.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Services/Managers/DDOLManager.h"
#include "Services/AuthToken.h"
#include "Shell/ConnectionScene.h"
#include "Shell/UI/Toast/ToastManager.h"

#include <optional>

namespace UI {

using Engine::Core::Color;
using namespace Engine::UI;

namespace {

// One row of the box's look: a part of the box (its selector in the box's style sheet) and the
// values it sets. A value left empty is not set, so the part keeps its default or, for the text's
// colour, size and weight, what it inherits.
struct PartLook {
    const char* Part = "";
    // Where it sits.
    std::optional<Position> Placement{};
    std::optional<Length> Inset{}; // all four sides
    std::optional<Justify> JustifyContent{};
    std::optional<Align> AlignItems{};
    std::optional<Align> AlignSelf{};
    // Its size and spacing.
    std::optional<Length> Width{}, MinWidth{}, MaxWidth{};
    std::optional<Length> PaddingTop{}, PaddingBottom{}, PaddingSides{};
    std::optional<float> Gap{};
    // Its surface.
    std::optional<Color> Fill{}, Border{};
    std::optional<float> BorderWidth{}, CornerRadius{};
    std::optional<Vector2> Scale{};
    // Its text.
    std::optional<Color> Ink{};
    std::optional<float> FontSize{};
    std::optional<FontWeight> Weight{};
    std::optional<TextAlign> TextAlignment{};
};

// The box's look: a cream card with an orange ribbon for the title and a big green button, over a
// dimmed screen. Sizes are pixels of the reference screen.
const PartLook BoxLook[] = {
    {.Part = "#MessageBox",
     .Placement = Position::Absolute, .Inset = Px(0), .JustifyContent = Justify::Center, .AlignItems = Align::Center,
     .Fill = Color{0.05F, 0.04F, 0.12F, 0.72F}},
    {.Part = "#MessageCard",
     .AlignItems = Align::Center,
     .Width = Percent(84), .MaxWidth = Px(880), .PaddingTop = Px(32), .PaddingBottom = Px(40), .PaddingSides = Px(40),
     .Gap = 36,
     .Fill = Color{1.0F, 0.96F, 0.88F, 1}, .Border = Color{0.89F, 0.55F, 0.13F, 1}, .BorderWidth = 6, .CornerRadius = 44},
    {.Part = "#MessageTitle",
     .AlignSelf = Align::Stretch,
     .PaddingTop = Px(18), .PaddingBottom = Px(18), .PaddingSides = Px(32),
     .Fill = Color{0.96F, 0.58F, 0.12F, 1}, .Border = Color{0.80F, 0.42F, 0.05F, 1}, .BorderWidth = 4, .CornerRadius = 30,
     .Ink = Color::White(), .FontSize = 56, .Weight = FontWeight::Bold, .TextAlignment = TextAlign::Center},
    {.Part = "#MessageText",
     .AlignSelf = Align::Stretch,
     .PaddingSides = Px(12),
     .Ink = Color{0.29F, 0.22F, 0.15F, 1}, .FontSize = 44, .TextAlignment = TextAlign::Center},
    {.Part = "#MessageButton",
     .MinWidth = Px(360), .PaddingTop = Px(20), .PaddingBottom = Px(20), .PaddingSides = Px(80),
     .Fill = Color{0.24F, 0.74F, 0.30F, 1}, .Border = Color{0.13F, 0.50F, 0.18F, 1}, .BorderWidth = 6, .CornerRadius = 40,
     .Ink = Color::White(), .FontSize = 52, .Weight = FontWeight::Bold, .TextAlignment = TextAlign::Center},
    {.Part = "#MessageButton:hover",
     .Fill = Color{0.30F, 0.80F, 0.36F, 1}},
    {.Part = "#MessageButton:active",
     .Fill = Color{0.18F, 0.62F, 0.24F, 1}, .Scale = Vector2{0.95F, 0.95F}},
};

// A part's style, as its row of the look says.
Style StyleOf(const PartLook& look)
{
    Style style;
    style.position = look.Placement;
    style.left = style.top = style.right = style.bottom = look.Inset;
    style.justifyContent = look.JustifyContent;
    style.alignItems = look.AlignItems;
    style.alignSelf = look.AlignSelf;
    style.width = look.Width;
    style.minWidth = look.MinWidth;
    style.maxWidth = look.MaxWidth;
    style.paddingTop = look.PaddingTop;
    style.paddingBottom = look.PaddingBottom;
    style.paddingLeft = style.paddingRight = look.PaddingSides;
    style.gap = look.Gap;
    style.backgroundColor = look.Fill;
    style.borderColor = look.Border;
    style.borderWidth = look.BorderWidth;
    style.cornerRadius = look.CornerRadius;
    style.scale = look.Scale;
    style.color = look.Ink;
    style.fontSize = look.FontSize;
    style.fontWeight = look.Weight;
    style.textAlign = look.TextAlignment;
    return style;
}

StyleSheetPtr BoxStyle()
{
    auto sheet = std::make_shared<StyleSheet>();
    for (const PartLook& look : BoxLook)
        sheet->Add(look.Part, StyleOf(look));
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
