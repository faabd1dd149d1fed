/*
 * Builds the error text of a refused patch entry, and turns dotted field paths into parts and
 * back.
 */
#include "GameCore/Shared/SettingsPatcher.h"

namespace GameCore::Shared {

// The base is initialised first, so the message is built before path is moved from.
SettingsPatchError::SettingsPatchError(std::string path, const std::string& reason)
    : Engine::Core::InputError("Settings patch entry " + path + " not applied: " + reason), path(std::move(path)) {}

namespace PatchDetail {

// The parts point into the text of key, which must outlive them. An empty key gives one empty
// part.
std::vector<std::string_view> SplitPath(std::string_view key) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = key.find('.', start);
        parts.push_back(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

std::string JoinPath(std::span<const std::string_view> parts) {
    std::string path;
    for (std::string_view part : parts) {
        if (!path.empty()) path += '.';
        path += part;
    }
    return path;
}

} // namespace PatchDetail

} // namespace GameCore::Shared
