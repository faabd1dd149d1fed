#pragma once
// The 3D gallery, a developer tool: one level's track built from its tiles with the board's art,
// a tank of each type in its seat's colour, two dice thrown with physics, a drone, prize boxes,
// the crystal, mines, a barricade, items, a shot in flight with its explosion, a tile highlighted
// for a die, the turn pointer, a shield, a parachute drop, and the local tank's portrait drawn by
// a second camera into a picture for the heads-up display. Everything sits under the board's
// orthographic camera, fitted to the track the way the match fits it, so a person can see the
// look of the game (the client opens it from a command-line option; the tests render it
// offscreen).
//
// The track comes in as board cells (world x = cell X, world z = cell Y). A caller with a level of
// GameCore's table turns it into options with BoardGalleryOptionsFor; that is a template the
// caller instantiates, so this layer reads the level's fields without including or linking the
// rules.

#include "Content/Models/ModelLibrary.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Geometry.h"
#include "Engine/Scene3D/Camera.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <vector>

namespace Content::Galleries {

struct BoardGalleryOptions {
    std::vector<Engine::Core::Vector2Int> tiles; // in driving order; at least two
    int startingTile = 0;
    std::vector<int> prizeBoxes; // tile indices
    std::vector<int> landMines;
    Content::Models::Environment environment = Content::Models::Environment::Desert;
    Engine::Core::Vector3 cameraOffset;
    float cameraZoomOffset = 0;
    Engine::Platform::Size screen{540, 960};
    Engine::Platform::Size portraitSize{256, 256};
    bool throwDice = true;
    std::uint32_t seed = 7;
};

// What BoardGalleryOptionsFor reads of a level (GameCore::Shared::Models::Level has it all).
template <class T>
concept BoardLevel = requires(const T& level) {
    { level.Tiles.front().X } -> std::convertible_to<int>;
    { level.Tiles.front().Y } -> std::convertible_to<int>;
    { level.StatingTile } -> std::convertible_to<int>;
    { level.PrizeBoxes } -> std::convertible_to<std::vector<int>>;
    { level.LandMines } -> std::convertible_to<std::vector<int>>;
    { level.CameraOffset } -> std::convertible_to<Engine::Core::Vector3>;
    { level.CameraZoomOffset } -> std::convertible_to<float>;
};

// The options that show `level`: its track, starting tile, prize boxes, mines and camera
// adjustment. The environment, the screen and the rest keep their defaults for the caller to set.
template <BoardLevel Level>
[[nodiscard]] BoardGalleryOptions BoardGalleryOptionsFor(const Level& level)
{
    BoardGalleryOptions options;
    for (const auto& xy : level.Tiles)
        options.tiles.push_back({xy.X, xy.Y});
    options.startingTile = level.StatingTile;
    options.prizeBoxes = level.PrizeBoxes;
    options.landMines = level.LandMines;
    options.cameraOffset = level.CameraOffset;
    options.cameraZoomOffset = level.CameraZoomOffset;
    return options;
}

// The seats' colours, Red, Blue, Green, Yellow.
inline constexpr std::array<Engine::Core::Color, 4> SeatColors{{
    {255 / 255.0f, 84 / 255.0f, 84 / 255.0f, 1},
    {80 / 255.0f, 160 / 255.0f, 220 / 255.0f, 1},
    {80 / 255.0f, 220 / 255.0f, 90 / 255.0f, 1},
    {220 / 255.0f, 145 / 255.0f, 35 / 255.0f, 1},
}};

struct BoardGallery {
    Engine::Core::GameObject* root = nullptr;
    Engine::Scene3D::Camera* camera = nullptr;         // the board's orthographic camera
    Engine::Scene3D::Camera* portraitCamera = nullptr; // draws the local tank's layer into `portrait`
    Engine::Scene3D::RenderTexture portrait;
    int portraitLayer = -1;
    std::vector<Engine::Core::GameObject*> tiles;
    std::array<Engine::Core::GameObject*, 4> tanks{};
    std::array<Engine::Core::GameObject*, 2> dice{};
    std::array<int, 2> diceValues{}; // the faces up after the throw (0 without a throw)
    int physicsSteps = 0;             // steps the throw took to come to rest
};

// Builds the gallery in the scene being built (or the active one). Gives null parts only for what
// the options leave out. Throws std::invalid_argument for fewer than two tiles.
BoardGallery BuildBoardGallery(Content::Models::ModelLibrary& library, const BoardGalleryOptions& options);

// Seat colour on a tank, drone or mine the way the views apply it: materials named "... Body"
// take the colour, "XRay" materials take twice it as their x-ray colour.
void TintForSeat(Engine::Core::GameObject& object, Engine::Core::Color seat);

// The face of a die (1 to 6) that looks up, from its rotation: up 1, down 6, forward 3, back 4,
// right 2, left 5.
[[nodiscard]] int DieFaceUp(Engine::Core::Quaternion rotation);

} // namespace Content::Galleries
