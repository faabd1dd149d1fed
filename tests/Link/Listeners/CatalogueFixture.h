#pragma once
// The app's handler table against the local game server: a connected client, stand-ins for every
// target, in-memory preferences, and helpers that push a server event (or send a request) and
// wait until the client has handled everything the server sent so far.

#include "Link/Brisko/LinkFixture.h"
#include "Link/ClientData.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Link/Listeners/FakeTargets.h"
#include "Services/WaiterService.h"
#include "server/CatalogueHandlers.h"

#include <string>

namespace Testing {

// The record as at app start: Clear alone keeps the account's avatar and counters.
inline void RestoreClientData()
{
    ClientData::Clear();
    ClientData::Id = 0;
    ClientData::Avatar = "Default";
    ClientData::Coins = 0;
    ClientData::Level = 0;
    ClientData::XpProgress = 0;
}

class CatalogueFixture : public LinkFixture {
protected:
    explicit CatalogueFixture(Server::ServerOptions options = {}) : LinkFixture(std::move(options)), preferencesInstalled(preferences)
    {
        RestoreClientData();
        Targets::MenuState::GameEntryFee = 0;
        Targets::MenuState::LastGameLevel = {};
        Targets::MenuState::LastGameBotsCount = 0;
        WaiterService::SetMenuQuery([] { return Targets::Menu() != nullptr; });
        // The link's fixture answers "e5" with an echo; the catalogue's own reply is wanted here.
        Server::InstallCatalogueHandlers(*server);
        Registry::AddListeners();
        // Handled last of everything the server sent before it: frames are handled in order.
        Registry::AddListener("probe", Brisko::Handlers::BriskoTask{"int", [this](std::string_view, std::string_view) {
                                                                        ++probesHandled;
                                                                        return Done();
                                                                    },
                                                                    nullptr});
        client = &ConnectedClient();
    }
    ~CatalogueFixture() override
    {
        WaiterService::SetMenuQuery({});
        RestoreClientData();
    }


    // The server pushes one event; returns once the client has handled it.
    void Deliver(const std::string& eventName, const std::string& json)
    {
        ASSERT_TRUE(Session().Send(eventName, json)) << eventName;
        Settle();
    }
    // The client sends a request; returns once the server has answered it and the client has
    // handled the answer.
    template <class T>
    void Request(const std::string& eventName, const T& payload)
    {
        const std::size_t before = Session().Received().size();
        client->Send(eventName, payload);
        ASSERT_TRUE(PumpUntil([&] { return Session().Received().size() > before; })) << eventName << " never arrived";
        Settle();
    }
    void Settle()
    {
        const int expected = ++probesSent;
        ASSERT_TRUE(Session().Send("probe", "0"));
        ASSERT_TRUE(PumpUntil([&] { return probesHandled >= expected; })) << "the client stopped handling frames";
    }

    // A guest account of the server's store, signed in with its login reply handled.
    std::string SignInAsGuest()
    {
        targets.LoginScreen.Register();
        Request("e1", DTO::CreateAccountRequestDto{DeviceGuid, std::nullopt, "1.0", DTO::Source::Myket});
        EXPECT_TRUE(targets.LoginScreen.Token.has_value()) << "no e63";
        const std::string token = targets.LoginScreen.Token.value_or("");
        LogIn(token);
        return token;
    }
    void LogIn(const std::string& token)
    {
        Request("e62", DTO::LoginRequestDto{token, DTO::Source::Myket, "1.0", DeviceGuid});
    }
    [[nodiscard]] Server::Account& SignedInAccount()
    {
        Server::Account* account = server->GetStore().Catalogue.AccountOfSession(Session().Id());
        if (account == nullptr)
            throw std::logic_error("not signed in");
        return *account;
    }
    [[nodiscard]] bool CallsContain(std::string_view call) const
    {
        return std::find(targets.calls.begin(), targets.calls.end(), call) != targets.calls.end();
    }

    static Engine::Core::Task<void> Done() { co_return; }

    const DTO::Guid DeviceGuid = *DTO::Guid::Parse("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::ScopedPreferences preferencesInstalled;
    Engine::Core::ScopedLogCapture log;
    FakeTargets targets;
    Client* client = nullptr;
    int probesSent = 0;
    int probesHandled = 0;
};

} // namespace Testing
