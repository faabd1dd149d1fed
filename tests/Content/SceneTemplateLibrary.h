#pragma once
// The scene templates registered over one model library that lives for the whole test program:
// the templates' builders keep a reference to their library, so it must outlive every test.

#include "Content/SceneTemplates.h"

namespace Testing {

inline Content::Models::ModelLibrary& SceneTemplateLibrary()
{
    static Engine::Render::TextureStore textures;
    static Content::Models::ModelLibrary library(textures);
    Content::SceneTemplates::RegisterSceneTemplates(library);
    return library;
}

} // namespace Testing
