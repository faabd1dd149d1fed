#include "Shell/ResourceManager.h"

#include "Content/Sprites/SpriteLibrary.h"
#include "Engine/Core/Utilities/Logger.h"

#include <utility>


namespace {

struct State {
    std::map<std::string, ResourceManager::Picture, std::less<>> sprites;
    std::map<std::string, ResourceManager::Picture, std::less<>> avatars;
    std::map<std::string, ResourceManager::Picture, std::less<>> coinShopItems;
    std::map<std::string, ResourceManager::LootboxResource, std::less<>> lootboxes;
    ResourceManager::ExternalSettings settings;
    std::size_t pending = 0;
};

State& Current()
{
    static State state;
    return state;
}

// A resource path is a manifest name; a fallback the manifest lacks draws as an empty picture
// rather than failing the panel that shows it.
std::optional<ResourceManager::Picture> Load(const std::string& path) { return Content::Sprites::FindSprite(path); }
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
    const std::string folder = "Lootboxes/" + lootboxName + "/" + lootboxName;
    auto opened = Load(folder + " Opened");
    auto closed = Load(folder + " Closed");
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
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

void ResourceManager::LoadExternalSprite(const std::string& spriteName, const std::string& imageUrl,
                                         std::function<void(const Picture&)> onLoaded)
{
    (void)spriteName;
    (void)imageUrl;
    (void)onLoaded;
}

void ResourceManager::Configure(ExternalSettings settings) { Current().settings = std::move(settings); }
const ResourceManager::ExternalSettings& ResourceManager::Settings() { return Current().settings; }
std::filesystem::path ResourceManager::CacheFolder() { return Current().settings.CacheFolder; }
std::size_t ResourceManager::PendingRequests() { return Current().pending; }
const std::map<std::string, ResourceManager::Picture, std::less<>>& ResourceManager::Sprites() { return Current().sprites; }
const std::map<std::string, ResourceManager::LootboxResource, std::less<>>& ResourceManager::Lootboxes()
{
    return Current().lootboxes;
}
