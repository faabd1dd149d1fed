/*
 * Builds the menu's account dialogs in code and hands their elements to the components that run
 * them. BuildAccountPanels goes through the builders in turn; apart from the coin burst, each adds
 * elements to the context's dialogs layer, creates a game object with a panel component, stores
 * the elements' addresses in it and records the component on the menu. No button handlers are
 * attached here. The coin burst differs: it has its own canvas and is skipped when one is already
 * registered.
 */
#include "Menu/MenuScene.h"

#include "Content/Layouts/PanelStyle.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/TextField.h"
#include "Match/AddFilled.h"
#include "Menu/ChallengeRequestPanel.h"
#include "Menu/ChangeAvatarPanel.h"
#include "Menu/ChangeNamePanel.h"
#include "Match/ScreenCanvas.h"
#include "Menu/CoinsView.h"
#include "Menu/MenuManager.h"
#include "Menu/PhoneNumberVerificationPanel.h"
#include "Menu/ProfileView.h"
#include "Menu/UI/CoinsEffect.h"
#include "Menu/UI/MatchmakingPanel.h"

#include <string>

namespace Menu {

namespace {

using Engine::Core::GameObject;
using namespace Engine::UI;

// Over the menu and its dialogs, under the message box and the toasts.
constexpr int CoinsSortOrder = 200;

// A dialog over a shade that covers the screen; hidden until opened.
Element& Dialog(Element& layer, const char* name, const char* heading)
{
    // The card's name is derived from the dialog's: "Rename Dialog" gives "Rename Dialog Card".
    // The shade is returned because it holds the card, so showing or hiding it affects both;
    // builders reach the card as the shade's first child.
    return Content::Layouts::AddShadedDialog(layer, name, std::string(name) + " Card", heading).shade;
}

// The visible text comes before the element name. Both are plain strings, so swapping them
// compiles and shows the internal name to the player.
Button& DialogButton(Element& parent, const char* text, const char* name)
{
    auto& button = parent.Add<Button>(text, name);
    button.style.fontSize = 46;
    button.style.textAlign = TextAlign::Center;
    button.style.Padding(Px(18));
    button.style.cornerRadius = 24;
    button.style.color = Color::White();
    button.style.backgroundColor = Color{0.93f, 0.55f, 0.18f, 1};
    return button;
}

// Starts empty: builders set fixed wording themselves and leave the other labels for the panel to
// fill.
Label& Text(Element& parent, const char* name, float size)
{
    auto& label = parent.Add<Label>("", name);
    label.style.fontSize = size;
    label.style.color = Color{0.12f, 0.14f, 0.2f, 1};
    label.style.textAlign = TextAlign::Center;
    return label;
}

// A value with its caption before it, on one right-to-left row.
Label& Captioned(Element& parent, const char* caption, const char* name, float size)
{
    // The row is named after the value, so "Level" sits in "Level Row". Each caption is called
    // just "Caption", which makes that name useless for finding a particular one.
    auto& row = parent.Add<Element>(std::string(name) + " Row");
    row.style.flexDirection = FlexDirection::Row;
    row.style.justifyContent = Justify::Center;
    row.style.gap = 12;
    row.style.direction = Direction::RightToLeft;
    Text(row, "Caption", size).text = caption;
    auto& value = Text(row, name, size);
    // The row runs right to left to put the caption first, but the value is set back to left to
    // right so that a number with signs or separators keeps its order.
    value.style.direction = Direction::LeftToRight;
    return value;
}

void BuildRename(const MenuPanelContext& context)
{
    Element& shade = Dialog(context.dialogs, "Rename Dialog", "تغییر نام");
    // Relies on the card being the shade's first child; anything inserted before it would receive
    // the dialog's contents instead.
    Element& card = *shade.Children().front();
    // The lambda captures shade and card by reference, so it has to run before this builder
    // returns. The same holds for the other builders.
    Match::AddFilled<ChangeNamePanel>(GameObject::Create("Rename Dialog"), [&](ChangeNamePanel& p) {
        p.root = &shade;
        // Add calls set the order of the card's children: field, error line, then the two buttons.
        // Moving a line here moves the element in the dialog.
        p.field = &card.Add<TextField>("", "Name Field");
        p.field->style.fontSize = 48;
        auto& taken = Text(card, "Taken", 40);
        taken.text = "این نام قبلا انتخاب شده است.";
        taken.style.color = Color{0.8f, 0.15f, 0.15f, 1};
        p.alreadyTakenError = &taken;
        p.changeButton = &DialogButton(card, "ثبت", "Rename Change");
        p.backButton = &DialogButton(card, "بازگشت", "Rename Back");
        // Recorded last, when the panel's elements are all set, so the menu is never given a
        // half-filled panel.
        context.menu.changeNamePanel = &p;
    });
}

void BuildProfile(const MenuPanelContext& context)
{
    Element& shade = Dialog(context.dialogs, "Profile Dialog", "پروفایل");
    Element& card = *shade.Children().front();
    Match::AddFilled<ProfileView>(GameObject::Create("Profile Dialog"), [&](ProfileView& v) {
        // Two handles on one dialog: container is the shade with everything in it, panel the card
        // alone.
        v.container = &shade;
        v.panel = &card;
        v.avatarImage = &card.Add<Image>("Avatar");
        // The chained assignment gives width and height the same 180 px, which keeps the picture
        // square.
        v.avatarImage->style.width = v.avatarImage->style.height = Px(180);
        v.avatarImage->style.alignSelf = Align::Center;
        v.nameText = &Text(card, "Name", 56);
        v.levelText = &Captioned(card, "سطح:", "Level", 44);
        v.rankText = &Captioned(card, "رتبه:", "Rank", 44);
        v.xpImage = &card.Add<Image>("Xp");
        v.xpImage->style.height = Px(24);
        v.xpImage->tintColor = Color{0.3f, 0.75f, 0.35f, 1};
        // The bar fills from the right, as the text reads.
        v.xpImage->fillMethod = Engine::Render::FillMode::Horizontal;
        // At a fill of 0.25 the rightmost quarter of the bar shows.
        v.xpImage->fillOrigin = Engine::Render::FillOrigin::Right;
        v.buttonEditName = &DialogButton(card, "تغییر نام", "Profile Edit Name");
        v.buttonEditAvatar = &DialogButton(card, "تغییر آواتار", "Profile Edit Avatar");
        v.buttonLink = &DialogButton(card, "ثبت شماره تلفن", "Profile Link Phone");
        v.buttonChallenge = &DialogButton(card, "چالش", "Profile Challenge");
        v.buttonReport = &DialogButton(card, "گزارش", "Profile Report");
        v.buttonLogout = &DialogButton(card, "خروج از حساب", "Profile Logout");
        v.buttonClose = &DialogButton(card, "بستن", "Profile Close");
        auto& loading = Text(card, "Loading", 44);
        loading.text = "در حال بارگذاری...";
        v.loadingPanel = &loading;
        context.menu.profileView = &v;
    });
}

void BuildAvatars(const MenuPanelContext& context)
{
    Element& shade = Dialog(context.dialogs, "Avatar Dialog", "انتخاب آواتار");
    Element& card = *shade.Children().front();
    Match::AddFilled<ChangeAvatarPanel>(GameObject::Create("Avatar Dialog"), [&](ChangeAvatarPanel& p) {
        p.root = &shade;
        p.selectedAvatarImage = &card.Add<Image>("Selected");
        p.selectedAvatarImage->style.width = p.selectedAvatarImage->style.height = Px(200);
        p.selectedAvatarImage->style.alignSelf = Align::Center;
        auto& loading = Text(card, "Loading", 44);
        loading.text = "در حال بارگذاری...";
        p.loading = &loading;
        auto& grid = card.Add<Element>("Avatars");
        grid.style.display = Display::Grid;
        // Cells wrap after four: ten avatars make rows of 4, 4 and 2.
        grid.style.gridColumns = 4;
        grid.style.gap = 16;
        p.avatarsParent = &grid;
        // A factory in place of a template object: each call adds one cell under the given parent
        // and returns its three elements. It captures nothing, so the panel can keep calling it
        // after this builder has returned.
        p.avatarItemPrefab = [](Element& parent) {
            auto& cell = parent.Add<Element>("Avatar Cell");
            auto& picture = cell.Add<Image>("Avatar");
            picture.style.height = Px(150);
            auto& ring = cell.Add<Element>("Ring");
            ring.style.height = Px(10);
            ring.style.backgroundColor = Color{0.93f, 0.55f, 0.18f, 1};
            // The ring starts hidden and is returned with the cell, so the panel can show it
            // without searching for it.
            ring.style.display = Display::None;
            return ChangeAvatarPanel::ItemElements{&cell, &picture, &ring};
        };
        p.submitButton = &DialogButton(card, "ثبت", "Avatar Submit");
        p.closeButton = &DialogButton(card, "بستن", "Avatar Close");
        context.menu.changeAvatarPanel = &p;
    });
}

void BuildChallengeCard(const MenuPanelContext& context)
{
    // Built without Dialog, so there is no shade and the menu around the card stays visible.
    // Absolute position keeps it out of the layer's flow.
    auto& card = context.dialogs.Add<Element>("Challenge Card");
    card.style.position = Position::Absolute;
    card.style.top = Px(260);
    // Derived from the panel's own constant so the two cannot drift apart: a HalfWidth of 300
    // would give a 600 px card.
    card.style.width = Px(2 * ChallengeRequestPanel::HalfWidth);
    card.style.backgroundColor = Color{0.98f, 0.95f, 0.88f, 0.97f};
    card.style.cornerRadius = 30;
    card.style.Padding(Px(28));
    card.style.gap = 14;
    card.style.direction = Direction::RightToLeft;
    Match::AddFilled<ChallengeRequestPanel>(GameObject::Create("Challenge Card"), [&](ChallengeRequestPanel& p) {
        p.panel = &card;
        p.document = &context.document;
        p.avatarImage = &card.Add<Image>("Avatar");
        p.avatarImage->style.width = p.avatarImage->style.height = Px(120);
        p.nameText1 = &Text(card, "Name", 48);
        // The panel has a second name label; this one gives it a real element to write to while
        // Display::None keeps it off the screen.
        p.nameText2 = &Text(card, "Name Shadow", 1);
        p.nameText2->style.display = Display::None;
        p.levelText = &Captioned(card, "سطح:", "Level", 40);
        p.coinText = &Captioned(card, "سکه:", "Coins", 40);
        p.timerImage = &card.Add<Image>("Timer");
        p.timerImage->style.height = Px(16);
        p.timerImage->tintColor = Color{0.93f, 0.55f, 0.18f, 1};
        p.timerImage->fillMethod = Engine::Render::FillMode::Horizontal;
        p.timerImage->fillOrigin = Engine::Render::FillOrigin::Right;
        p.acceptButton = &DialogButton(card, "قبول", "Challenge Accept");
        p.rejectButton = &DialogButton(card, "رد", "Challenge Reject");
        context.menu.challengeRequestPanel = &p;
    });
}

void BuildMatchmaking(const MenuPanelContext& context)
{
    Element& shade = Dialog(context.dialogs, "Matchmaking Panel", "در جستجوی حریف");
    Element& card = *shade.Children().front();
    Match::AddFilled<UI::MatchmakingPanel>(GameObject::Create("Matchmaking Panel"), [&](UI::MatchmakingPanel& p) {
        p.root = &shade;
        p.timerText = &Text(card, "Timer", 64);
        p.tipText = &Text(card, "Tip", 40);
        // The estimate and the cancel button are stored on the menu itself, not in the matchmaking
        // panel, so menu code reaches them directly.
        context.menu.estimatedTimeText = &Text(card, "Estimated Time", 40);
        context.menu.matchmakingPanelCancelButton = &DialogButton(card, "لغو", "Matchmaking Cancel");
        context.menu.matchmakingPanel = &p;
    });
}

void BuildPhoneLink(const MenuPanelContext& context)
{
    Element& shade = Dialog(context.dialogs, "Phone Dialog", "ثبت شماره تلفن");
    Element& card = *shade.Children().front();
    Match::AddFilled<PhoneNumberVerificationPanel>(GameObject::Create("Phone Dialog"), [&](PhoneNumberVerificationPanel& p) {
        p.panel = &shade;
        // Each step has its own container, so the number entry and the code entry can be shown or
        // hidden as a whole while the close button stays on the card.
        auto& numberStep = card.Add<Element>("Number Step");
        numberStep.style.gap = 20;
        Text(numberStep, "Number Prompt", 44).text = "شماره موبایل خود را وارد کنید:";
        p.phoneNumberInput = &numberStep.Add<TextField>("", "Phone Number");
        p.phoneNumberInput->placeholder = "09123456789";
        p.phoneNumberInput->style.fontSize = 48;
        p.continueButton = &DialogButton(numberStep, "ارسال کد", "Phone Continue");
        p.phoneNumberPanel = &numberStep;
        auto& codeStep = card.Add<Element>("Code Step");
        codeStep.style.gap = 20;
        p.verifyPanelText = &Text(codeStep, "Code Prompt", 44);
        // Both fields point at one label, so text written through either appears once, and the
        // last write wins.
        p.verifyPanelTextStroke = p.verifyPanelText;
        p.verificationCodeInput = &codeStep.Add<TextField>("", "Code");
        p.verificationCodeInput->style.fontSize = 48;
        p.verifyButton = &DialogButton(codeStep, "تایید", "Phone Verify");
        p.verificationPanel = &codeStep;
        auto& loading = Text(card, "Loading", 44);
        loading.text = "لطفا صبر کنید...";
        // Hidden from the start; the panel has to change the display style to show the wait
        // message.
        loading.style.display = Display::None;
        p.loadingPanel = &loading;
        p.closeButton = &DialogButton(card, "بستن", "Phone Close");
        context.menu.phoneNumberVerificationPanel = &p;
    });
}

// The burst lives on its own canvas, kept for the run: made with the first menu only, and not at
// all where another burst is already registered. The window sets every canvas's screen before it
// draws; this is the size until then.
void BuildCoinBurst()
{
    constexpr Engine::Platform::Size screen{540, 960};
    // Either an existing instance or another registered ICoinsEffect target is enough to stop. The
    // test comes before Create, so a skipped call leaves no empty object behind.
    if (UI::CoinsEffect::Instance || Listeners::Targets::Target<ICoinsEffect>::Get() != nullptr)
        return;
    GameObject& object = GameObject::Create("Coins Effect");
    auto& canvas = object.AddComponent<Match::ScreenCanvas>();
    canvas.sortOrder = CoinsSortOrder;
    canvas.Document().SetScreen(screen);
    Element& layer = canvas.Document().Root();
    Match::AddFilled<UI::CoinsEffect>(object, [&](UI::CoinsEffect& effect) {
        // The effect points into the document of a canvas on its own object, so the two belong
        // together; moving the effect to another object would break that tie.
        effect.coinsParent = &layer;
        effect.document = &canvas.Document();
        // The return type must be spelled out: without it the lambda would deduce Element by value
        // instead of a reference to the coin just added.
        effect.coinPrefab = [](Element& parent) -> Element& {
            auto& coin = parent.Add<Element>("Coin");
            coin.style.cornerRadius = 28;
            coin.style.backgroundColor = Color{0.98f, 0.78f, 0.2f, 1};
            coin.style.borderColor = Color{0.75f, 0.5f, 0.1f, 1};
            coin.style.borderWidth = 4;
            return coin;
        };
        // The counter of whichever menu lives at the burst.
        effect.coinsUi = []() -> std::optional<Engine::Core::Vector2> {
            // Looked up on each call and not captured, because the burst can outlive the menu it
            // was made with. With no menu, no coins view or no text the answer is nullopt, so the
            // effect must cope with having no destination.
            auto* menu = MenuManager::Instance.Get();
            if (menu == nullptr || menu->coinsView == nullptr || menu->coinsView->coinsText == nullptr)
                return std::nullopt;
            return menu->coinsView->coinsText->WorldPosition();
        };
    });
}

} // namespace

// Meant to run once per menu: a second call would add another set of dialogs and overwrite the
// menu's pointers to the first.
void BuildAccountPanels(const MenuPanelContext& context)
{
    context.dialogs.AddStyleSheet(Content::Layouts::PanelStyleSheet());
    BuildMatchmaking(context);
    BuildChallengeCard(context);
    BuildProfile(context);
    BuildAvatars(context);
    BuildRename(context);
    BuildPhoneLink(context);
    // Takes no context because it uses nothing of this menu's layer.
    BuildCoinBurst();
}

} // namespace Menu
