#pragma once
// End-to-end tests of the server link: the real client component against the local game server,
// both on the client's network loop, on the manual clock.

#include "Support/EngineFixture.h"
#include "Support/NetworkFrames.h"

#include "Link/Brisko/Core/WebSocketClient.h"
#include "Link/Brisko/Handlers/ListenersManager.h"
#include "Engine/Core/Log.h"
#include "Engine/Net/NetContext.h"
#include "server/GameServer.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

class LinkFixture : public EngineFixture {
protected:
    using Client = Brisko::Core::WebSocketClient;
    using Registry = Brisko::Handlers::ListenersManager;

    explicit LinkFixture(Server::ServerOptions options = {})
    {
        ResetLink();
        options.RecordEvents = true;
        options.Log = [this](std::string_view line) { serverLog.emplace_back(line); };
        server = std::make_unique<Server::GameServer>(Engine::Net::NetContext::Main(), std::move(options));
        // The tests' own replies, apart from the catalogue's: "e5" echoes its payload, "e39"
        // answers with a fixed list.
        server->On("e5", [](Server::Session& session, const std::string& message) { session.Send("e5", message); });
        server->On("e39", [](Server::Session& session, const std::string&) { session.SendRecord("e39", Avatars()); });
        server->Start();
        errors = Client::OnErrorCallback.Subscribe([this](const std::string& text) { errorTexts.push_back(text); });
    }
    ~LinkFixture() override
    {
        // Dropped first, so the client's close at shutdown has nothing to wait for.
        Client::Disconnect();
        Engine::Core::World::Main().Reset();
        server.reset();
        Drain();
        ResetLink();
    }

    static std::vector<std::string> Avatars() { return {"Default", "Desert Fox"}; }

    static void ResetLink()
    {
        Client::Disconnect();
        Client::Clear();
        Registry::ClearListeners();
    }

    Client& MakeClient()
    {
        auto& object = Engine::Core::GameObject::Create("WebSocketClient");
        return object.AddComponent<Client>();
    }

    // Connects a new client to the server and waits for the handshake.
    Client& ConnectedClient()
    {
        Client& client = MakeClient();
        client.Init(server->Url());
        client.StartConnect();
        EXPECT_TRUE(PumpUntil([&] { return client.IsReady; })) << "no handshake";
        return client;
    }

    // Runs the network until `done` holds; false when it still does not after `cap` rounds.
    template <class Done>
    static bool PumpUntil(Done&& done, int cap = 500)
    {
        return PumpNetworkUntil(std::forward<Done>(done), cap);
    }
    // Lets whatever is in flight arrive (a frame that must not change anything).
    static void Drain(int rounds = 20) { DrainNetwork(rounds); }

    [[nodiscard]] Server::Session& Session() const
    {
        Server::Session* session = server->LastSession();
        if (session == nullptr)
            throw std::logic_error("no session yet");
        return *session;
    }
    [[nodiscard]] bool ErrorsContain(std::string_view fragment) const
    {
        for (const auto& text : errorTexts)
            if (text.find(fragment) != std::string::npos)
                return true;
        return false;
    }
    [[nodiscard]] static std::vector<std::uint8_t> Bytes(std::string_view text)
    {
        return {text.begin(), text.end()};
    }

    std::unique_ptr<Server::GameServer> server;
    std::vector<std::string> serverLog;
    std::vector<std::string> errorTexts;
    Engine::Core::Subscription errors;
};

} // namespace Testing
