// The local server under a siege a careless or hostile client could lay: a burst of wrong phone
// codes, silent connections past every cap, and a client that never reads. The signed-in client
// stays connected throughout, and a fresh client still logs in afterwards.
#include "Link/Listeners/CatalogueFixture.h"

#include "Support/RawWebSocketPeer.h"

#include <filesystem>

namespace {

using namespace Testing;

std::size_t OpenDescriptors()
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

Server::ServerOptions SmallBounds()
{
    Server::ServerOptions options;
    options.Connections.MaxSessions = 4;
    options.Connections.MaxPendingUpgrades = 4;
    options.Connections.SendQueueBytes = 64 * 1024;
    return options;
}

class ServerSiege : public CatalogueFixture {
protected:
    ServerSiege() : CatalogueFixture(SmallBounds())
    {
        server->On("bulk", [](Server::Session& session, const std::string&) { session.Send("bulk", "\"" + std::string(7000, 'x') + "\""); });
    }
};

TEST_F(ServerSiege, TheServerHoldsAndAFreshClientStillLogsIn)
{
    Server::Session& signedIn = Session();
    const std::size_t descriptorsBefore = OpenDescriptors();

    // A burst of wrong codes for one number, a fresh code asked for every few guesses.
    const std::string phone = "+989121110000";
    for (int round = 0; round < 4; ++round) {
        Request("e1", DTO::CreateAccountRequestDto{DeviceGuid, phone, "1.0", DTO::Source::Myket});
        const std::string code = server->GetStore().Catalogue.PendingCode(phone).value_or("00000");
        for (int guess = 0; guess < 5; ++guess)
            Request("e61", DTO::VerifyPhoneNumberDto{std::nullopt, DeviceGuid, phone, code == "99999" ? "00000" : "99999"});
    }
    EXPECT_FALSE(targets.LoginScreen.Token.has_value());

    // Silent TCP connections, three times the waiting upgrades allowed.
    std::vector<std::unique_ptr<RawWebSocketPeer>> silent;
    for (int i = 0; i < 12; ++i) {
        silent.push_back(std::make_unique<RawWebSocketPeer>(server->Port()));
        silent.back()->StartReading();
        Drain(2);
    }
    // Silent WebSockets that never join, twice the sessions allowed.
    for (int i = 0; i < 8; ++i) {
        silent.push_back(std::make_unique<RawWebSocketPeer>(server->Port()));
        silent.back()->StartReading();
        silent.back()->SendUpgrade();
        Drain(2);
    }
    // A client that never reads and asks for large replies.
    auto reader = std::make_unique<RawWebSocketPeer>(server->Port(), 4096);
    reader->ReadUpgradeReplyOnly();
    reader->SendUpgrade();
    ASSERT_TRUE(PumpUntil([&] { return reader->Upgraded(); }));
    reader->Join();
    reader->SendMap(Brisko::Core::NameMap{{"bulk", 4}});
    const std::uint8_t bulk = *server->ListenerMap().Find("bulk");
    bool readerDropped = false;
    for (int batch = 0; batch < 60 && !readerDropped; ++batch) {
        for (int i = 0; i < 50; ++i)
            reader->SendEvent(bulk, "\"\"");
        Drain(5);
        readerDropped = std::any_of(serverLog.begin(), serverLog.end(),
                                    [](const std::string& line) { return line.find("the client reads too slowly") != std::string::npos; });
    }
    EXPECT_TRUE(readerDropped);

    EXPECT_LE(server->LiveSessions().size(), 4U);
    EXPECT_EQ(signedIn.State(), Server::SessionState::Ready) << "the signed-in client was never the one to go";
    EXPECT_LE(OpenDescriptors(), descriptorsBefore + 12 + 8 + 1 + 2 * 4) << "the peers' own sockets, and the server's within its caps";

    // A fresh client, on a fresh connection, still gets in and signs in as a guest.
    Engine::Core::GameObject::Destroy(client->gameObject());
    Frame();
    client = &ConnectedClient();
    SignInAsGuest();
    EXPECT_TRUE(ClientData::LoggedIn);
    EXPECT_EQ(SignedInAccount().Id, ClientData::Id);
}

} // namespace
