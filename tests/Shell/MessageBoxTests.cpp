// The message box: one message at a time in arrival order, the button's four actions, the restart,
// and a second box that stays inert.

#include "Support/LiveRef.h"
#include "Link/ClientData.h"
#include "Engine/Core/Log.h"
#include "NoticeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine::Core;
using GameCore::Shared::DTO::MessageButtonAction;
using GameCore::Shared::DTO::MessageDto;
using UI::MessageManager;

namespace {

// Exercises the message box through real taps on its button and checks the queue, the actions
// behind the button and the restart. Tests queue messages with ShowMessage and use PressButton,
// which runs a frame for layout, taps, and runs another so that the action takes effect. The
// fixture's count of start-up scene loads tells whether an action restarted the game: it is 1 from
// the set-up and 2 after one restart.
class MessageBoxTests : public Testing::NoticeFixture {
protected:
    // Looked up on each call because a restart replaces the box; a reference held across one would
    // dangle.
    static MessageManager& Box() { return Testing::Live(MessageManager::Instance); }
    // Presses the shown box's button the way a player does, and lets the frame finish.
    void PressButton()
    {
        Frame(); // laid out, as on screen
        ASSERT_TRUE(Box().IsShown());
        Tap(*Box().Document(), *Box().ButtonText());
        Frame();
    }
    static int LiveBoxes()
    {
        int n = 0;
        for (GameObject* o : World::Main().Objects())
            n += o->GetComponent<MessageManager>() != nullptr ? 1 : 0;
        return n;
    }
};

TEST_F(MessageBoxTests, MessagesShowOneAtATimeInArrivalOrder)
{
    const char* titles[] = {"اول", "دوم", "سوم"};
    // All three arrive before a frame runs, so the queue alone decides the order. Each press
    // closes one message and brings up the next, and the third leaves the box hidden.
    for (const char* title : titles)
        MessageManager::ShowMessage({title, "متن " + std::string(title), "حله", MessageButtonAction::HideMessage});
    Frame();
    for (const char* title : titles) {
        EXPECT_EQ(Box().Title()->text, title);
        EXPECT_EQ(Box().Text()->text, "متن " + std::string(title));
        EXPECT_EQ(Box().ButtonText()->text, "حله");
        PressButton();
    }
    EXPECT_FALSE(Box().IsShown());
    EXPECT_EQ(Box().QueuedCount(), 0U);
}

TEST_F(MessageBoxTests, TheShownBoxIsModal)
{
    MessageManager::ShowMessage({"عنوان", "متن", "حله", MessageButtonAction::HideMessage});
    Frame();
    const auto& card = *Box().Document()->Root().Q("MessageCard");
    // A tap beside the card is taken by the box (nothing below gets it) and does not close it.
    const Engine::Platform::Rect bound = card.WorldBound();
    // The point lies 4 units in from the card's left edge and 40 above its top. It is converted
    // because the event takes screen coordinates, while the card's bounds are in panel
    // coordinates.
    const Engine::Platform::Vector2 beside = Box().Document()->PanelToScreen({bound.x + 4, bound.y - 40});
    EXPECT_TRUE(Box().Document()->HandleEvent(Engine::Platform::PointerEvent{
        Engine::Platform::PointerEvent::Kind::Down, beside, 0, true}));
    EXPECT_TRUE(Box().IsShown());
    PressButton();
    // Hidden, it lets everything through.
    EXPECT_FALSE(Box().Document()->HandleEvent(Engine::Platform::PointerEvent{
        Engine::Platform::PointerEvent::Kind::Down, beside, 0, true}));
}

TEST_F(MessageBoxTests, CloseGameQuitsTheApp)
{
    int quits = 0;
    // The hook stands in for quitting, so the press only raises a counter and the test process
    // goes on.
    MessageManager::AppHooks().QuitApplication = [&] { ++quits; };
    MessageManager::ShowMessage({"خروج", "", "باشه", MessageButtonAction::CloseGame});
    PressButton();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(connectionLoads, 1);
}

TEST_F(MessageBoxTests, ReloadSceneRestartsInOrderAndBringsBackOneOfEachNotice)
{
    ClientData::LoggedIn = true;
    ClientData::Coins = 1200;
    bool signedInWhenTheMatchWasDisposed = false;
    // Records the login state at the moment the match is disposed; checking after the press would
    // see only the final state and could not tell the order.
    MessageManager::AppHooks().DisposeMatch = [&] { signedInWhenTheMatchWasDisposed = ClientData::LoggedIn; };
    const Ref<MessageManager> old = MessageManager::Instance;
    MessageManager::ShowMessage({"اتصال برقرار نشد", "مطمئن شو اینترنتت وصله!", "حله", MessageButtonAction::ReloadScene});
    // Still waiting when the button is pressed, it must be dropped by the restart and not shown by
    // the new box.
    MessageManager::ShowMessage({"بعدی", "", "حله", MessageButtonAction::HideMessage});
    PressButton();
    EXPECT_TRUE(signedInWhenTheMatchWasDisposed) << "the match goes first, then the user's record";
    EXPECT_FALSE(ClientData::LoggedIn);
    EXPECT_EQ(ClientData::Id, -1);
    EXPECT_EQ(ClientData::Coins, 1200) << "kept until the next login reply";
    EXPECT_EQ(connectionLoads, 2);
    EXPECT_FALSE(old) << "the box went with the kept objects";
    ASSERT_TRUE(MessageManager::Instance);
    EXPECT_EQ(LiveBoxes(), 1);
    EXPECT_FALSE(Box().IsShown()) << "the queue ends with the restart";
    EXPECT_EQ(Box().QueuedCount(), 0U);
    ASSERT_TRUE(UI::Toast::ToastManager::Instance);
}

TEST_F(MessageBoxTests, ClearAuthTokenDeletesTheTokenThenRestarts)
{
    storage.Put("auth_token", "secret-token");
    storage.Pump();
    ASSERT_TRUE(AuthToken::Has());
    MessageManager::ShowMessage({"مشکلی بوجود اومده!", "دوباره وارد شوید.", "حله", MessageButtonAction::ClearAuthToken});
    // Starts after the token was stored, so it covers the press and the deletion, where the
    // token's text must not reach the log.
    ScopedLogCapture log;
    PressButton();
    storage.Pump();
    EXPECT_FALSE(AuthToken::Has());
    EXPECT_EQ(storage.Peek("auth_token"), std::nullopt);
    EXPECT_EQ(connectionLoads, 2);
    EXPECT_FALSE(log.Contains("secret-token"));
}

// A second box neither takes over nor destroys itself: it has no document, and its object stays
// until its scene is replaced, while the first box is kept.
TEST_F(MessageBoxTests, ASecondBoxStaysInertAndAMissingBoxDropsTheMessage)
{
    GameObject& second = GameObject::Create("Second box");
    auto& inert = second.AddComponent<MessageManager>();
    Frames(2);
    EXPECT_NE(MessageManager::Instance.Get(), &inert);
    EXPECT_EQ(inert.Document(), nullptr);
    EXPECT_FALSE(second.IsDestroying());
    EXPECT_EQ(LiveBoxes(), 2);
    World::Main().RegisterScene("Menu", [](Scene&) {});
    World::Main().LoadScene("Menu");
    Frame();
    EXPECT_EQ(LiveBoxes(), 1) << "the inert one is not kept: it goes with its scene";

    GameObject::Destroy(Box().gameObject());
    // The box is gone only after this frame; a message shown then has no box to queue in and is
    // logged as dropped.
    Frame();
    ScopedLogCapture log;
    MessageManager::ShowMessage({"عنوان", "", "حله", MessageButtonAction::HideMessage});
    EXPECT_TRUE(log.Contains("message dropped"));
}

} // namespace
