// The end screen on the real game scene: each row's avatar, the coin of the coins line and the
// earned lootbox are the manifest's pictures, with the fallbacks for names the manifest lacks.
#include "Content/Sprites/SpriteLibrary.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Link/ClientData.h"
#include "Match/GameSceneFixture.h"
#include "Match/UI/EndMenu.h"

#include <string>

namespace {

class EndScreenScene : public Testing::GameSceneFixture {
protected:
    EndScreenScene()
    {
        // Set before the scene loads; -1 matches none of the players 0 to 3 listed below.
        ClientData::InGameIndex = -1;
        Engine::Core::World::Main().LoadScene(Match::GameSceneName);
        // Waits at most five frames for the menu to appear; the test then asserts that it did.
        for (int i = 0; i < 5 && !UI::EndMenu::Instance; ++i)
            Frame();
    }
};

Engine::UI::Sprite Manifest(const std::string& name)
{
    const auto sprite = Content::Sprites::FindSprite(name);
    EXPECT_TRUE(sprite) << name;
    // A missing picture has already failed the test above, so the empty sprite only lets the
    // remaining comparisons run.
    return sprite.value_or(Engine::UI::Sprite{});
}

TEST_F(EndScreenScene, RowsCoinAndLootboxShowTheManifestsPictures)
{
    auto* end = UI::EndMenu::Instance.Get();
    ASSERT_NE(end, nullptr);
    struct Row {
        const char* avatar;
        const char* shown;
    };
    // The last two names are not in the manifest, one of them containing path parts, and both must
    // end at the default avatar.
    constexpr Row rows[] = {{"Desert Fox", "Avatars/Desert Fox"},
                            {"Ice Breaker", "Avatars/Ice Breaker"},
                            {"no such avatar", "Avatars/Default"},
                            {"../Avatars/Default", "Avatars/Default"}};
    GameCore::Shared::DTO::GameEndedData ended;
    for (int i = 0; i < 4; ++i)
        ended.OrderedPlayers.push_back({i, "بازیکن " + std::to_string(i), rows[i].avatar});
    end->ShowMenu(ended);
    // Stops here if there are too few rows, before the loop indexes them.
    ASSERT_GE(end->players.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(end->players[static_cast<std::size_t>(i)].avatarImage->sprite, Manifest(rows[i].shown)) << rows[i].avatar;

    auto* coinIcon = end->coinsText->Parent()->Q<Engine::UI::Image>("CoinsIcon");
    ASSERT_NE(coinIcon, nullptr) << "the coins line has no coin";
    EXPECT_EQ(coinIcon->sprite, Manifest("Icons/Coin"));

    struct Box {
        const char* name;
        const char* shown;
    };
    // The boxes go through one menu in turn, so the unknown "Mythic" must replace the Legendary
    // picture with the common one, not leave it standing.
    for (const Box& box : {Box{"Rare", "Lootboxes/Rare/Rare Closed"}, Box{"Legendary", "Lootboxes/Legendary/Legendary Closed"},
                           Box{"Mythic", "Lootboxes/Common/Common Closed"}}) {
        GameCore::Shared::DTO::GameEndedRewardsData rewards;
        rewards.LootBoxImage = box.name;
        end->ShowRewards(rewards);
        EXPECT_EQ(end->lootboxImage->sprite, Manifest(box.shown)) << box.name;
    }
}

} // namespace
