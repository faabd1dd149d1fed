/*
 * Checks when airplanes are put into the sky: after a wait of 20 to 200 seconds, again after that,
 * and at once on keypad 1. The fixture registers an empty template under the name the manager is
 * given, so each airplane is one more child of the sky object. Tests run frames, feed keys through
 * the installed input state and count those children.
 */
#include "Match/Managers/DecorativeEventsManager.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Templates.h"
#include "Engine/Platform/InputState.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Core::GameObject;

class DecorativeEventsManagerTest : public Testing::EngineFixture {
protected:
    DecorativeEventsManagerTest()
    {
        // A fixed seed makes the random waits the same on each run.
        Engine::Core::CosmeticRandom::Seed(3);
        Engine::Core::Templates::Register("Test Airplane", [](GameObject* parent) -> GameObject& {
            return GameObject::Create("Test Airplane", parent);
        });
        auto& root = GameObject::Create("Decorative Events");
        // The object stays inactive until its fields are set, so the component does not start
        // without a sky or a template name.
        root.SetActive(false);
        manager = &root.AddComponent<Managers::DecorativeEventsManager>();
        manager->objectsParent = &GameObject::Create("Sky");
        manager->passingAirplane = "Test Airplane";
        root.SetActive(true);
    }
    ~DecorativeEventsManagerTest() override { Engine::Core::Templates::Unregister("Test Airplane"); }

    [[nodiscard]] std::size_t Airplanes() const { return manager->objectsParent->Children().size(); }

    Engine::Platform::InputState input;
    Engine::Platform::ScopedInputState installedInput{input};
    Managers::DecorativeEventsManager* manager = nullptr;
};

TEST_F(DecorativeEventsManagerTest, AnAirplanePassesBetweenTwentyAndTwoHundredSecondsApart)
{
    Frame();
    // 59 frames of a third of a second are 19.67 s, just under the shortest wait.
    Frames(59, 1.0 / 3.0); // 19.7 s
    EXPECT_EQ(Airplanes(), 0U);
    Frames(541, 1.0 / 3.0); // 200 s in all
    EXPECT_GE(Airplanes(), 1U);
    const std::size_t first = Airplanes();
    Frames(600, 1.0 / 3.0);
    EXPECT_GT(Airplanes(), first) << "the next one is scheduled in turn";
}

TEST_F(DecorativeEventsManagerTest, KeypadOneSendsOneAtOnce)
{
    Frame();
    input.BeginFrame();
    input.Apply(Engine::Platform::KeyEvent{Engine::Platform::Key::Keypad1, true});
    Frame();
    EXPECT_EQ(Airplanes(), 1U);
    // A new input frame without a release leaves the key held but no longer newly pressed.
    input.BeginFrame();
    Frame();
    EXPECT_EQ(Airplanes(), 1U) << "held, not pressed again";
}

} // namespace
