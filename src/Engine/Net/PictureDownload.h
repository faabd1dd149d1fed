#pragma once
// Fetching a picture file named by an outside address (a splash picture from the server).
//
// Only absolute http:// and https:// addresses are fetched; anything else (another scheme, a bare
// host, a text that is no address) fails without a connection. The reply's body is capped: a
// picture larger than MaxBytes fails the download instead of growing memory. The bytes are not
// decoded here (Engine/Render/PictureTexture.h does that on the main thread).

#include "Engine/Net/NetContext.h"
#include "Engine/Net/NetResult.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Engine::Net {

struct PictureDownload {
    NetResult Result;
    std::vector<std::uint8_t> Bytes; // the body, when Result is Ok
};

struct PictureDownloadOptions {
    std::size_t MaxBytes = 8 * 1024 * 1024;
    // 0: no time limit.
    double TimeoutSeconds = 30;
};

// Whether the address may be fetched as a picture: an absolute http or https URI with a host.
[[nodiscard]] bool IsPictureAddress(std::string_view url);

// Starts the download; `done` runs once, from NetContext::Poll (also for a refused address).
void DownloadPicture(NetContext& context, std::string_view url, std::function<void(PictureDownload)> done,
                     PictureDownloadOptions options = {});

} // namespace Engine::Net
