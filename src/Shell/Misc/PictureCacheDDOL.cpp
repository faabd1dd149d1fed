/*
 * Forwards picture requests from event handlers to ResourceManager, registered as their target
 * from a successful claim in Awake until OnDestroy.
 */
#include "Shell/Misc/PictureCacheDDOL.h"

#include "Services/Managers/DDOLManager.h"
#include "Shell/ResourceManager.h"

namespace Misc {

void PictureCacheDDOL::Awake()
{
    // A refused duplicate returns before it can register as target.
    if (!Instance.Claim(*this))
        return;
    Managers::DDOLManager::Add(gameObject());
    registration = std::make_unique<Listeners::Targets::Target<Listeners::Targets::IPictureCache>::Registration>(*this);
}

void PictureCacheDDOL::OnDestroy() { registration.reset(); }

void PictureCacheDDOL::LoadExternalSprite(const std::string& spriteName, const std::string& imageUrl)
{
    ResourceManager::LoadExternalSprite(spriteName, imageUrl, {});
}

} // namespace Misc
