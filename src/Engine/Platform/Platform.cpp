/*
 * Treats the whole drawable as safe unless a backend overrides it.
 */
#include "Engine/Platform/Platform.h"

namespace Engine::Platform {

Rect Platform::SafeArea() const
{
    const Size size = DrawableSize();
    return {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
}

} // namespace Engine::Platform
