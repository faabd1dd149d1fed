// The start-up scene against the local game server: its services, the connection, and restarts.

#include "Support/LiveRef.h"
#include "Link/Brisko/LinkFixture.h"
#include "Support/NetworkFrames.h"
#include "Shell/Brisko/Sample/Scripts/WebSocketClientController.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/MemoryProtectedStorage.h"
#include "Services/Managers/DDOLManager.h"
#include "Shell/Misc/EventSystemDDOL.h"
#include "Services/AuthToken.h"
#include "Services/ClientSettings.h"
#include "Shell/ConnectionScene.h"
#include "Shell/ConnectionSettings.h"
#include "Shell/UI/MessageManager.h"
#include "Shell/UI/Toast/ToastManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

namespace {

using namespace Engine::Core;
using Brisko::Sample::Scripts::WebSocketClientController;
using GameCore::Shared::DTO::MessageButtonAction;

// Loads the real start-up scene against the local server and checks that its services exist once,
// survive scene changes and come back once after a restart. The constructor points the shared
// settings at the server and requests the scene; the load finishes in the first frames a test
// runs, usually inside Connected. Restart goes through the message manager and waits for one more
// session than before. Preferences and protected storage are kept in memory and installed for the
// life of the fixture.
class ConnectionSceneTest : public Testing::LinkFixture {
protected:
    ConnectionSceneTest() : installedPreferences(preferences), installedStorage(storage)
    {
        ClientSettings::RestoreInitialValues();
        AuthToken::Close();
        // Current() is shared by all tests in the process, so it starts from the local values here
        // and is put back in the destructor.
        ConnectionSettings::Current() = ConnectionSettings::Local();
        // Must be in place before the scene is built, because its controller connects to this
        // address.
        ConnectionSettings::Current().ServerUrl = server->Url();
        ConnectionScene::Register();
        World::Main().LoadScene(ConnectionScene::Name);
    }
    ~ConnectionSceneTest() override
    {
        // Runs before the members are destroyed, so the token is closed while its storage is still
        // installed.
        AuthToken::Close();
        ConnectionSettings::Current() = ConnectionSettings::Local();
    }

    template <class Done>
    bool FramesUntil(Done&& done, int cap = 400)
    {
        return Testing::FramesWithNetworkUntil([this] { Frame(); }, std::forward<Done>(done), cap);
    }
    // Until the server has seen `sessions` handshakes and the client's connection is open.
    bool Connected(std::size_t sessions = 1)
    {
        // Both ends must agree: the server's last session is ready and the client reports an open
        // connection. The session count is compared exactly, so a surplus connection already made
        // keeps this false until the cap.
        return FramesUntil([&] {
            Server::Session* last = server->LastSession();
            return server->Sessions().size() == sessions && last != nullptr &&
                   last->State() == Server::SessionState::Ready && Client::IsConnectionOpen();
        });
    }
    void Restart()
    {
        // Read before the restart, which itself adds the new session.
        const std::size_t sessions = server->Sessions().size();
        UI::MessageManager::RestartGame();
        ASSERT_TRUE(Connected(sessions + 1)) << "no new connection after the restart";
        Frames(2); // what the restart destroyed is gone
    }

