#include "Match/GameScene.h"

#include "Content/Layouts/HudLayout.h"
#include "Content/Layouts/TutorialLayout.h"
#include "Content/Models/ModelLibrary.h"
#include "Content/SceneLayout.h"
#include "Content/SceneTemplates.h"
#include "Content/Sounds/ClipLibrary.h"
#include "Content/Sounds/SoundTags.h"
#include "Content/Strings/PersianText.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Templates.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/FullScreenPass.h"
#include "Engine/Scene3D/Light.h"
#include "Engine/Scene3D/RenderSettings.h"
#include "Engine/Scene3D/SpriteRenderer.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/UI/Label.h"
#include "Match/AddFilled.h"
#include "Match/ClickManager.h"
#include "Match/DevelopmentTools.h"
#include "Match/DiceRoller.h"
#include "Match/Managers/DiceManager.h"
#include "Match/MatchPanels.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/DecorativeEventsManager.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/MenuSoundManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Misc/BackgroundMusic.h"
#include "Match/Misc/PassingAirplane1.h"
#include "Match/Misc/Pointer.h"
#include "Match/PostProcessing.h"
#include "Match/ScreenCanvas.h"
#include "Match/Views/Prizes/CrystalRewardView.h"
#include "Match/ShowFPS.h"
#include "Match/Tutorial/TutorialManager.h"
#include "Match/UI/NewUIManager.h"
#include "Match/UI/SkipTurnControl.h"
#include "Match/Views/GameBoardView.h"
#include "Shell/ResourceObjects/TankSetResource.h"

#include <stdexcept>
#include <string>

