/*
 * Keeps synthesised clips in a map for the whole run, so callers asking for the same name share
 * one clip. Unknown names are not stored and are looked up again each time.
 */
#include "Content/Sounds/ClipLibrary.h"

#include "Content/Sounds/ClipSynth.h"

#include <map>
#include <string>

namespace Content::Sounds {
namespace {

// The transparent comparer lets find take a string_view without building a string.
std::map<std::string, ClipPtr, std::less<>>& Cache()
{
    static std::map<std::string, ClipPtr, std::less<>> cache;
    return cache;
}

} // namespace

ClipPtr ClipLibrary::Get(std::string_view name)
{
    auto& cache = Cache();
    if (const auto it = cache.find(name); it != cache.end())
        return it->second;
    auto clip = SynthesizeClip(name);
    if (!clip)
        return nullptr;
    auto shared = std::make_shared<const AudioClip>(std::move(*clip));
    cache.emplace(std::string(name), shared);
    return shared;
}

void ClipLibrary::Preload()
{
    for (const std::string_view name : ClipNames())
        (void)Get(name);
}

} // namespace Content::Sounds
