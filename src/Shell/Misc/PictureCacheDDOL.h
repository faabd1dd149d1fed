#pragma once
// Lets the handlers of server events reach the external picture cache: placed on an object of the
// start-up scene, the first one is kept across scene loads and registered as the handlers' picture
// cache target while it lives; one that a later scene brings destroys its own object at once.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Object.h"
#include "Link/Listeners/Targets/PictureCache.h"

#include <memory>

namespace Misc {

class PictureCacheDDOL final : public Engine::Core::Component, public Listeners::Targets::IPictureCache {
public:
    static inline Engine::Core::LiveInstance<PictureCacheDDOL> Instance;

    // ResourceManager::LoadExternalSprite with a callback that does nothing.
    void LoadExternalSprite(const std::string& spriteName, const std::string& imageUrl) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Listeners::Targets::Target<Listeners::Targets::IPictureCache>::Registration> registration;
};

} // namespace Misc