namespace Match {

namespace {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Templates;
using Engine::Core::Vector3;
namespace Layout = Content::SceneLayout;
namespace Art = Content::SceneTemplates;

// The scene's own template: the art's passing airplane with its flight.
constexpr std::string_view FlyingAirplane = "SampleScene Passing Airplane";
// Sorted over the heads-up display (which comes later) and the board.
constexpr int CanvasSortOrder = 10;
// Labels that stand on the board (the crystal's gem count) lie under the heads-up display, so its
// panels (the tank choice, the settings) cover them as they cover the board.
constexpr int BoardLabelsSortOrder = CanvasSortOrder - 2;
constexpr int DiceCanvasSortOrder = 0;
// Over the heads-up display, under the match panels (the end screen covers it).
constexpr int TutorialSortOrder = 30;
constexpr float DiceRollPanelHeightPercent = 38;
// How far the development panel opens, in panel units.
constexpr float DevelopmentPanelOpenWidth = 320;
constexpr float DevelopmentPanelClosedWidth = 110;
constexpr float DevelopmentPanelHeight = 90;
// The turn marker's picture, in world units, and its pivot in picture heights below its bottom
// edge: it hangs 0.56 units above the point it marks.
constexpr float PointerSize = 0.8f;
constexpr float PointerPivotY = -0.7f;

GameObject& Child(GameObject& parent, std::string_view name)
{
    GameObject* child = parent.FindChild(name);
    if (child == nullptr)
        throw std::runtime_error("SampleScene: the template \"" + parent.Name() + "\" has no \"" + std::string(name) + "\"");
    return *child;
}

void AddLight()
{
    // A warm sun from behind the viewer's left shoulder, a cool sky, sand bouncing back.
    Engine::Scene3D::RenderSettings::ambientSkyColor = Color(0.62f, 0.64f, 0.74f);
    Engine::Scene3D::RenderSettings::ambientGroundColor = Color(0.56f, 0.46f, 0.36f);
    GameObject& sun = GameObject::Create("Directional Light");
    sun.transform().SetRotation(Quaternion::Euler(52, -28, 0));
    auto& light = sun.AddComponent<Engine::Scene3D::Light>();
    light.color = Color(1.0f, 0.95f, 0.86f);
    light.intensity = 1.05f;
    light.shadowStrength = 0.5f;
}

ScreenCanvas& AddCanvas(Engine::Platform::Size screen)
{
    GameObject& object = GameObject::Create("Canvas");
    auto& canvas = object.AddComponent<ScreenCanvas>();
    canvas.sortOrder = CanvasSortOrder;
    canvas.Document().SetScreen(screen);
    return canvas;
}

// The camera rig with its camera and full-screen pass, the dice walls and the camera manager.
PostProcessing& AddCamera(ScreenCanvas& canvas)
{
    GameObject& rig = Templates::Instantiate(Layout::CameraRig);
    GameObject& cameraObject = Child(rig, Layout::MainCamera);
    auto* camera = cameraObject.GetComponent<Engine::Scene3D::Camera>();
    if (camera == nullptr)
        throw std::runtime_error("SampleScene: the camera rig has no camera");
    auto* pass = cameraObject.GetComponent<Engine::Scene3D::FullScreenPass>();
    auto& postProcessing = cameraObject.AddComponent<PostProcessing>();
    postProcessing.material =
        pass != nullptr && pass->material ? pass->material : Engine::Scene3D::FullScreenPass::BlackAndWhiteMaterial();

    GameObject& walls = Templates::Instantiate(Layout::DiceWalls);
    std::array<GameObject*, 4> diceWalls{};
    for (std::size_t i = 0; i < diceWalls.size(); ++i)
        diceWalls[i] = &Child(walls, Layout::DiceWallNames[i]);

    GameObject& managerObject = GameObject::Create("Camera Manager");
    AddFilled<Managers::CameraManager>(managerObject, [&](Managers::CameraManager& manager) {
        manager.cameraHolder = &rig;
        manager.thisCamera = camera;
        manager.thisCanvas = &canvas.Document();
        manager.diceWalls = diceWalls;
        manager.baseRatio = Layout::CameraBaseRatio;
        manager.sizeOffset = Layout::CameraSizeOffset;
    });
    return postProcessing;
}

void AddRegistry(GameObject& itemsParent)
{
    GameObject& object = GameObject::Create("Object Manager");
    AddFilled<Managers::ObjectManager>(object, [&](Managers::ObjectManager& registry) {
        registry.itemsParent = &itemsParent;
        registry.UseSceneTemplates();
    });
}

std::array<Engine::Core::Ref<Managers::PlayerViewManager>, 4> AddSeats()
{
    std::array<Engine::Core::Ref<Managers::PlayerViewManager>, 4> seats;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        GameObject& seat = GameObject::Create("Player " + std::to_string(i));
        auto& record = seat.AddComponent<Managers::PlayerViewManager>();
        record.Index = static_cast<int>(i);
        seats[i] = &record;
    }
    return seats;
}

Views::GameBoardView& AddBoard(PostProcessing& postProcessing)
{
    GameObject& tiles = GameObject::Create("Tiles");
    GameObject& decoratives = GameObject::Create("Decoratives");
    // The level's name shows over the board for a while once it is built (the heads-up display's
    // panel comes with it later; until then the board builder finds an empty panel).
    GameObject& levelName = GameObject::Create("Level Name Panel");
    levelName.SetActive(false);
    GameObject& object = GameObject::Create("Game Board");
    return AddFilled<Views::GameBoardView>(object, [&](Views::GameBoardView& board) {
        board.gameEnvironments = Views::GameBoardView::DefaultEnvironments();
        board.tilesParent = &tiles;
        board.decorativesParent = &decoratives;
        board.blackAndWhitePostProcessing = &postProcessing;
        board.levelNamePanel = &levelName;
        board.crystalLeftover = Art::CrystalLeftover;
    });
}

// The art's airplane with its flight: what the decorative events manager sends across.
void RegisterFlyingAirplane()
{
    Templates::Register(std::string(FlyingAirplane), [](GameObject* parent) -> GameObject& {
        GameObject& airplane = Templates::Instantiate(Art::PassingAirplane, parent);
        airplane.SetActive(false);
        auto& flight = airplane.AddComponent<Misc::PassingAirplane1>();
        for (const auto& start : Layout::PassingAirplaneStarts)
            flight.startPoints.push_back({start.position, start.rotation});
        flight.minSpeed = Layout::PassingAirplaneMinSpeed;
        flight.maxSpeed = Layout::PassingAirplaneMaxSpeed;
        flight.lifeTime = Layout::PassingAirplaneLifetime;
        flight.minScale = Layout::PassingAirplaneMinScale;
        flight.maxScale = Layout::PassingAirplaneMaxScale;
        if (GameObject* propeller = airplane.FindChild("Propeller"))
            flight.propeller = &propeller->transform();
        airplane.SetActive(true);
        return airplane;
    });
}

void AddDecorativeEvents()
{
    GameObject& parent = GameObject::Create("Decorative Objects");
    GameObject& object = GameObject::Create("Decorative Events Manager");
    AddFilled<Managers::DecorativeEventsManager>(object, [&](Managers::DecorativeEventsManager& manager) {
        manager.objectsParent = &parent;
        manager.passingAirplane = FlyingAirplane;
    });
}

void AddMusic()
{
    GameObject& object = GameObject::Create("Background Music");
    auto& source = object.AddComponent<Engine::Audio::AudioSource>();
    source.channel = Engine::Audio::AudioChannel::Music;
    source.loop = true;
    source.clip = Content::Sounds::ClipLibrary::Get("MusicLoop");
    object.AddComponent<Misc::BackgroundMusic>().audioSource = &source;
}

// The gem count over the crystal, on a canvas of its own under the heads-up display.
Views::Prizes::CrystalRewardView& AddCrystalReward(Engine::Platform::Size screen)
{
    using Views::Prizes::CrystalRewardView;
    GameObject& canvasObject = GameObject::Create("Board Labels Canvas");
    auto& canvas = canvasObject.AddComponent<ScreenCanvas>();
    canvas.sortOrder = BoardLabelsSortOrder;
    canvas.Document().SetScreen(screen);
    auto& label = canvas.Document().Root().Add<Engine::UI::Label>("", "Crystal Reward");
    label.style.position = Engine::UI::Position::Absolute;
    label.style.width = Engine::UI::Px(CrystalRewardView::LabelWidth);
    label.style.textAlign = Engine::UI::TextAlign::Center;
    label.style.fontSize = 34;
    label.style.color = Color::White();
    label.style.backgroundColor = Color(0.1f, 0.3f, 0.55f, 0.75f);
    label.style.cornerRadius = 10;
    label.style.display = Engine::UI::Display::None;
    GameObject& object = GameObject::Create("Crystal Reward");
    auto& view = object.AddComponent<CrystalRewardView>();
    view.crystalCountText = &label;
    view.overlay = &canvas.Document();
    return view;
}

Misc::Pointer& AddTurnPointer()
{
    GameObject& marker = Templates::Instantiate(Art::TurnPointer);
    // The marker bobs from 0.2 below its tank's foot to 1.4 above it; the picture hangs above the
    // point it marks, so that at the bottom of the bob it still stands clear over the tank.
    if (auto* sprite = marker.GetComponentInChildren<Engine::Scene3D::SpriteRenderer>()) {
        sprite->size = {PointerSize, PointerSize};
        sprite->pivot = {0.5f, PointerPivotY};
        // The chevron is drawn pointing up; over a tank it points down at it.
        sprite->flipY = true;
    }
    auto& pointer = marker.AddComponent<Misc::Pointer>();
    pointer.floatSpeed = Layout::PointerFloatSpeed;
    pointer.floatDistance = Layout::PointerFloatDistance;
    pointer.yOffset = Layout::PointerYOffset;
    marker.SetActive(false);
    return pointer;
}

template <class Player>
void AddSoundPlayer(std::string name, std::span<const Content::Sounds::SoundTagRecord> table)
{
    std::vector<typename Player::SoundTag> tags;
    for (const auto& record : table) {
        typename Player::SoundTag tag{std::string(record.tag), {}, record.volume};
        for (const auto clipName : record.clips)
            if (auto clip = Content::Sounds::ClipLibrary::Get(clipName))
                tag.clips.push_back(std::move(clip));
        tags.push_back(std::move(tag));
    }
    GameObject& object = GameObject::Create(std::move(name));
    object.AddComponent<Engine::Audio::AudioSource>();
    AddFilled<Player>(object, [&](Player& player) { player.soundTags = std::move(tags); });
}

void AddDevelopmentTools(ScreenCanvas& canvas, bool showFps)
{
    // A tab at the screen's right edge; opening it slides the row of tools out to its right, which
    // the closed width hides.
    auto& root = canvas.Document().Root();
    auto& panel = root.Add<Engine::UI::Element>("Development Panel");
    panel.style.position = Engine::UI::Position::Absolute;
    panel.style.right = Engine::UI::Px(0);
    // Below the seat cards, their chat bubbles and the open settings panel, so the tab covers none.
    panel.style.top = Engine::UI::Px(840);
    panel.style.width = Engine::UI::Px(DevelopmentPanelClosedWidth);
    panel.style.height = Engine::UI::Px(DevelopmentPanelHeight);
    panel.style.flexDirection = Engine::UI::FlexDirection::Row;
    panel.style.alignItems = Engine::UI::Align::Center;
    panel.style.overflow = Engine::UI::Overflow::Hidden;
    panel.style.backgroundColor = Color(0.1f, 0.1f, 0.12f, 0.6f);
    panel.style.cornerRadius = 12;
    auto button = [&panel](std::string text, std::string name) -> Engine::UI::Button& {
        auto& b = panel.Add<Engine::UI::Button>(std::move(text), std::move(name));
        b.style.whiteSpace = Engine::UI::WhiteSpace::NoWrap;
        b.style.flexShrink = 0;
        b.style.minWidth = Engine::UI::Px(DevelopmentPanelClosedWidth - 12);
        b.style.Margin(Engine::UI::Px(6));
        return b;
    };
    auto& toggle = button("Dev", "Toggle Panel");
    auto& reset = button("Reset", "Reset Game");

    GameObject& object = GameObject::Create("Development Tools");
    auto& tools = object.AddComponent<DevelopmentTools>();
    tools.developmentPanel = &panel;
    tools.openPanelSizeX = DevelopmentPanelOpenWidth;
    Engine::Core::Ref<DevelopmentTools> live = &tools;
    auto toggled = toggle.Clicked.Subscribe([live] {
        if (auto* t = live.Get())
            t->TogglePanelActive();
    });
    auto resetClicked = reset.Clicked.Subscribe([live] {
        if (auto* t = live.Get())
            t->ResetGame();
    });
    // The buttons live as long as the canvas that owns them; so do these subscriptions.
    toggled.Release();
    resetClicked.Release();

    if (showFps)
        object.AddComponent<ShowFPS>().canvas = &canvas;
}

// The dice: the thrower, the roll panel over the lower part of the screen (the area a swipe
// throws from) with its hint, and the screen-wide tap detector, on a canvas of their own under the
// scene's other panels.
void AddDice(Engine::Platform::Size screen)
{
    GameObject& canvasObject = GameObject::Create("Dice Canvas");
    auto& canvas = canvasObject.AddComponent<ScreenCanvas>();
    canvas.sortOrder = DiceCanvasSortOrder;
    canvas.Document().SetScreen(screen);
    auto& root = canvas.Document().Root();

    auto& detector = root.Add<Engine::UI::Element>("Click Detector");
    detector.style.position = Engine::UI::Position::Absolute;
    detector.style.left = detector.style.top = Engine::UI::Px(0);
    detector.style.width = detector.style.height = Engine::UI::Percent(100);

    auto& panel = root.Add<Engine::UI::Element>("Dice Roll Panel");
    panel.style.position = Engine::UI::Position::Absolute;
    panel.style.left = Engine::UI::Px(0);
    panel.style.bottom = Engine::UI::Px(0);
    panel.style.width = Engine::UI::Percent(100);
    panel.style.height = Engine::UI::Percent(DiceRollPanelHeightPercent);
    panel.style.justifyContent = Engine::UI::Justify::FlexEnd;
    panel.style.alignItems = Engine::UI::Align::Center;
    panel.style.backgroundColor = Color(0, 0, 0, 0.12f);
    auto& text = panel.Add<Engine::UI::Label>(std::string(Content::Strings::Text(Content::Strings::TextId::SwipeToThrow)),
                                               "Dice Roll Panel Text");
    text.pickingMode = Engine::UI::PickingMode::Ignore;
    text.style.fontSize = 56;
    text.style.textAlign = Engine::UI::TextAlign::Center;
    text.style.Margin(Engine::UI::Px(48));

    GameObject& rollerObject = GameObject::Create("Dice Roller");
    auto& roller = rollerObject.AddComponent<DiceRoller>();

    GameObject& managerObject = GameObject::Create("Dice Manager");
    AddFilled<Managers::DiceManager>(managerObject, [&](Managers::DiceManager& manager) {
        manager.canvas = &canvas;
        manager.diceRollPanel = &panel;
        manager.diceRollPanelText = &text;
        manager.diceRoller = &roller;
    });
    GameObject& clickObject = GameObject::Create("Click Manager");
    AddFilled<ClickManager>(clickObject, [&](ClickManager& taps) {
        taps.gameCamera = Managers::CameraManager::Camera;
        taps.canvas = &canvas;
        taps.clickDetector = &detector;
    });
}

// The heads-up display on a canvas of its own, under the development panel's; hidden until a
// match that has the world to itself starts.
void AddHeadsUpDisplay(Engine::Platform::Size screen)
{
    // Registered once: the pictures outlive every load of the scene.
    static const Content::Layouts::HudArt art = Content::Layouts::MakeHudArt(Engine::Render::TextureStore::Shared());
    GameObject& canvasObject = GameObject::Create("Game UI");
    auto& canvas = canvasObject.AddComponent<ScreenCanvas>();
    canvas.sortOrder = CanvasSortOrder - 1;
    canvas.Document().SetScreen(screen);
    Content::Layouts::BuildHud(canvas.Document().Root(), art);

    GameObject& object = GameObject::Create("UIManager");
    GameObject& skipTurn = GameObject::Create("Skip Turn Button");
    skipTurn.SetActive(false);
    auto& timerSound = object.AddComponent<Engine::Audio::AudioSource>();
    timerSound.clip = Content::Sounds::ClipLibrary::Get("TimerWarning");
    AddFilled<UI::NewUIManager>(object, [&](UI::NewUIManager& display) {
        display.gameUIDocument = &canvas.Document();
        display.noiseFrames = art.noiseFrames;
        for (const auto& sticker : art.stickers)
            display.stickers.push_back({sticker.name, sticker.frames, sticker.framesPerSecond});
        display.tankIcons = art.tankIcons;
        display.tankRenders = [](GameCore::Shared::PieceType type, GameCore::Shared::PlayerColor color) {
            // The rendered tanks of the default set; without one the card shows no picture.
            static const auto tankSet = ResourceObjects::TankSetResource::Load("Tank Sets/Default");
            if (tankSet) {
                auto render = tankSet->GetRenderSprite(type, color);
                if (render)
                    return *render.Sprite;
                Logger::LogError("NewUIManager | TankSelectionUI | " + render.Error);
            }
            const auto t = static_cast<std::size_t>(type);
            const auto c = static_cast<std::size_t>(color) - 1;
            return t < art.tankRenders.size() && c < art.tankRenders[t].size() ? art.tankRenders[t][c] : Engine::UI::Sprite{};
        };
        display.timerAudioSource = &timerSound;
        display.skipTurnButton = &skipTurn;
    });
    skipTurn.AddComponent<UI::SkipTurnControl>().display = object.GetComponent<UI::NewUIManager>();
}

// The tutorial overlay on a canvas of its own over the display and under the end screen; its
// object stays off until the controller starts the tutorial match.
void AddTutorial(Engine::Platform::Size screen)
{
    GameObject& object = GameObject::Create("Tutorial");
    object.SetActive(false);
    auto& canvas = object.AddComponent<ScreenCanvas>();
    canvas.sortOrder = TutorialSortOrder;
    canvas.Document().SetScreen(screen);
    auto& manager = object.AddComponent<Tutorial::TutorialManager>();
    const auto elements = Content::Layouts::BuildTutorialPanels(canvas.Document().Root());
    const auto& specs = Content::Layouts::TutorialPanels();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        GameObject& panelObject = GameObject::Create(elements[i].root->name, &object);
        panelObject.SetActive(false);
        auto& panel = panelObject.AddComponent<Tutorial::TutorialPanel>();
        panel.content = elements[i].root;
        panel.showAfterPrevious = specs[i].showAfterPrevious;
        panel.tapToSkip = specs[i].tapToSkip;
        manager.panels.emplace_back(&panel);
    }
}

