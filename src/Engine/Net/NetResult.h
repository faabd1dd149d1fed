#pragma once
// The outcome of one network operation, with a text fit for logs and for the user's error box.
//
// Texts are worded here, not taken from exception texts (which append source locations), and
// carry the operating system's plain reason (error_code::message()). Callers look for these
// fragments, so they are part of the interface:
//   "Unable to connect"  no connection could be made (name lookup, TCP, TLS or WebSocket handshake)
//   "Aborted"            this side aborted the connection while the operation was pending
// A text never holds payload bytes.

#include <string>
#include <utility>

namespace Engine::Net {

enum class NetStatus {
    Ok,
    Closed,  // the peer closed the connection in order; not a failure
    Aborted, // aborted by this side
    Failed,
};

struct NetResult {
    NetStatus Status = NetStatus::Ok;
    std::string Message;

    [[nodiscard]] bool Ok() const { return Status == NetStatus::Ok; }

    [[nodiscard]] static NetResult Success() { return {}; }
    [[nodiscard]] static NetResult PeerClosed() { return {NetStatus::Closed, "The peer closed the connection"}; }
    [[nodiscard]] static NetResult Failure(std::string message) { return {NetStatus::Failed, std::move(message)}; }
    [[nodiscard]] static NetResult Abort(std::string reason)
    {
        return {NetStatus::Aborted, "Aborted: " + std::move(reason)};
    }
};

} // namespace Engine::Net
