#pragma once
// The user's folders of the XDG base directory rules, each with the app's own subfolder
// ("tankdice"): data for what must survive (preferences), cache for what can be fetched again
// (downloaded pictures). A variable that is unset, empty or relative is ignored, as the rules say,
// and the folder under the home folder ($HOME, else the password database) is used.

#include <filesystem>
#include <optional>

namespace Engine::Storage {

// $XDG_DATA_HOME/tankdice, else ~/.local/share/tankdice; none without a home folder.
[[nodiscard]] std::optional<std::filesystem::path> DataFolder();
// $XDG_CACHE_HOME/tankdice, else ~/.cache/tankdice; none without a home folder.
[[nodiscard]] std::optional<std::filesystem::path> CacheFolder();

} // namespace Engine::Storage
