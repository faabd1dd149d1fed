/*
 * Puts a camera's render texture into a UI image, lays the document out, paints it into a draw
 * list and looks for the quad that carries the texture's id.
 */
#include "Engine/Render/DrawList.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/UiDocument.h"

#include <gtest/gtest.h>

namespace {

// A UI image shows a camera's picture by its texture id, at the picture's own size.
TEST(PortraitInUi, AnImageDrawsTheRenderTexture)
{
    Engine::Render::TextureStore textures;
    const auto portrait = Engine::Scene3D::RenderTexture::Create(textures, {128, 96});
    Engine::UI::UiDocument document(Engine::Text::TextShaper::Shared(), textures);
    document.SetScreen({400, 800});
    auto& image = document.Root().Add<Engine::UI::Image>("Tank Frame");
    image.sprite.texture = portrait.id;
    document.Update();

    Engine::Render::DrawList list;
    Engine::Text::GlyphAtlas atlas(256);
    document.Paint(list, atlas);
    const auto it = std::find_if(list.quads.begin(), list.quads.end(), [&](const auto& q) { return q.texture == portrait.id; });
    ASSERT_NE(it, list.quads.end());
    // Only the proportion is compared, 128 / 96 = 1.333, so the image may be scaled to fit the 400
    // by 800 screen but not stretched.
    EXPECT_NEAR(it->rect.width / it->rect.height, 128.0f / 96.0f, 0.01f);
}

} // namespace
