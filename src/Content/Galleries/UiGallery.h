#pragma once
// The UI gallery, a developer tool: every element kind of the toolkit with Persian and Latin texts,
// in one scrollable page, so a person can look the toolkit over (the client opens it from a
// command-line option) and the tests can render it offscreen.

#include "Engine/Render/TextureStore.h"
#include "Engine/UI/UiDocument.h"

namespace Content::Galleries {

// Builds the gallery into the document's root (which it clears first). Pictures it needs are
// added to `textures`. Names of note: "Title", "PersianLabel", "MixedLabel", "StartButton",
// "Swatches", "RadialFill", "Volume", "Sound", "Level", "Nickname", "Seats".
void BuildUiGallery(Engine::UI::UiDocument& document, Engine::Render::TextureStore& textures);

} // namespace Content::Galleries
