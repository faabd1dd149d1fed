#include "Content/Models/ModelLibrary.h"
#include "Content/SceneTemplates.h"
#include "Content/Sprites/SpriteManifest.h"

#include <gtest/gtest.h>

#include <set>

using namespace Content::Sprites;

namespace {

// The die numbers come from the SVG files, rasterised by the build, by their manifest names.
TEST(SpriteManifest, TheDieNumbersAreTheRasterisedSvgs)
{
    const auto names = SpriteNames();
    for (const std::string_view die : Content::SceneTemplates::DiceSprites) {
        EXPECT_NE(std::find(names.begin(), names.end(), die), names.end()) << die;
        const auto sprite = LoadSprite(die);
        ASSERT_TRUE(sprite) << die;
        ASSERT_EQ(sprite->Width(), 128);
        ASSERT_EQ(sprite->Height(), 128);
        // Clear corners round a light face with dark pips (or the plus) in the middle.
        EXPECT_EQ(sprite->At(0, 0).a, 0) << die;
        EXPECT_GT(sprite->At(64, 12).r, 200) << die;
        int dark = 0;
        for (int y = 20; y < 108; ++y)
            for (int x = 20; x < 108; ++x)
                dark += sprite->At(x, y).r < 80 ? 1 : 0;
        EXPECT_GT(dark, 300) << die;
    }
    // Faces differ from each other.
    std::set<std::vector<std::uint8_t>> faces;
    for (const std::string_view die : Content::SceneTemplates::DiceSprites)
        faces.insert(LoadSprite(die)->Pixels());
    EXPECT_EQ(faces.size(), Content::SceneTemplates::DiceSprites.size());
}

// Only manifest names find a sprite: nothing is read from a path made of a name.
TEST(SpriteManifest, OnlyManifestNamesFindASprite)
{
    for (const char* name : {"Die 8", "die 1", "dice/die-1.svg", "dice/die-1.png", "../sprites/dice/die-1.png", "/etc/passwd", ""})
        EXPECT_FALSE(LoadSprite(name)) << name;

    Engine::Render::TextureStore textures;
    Content::Models::ModelLibrary library(textures);
    const auto id = library.GetTexture("Die 4");
    ASSERT_NE(id, Engine::Render::NoTexture);
    EXPECT_EQ(textures.Find(id)->Pixels(), LoadSprite("Die 4")->Pixels());
}

} // namespace
