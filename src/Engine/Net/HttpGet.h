#pragma once
// A plain HTTP GET over http or https, driven from the frame loop like the WebSockets.
//
// The reply's body is kept as it came (no trimming); a body above MaxBodySize is a failure ("the
// reply is larger than N bytes"), read no further; a status of 400 or more is a failure with
// the status in its text, and the body of such a reply is still given. Redirects are not
// followed. The request carries no cookies or credentials, and failure texts hold the host and
// port only (never the path or query).

#include "Engine/Net/NetContext.h"
#include "Engine/Net/NetResult.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Engine::Net {

struct HttpResponse {
    // Failed for a connection error (the text contains "Unable to connect" when no connection
    // could be made) and for a status of 400 or more.
    NetResult Result;
    unsigned Status = 0; // 0 when no reply arrived
    std::string Body;

    [[nodiscard]] bool IsProtocolError() const { return Status >= 400; }
};

struct HttpGetOptions {
    std::size_t MaxBodySize = 8 * 1024 * 1024;
    // 0: no time limit.
    double TimeoutSeconds = 0;
};

// Starts the request; `done` runs once, from NetContext::Poll.
void HttpGet(NetContext& context, std::string_view url, std::function<void(HttpResponse)> done, HttpGetOptions options = {});

} // namespace Engine::Net
