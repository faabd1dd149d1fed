#pragma once
// The one place where pictures are found by name.
//
// The game's own pictures (avatars, coin-shop pictures, lootboxes, any picture by resource path)
// come from the sprite manifest (Content/Sprites/SpriteLibrary.h): a resource path is a manifest
// name, never a file path. Each kind has its fallback; GetSprite alone reports a miss.
//
// Pictures that the server names at run time (the loading screen's splash) are downloaded once and
// kept in the external picture cache, a folder of one PNG file per picture named exactly by the
// picture's cache name (no extension). A file, once present, is used for that name from then on.
// Only a plain file name is a cache name: not empty, no '/', no '\\', not "." or ".."; any other
// name ends the request before a file is touched.
//
// Points of attention:
// - The cache file is written atomically (temporary file, fsync, rename): a crash leaves the old
//   file or none, never half a picture.
// - A cache file that reads but does not decode as a picture is a failed read: it is logged and
//   deleted, and the next request downloads the picture again.
// - Only http and https addresses are fetched, and a reply larger than the download cap is a
//   failed download (Engine/Net/PictureDownload.h).
// - The maps live for the run; Main thread only. File reads and writes run off the main thread
//   (Engine/Storage/AsyncFile.h) and every continuation resumes on it, from the frame loop.

#include "Engine/UI/Style.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Engine::Net {
class NetContext;
}

class ResourceManager {
public:
    ResourceManager() = delete;

    using Picture = Engine::UI::Sprite;

    struct LootboxResource {
        Picture Closed;
        Picture Opened;
    };

    // Where the external pictures go and how they are fetched. The defaults: the folder
    // "ExternalResources" in the user's cache folder (Engine/Storage/XdgFolders.h), the main
    // network context, a cap of 8 MiB per picture.
    struct ExternalSettings {
        std::filesystem::path CacheFolder;
        Engine::Net::NetContext* Network = nullptr;
        std::size_t MaxDownloadBytes = 8 * 1024 * 1024;
        double DownloadTimeoutSeconds = 30;
    };

    [[nodiscard]] static Picture GetAvatar(const std::string& avatarName);
    [[nodiscard]] static Picture GetCoinShopItem(const std::string& pictureName);
    [[nodiscard]] static LootboxResource GetLootbox(const std::string& lootboxName);
    // The picture at a resource path; none (and the error log "Sprite '<path>' not found") for a
    // path that names no picture.
    [[nodiscard]] static std::optional<Picture> GetSprite(const std::string& path);

    // Returns at once; the file read or the download runs as a task of the main thread.
    // `onLoaded` gets the picture when one was obtained and is not called otherwise.
    static void LoadExternalSprite(const std::string& spriteName, const std::string& imageUrl,
                                   std::function<void(const Picture&)> onLoaded);

    // Whether a cache name may name a file of the cache folder.
    [[nodiscard]] static bool IsPlainFileName(const std::string& name);

    static void Configure(ExternalSettings settings);
    [[nodiscard]] static const ExternalSettings& Settings();
    // The folder the external pictures are kept in (Settings().CacheFolder, or the default); empty
    // without a home folder, when pictures are downloaded but not kept.
    [[nodiscard]] static std::filesystem::path CacheFolder();
    // Requests still running (a read, a download or a save).
    [[nodiscard]] static std::size_t PendingRequests();
    // Drops the running requests without their callbacks (shutdown, and between tests).
    static void CancelRequests();

    // The maps (Sprites holds the resource-path pictures and the external ones by cache name).
    [[nodiscard]] static const std::map<std::string, Picture, std::less<>>& Sprites();
    [[nodiscard]] static const std::map<std::string, LootboxResource, std::less<>>& Lootboxes();
};
