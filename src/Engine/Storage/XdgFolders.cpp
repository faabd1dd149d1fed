/*
 * Builds the app's data and cache folders from an absolute XDG variable, or else from the home
 * folder; paths are only computed, nothing is created on disk.
 */
#include "Engine/Storage/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Engine::Storage {

namespace {

constexpr const char* AppFolder = "tankdice";

std::optional<std::filesystem::path> Home()
{
    if (const char* variable = std::getenv("HOME"); variable != nullptr && variable[0] == '/')
        return std::filesystem::path(variable);
    // Holds the strings that entry points into, so pw_dir is copied into a path before returning.
    std::vector<char> buffer(16 * 1024);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

// Example: XDG_DATA_HOME=/data gives /data/tankdice; when it is unset and the home is /home/u,
// .local/share gives /home/u/.local/share/tankdice.
std::optional<std::filesystem::path> Folder(const char* variable, const std::filesystem::path& underHome)
{
    // A relative value is to be ignored, as the XDG base directory rules say.
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/')
        return std::filesystem::path(value) / AppFolder;
    if (auto home = Home())
        return *home / underHome / AppFolder;
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> DataFolder() { return Folder("XDG_DATA_HOME", std::filesystem::path(".local") / "share"); }

std::optional<std::filesystem::path> CacheFolder() { return Folder("XDG_CACHE_HOME", ".cache"); }

} // namespace Engine::Storage
