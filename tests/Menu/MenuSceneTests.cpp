/*
 * Loads the menu scene and then an empty one, checking before, between and after that the
 * handlers' lookup gives the menu manager just while that scene is loaded.
 */
#include "Link/Listeners/Targets/Menu.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuScene.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Core::World;

class MenuSceneTest : public Testing::EngineFixture {};

// The handlers find the menu exactly while its scene is loaded.
TEST_F(MenuSceneTest, TheControllerIsTheHandlersMenuWhileItsSceneIsLoaded)
{
    Menu::RegisterMenuScene(World::Main());
    ASSERT_EQ(Listeners::Targets::Menu(), nullptr);

    World::Main().LoadScene(Menu::MenuSceneName);
    Frame();
    ASSERT_TRUE(Menu::MenuManager::Instance);
    EXPECT_EQ(Listeners::Targets::Menu(), Menu::MenuManager::Instance.Get());

    // An empty scene will do: loading it must take the menu down, given a frame.
    World::Main().RegisterScene("Other", [](Engine::Core::Scene&) {});
    World::Main().LoadScene("Other");
    Frame();
    EXPECT_FALSE(Menu::MenuManager::Instance);
    EXPECT_EQ(Listeners::Targets::Menu(), nullptr);
}

} // namespace
