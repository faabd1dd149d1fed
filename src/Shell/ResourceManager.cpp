/*
 * Finds pictures by name and keeps the finds in maps, so that later requests skip the search. The
 * game's own pictures are looked up at once through Load, ending in a fallback or an error log.
 * External pictures run as coroutines: LoadExternalSprite spawns LoadExternal, which goes on to
 * either ReadCachedFile or Download, and both store into the same sprites map that GetSprite
 * reads. The maps, settings, pending count and task scope sit in one State without locks, so
 * callers must stay on the main thread.
 */
#include "Shell/ResourceManager.h"

#include "Content/Sprites/SpriteLibrary.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Net/NetContext.h"
#include "Engine/Net/PictureDownload.h"
#include "Engine/Render/PictureTexture.h"
#include "Engine/Storage/AsyncFile.h"
#include "Engine/Storage/XdgFolders.h"
#include "Shell/ResourceObjects/TankRenders.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>


namespace {

struct State {
    std::map<std::string, ResourceManager::Picture, std::less<>> sprites;
    std::map<std::string, ResourceManager::Picture, std::less<>> avatars;
    std::map<std::string, ResourceManager::Picture, std::less<>> coinShopItems;
    std::map<std::string, ResourceManager::LootboxResource, std::less<>> lootboxes;
    ResourceManager::ExternalSettings settings;
    std::size_t pending = 0;
    // The running requests. Never destroyed: a request may still be pending when static objects
    // go at exit, and dropping its frame then would reach a scheduler that is already gone.
    Engine::Core::TaskScope* requests = new Engine::Core::TaskScope("ResourceManager");
};

State& Current()
{
    // Built on first use, so code that runs during static initialisation can already call in.
    static State state;
    return state;
}

// Counts a request as pending for as long as its frame lives, dropped or finished.
class PendingRequest {
public:
    PendingRequest() { ++Current().pending; }
    ~PendingRequest() { --Current().pending; }
    // A copy would lower the count a second time without having raised it, and the unsigned
    // counter could wrap below zero.
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;
};

bool IsBlank(const std::string& text)
{
    // An empty text counts as blank, since all_of holds for an empty range. The unsigned char
    // parameter matters because isspace is undefined for negative char values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// A decoded texture as a picture of its own full size.
ResourceManager::Picture PictureOf(const Engine::Render::PictureTexture& texture)
{
    ResourceManager::Picture picture;
    picture.texture = texture.Texture;
    picture.size = {static_cast<float>(texture.Size.width), static_cast<float>(texture.Size.height)};
    return picture;
}

Engine::Core::Task<void> ReadCachedFile(std::string name, std::filesystem::path path, std::function<void(const ResourceManager::Picture&)> onLoaded)
{
    Engine::Core::Task<Engine::Storage::FileRead> reading = Engine::Storage::ReadAllBytesAsync(path);
    Engine::Storage::FileRead read = co_await reading;
    std::string failure = read.Failure;
    if (read) {
        // A file that reads but holds no picture is as bad as one that does not read: it would
        // be used for this name for ever.
        Engine::Render::PictureTexture texture = Engine::Render::DecodePngTexture(read.Bytes);
        if (texture) {
            const ResourceManager::Picture picture = PictureOf(texture);
            // Replaces an entry already held under this name, so the picture from the file wins
            // over an earlier one.
            Current().sprites.insert_or_assign(name, picture);
            if (onLoaded)
                onLoaded(picture);
            co_return;
        }
        failure = texture.Failure;
    }
    Logger::LogError("Failed to load sprite '" + name + "' from file " + Quoted(path) + ": " + failure);
    std::error_code ignored;
    // Reached by a failed read and a failed decode alike. Removing the file lets the next request
    // for this name take the download path; this request ends without a callback. The error code
    // keeps remove from throwing when the file can't be deleted.
    std::filesystem::remove(path, ignored);
}

Engine::Core::Task<void> Download(std::string name, std::string url, std::filesystem::path path,
                                  std::function<void(const ResourceManager::Picture&)> onLoaded)
{
    const ResourceManager::ExternalSettings& settings = Current().settings;
    Engine::Net::NetContext& network = settings.Network != nullptr ? *settings.Network : Engine::Net::NetContext::Main();
    // The result slot is shared between this frame and the download callback. If the request is
    // dropped while the download runs, the callback still writes into live memory rather than into
    // a destroyed frame.
    auto arrived = std::make_shared<std::optional<Engine::Net::PictureDownload>>();
    Engine::Net::DownloadPicture(
        network, url, [arrived](Engine::Net::PictureDownload download) { *arrived = std::move(download); },
        {settings.MaxDownloadBytes, settings.DownloadTimeoutSeconds});
    Engine::Core::WaitUntil finished([arrived] { return arrived->has_value(); });
    co_await finished;

    Engine::Net::PictureDownload download = std::move(**arrived);
    std::string failure = download.Result.Message;
    Engine::Render::PictureTexture texture;
    // The bytes are decoded only after a successful transfer, and failure then takes the decoder's
    // message, so the single test below covers both transfer and decoding.
    if (download.Result.Ok()) {
        texture = Engine::Render::DecodePngTexture(download.Bytes);
        failure = texture.Failure;
    }
    if (!failure.empty()) {
        Logger::LogError("Failed to download sprite '" + name + "' from URL '" + url + "': " + failure);
        co_return;
    }
    const ResourceManager::Picture picture = PictureOf(texture);
    // Stored before the file is written, so GetSprite can return the picture during the write and
    // a failed save doesn't lose it.
    Current().sprites.insert_or_assign(name, picture);

    // The file holds the picture as decoded, written anew, so whatever the server sent around
    // the pixels never reaches the disk.
    std::string saveFailure;
    if (path.empty()) {
        saveFailure = "there is no cache folder (no home folder)";
    } else if (const auto* image = Engine::Render::TextureStore::Shared().Find(texture.Texture)) {
        // Encodes from the texture store's image, not from download.Bytes. The image pointer is
        // used only before the wait below, so it needn't stay valid across it.
        std::vector<std::uint8_t> png = Engine::Platform::EncodePng(*image);
        if (png.empty()) {
            saveFailure = "the picture could not be encoded as PNG";
        } else {
            Engine::Core::Task<Engine::Storage::AtomicWriteResult> writing = Engine::Storage::WriteAllBytesAsync(path, std::move(png));
            Engine::Storage::AtomicWriteResult written = co_await writing;
            if (!written)
                saveFailure = written.Failure;
        }
    } else {
        saveFailure = "the picture left the texture store";
    }
    if (saveFailure.empty())
        Logger::Log("Saved sprite '" + name + "' to file " + Quoted(path));
    else
        Logger::LogError("Failed to save sprite '" + name + "' to file " + Quoted(path) + ": " + saveFailure);
    // Called after the save attempt whatever its outcome: a picture that couldn't be cached is
    // still delivered, but the caller waits for the write.
    if (onLoaded)
        onLoaded(picture);
}

Engine::Core::Task<void> LoadExternal(std::string name, std::string url, std::function<void(const ResourceManager::Picture&)> onLoaded)
{
    // Lives in the coroutine frame, so the count falls on every way out, including when
    // CancelRequests drops the frame midway.
    PendingRequest pending;
    const std::filesystem::path folder = ResourceManager::CacheFolder();
    // Built before name is moved into a subtask below. An empty path means no cache folder and
    // skips the file check.
    const std::filesystem::path path = folder.empty() ? std::filesystem::path() : folder / name;
    std::error_code error;
    // An existing file wins whatever the address says, so a new imageUrl under an old name isn't
    // fetched. If exists fails with an error it yields false, and the request goes on to the
    // download.
    if (!path.empty() && std::filesystem::exists(path, error)) {
        Engine::Core::Task<void> reading = ReadCachedFile(std::move(name), path, std::move(onLoaded));
        co_await reading;
        co_return;
    }
    // With neither a file nor an address there is nothing to fetch, so the request ends without a
    // log entry or a callback.
    if (IsBlank(url))
        co_return;
    Engine::Core::Task<void> downloading = Download(std::move(name), std::move(url), path, std::move(onLoaded));
    co_await downloading;
}

// A resource path is a manifest name; a fallback the manifest lacks draws as an empty picture
// rather than failing the panel that shows it.
// The pictures the build drew from the models come before the SVG drawings of the same names.
std::optional<ResourceManager::Picture> Load(const std::string& path)
{
    // An empty result covers both a name without a drawn picture and one whose PNG didn't decode;
    // either way the manifest is tried next.
    if (auto rendered = ResourceObjects::FindRenderedPicture(path))
        return rendered;
    return Content::Sprites::FindSprite(path);
}
ResourceManager::Picture LoadFallback(const std::string& path) { return Load(path).value_or(ResourceManager::Picture{}); }

ResourceManager::Picture FromMap(std::map<std::string, ResourceManager::Picture, std::less<>>& map, const std::string& name,
                                 const std::string& path, const std::string& fallback)
{
    if (auto it = map.find(name); it != map.end())
        return it->second;
    if (auto picture = Load(path)) {
        map.emplace(name, *picture);
        return *picture;
    }
    // The fallback isn't stored under the requested name, so the map holds only real finds and a
    // missing name is looked up again on each call.
    return LoadFallback(fallback);
}

} // namespace

ResourceManager::Picture ResourceManager::GetAvatar(const std::string& avatarName)
{
    return FromMap(Current().avatars, avatarName, "Avatars/" + avatarName, "Avatars/Default");
}

ResourceManager::Picture ResourceManager::GetCoinShopItem(const std::string& pictureName)
{
    return FromMap(Current().coinShopItems, pictureName, "Coin Shop/" + pictureName, "Coin Shop/Coin Stack");
}

ResourceManager::LootboxResource ResourceManager::GetLootbox(const std::string& lootboxName)
{
    auto& lootboxes = Current().lootboxes;
    if (auto it = lootboxes.find(lootboxName); it != lootboxes.end())
        return it->second;
    // The name is both folder and file prefix: "Rare" gives "Lootboxes/Rare/Rare Opened" and
    // "Lootboxes/Rare/Rare Closed".
    const std::string folder = "Lootboxes/" + lootboxName + "/" + lootboxName;
    auto opened = Load(folder + " Opened");
    auto closed = Load(folder + " Closed");
    // Only a complete pair is kept. When one half is missing, just that half is replaced by the
    // common lootbox's picture, and the mixed pair is put together anew on each call.
    if (opened && closed) {
        LootboxResource found{*closed, *opened};
        lootboxes.emplace(lootboxName, found);
        return found;
    }
    return {closed ? *closed : LoadFallback("Lootboxes/Common/Common Closed"),
            opened ? *opened : LoadFallback("Lootboxes/Common/Common Opened")};
}

std::optional<ResourceManager::Picture> ResourceManager::GetSprite(const std::string& path)
{
    auto& sprites = Current().sprites;
    // External pictures share this map, so a downloaded one is found here by its cache name, ahead
    // of the manifest.
    if (auto it = sprites.find(path); it != sprites.end())
        return it->second;
    if (auto picture = Load(path)) {
        sprites.emplace(path, *picture);
        return picture;
    }
    Logger::LogError("Sprite '" + path + "' not found");
    return std::nullopt;
}

bool ResourceManager::IsPlainFileName(const std::string& name)
{
    // Keeps the later folder / name inside the cache folder: "splash" passes, while "..", "a/b"
    // and an empty name don't.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

void ResourceManager::LoadExternalSprite(const std::string& spriteName, const std::string& imageUrl,
                                         std::function<void(const Picture&)> onLoaded)
{
    if (!IsPlainFileName(spriteName))
        return;
    // LoadExternal takes its strings by value, so the task owns copies and the caller's references
    // may end once this returns.
    Current().requests->Spawn(LoadExternal(spriteName, imageUrl, std::move(onLoaded)));
}

void ResourceManager::CancelRequests() { Current().requests->Clear(); }

// A download already waiting keeps the path, network and limits it was started with.
void ResourceManager::Configure(ExternalSettings settings) { Current().settings = std::move(settings); }
const ResourceManager::ExternalSettings& ResourceManager::Settings() { return Current().settings; }
std::filesystem::path ResourceManager::CacheFolder()
{
    // A configured folder is used as it stands; "ExternalResources" is appended only to the user's
    // default cache folder.
    if (!Current().settings.CacheFolder.empty())
        return Current().settings.CacheFolder;
    if (auto folder = Engine::Storage::CacheFolder())
        return *folder / "ExternalResources";
    return {};
}
std::size_t ResourceManager::PendingRequests() { return Current().pending; }
const std::map<std::string, ResourceManager::Picture, std::less<>>& ResourceManager::Sprites() { return Current().sprites; }
const std::map<std::string, ResourceManager::LootboxResource, std::less<>>& ResourceManager::Lootboxes()
{
    return Current().lootboxes;
}