void BuildGameScene(const GameSceneOptions& options)
{
    Art::RegisterSceneTemplates();
    RegisterFlyingAirplane();
    AddLight();
    ScreenCanvas& canvas = AddCanvas(options.screen);
    PostProcessing& postProcessing = AddCamera(canvas);
    GameObject& items = GameObject::Create("Items");
    AddRegistry(items);
    const auto seats = AddSeats();
    Views::GameBoardView& board = AddBoard(postProcessing);
    AddDecorativeEvents();
    AddMusic();
    Misc::Pointer& pointer = AddTurnPointer();
    auto& crystalReward = AddCrystalReward(options.screen);
    AddSoundPlayer<Managers::SoundManager>("Sound Manager", Content::Sounds::MatchSoundTags());
    AddSoundPlayer<Managers::MenuSoundManager>("Menu Sound Manager", Content::Sounds::MenuSoundTags());
    AddDevelopmentTools(canvas, options.showFps);
    AddDice(options.screen);
    if (options.headsUpDisplay)
        AddHeadsUpDisplay(options.screen);
    AddMatchPanels({options.screen, options.startPanel, options.startLevel});
    AddTutorial(options.screen);

    GameObject& controllerObject = GameObject::Create("Game View Manager");
    AddFilled<Managers::GameViewManager>(controllerObject, [&](Managers::GameViewManager& controller) {
        controller.Players = seats;
        controller.gameBoardView = &board;
        controller.turnPointer = &pointer;
        controller.crystalRewardView = &crystalReward;
    });
}

} // namespace

void RegisterGameScene(Engine::Core::World& world, GameSceneOptions options)
{
    world.RegisterScene(GameSceneName, [options](Engine::Core::Scene&) { BuildGameScene(options); });
}

} // namespace Match
