#pragma once
// Brings the connection to the game server up, and tells the user when it fails.
//
// A component of the start-up scene "Connection", kept across scene loads with the messaging
// client. When it starts it hooks itself to the client's reports, has the handler registry
// register every handler and connects to `defaultUrl`. It then watches every failure text of the
// client for the rest of the run:
//
//   contains "Unable to connect", no address looked up yet   fetch a replacement address with an
//                                                            HTTP GET of `urlAddress`, connect there
//   contains "Aborted"                                       nothing: the restart's own abort
//   anything else                                            the connection-failed box, whose
//                                                            button restarts the app
//
// A completed handshake is passed on to the login screen, when one is registered.
//
// Points of attention:
// - The failure handler is subscribed before the first connection starts, so a configured address
//   that is not a WebSocket URI shows the box instead of leaving the app on its loading screen.
// - The looked-up address is trimmed and must be a ws or wss URI with a host; anything else shows
//   the box. A lookup that has not answered within LookupTimeoutSeconds (wall clock,
//   Clock::Current) shows the box too; its late answer is ignored.
// - A server that never completes the handshake is timed out by the client (its failure says
//   "Unable to connect"), so it takes the same road: the lookup, then the box.
// - The link carries the login token: an address that is not on this machine is used with wss
//   (and the lookup with https) unless `allowInsecureRemote` is set.
// - Only the first controller registers; a later one (there is none in the app: the start-up scene
//   is loaded again only after a restart has destroyed the kept objects) does nothing at all, so
//   it cannot disturb the live connection.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/DTO/MessageDto.h"

#include <string>

namespace Brisko::Sample::Scripts {

// The login screen of the start-up scene, told of each completed handshake. It registers itself
// with Listeners::Targets::Target<IServerConnectedTarget>::Registration while it lives.
class IServerConnectedTarget {
public:
    virtual ~IServerConnectedTarget() = default;
    virtual void OnServerConnected() = 0;
};

class WebSocketClientController final : public Engine::Core::Component {
public:
    static inline Engine::Core::LiveInstance<WebSocketClientController> Instance;

    // The built-in addresses: the local game server.
    static constexpr const char* LocalServerUrl = "ws://127.0.0.1:5001";
    static constexpr const char* LocalLookupUrl = "127.0.0.1:5001";
    // The address lookup is given up after this long.
    static constexpr double LookupTimeoutSeconds = 10.0;

    // The game server's WebSocket address.
    std::string defaultUrl = LocalServerUrl;
    // The address lookup: a plain-text reply that is a replacement WebSocket address. Without a
    // scheme it is http on this machine, https elsewhere.
    std::string urlAddress = LocalLookupUrl;
    // Allows plain ws and http to hosts that are not on this machine (a developer's LAN server).
    bool allowInsecureRemote = false;

    // WebSocketClient::Instance: Init(defaultUrl), then Connect, not waited for.
    void ConnectToServer();
    // Fetches the replacement address and connects there; runs over frames on this component.
    [[nodiscard]] Engine::Core::Task<void> GetServerAddress(std::string url);
    // "An error accrued " + error, to the information log.
    void OnErrorCallback(const std::string& error);

    // The box of every connection failure; its button restarts the app.
    [[nodiscard]] static GameCore::Shared::DTO::MessageDto ConnectionFailedMessage();

    [[nodiscard]] bool RequestedForNewAddress() const { return _requestedForNewAddress; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnFailure(const std::string& error);
    static void ShowConnectionFailed();
    void Connect(const std::string& url);

    bool registered = false;
    bool _requestedForNewAddress = false;
    bool lookupPending = false;
    Engine::Core::Subscription connected;
    Engine::Core::Subscription logging;
    Engine::Core::Subscription failure;
};

} // namespace Brisko::Sample::Scripts
