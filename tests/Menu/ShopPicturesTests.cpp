// The selling tabs as a person sees them: prices that read the right way round under the text
// layer's right-to-left ordering, and the two tabs drawn offscreen under test-output.
#include "Content/Layouts/ShopLayout.h"
#include "Engine/Text/Utf8.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"
#include "GameCore/Shared/DTO/ShopRecords.h"
#include "Link/ClientData.h"
#include "Menu/CoinShop/CoinShopItem.h"
#include "Menu/CoinsView.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuPictureFixture.h"
#include "Menu/MenuScene.h"
#include "Menu/MenuTabManager.h"
#include "Support/PixelProbes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace DTO = GameCore::Shared::DTO;
using Engine::Core::World;
using Menu::CoinShop::CoinShopItem;

// The label's characters from left to right, as they stand on the screen.
std::string SeenLeftToRight(Engine::UI::Label& label)
{
    std::u32string seen;
    for (const std::uint32_t c : label.Shaped().VisualClusters())
        seen.push_back(label.Shaped().text[c]);
    return Engine::Text::EncodeUtf8(seen);
}

struct PriceCase {
    const char* name;
    std::string text;
    const char* seen; // left to right on the screen
};
void PrintTo(const PriceCase& c, std::ostream* out) { *out << c.name; }

class PriceReading : public ::testing::TestWithParam<PriceCase> {};

// On a coin pack's buy button, as the coin shop makes it: the number reads left to right with its
// groups in order, and the currency word follows it, to its left ("تومان" stands in reversed code
// points, as every right-to-left word does).
TEST_P(PriceReading, TheDigitGroupsReadInOrderWithTheCurrencyAfterThem)
{
    Engine::UI::UiDocument document;
    const auto row = Content::Layouts::AddCoinShopRow(document.Root());
    row.price->text = GetParam().text;
    document.Update();
    EXPECT_EQ(SeenLeftToRight(*row.price), GetParam().seen);
}

const PriceCase priceCases[] = {
    {"Million", CoinShopItem::PriceText(1250000), "ناموت  1،250،000"},
    {"Hundreds", CoinShopItem::PriceText(950), "ناموت  950"},
    {"Thousands", CoinShopItem::PriceText(49000), "ناموت  49،000"},
    {"Offer", CoinShopItem::OfferText(1100000), "ناموت 1\u00A0100\u00A0000"},
    // Groups reversed for a text layer without bidirectional ordering read backwards here.
    {"ReversedGroups", "000<size=38>،</size>250<size=38>،</size>1<size=38>  تومان</size>", "ناموت  000،250،1"},
};
INSTANTIATE_TEST_SUITE_P(Prices, PriceReading, ::testing::ValuesIn(priceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PriceText, IsWrittenInReadingOrderWithTheSeparatorsOfItsKind)
{
    EXPECT_EQ(CoinShopItem::PriceText(1250000), "1<size=38>،</size>250<size=38>،</size>000<size=38>  تومان</size>");
    EXPECT_EQ(CoinShopItem::PriceText(950), "950<size=38>  تومان</size>");
    EXPECT_EQ(CoinShopItem::OfferText(1100000), "1\u00A0100\u00A0000 <size=30>تومان</size>");
}

using ShopPicturesTest = Testing::MenuPictureFixture;

TEST_F(ShopPicturesTest, TheShopAndTheCoinShopShowTheirRows)
{
    if (!OpenDrawing())
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;

    ClientData::Coins = 500;
    ClientData::Level = 5;
    Menu::RegisterMenuScene(World::Main(), {.screen = ScreenSize});
    World::Main().LoadScene(Menu::MenuSceneName);
    Frames(3);
    auto* menu = Menu::MenuManager::Instance.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->shopPanel, nullptr);
    ASSERT_NE(menu->coinShopPanel, nullptr);
    menu->connectingPanel->style.display = Engine::UI::Display::None;
    menu->coinsView->UpdateCoins(ClientData::Coins);

    using Models = GameCore::Shared::Models::ShopItemType;
    menu->shopPanel->HandleGetAvailableShopItemsResponse(
        {{{"lootbox-common", Models::LootBox, "جعبه معمولی", "دو کارت تصادفی", "Common", 150},
          {"lootbox-rare", Models::LootBox, "جعبه کمیاب", "سه کارت تصادفی", "Rare", 400},
          {"lootbox-legendary", Models::LootBox, "جعبه افسانه‌ای", "سه کارت از بهترین‌ها", "Legendary", 900}}});
    menu->coinShopPanel->HandleGetAvailableCoinShopItemsResponse(
        {{{"coins-500", "کیسه سکه", "Coins1", 49000, std::nullopt, 500},
          {"coins-1500", "صندوقچه سکه", "Coins2", 129000, 99000, 1500},
          {"coins-5000", "گنج سکه", "Coins3", 1250000, std::nullopt, 5000}},
         {{"daily-gift", "هدیه روزانه", "FreeCoins", 50, false}, {"weekly-gift", "هدیه هفته", "FreeCoins", 200, true}}});

    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    const auto home = Draw();
    for (const auto& [tab, file] : {std::pair{Menu::Tabs::Shop, "menu-shop.png"}, std::pair{Menu::Tabs::CoinShop, "menu-coin-shop.png"}}) {
        menu->tabManager->SwitchTab(tab);
        Frames(30, 0.02);
        const auto picture = Draw();
        ASSERT_EQ(Engine::Platform::WritePng(picture, folder / file), "");
        int changed = 0;
        for (int y = 0; y < ScreenSize.height; y += 4)
            for (int x = 0; x < ScreenSize.width; x += 4)
                changed += picture.At(x, y) != home.At(x, y) ? 1 : 0;
        EXPECT_GT(changed, 4000) << file << ": the page covers the home tab";
    }
}

} // namespace
