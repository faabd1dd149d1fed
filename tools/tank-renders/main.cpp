// Draws the tank choice's pictures from the game's own tank models: each tank type in each seat
// colour, offscreen (EGL surfaceless on Mesa), into PNG files, and lists what it drew in a
// manifest of the sprites' format ("name;file;width;height"). The build runs it and embeds the
// pictures; the shell prefers them to the SVG drawings of the same names.
//
//     tank-renders <output folder> [--size N]
//
// Where no offscreen context can be made (no EGL, no Mesa) it says so, writes an empty manifest
// and succeeds: the SVG drawings then stay the pictures, and the build does not fail on a machine
// without a GPU stack.

#include "Content/Galleries/BoardGallery.h"
#include "Content/Models/ModelLibrary.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Image.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/Light.h"
#include "Engine/Scene3D/RenderSettings.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Text/GlyphAtlas.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

using Content::Models::TankModel;
using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Vector3;

struct TankType {
    std::string_view name; // the piece type's name, as the manifest spells it
    TankModel model;
};
constexpr std::array<TankType, 3> Types{{{"RegularTank", TankModel::Regular},
                                         {"FastTank", TankModel::Fast},
                                         {"BigTank", TankModel::Big}}};
// The seat colours in the order of their enumeration (Red is seat colour 1).
constexpr std::array<std::string_view, 4> ColorNames{"Red", "Blue", "Green", "Yellow"};

// Drawn at twice the size and halved, for smooth edges without multisampling.
constexpr int Supersample = 2;

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// A box filter over Supersample × Supersample pixels, weighting colour by coverage so the
// transparent background does not darken the outline.
Engine::Platform::Image Downsample(const Engine::Platform::Image& large)
{
    const int width = large.Width() / Supersample;
    const int height = large.Height() / Supersample;
    Engine::Platform::Image small(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < Supersample; ++dy)
                for (int dx = 0; dx < Supersample; ++dx) {
                    const auto c = large.At(x * Supersample + dx, y * Supersample + dy);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            const auto channel = [a](unsigned sum) { return static_cast<std::uint8_t>(a != 0 ? (sum + a / 2) / a : 0); };
            small.Set(x, y, {channel(r), channel(g), channel(b),
                             static_cast<std::uint8_t>((a + Supersample * Supersample / 2) / (Supersample * Supersample))});
        }
    return small;
}

int Usage()
{
    std::fputs("usage: tank-renders <output folder> [--size N]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4)
        return Usage();
    const std::filesystem::path folder = argv[1];
    int size = 256;
    if (argc == 4) {
        if (std::string_view(argv[2]) != "--size")
            return Usage();
        size = std::atoi(argv[3]);
        if (size < 16 || size > 2048)
            return Usage();
    }
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        std::fprintf(stderr, "tank-renders: cannot create %s: %s\n", folder.c_str(), made.message().c_str());
        return 1;
    }
    const std::filesystem::path manifestPath = folder / "manifest.txt";
    std::ofstream manifest(manifestPath, std::ios::trunc);
    manifest << "# Written by tools/tank-renders: the tank choice's pictures drawn from the tank models.\n";

    const Engine::Platform::Size drawn{size * Supersample, size * Supersample};
    std::string error;
    auto context = Engine::Render::OffscreenContext::Create(drawn, error);
    if (!context) {
        std::fprintf(stderr, "tank-renders: no offscreen drawing (%s); the SVG drawings stay\n", error.c_str());
        return manifest ? 0 : 1;
    }
    Engine::Text::GlyphAtlas atlas;
    auto& textures = Engine::Render::TextureStore::Shared();
    auto renderer = Engine::Render::CreateGlRenderer(textures, atlas, error);
    if (!renderer) {
        std::fprintf(stderr, "tank-renders: no renderer (%s); the SVG drawings stay\n", error.c_str());
        return manifest ? 0 : 1;
    }
    auto& library = Content::Models::ModelLibrary::Shared();

    // The board's light: a warm sun from the front left, sky and ground ambient.
    Engine::Scene3D::RenderSettings::ambientSkyColor = Color(0.66f, 0.68f, 0.78f);
    Engine::Scene3D::RenderSettings::ambientGroundColor = Color(0.5f, 0.44f, 0.38f);
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(Quaternion::Euler(48, -35, 0));
    auto& light = sun.AddComponent<Engine::Scene3D::Light>();
    light.intensity = 1.1f;
    light.shadows = false;

    // Three quarters from the front, a little from above; the tank's forward is +z.
    GameObject& eye = GameObject::Create("Render Camera");
    eye.transform().localPosition = Vector3{1.25f, 1.05f, 1.75f};
    eye.transform().LookAt(Vector3{0, 0.16f, 0});
    auto& camera = eye.AddComponent<Engine::Scene3D::Camera>();
    camera.orthographic = false;
    camera.fieldOfView = 24;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 20;
    camera.backgroundColor = {0, 0, 0, 0};

    int written = 0;
    for (const TankType& type : Types)
        for (std::size_t seat = 0; seat < ColorNames.size(); ++seat) {
            GameObject& tank = library.CreateTank(type.model);
            Content::Galleries::TintForSeat(tank, Content::Galleries::SeatColors[seat]);
            Engine::Scene3D::SceneRenderer scene;
            renderer->BeginFrame(drawn, {0, 0, 0, 0});
            scene.Render(*renderer, drawn);
            renderer->EndFrame();
            const Engine::Platform::Image picture = Downsample(renderer->ReadPixels());
            // Out of the next picture; the shared materials take the next tank's colour afresh.
            tank.SetActive(false);

            const std::string file = Lower(type.name) + "-" + Lower(ColorNames[seat]) + ".png";
            if (const std::string failed = Engine::Platform::WritePng(picture, folder / file); !failed.empty()) {
                std::fprintf(stderr, "tank-renders: %s: %s\n", file.c_str(), failed.c_str());
                return 1;
            }
            manifest << "Tank Renders/" << type.name << ' ' << ColorNames[seat] << ';' << file << ';' << size << ';'
                     << size << '\n';
            ++written;
        }
    // The scene goes before the statics its components are listed in.
    Engine::Core::World::Main().Reset();
    manifest.flush();
    if (!manifest) {
        std::fprintf(stderr, "tank-renders: cannot write %s\n", manifestPath.c_str());
        return 1;
    }
    std::printf("tank-renders: %d pictures of %d px in %s\n", written, size, folder.c_str());
    return 0;
}
