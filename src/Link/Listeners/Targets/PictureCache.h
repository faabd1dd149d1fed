#pragma once
// The external picture cache (ResourceManager.LoadExternalSprite), registered by the shell.

#include "Link/Listeners/Targets/Target.h"

#include <string>

namespace Listeners::Targets {

class IPictureCache {
public:
    virtual ~IPictureCache() = default;
    // ResourceManager.LoadExternalSprite with a callback that does nothing: the picture is
    // fetched into the cache (from its file, else from the address) for the loading screen of a
    // later start. Returns at once.
    virtual void LoadExternalSprite(const std::string& spriteName, const std::string& imageUrl) = 0;
};

} // namespace Listeners::Targets
