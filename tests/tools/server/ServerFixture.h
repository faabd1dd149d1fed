#pragma once
// The local server in-process on the main network loop and the manual clock, with raw peers
// (Support/RawWebSocketPeer.h) in the place of clients. Its table answers "probe" by echoing the
// payload, and counts the calls.

#include "Support/EngineFixture.h"
#include "Support/NetworkFrames.h"
#include "Support/RawWebSocketPeer.h"

#include "server/GameServer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

class ServerFixture : public EngineFixture {
protected:
    using Peer = RawWebSocketPeer;

    explicit ServerFixture(Server::ServerOptions options = {})
    {
        options.RecordEvents = true;
        options.Log = [this](std::string_view line) { log.emplace_back(line); };
        server = std::make_unique<Server::GameServer>(Engine::Net::NetContext::Main(), std::move(options));
        server->On("probe", [this](Server::Session& session, const std::string& message) {
            ++probes;
            session.Send("probe", message);
        });
        server->Start();
    }
    ~ServerFixture() override
    {
        server.reset();
        DrainNetwork();
    }

    // A peer whose connection the server has accepted, reading what the server sends (with a
    // receive buffer size given, only the upgrade's reply).
    std::unique_ptr<Peer> ConnectedPeer(int receiveBuffer = 0)
    {
        const std::size_t before = server->Sessions().size();
        auto peer = std::make_unique<Peer>(server->Port(), receiveBuffer);
        if (receiveBuffer == 0)
            peer->StartReading();
        else
            peer->ReadUpgradeReplyOnly();
        peer->SendUpgrade();
        EXPECT_TRUE(PumpNetworkUntil([&] { return server->Sessions().size() > before && peer->Upgraded(); })) << "no session";
        return peer;
    }
    // A peer through the whole handshake, listening for "probe" under id 4 unless told otherwise.
    std::unique_ptr<Peer> ReadyPeer(int receiveBuffer = 0, const Brisko::Core::NameMap& map = {{"probe", 4}})
    {
        auto peer = ConnectedPeer(receiveBuffer);
        peer->Join();
        peer->SendMap(map);
        EXPECT_TRUE(PumpNetworkUntil([&] { return SessionOf(*peer) != nullptr && SessionOf(*peer)->State() == Server::SessionState::Ready; }))
            << "no handshake";
        return peer;
    }
    // The session that joined with the peer's token.
    [[nodiscard]] Server::Session* SessionOf(const Peer& peer) const
    {
        for (Server::Session* session : server->Sessions())
            if (session->Token() == peer.Token)
                return session;
        return nullptr;
    }
    [[nodiscard]] std::uint8_t ServerId(const std::string& name) const { return server->ListenerMap().Find(name).value_or(0); }

    [[nodiscard]] std::size_t LinesWith(std::string_view fragment) const
    {
        return static_cast<std::size_t>(
            std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
    }

    std::unique_ptr<Server::GameServer> server;
    std::vector<std::string> log;
    int probes = 0;
};

} // namespace Testing
