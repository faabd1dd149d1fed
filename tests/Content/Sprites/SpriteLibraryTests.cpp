// The game's pictures as UI sprites: what the panels ask for by name is there, drawn at its size,
// and a name that is not in the manifest finds nothing.
#include "Content/Sprites/SpriteLibrary.h"
#include "Content/Sprites/SpriteManifest.h"

#include "Engine/Render/TextureStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace Content::Sprites;

TEST(SpriteLibrary, ThePanelsPicturesAreThereAtTheirSize)
{
    // Names are the exact manifest names, and the sizes serve twice: as the sprite's UI size and
    // as the pixel size of its image.
    const struct {
        std::string Name;
        float Width;
        float Height;
    } cases[] = {
        {"Avatars/Default", 256, 256},          {"Avatars/Desert Fox", 256, 256},     {"Coin Shop/Coin Stack", 256, 256},
        {"Lootboxes/Common/Common Closed", 256, 256}, {"Lootboxes/Legendary/Legendary Opened", 256, 256},
        {"Cards/Body Damage", 240, 320},        {"Cards/Body Health", 240, 320},      {"Cards/Body Utility", 240, 320},
        {"Cards/Icons/MineDrop", 128, 128},     {"Cards/Icons/RangedShot", 128, 128}, {"Tank Icons/RegularTank", 128, 128},
        {"Tank Icons/FastTank", 128, 128},      {"Tank Icons/BigTank", 128, 128},     {"Icons/Gem", 96, 96},
    };
    for (const auto& c : cases) {
        // The checks below carry no name of their own, so the trace tells which picture failed.
        SCOPED_TRACE(c.Name);
        const auto sprite = FindSprite(c.Name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->size.x, c.Width);
        EXPECT_EQ(sprite->size.y, c.Height);
        // A sprite holds only a texture id; the pixels are in the shared store, so a stale or
        // unknown id shows up as null here.
        const auto* image = Engine::Render::TextureStore::Shared().Find(sprite->texture);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Width(), static_cast<int>(c.Width));
        // Ids are compared: looking the same name up again must not add another texture to the
        // store.
        EXPECT_EQ(FindSprite(c.Name)->texture, sprite->texture) << "a second lookup reuses the texture";
    }
}

TEST(SpriteLibrary, EveryCardHasAnIconAndEveryStickerItsFrames)
{
    for (const char* card : {"MineDrop", "InstantHealth", "AdditionalDice", "ExplosiveTank", "Barricade", "GemMagnet",
                             "DefensiveShield", "RangedShot"})
        EXPECT_TRUE(FindSprite(std::string("Cards/Icons/") + card)) << card;
    std::set<std::string_view> stickers;
    for (const StickerLook& look : StickerLooks()) {
        // FindFrames takes the common part of the name, such as "Stickers/star", and returns the
        // frames found under it.
        const auto frames = FindFrames("Stickers/" + std::string(look.name));
        // An animation needs at least two frames, and the rate must be above zero for it to
        // advance.
        EXPECT_GE(frames.size(), 2u) << look.name;
        EXPECT_GT(look.framesPerSecond, 0);
        stickers.insert(look.name);
    }
    // The chat items of a local match name these three.
    EXPECT_EQ(stickers, (std::set<std::string_view>{"star", "sad", "cry"}));
    EXPECT_GE(FindFrames("No Signal/Noise").size(), 2u);
    // An unknown sticker gives an empty list, not an error.
    EXPECT_TRUE(FindFrames("Stickers/none").empty());
}

TEST(SpriteLibrary, NamesOutsideTheManifestFindNothing)
{
    // The store is shared and may already hold textures from other tests, so its count is compared
    // with this starting value, not with zero.
    const auto before = Engine::Render::TextureStore::Shared().Count();
    // "Avatars/Default" is a real name, so several of these differ from it in one respect only: a
    // step through the parent folder, a small letter or a trailing space. Lookup must be exact,
    // without tidying the name first.
    for (const char* name : {"../x", "Avatars/../Avatars/Default", "avatars/default.svg", "Avatars/default", "/etc/passwd",
                             "Avatars/Default ", ""})
        EXPECT_FALSE(FindSprite(name)) << name;
    EXPECT_EQ(Engine::Render::TextureStore::Shared().Count(), before);
}

} // namespace
