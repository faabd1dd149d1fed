/*
 * Builds the match's overlay panels in code: one canvas is created, layout builders add element
 * trees under its document root, and each tree's elements are handed to a component on a
 * GameObject of its own. AddMatchPanels drives it, making and sizing the canvas first because each
 * helper hangs its elements on that document. The helpers only wire things up; what the panels do
 * during a match lies in the components they fill in. Popups also get an animation whose clip is
 * written here as keyframes and reaches the element through named bindings.
 */
#include "Match/MatchPanels.h"

#include "Content/Layouts/CardHandLayout.h"
#include "Content/Layouts/EndScreenLayout.h"
#include "Content/Layouts/StartPanelLayout.h"
#include "Content/Strings/PersianText.h"
#include "Engine/Scene/Animation.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Match/AddFilled.h"
#include "Match/Managers/CardManager.h"
#include "Match/NewUI/StartMenu.h"
#include "Match/ScreenCanvas.h"
#include "Match/UI/EndMenu.h"
#include "Match/UI/NotificationPopups.h"
#include "Match/Views/CardView.h"
#include "Shell/ResourceManager.h"

#include <string>

namespace Match {

namespace {

using Engine::Core::GameObject;
namespace Layouts = Content::Layouts;

// Seconds a popup stays on, and how it comes and goes: it grows in, holds, and fades out.
constexpr float PopupClipLength = 1.6f;
// Serves both as the clip's own name and as the one to play automatically, so the two cannot drift
// apart.
constexpr const char* PopupClipName = "Popup";

// The track names "scale" and "opacity" must match the names bound in PopupAnimation, which carry
// the sampled values to the element. Each key uses only the first of its three components.
Engine::Scene::AnimationClip PopupClip()
{
    using Engine::Scene::Keyframe;
    Engine::Scene::AnimationClip clip;
    clip.name = PopupClipName;
    clip.length = PopupClipLength;
    // Overshoots to 1.05 at 0.15 s and settles at 1 by 0.25 s; the last key holds that size to the
    // end.
    clip.AddFloat("", "scale", {Keyframe{0, {0.6f, 0, 0}}, Keyframe{0.15f, {1.05f, 0, 0}}, Keyframe{0.25f, {1, 0, 0}},
                                Keyframe{PopupClipLength, {1, 0, 0}}});
    // With a length of 1.6 the popup is opaque from 0.15 s to 1.3 s, then fades over the last 0.3
    // s. The length has to stay above 0.45, or the fade's start would no longer come after the
    // 0.15 s key.
    clip.AddFloat("", "opacity", {Keyframe{0, {0, 0, 0}}, Keyframe{0.15f, {1, 0, 0}},
                                  Keyframe{PopupClipLength - 0.3f, {1, 0, 0}}, Keyframe{PopupClipLength, {0, 0, 0}}});
    return clip;
}

// The popup's animation plays its clip on the popup's element.
Engine::Scene::Animation& PopupAnimation(GameObject& object, Engine::UI::Element& element)
{
    auto& animation = object.AddComponent<Engine::Scene::Animation>();
    animation.AddClip(PopupClip());
    animation.playAutomatically = PopupClipName;
    // Both setters keep a reference to the element, so it must live as long as the animation can
    // still run them. One value drives both axes, which keeps the proportions.
    animation.BindFloat("scale", [&element](float v) { element.style.scale = Engine::UI::Vector2{v, v}; });
    animation.BindFloat("opacity", [&element](float v) { element.style.opacity = v; });
    return animation;
}

struct PopupSpec {
    const char* name;
    Content::Strings::TextId text;
    Targets::Popup role;
};

// One row gives one popup: its name goes to both the element and the GameObject, and its role is
// what tells the otherwise identically filled components apart.
constexpr PopupSpec Popups[] = {
    {"ExtraRoundPopup", Content::Strings::TextId::ExtraRoundPopup, Targets::Popup::ExtraRound},
    {"BlockedPopup", Content::Strings::TextId::BlockedPopup, Targets::Popup::Blocked},
    {"SkippedPopup", Content::Strings::TextId::SkippedPopup, Targets::Popup::Skipped},
    {"ExtraCyclePopup", Content::Strings::TextId::ExtraCyclePopup, Targets::Popup::ExtraCycle},
};
constexpr float PopupTop = 300;

void AddPopups(Engine::UI::Element& root)
{
    for (const auto& spec : Popups) {
        const auto elements = Layouts::BuildPopup(root, spec.name, Content::Strings::Text(spec.text), PopupTop, false);
        GameObject& object = GameObject::Create(spec.name);
        // The callback captures the loop's locals by reference, so it is valid only within this
        // pass and must not be stored.
        AddFilled<UI::GameNotificationPopup>(object, [&](UI::GameNotificationPopup& popup) {
            popup.root = elements.root;
            popup.backgroundImage = elements.background;
            popup.animationComponent = &PopupAnimation(object, *elements.root);
            popup.role = spec.role;
        });
    }
    // Kept out of the table because it fills a different component, which takes a gems area and
    // text instead of a role; this is the one call that passes true as the last argument.
    const auto elements = Layouts::BuildPopup(root, "TimesUpPopup", Content::Strings::Text(Content::Strings::TextId::TimesUpPopup),
                                            PopupTop, true);
    GameObject& object = GameObject::Create("TimesUpPopup");
    AddFilled<UI::TimeoutNotificationPopup>(object, [&](UI::TimeoutNotificationPopup& popup) {
        popup.root = elements.root;
        popup.backgroundImage = elements.background;
        popup.animationComponent = &PopupAnimation(object, *elements.root);
        popup.gemsArea = elements.gemsArea;
        popup.gemsText = elements.gems;
    });
}

// The picture lookup is static to CardView, so it applies to all card views and is set again on
// each call. Neither it nor the card prefab captures anything, so both can be kept after this
// function returns.
void AddCardHand(ScreenCanvas& canvas)
{
    const auto elements = Layouts::BuildCardHand(canvas.Document().Root());
    // The card bodies and icons are the manifest's, found by their resource paths.
    Views::CardView::Pictures = [](const std::string& path) { return ResourceManager::GetSprite(path); };
    GameObject& object = GameObject::Create("Card Manager");
    AddFilled<Managers::CardManager>(object, [&](Managers::CardManager& cards) {
        cards.document = &canvas.Document();
        cards.gameUi = elements.gameUi;
        cards.cardsParent = elements.cardsParent;
        cards.cardDetailRoot = elements.cardDetailRoot;
        cards.cardDetailPosition = elements.cardDetailPosition;
        cards.cardDetailDescriptionText = elements.descriptionText;
        cards.cardDetailCostText = elements.costText;
        cards.cardDetailFullCostText = elements.fullCostText;
        cards.cardDetailUseButton = elements.useButton;
        cards.cardDetailCancelButton = elements.cancelButton;
        cards.usedCardPosition = elements.usedCardPosition;
        cards.usedCardsParent = elements.usedCardsParent;
        cards.cardPrefab = [](Engine::UI::Element& parent) -> Engine::UI::Element& { return Layouts::BuildCard(parent); };
    });
}

void AddEndScreen(ScreenCanvas& canvas)
{
    const auto elements = Layouts::BuildEndScreen(canvas.Document().Root());
    GameObject& object = GameObject::Create("End Menu");
    AddFilled<UI::EndMenu>(object, [&](UI::EndMenu& menu) {
        menu.panel = elements.panel;
        // Appends in layout order, so a player's index in the menu is the index of its row in the
        // layout.
        for (const auto& row : elements.rows)
            menu.players.push_back({row.entry, row.name, row.name2, row.avatar});
        menu.scoreText = elements.score;
        menu.coinsText = elements.coins;
        menu.lootboxImage = elements.lootbox;
        menu.exitButton = elements.exit;
    });
}

void AddStartPanel(ScreenCanvas& canvas, const std::string& level)
{
    Engine::UI::Element& panel = Layouts::BuildStartPanel(canvas.Document().Root());
    // The panel's parent is what gets hidden on game start, taking the panel with it. The handler
    // copies this pointer because it outlives the function, so the element must exist for as long
    // as the event can fire.
    Engine::UI::Element* shade = panel.Parent();
    GameObject& object = GameObject::Create("Start Menu");
    AddFilled<NewUI::StartMenu>(object, [&](NewUI::StartMenu& menu) {
        menu.document = &canvas.Document();
        menu.initialLevel = level;
        // Once a match starts the panel gives the screen to it.
        menu.onGameStart.SubscribeForever([shade] { shade->style.display = Engine::UI::Display::None; });
    });
}

} // namespace

void AddMatchPanels(const MatchPanelsOptions& options)
{
    GameObject& object = GameObject::Create("Match Panels Canvas");
    auto& canvas = object.AddComponent<ScreenCanvas>();
    canvas.sortOrder = MatchPanelsSortOrder;
    canvas.Document().SetScreen(options.screen);
    AddCardHand(canvas);
    AddPopups(canvas.Document().Root());
    AddEndScreen(canvas);
    // Without the flag no Start Menu object is created at all, and startLevel goes unused.
    if (options.startPanel)
        AddStartPanel(canvas, options.startLevel);
}

} // namespace Match
