/*
 * Builds two parts of the menu, the missions panel and the lootbox reveal. For both, a layout
 * function creates the elements, and a lambda given to Match::AddFilled copies them into the
 * component's slots and leaves a pointer to the panel in context.menu. The missions panel also
 * listens for its tab closing. The reveal takes its pictures and card sprites from
 * ResourceManager.
 */
#include "Menu/MenuScene.h"

#include "Content/Layouts/CardHandLayout.h"
#include "Content/Layouts/LootboxLayout.h"
#include "Content/Layouts/MissionsLayout.h"
#include "Content/Layouts/PanelStyle.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Controls.h"
#include "Match/AddFilled.h"
#include "Match/Views/CardView.h"
#include "Menu/Lootbox/ImageOffsetMove.h"
#include "Menu/Lootbox/LootboxPanel.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuTabManager.h"
#include "Menu/Missions/MissionsPanel.h"
#include "Shell/ResourceManager.h"

#include <array>
#include <memory>

namespace Menu {

namespace {

using Engine::Core::GameObject;
namespace Layouts = Content::Layouts;

// Keeps the Missions tab's closing bound for as long as the panel lives.
class MissionsTabBinding final : public Engine::Core::Component {
public:
    Engine::Core::Subscription onClose;
};

// The page receives the rows and texts, while the tab button gets the warning mark, so the panel
// holds elements from both places.
void BuildMissions(const MenuPanelContext& context, Engine::UI::Element& page, Engine::UI::Element& tabButton)
{
    const auto e = Layouts::BuildMissionsPage(page);
    GameObject& object = GameObject::Create("Missions Panel");
    auto& missions = Match::AddFilled<Missions::MissionsPanel>(object, [&](Missions::MissionsPanel& p) {
        p.loadingPanel = e.loadingPanel;
        p.missionsContainer = e.missionsContainer;
        p.resetTimeText = e.resetTimeText;
        p.resetTimeTextStroke = e.resetTimeTextStroke;
        p.missionsButtonWarning = &Layouts::AddTabMark(tabButton, "MissionsButtonWarning");
        // A function rather than a finished element: each call builds a new row under the parent
        // it is given.
        p.missionItemPrefab = [](Engine::UI::Element& parent) { return Layouts::BuildMissionRow(parent); };
        context.menu.missionsPanel = &p;
    });
    // Without a tab manager, or with a tab list too short to hold Missions, the panel is still
    // built but does not hear its tab close.
    if (MenuTabManager* tabs = context.menu.tabManager) {
        const auto index = static_cast<std::size_t>(Tabs::Missions);
        // The enum value serves as an index into tabs, so the size is checked first. The callback
        // holds the panel by reference, which is why the binding sits on the panel's own object.
        if (index < tabs->tabs.size())
            object.AddComponent<MissionsTabBinding>().onClose =
                tabs->tabs[index].onTabClose.Subscribe([&missions] { missions.OnPanelClose(); });
    }
}

// The boxes' looks: their pictures from the manifest and the colours of their glow and rays.
std::vector<Lootbox::LootboxRarityAppearance> Appearances()
{
    // The type is used twice: as the key for the pictures and as the name stored in the
    // appearance.
    struct Look {
        const char* type;
        Engine::Core::Color light;
        Engine::Core::Color rays;
    };
    // The fourth number of each colour is its alpha. In every row the rays are fainter than the
    // light, for example 0.45 against 0.8 for Common.
    constexpr std::array<Look, 4> looks{{
        {"Common", {0.85f, 0.9f, 1, 0.8f}, {0.7f, 0.8f, 1, 0.45f}},
        {"Rare", {0.45f, 0.7f, 1, 0.9f}, {0.4f, 0.65f, 1, 0.55f}},
        {"Legendary", {1, 0.75f, 0.25f, 0.95f}, {1, 0.8f, 0.3f, 0.6f}},
        {"Tutorial", {0.55f, 1, 0.6f, 0.9f}, {0.5f, 0.95f, 0.55f, 0.5f}},
    }};
    std::vector<Lootbox::LootboxRarityAppearance> appearances;
    for (const auto& look : looks) {
        const auto pictures = ResourceManager::GetLootbox(look.type);
        appearances.push_back({look.type, pictures.Closed, pictures.Opened, look.light, look.rays});
    }
    return appearances;
}

void BuildLootbox(const MenuPanelContext& context)
{
    const auto e = Layouts::BuildLootboxReveal(context.dialogs);
    // The card bodies and icons are the manifest's, found by their resource paths.
    Views::CardView::Pictures = [](const std::string& path) { return ResourceManager::GetSprite(path); };
    GameObject& object = GameObject::Create("Lootbox Panel");
    Match::AddFilled<Lootbox::LootboxPanel>(object, [&](Lootbox::LootboxPanel& p) {
        p.panel = e.panel;
        p.animation = std::make_unique<Engine::UI::UiAnimator>(*e.panel);
        // The clips are moved into the animator, which the panel owns, so the list is spent after
        // this loop.
        for (auto& clip : Layouts::LootboxClips())
            p.animation->AddClip(std::move(clip));
        p.lightRaysTransform = e.backRaysImage;
        p.lightRaysTransform2 = e.backRaysImage2;
        p.lootboxImage = e.lootboxImage;
        p.backLightImage = e.backLightImage;
        // The same element as lightRaysTransform, so a change made through either slot shows in
        // the other.
        p.backRaysImage = e.backRaysImage;
        p.cardHolder = e.cardHolder;
        p.itemName = e.itemName;
        p.itemDescription = e.itemDescription;
        p.itemCount = e.itemCount;
        p.allClaimedItemsParent = e.allClaimedItemsParent;
        p.appearances = Appearances();
        p.cardPrefab = [](Engine::UI::Element& parent) -> Engine::UI::Element& { return Layouts::BuildCard(parent); };
        p.tapArea = e.tapArea;
        p.closeButton = e.closeButton;
        context.menu.lootboxPanel = &p;
    });
    // The moving background has an object of its own, and the menu keeps no pointer to it.
    Match::AddFilled<Lootbox::ImageOffsetMove>(GameObject::Create("Lootbox Background"), [&](Lootbox::ImageOffsetMove& move) {
        move.image = e.background;
        move.speed = {0.04f, -0.06f};
    });
}

} // namespace

void BuildMissionsPanels(const MenuPanelContext& context, Engine::UI::Element& missionsPage, Engine::UI::Element& missionsTabButton)
{
    BuildMissions(context, missionsPage, missionsTabButton);
    BuildLootbox(context);
}

} // namespace Menu
