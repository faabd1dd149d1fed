/*
 * Downloads a picture's bytes through HttpGet after checking the address. DownloadPicture passes
 * its size and time limits on and turns the HTTP reply into a PictureDownload. A refused address
 * is answered through the context too, so the callback does not run inside the call.
 */
#include "Engine/Net/PictureDownload.h"

#include "Engine/Core/Errors.h"
#include "Engine/Net/HttpGet.h"
#include "Engine/Net/Url.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <algorithm>
#include <cctype>
#include <string>

namespace Engine::Net {

namespace {

// Needed because ParseHttpUrl puts http in front of a text without a scheme: host/a.png would pass
// there but is refused here. Case is ignored, so HTTPS passes.
bool HasPictureScheme(std::string_view url)
{
    const auto colon = url.find("://");
    if (colon == std::string_view::npos)
        return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

} // namespace

bool IsPictureAddress(std::string_view url)
{
    if (!HasPictureScheme(url))
        return false;
    try {
        return !ParseHttpUrl(url).Host.empty();
    } catch (const Engine::Core::InputError&) {
        return false;
    }
}

void DownloadPicture(NetContext& context, std::string_view url, std::function<void(PictureDownload)> done,
                     PictureDownloadOptions options)
{
    if (!IsPictureAddress(url)) {
        boost::asio::post(context.Io(), [done = std::move(done)] {
            done({NetResult::Failure("Not a picture address: only http and https addresses are fetched"), {}});
        });
        return;
    }
    HttpGetOptions get;
    get.MaxBodySize = options.MaxBytes;
    get.TimeoutSeconds = options.TimeoutSeconds;
    HttpGet(
        context, url,
        [done = std::move(done)](HttpResponse response) {
            PictureDownload download{std::move(response.Result), {}};
            // An error reply can carry a body too; it is dropped, so Bytes stays empty unless the
            // download succeeded.
            if (download.Result.Ok())
                download.Bytes.assign(response.Body.begin(), response.Body.end());
            done(std::move(download));
        },
        get);
}

} // namespace Engine::Net