    template <class T>
    static int LiveCount()
    {
        // Counts objects, not components: an object carrying two of the same type adds 1.
        int n = 0;
        for (GameObject* o : World::Main().Objects())
            n += o->GetComponent<T>() != nullptr ? 1 : 0;
        return n;
    }
    static void ExpectOneOfEachService()
    {
        EXPECT_EQ(LiveCount<Managers::DDOLManager>(), 1);
        EXPECT_EQ(LiveCount<ClientSettings>(), 1);
        EXPECT_EQ(LiveCount<UI::MessageManager>(), 1);
        EXPECT_EQ(LiveCount<UI::Toast::ToastManager>(), 1);
        EXPECT_EQ(LiveCount<Misc::EventSystemDDOL>(), 1);
        EXPECT_EQ(LiveCount<Client>(), 1);
        EXPECT_EQ(LiveCount<Registry>(), 1);
        EXPECT_EQ(LiveCount<WebSocketClientController>(), 1);
    }

    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::MemoryProtectedStorage storage;
    // Declared after the stores they install, so they are undone first and nothing installed
    // outlives its store.
    Engine::Storage::ScopedPreferences installedPreferences;
    Engine::Storage::ScopedProtectedStorage installedStorage;
};

TEST_F(ConnectionSceneTest, TheSceneMakesEachServiceOnceAndConnects)
{
    ASSERT_TRUE(Connected());
    ExpectOneOfEachService();
    EXPECT_EQ(Testing::Live(Client::Instance).url, server->Url());
    // An empty scene replaces the start-up scene, so whatever is still counted afterwards was kept
    // across the change.
    World::Main().RegisterScene("Menu", [](Scene&) {});
    World::Main().LoadScene("Menu");
    Frames(2);
    ExpectOneOfEachService();
    EXPECT_TRUE(Client::IsConnectionOpen());
}

TEST_F(ConnectionSceneTest, ARestartWhileConnectedShowsNoBox)
{
    ASSERT_TRUE(Connected());
    // A Ref turns false once its object is destroyed, which proves that the restart replaced the
    // controller and did not reuse it.
    const Ref<WebSocketClientController> oldController = WebSocketClientController::Instance;
    Restart();
    EXPECT_FALSE(oldController);
    // The restart closes the open connection, which raises this error; the controller must not
    // turn it into a box.
    EXPECT_TRUE(ErrorsContain("Aborted"));
    EXPECT_FALSE(Testing::Live(UI::MessageManager::Instance).IsShown());
    ExpectOneOfEachService();
    EXPECT_EQ(server->Sessions().size(), 2U);
}

TEST_F(ConnectionSceneTest, OneFailureAfterTwoRestartsShowsOneBox)
{
    ASSERT_TRUE(Connected());
    Restart();
    // Two restarts show handlers piling up: if each left its controller's two behind, the count
    // below would be 7 and one failure would bring several boxes.
    Restart();
    // The fixture's handler, and the live controller's two.
    EXPECT_EQ(Client::OnErrorCallback.SubscriberCount(), 3U);
    Testing::Live(Client::Instance).Send("e999", std::string());
    ASSERT_TRUE(FramesUntil([] { return Testing::Live(UI::MessageManager::Instance).IsShown(); }));
    // The shown message is no longer in the queue, so 0 means that nothing waits behind it.
    EXPECT_EQ(Testing::Live(UI::MessageManager::Instance).QueuedCount(), 0U);
    EXPECT_EQ(Testing::Live(UI::MessageManager::Instance).Title()->text, "اتصال برقرار نشد");
}

TEST_F(ConnectionSceneTest, AClearAuthTokenMessageRestartsWithoutTheToken)
{
    storage.Put("auth_token", "token-of-the-old-account");
    ASSERT_TRUE(Connected());
    storage.Pump();
    ASSERT_TRUE(AuthToken::Has());
    UI::MessageManager::ShowMessage({"مشکلی بوجود اومده!", "دوباره وارد شوید.", "حله", MessageButtonAction::ClearAuthToken});
    Testing::Live(UI::MessageManager::Instance).OnButtonPressed();
    storage.Pump();
    // The button has already started the restart, so the test waits for the second session
    // directly and does not call Restart.
    ASSERT_TRUE(Connected(2));
    Frames(2);
    EXPECT_FALSE(AuthToken::Has());
    // The token must be gone from the storage as well, or the next start could read it back.
    EXPECT_EQ(storage.Peek("auth_token"), std::nullopt);
    ExpectOneOfEachService();
}

TEST(ConnectionSettingsTest, TheCommandLineOverridesTheEnvironmentOverTheBuiltInValues)
{
    struct Case {
        std::vector<const char*> arguments;
        std::string server, lookup;
        bool insecure;
    };
    ::setenv("TANKDICE_SERVER_URL", "wss://game.example:443", 1);
    ::unsetenv("TANKDICE_LOOKUP_URL");
    ::unsetenv("TANKDICE_ALLOW_INSECURE");
    // The first case takes the server from the environment and the rest from the built-in values.
    // The second gives the value as a separate argument, the third after an equals sign beside an
    // unknown option that is ignored. In the last, a longer name does not match and an option
    // without its value changes nothing, so the environment still decides.
    const Case cases[] = {
        {{}, "wss://game.example:443", "127.0.0.1:5001", false},
        {{"--server-url", "ws://10.0.0.5:5001", "--allow-insecure"}, "ws://10.0.0.5:5001", "127.0.0.1:5001", true},
        {{"--lookup-url=https://lookup.example/address", "--demo"}, "wss://game.example:443", "https://lookup.example/address", false},
        {{"--server-urls=x", "--server-url"}, "wss://game.example:443", "127.0.0.1:5001", false},
    };
    for (const Case& c : cases) {
        const ConnectionSettings settings = ConnectionSettings::Load(c.arguments);
        EXPECT_EQ(settings.ServerUrl, c.server);
        EXPECT_EQ(settings.LookupUrl, c.lookup);
        EXPECT_EQ(settings.AllowInsecureRemote, c.insecure);
    }
    ::unsetenv("TANKDICE_SERVER_URL");
    // With the variable removed and no arguments, the built-in address is what remains.
    EXPECT_EQ(ConnectionSettings::Load({}).ServerUrl, "ws://127.0.0.1:5001");
}

} // namespace
