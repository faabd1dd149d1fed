#pragma once
// Turns the laid-out tree into a DrawList: backgrounds, borders, pictures, text and the parts of
// controls, with element scales, opacity and overflow clipping applied. Coordinates given to the
// drawing calls are panel units of the element being painted; the painter maps them to pixels.

#include "Engine/Render/DrawList.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/Text/TextShaper.h"
#include "Engine/UI/Element.h"

namespace Engine::UI {

struct TextBlock {
    const Engine::Text::ShapedText* shaped = nullptr;
    TextAlign align = TextAlign::Start;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    Color color = Color::Black();
};

class Painter {
public:
    Painter(Engine::Render::DrawList& list, Engine::Text::GlyphAtlas& atlas, const Engine::Render::TextureStore& textures,
            float pixelsPerUnit);

    void PaintTree(Element& root);

    // Drawing calls for PaintContent, in the current element's panel units.
    void FillRect(const Rect& rect, Color color, float cornerRadius = 0);
    void StrokeRect(const Rect& rect, Color color, float width, float cornerRadius = 0);
    // `rotation` (radians, clockwise) and `material` go to the quad as they are (DrawList.h).
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, Engine::Render::FillMode fill = Engine::Render::FillMode::None,
                    float fillAmount = 1, Engine::Render::FillOrigin origin = Engine::Render::FillOrigin::Left,
                    bool clockwise = true, float cornerRadius = 0, float rotation = 0,
                    const Engine::Render::Material* material = nullptr);
    void DrawText(const TextBlock& text, const Rect& box);
    // Clips the following drawing to a rectangle of the current element.
    void PushClip(const Rect& rect) { list.PushClip(ToPixels(rect)); }
    void PopClip() { list.PopClip(); }
    // x of a point of a text block's line, as DrawText places it, for carets.
    [[nodiscard]] static float LineStart(const Engine::Text::ShapedLine& line, const TextBlock& text, const Rect& box);

    [[nodiscard]] Vector2 SpriteSize(const Sprite& sprite) const;
    [[nodiscard]] Rect ToPixels(const Rect& rect) const;
    [[nodiscard]] float Opacity() const { return opacity; }

private:
    void Paint(Element& element, float parentOpacity);
    void PaintBackground(Element& element);
    // Runs the element's mesh effects on the quads it drew from firstQuad on.
    void ApplyMeshEffects(const Element& element, std::size_t firstQuad);

    Engine::Render::DrawList& list;
    Engine::Text::GlyphAtlas& atlas;
    const Engine::Render::TextureStore& textures;
    float pixels;
    Transform current;
    float opacity = 1;
};

} // namespace Engine::UI
