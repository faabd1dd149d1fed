#include "Shell/Brisko/Sample/Scripts/WebSocketClientController.h"

#include "Engine/Core/Errors.h"

#include "Link/Brisko/Core/WebSocketClient.h"
#include "Link/Brisko/Handlers/ListenersManager.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Net/HttpGet.h"
#include "Engine/Net/Url.h"
#include "Link/Listeners/Targets/Notices.h"
#include "Link/Listeners/Targets/Target.h"
#include "Services/Managers/DDOLManager.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace Brisko::Sample::Scripts {

using Brisko::Core::WebSocketClient;
using Engine::Core::Log;
using GameCore::Shared::DTO::MessageButtonAction;
using GameCore::Shared::DTO::MessageDto;

namespace {

// A lookup reply is one address; anything longer is not one.
constexpr std::size_t MaxLookupReply = 4096;

bool IsLocalHost(std::string host)
{
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost")
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

std::string WithScheme(const std::string& url, const char* scheme)
{
    return scheme + url.substr(url.find("://"));
}

// The address with wss in place of ws when it leaves this machine; nothing when it is not a
// WebSocket URI (`reason` says why).
std::optional<std::string> SecureWebSocketUrl(const std::string& url, bool allowInsecure, std::string& reason)
{
    std::optional<Engine::Net::NetAddress> address;
    try {
        address = Engine::Net::ParseWebSocketUrl(url);
    } catch (const Engine::Core::InputError& refusal) {
        reason = refusal.what();
        return std::nullopt;
    }
    if (address->Secure || allowInsecure || IsLocalHost(address->Host))
        return url;
    Log::Info("Using wss for " + address->Authority() + ": it is not on this machine");
    return WithScheme(url, "wss");
}

// The lookup address with its scheme: https when it leaves this machine. One that does not parse
// is left to the request, which reports it.
std::string SecureLookupUrl(const std::string& url, bool allowInsecure)
{
    std::optional<Engine::Net::NetAddress> address;
    try {
        address = Engine::Net::ParseHttpUrl(url);
    } catch (const Engine::Core::InputError&) {
        return url;
    }
    const bool plainAllowed = allowInsecure || IsLocalHost(address->Host);
    if (url.find("://") == std::string::npos)
        return (plainAllowed ? "http://" : "https://") + url;
    if (address->Secure || plainAllowed)
        return url;
    Log::Info("Using https for " + address->Authority() + ": it is not on this machine");
    return WithScheme(url, "https");
}

std::string Trim(const std::string& text)
{
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), space);
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), space).base();
    return {begin, end};
}

} // namespace

MessageDto WebSocketClientController::ConnectionFailedMessage()
{
    return {"اتصال برقرار نشد", "مطمئن شو اینترنتت وصله!", "حله", MessageButtonAction::ReloadScene};
}

void WebSocketClientController::Awake()
{
    if (!Instance.Claim(*this, Engine::Core::WhenRefused::StayInert))
        return;
    registered = true;
    Managers::DDOLManager::Add(gameObject());
}

void WebSocketClientController::Start()
{
    if (!registered)
        return;
    WebSocketClient* client = WebSocketClient::Instance.Get();
    if (client == nullptr) {
        Log::Error("Brisko: there is no messaging client to connect with");
        ShowConnectionFailed();
        return;
    }
    connected = client->OnConnected.Subscribe([] {
        Log::Info("Socket Connected");
        if (auto* login = Listeners::Targets::Target<IServerConnectedTarget>::Get())
            login->OnServerConnected();
    });
    logging = WebSocketClient::OnErrorCallback.Subscribe([this](const std::string& error) { OnErrorCallback(error); });
    try {
        Brisko::Handlers::ListenersManager::AddListeners();
    } catch (const std::exception& error) {
        // A fault of the build, not of the server: no connection is made.
        Log::Error(error.what());
        return;
    }
    // Before the connection starts, so that a failure reported at once reaches it too.
    failure = WebSocketClient::OnErrorCallback.Subscribe([this](const std::string& error) { OnFailure(error); });
    ConnectToServer();
}

void WebSocketClientController::OnDestroy()
{
    logging.Reset();
    failure.Reset();
    connected.Reset();
}

void WebSocketClientController::OnErrorCallback(const std::string& error) { Log::Info("An error accrued " + error); }

void WebSocketClientController::ConnectToServer()
{
    std::string reason;
    // An address that is not a WebSocket URI goes to the client as it is: its failure shows the box.
    Connect(SecureWebSocketUrl(defaultUrl, allowInsecureRemote, reason).value_or(defaultUrl));
}

void WebSocketClientController::Connect(const std::string& url)
{
    WebSocketClient* client = WebSocketClient::Instance.Get();
    if (client == nullptr) {
        Log::Error("Brisko: there is no messaging client to connect with");
        ShowConnectionFailed();
        return;
    }
    client->Init(url);
    client->StartConnect();
}

void WebSocketClientController::OnFailure(const std::string& error)
{
    if (!_requestedForNewAddress && error.find("Unable to connect") != std::string::npos) {
        // The lookup under way decides; a second one would connect twice.
        if (!lookupPending)
            Tasks().Spawn(GetServerAddress(urlAddress));
        return;
    }
    if (error.find("Aborted") != std::string::npos)
        return;
    ShowConnectionFailed();
}

void WebSocketClientController::ShowConnectionFailed()
{
    if (auto* notices = Listeners::Targets::Target<Listeners::Targets::INotices>::Get())
        notices->ShowMessage(ConnectionFailedMessage());
    else
        Log::Error("Brisko: the connection failed and no message box is registered to say so");
}

Engine::Core::Task<void> WebSocketClientController::GetServerAddress(std::string url)
{
    lookupPending = true;
    auto reply = std::make_shared<std::optional<Engine::Net::HttpResponse>>();
    Engine::Net::HttpGetOptions options;
    options.MaxBodySize = MaxLookupReply;
    // The request's own limit (real time) releases its socket; the wait below is on the engine's
    // clock, which decides.
    options.TimeoutSeconds = LookupTimeoutSeconds;
    Engine::Net::HttpGet(
        Engine::Net::NetContext::Main(), SecureLookupUrl(url, allowInsecureRemote),
        [reply](Engine::Net::HttpResponse response) { *reply = std::move(response); }, options);
    // A named awaitable: g++ 12 mishandles a capturing temporary inside a co_await expression.
    const auto* arrived = reply.get();
    const auto deadline = Engine::Core::Clock::Current().UtcNow() + Engine::Core::SecondsToDuration(LookupTimeoutSeconds);
    Engine::Core::WaitUntil replied(
        [arrived, deadline] { return arrived->has_value() || Engine::Core::Clock::Current().UtcNow() >= deadline; });
    co_await replied;
    lookupPending = false;
    if (!reply->has_value()) {
        Log::Error("Error: the address lookup did not answer within " +
                   std::to_string(static_cast<int>(LookupTimeoutSeconds)) + " s");
        ShowConnectionFailed();
        co_return;
    }

    const Engine::Net::HttpResponse& response = **reply;
    if (!response.Result.Ok()) {
        Log::Error("Error: " + response.Result.Message);
        ShowConnectionFailed();
        co_return;
    }
    Log::Info("New address:\n" + response.Body);
    std::string reason;
    const auto address = SecureWebSocketUrl(Trim(response.Body), allowInsecureRemote, reason);
    if (!address) {
        Log::Error("Error: the looked-up address is not a WebSocket address: " + reason);
        ShowConnectionFailed();
        co_return;
    }
    _requestedForNewAddress = true;
    Connect(*address);
}

} // namespace Brisko::Sample::Scripts
