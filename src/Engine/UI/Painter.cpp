/*
 * Walks an element tree depth first and turns each visible element into quads appended to a draw
 * list. Paint sets the shared state `current` (the transform) and `opacity`, and the drawing
 * methods read both, so they give right results only after it has set them. An element's own quads
 * are added first, may then be rewritten by its mesh effects, and are followed by its children and
 * its over-children drawing. Layout units become pixels in ToPixels and DrawText; mesh effects see
 * the quads converted back to units.
 */
#include "Engine/UI/Painter.h"

#include "Engine/UI/MeshEffect.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

using Engine::Render::FillMode;
using Engine::Render::Quad;

namespace {
Color Faded(Color c, float opacity) { return {c.r, c.g, c.b, c.a * opacity}; }

// Clamping comes first because a value outside 0..1 would wrap in the byte. 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }
Engine::Core::Color32 ToColor32(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
Color ToColor(Engine::Core::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

constexpr std::size_t VerticesPerQuad = 6;

// A quad's two triangles, in panel units of the canvas with y up (pixels / pixelsPerUnit, y negated).
void AddTriangles(std::vector<UIVertex>& stream, const Quad& quad, float pixels)
{
    // With `pixels` 2, a quad at (10, 20) sized 100 x 50 spans x 5 to 55 and y -10 to -35.
    // FromTriangles reverses this exactly, so the two must change together.
    const Rect& r = quad.rect;
    const Rect& uv = quad.uv;
    const auto corner = [&](float fx, float fy) {
        return UIVertex{{(r.x + r.width * fx) / pixels, -(r.y + r.height * fy) / pixels, 0}, ToColor32(quad.color),
                        {uv.x + uv.width * fx, uv.y + uv.height * fy}};
    };
    // Top left, top right, bottom right, then top left, bottom right, bottom left: both triangles
    // share the diagonal.
    for (const auto& [fx, fy] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}})
        stream.push_back(corner(fx, fy));
}

// The quad that six vertices bound, with the look of its source quad.
Quad FromTriangles(const UIVertex* six, const Quad& source, float pixels)
{
    // y points up here, so the top is the largest y. The result is the upright box around the six
    // points; a slanted shape comes back as its bounds.
    float left = six[0].position.x, right = left, top = six[0].position.y, bottom = top;
    for (std::size_t i = 1; i < VerticesPerQuad; ++i) {
        left = std::min(left, six[i].position.x);
        right = std::max(right, six[i].position.x);
        top = std::max(top, six[i].position.y);
        bottom = std::min(bottom, six[i].position.y);
    }
    // Only the positions and the first vertex's colour are read back. Texture coordinates, corner
    // radius, fill and the rest stay as in the source quad.
    Quad quad = source;
    quad.rect = {left * pixels, -top * pixels, (right - left) * pixels, (top - bottom) * pixels};
    // An unchanged colour keeps its full precision.
    if (six[0].color != ToColor32(source.color))
        quad.color = ToColor(six[0].color);
    return quad;
}
} // namespace

void Painter::ApplyMeshEffects(const Element& element, std::size_t firstQuad)
{
    // Besides saving work, this keeps `sources` below non-empty, which the modulo by its size
    // relies on.
    if (firstQuad >= list.quads.size())
        return;
    VertexHelper mesh;
    // The mesh is built when the first active effect turns up, so elements without effects pay
    // only for the look-up. The flag also tells afterwards whether any effect ran.
    bool built = false;
    BaseMeshEffect::ForEachOn(element, [&](BaseMeshEffect& effect) {
        if (!built) {
            std::vector<UIVertex> stream;
            stream.reserve((list.quads.size() - firstQuad) * VerticesPerQuad);
            for (std::size_t i = firstQuad; i < list.quads.size(); ++i)
                AddTriangles(stream, list.quads[i], pixels);
            mesh.AddUIVertexTriangleStream(stream);
            built = true;
        }
        // Effects share one mesh, so each works on the result of those before it.
        effect.ModifyMesh(mesh);
    });
    if (!built)
        return;
    const std::vector<UIVertex>& stream = mesh.Stream();
    // A stream that is not whole quads cannot be drawn as quads: the graphic stays as it was.
    if (stream.size() % VerticesPerQuad != 0)
        return;
    // The old quads must be copied before the resize drops them. If an effect doubles two quads to
    // 24 vertices, four quads come back, and the third (k = 2) takes its look from the first
    // source. An emptied mesh leaves the element with no quads of its own.
    const std::vector<Quad> sources(list.quads.begin() + static_cast<std::ptrdiff_t>(firstQuad), list.quads.end());
    list.quads.resize(firstQuad);
    for (std::size_t k = 0; k * VerticesPerQuad < stream.size(); ++k)
        list.quads.push_back(FromTriangles(&stream[k * VerticesPerQuad], sources[k % sources.size()], pixels));
}

Painter::Painter(Engine::Render::DrawList& drawList, Engine::Text::GlyphAtlas& glyphs,
                 const Engine::Render::TextureStore& store, float pixelsPerUnit)
    : list(drawList), atlas(glyphs), textures(store), pixels(pixelsPerUnit)
{
}

Rect Painter::ToPixels(const Rect& rect) const
{
    const Rect world = current.Apply(rect);
    return {world.x * pixels, world.y * pixels, world.width * pixels, world.height * pixels};
}

Vector2 Painter::SpriteSize(const Sprite& sprite) const
{
    // An explicit size wins only if both sides are positive. Otherwise the size is the part of the
    // texture that uv covers: half the width of a 256 pixel texture gives 128.
    if (sprite.size.x > 0 && sprite.size.y > 0)
        return sprite.size;
    const auto size = textures.SizeOf(sprite.texture);
    return {static_cast<float>(size.width) * sprite.uv.width, static_cast<float>(size.height) * sprite.uv.height};
}

void Painter::FillRect(const Rect& rect, Color color, float cornerRadius)
{
    if (color.a * opacity <= 0 || rect.Empty())
        return;
    Quad quad;
    quad.rect = ToPixels(rect);
    quad.color = Faded(color, opacity);
    quad.cornerRadius = cornerRadius * pixels * current.scaleX;
    list.Add(quad);
}

void Painter::StrokeRect(const Rect& rect, Color color, float width, float cornerRadius)
{
    if (color.a * opacity <= 0 || width <= 0 || rect.Empty())
        return;
    Quad quad;
    quad.rect = ToPixels(rect);
    quad.color = Faded(color, opacity);
    quad.cornerRadius = cornerRadius * pixels * current.scaleX;
    // A border never gets thinner than half a pixel, so it doesn't fade out at small scales.
    quad.borderWidth = std::max(width * pixels * current.scaleX, 0.5f);
    list.Add(quad);
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, Color tint, FillMode fill, float fillAmount,
                         Engine::Render::FillOrigin origin, bool clockwise, float cornerRadius, float rotation,
                         const Engine::Render::Material* material)
{
    // A fill amount of zero hides the sprite only when a fill mode is set; with FillMode::None the
    // amount isn't tested.
    if (tint.a * opacity <= 0 || rect.Empty() || (fill != FillMode::None && fillAmount <= 0))
        return;
    Quad quad;
    quad.rect = ToPixels(rect);
    quad.uv = sprite.uv;
    quad.texture = sprite.texture;
    quad.color = Faded(tint, opacity);
    quad.fill = fill;
    quad.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    quad.fillOrigin = origin;
    quad.clockwise = clockwise;
    quad.cornerRadius = cornerRadius * pixels * current.scaleX;
    quad.rotation = rotation;
    quad.material = material;
    list.Add(quad);
}

// Start and End are resolved per line, so lines of different direction in one block can sit at
// opposite edges. In a box 200 wide at x 0, a line of 80 starts at 60 when centred and at 120 on
// the right. A line wider than the box isn't clamped and sticks out.
float Painter::LineStart(const Engine::Text::ShapedLine& line, const TextBlock& text, const Rect& box)
{
    TextAlign align = text.align;
    if (align == TextAlign::Start)
        align = line.rightToLeft ? TextAlign::Right : TextAlign::Left;
    else if (align == TextAlign::End)
        align = line.rightToLeft ? TextAlign::Left : TextAlign::Right;
    switch (align) {
    case TextAlign::Center: return box.x + (box.width - line.width) / 2;
    case TextAlign::Right: return box.Right() - line.width;
    default: return box.x;
    }
}

void Painter::DrawText(const TextBlock& text, const Rect& box)
{
    if (text.shaped == nullptr || text.color.a * opacity <= 0)
        return;
    const auto& shaped = *text.shaped;
    float top = box.y;
    if (text.verticalAlign == VerticalAlign::Middle)
        top = box.y + (box.height - shaped.height) / 2;
    else if (text.verticalAlign == VerticalAlign::Bottom)
        top = box.Bottom() - shaped.height;

    // Glyphs are rasterised at the panel's pixel density; an element's own scale (a pop-in
    // animation) stretches the quads rather than filling the atlas with every in-between size.
    const float stretch = current.scaleX;
    const Color color = Faded(text.color, opacity);
    for (const auto& line : shaped.lines) {
        const float startX = LineStart(line, text, box);
        const float baseline = top + line.Baseline();
        for (const auto& glyph : line.glyphs) {
            if (glyph.font == nullptr)
                continue;
            // The atlas takes whole pixel sizes, and `unit` below makes up for the rounding: size
            // 15 at 1.5 pixels per unit is 22.5, rasterised at 23 and shrunk by 22.5 / 23.
            const int rasterSize = static_cast<int>(std::lround(glyph.size * pixels));
            const auto& entry = atlas.Get(*glyph.font, glyph.glyph, rasterSize);
            if (!entry.valid)
                continue;
            // y runs down here, so a positive glyph offset, which raises the glyph, is subtracted.
            // The pen passes through the element's transform before the change to pixels.
            const Vector2 pen = current.Apply(Vector2{startX + glyph.x + glyph.offsetX, baseline - glyph.offsetY});
            const float unit = rasterSize > 0 ? glyph.size * pixels / static_cast<float>(rasterSize) : 1.0f;
            Quad quad;
            quad.rect = {pen.x * pixels + static_cast<float>(entry.left) * unit * stretch,
                         pen.y * pixels - static_cast<float>(entry.top) * unit * stretch,
                         static_cast<float>(entry.width) * unit * stretch, static_cast<float>(entry.height) * unit * stretch};
            const auto size = static_cast<float>(atlas.Size());
            quad.uv = {static_cast<float>(entry.x) / size, static_cast<float>(entry.y) / size,
                       static_cast<float>(entry.width) / size, static_cast<float>(entry.height) / size};
            quad.texture = Engine::Render::GlyphAtlasTexture;
            quad.color = color;
            list.Add(quad);
        }
    }
}

void Painter::PaintTree(Element& root) { Paint(root, 1.0f); }

void Painter::PaintBackground(Element& element)
{
    const auto& c = element.Computed();
    const Rect& rect = element.LayoutRect();
    FillRect(rect, c.backgroundColor, c.cornerRadius);
    if (c.backgroundImage && c.backgroundImage->texture != Engine::Render::NoTexture) {
        const Sprite& sprite = *c.backgroundImage;
        const Vector2 natural = SpriteSize(sprite);
        const Vector2 offset{c.backgroundPositionX, c.backgroundPositionY};
        if (c.backgroundSize == BackgroundSize::Tile && natural.x > 0 && natural.y > 0) {
            Sprite tiled = sprite;
            // The uv rectangle counts repeats: a rect 100 wide with a picture 40 wide gets uv
            // width 2.5. An offset of 10 starts it at -0.25, which moves the picture 10 units
            // right.
            tiled.uv = {-offset.x / natural.x, -offset.y / natural.y, rect.width / natural.x, rect.height / natural.y};
            DrawSprite(tiled, rect, c.backgroundImageTint, FillMode::None, 1, {}, true, c.cornerRadius);
        } else {
            Rect target = rect;
            if ((c.backgroundSize == BackgroundSize::Contain || c.backgroundSize == BackgroundSize::Cover) && natural.x > 0 &&
                natural.y > 0) {
                const float sx = rect.width / natural.x;
                const float sy = rect.height / natural.y;
                // For a 50 x 50 picture in a 200 x 100 rect the ratios are 4 and 2. Contain takes
                // 2 and centres 100 x 100 inside; Cover takes 4 and lets 200 x 200 stick out above
                // and below.
                const float s = c.backgroundSize == BackgroundSize::Contain ? std::min(sx, sy) : std::max(sx, sy);
                target = {rect.x + (rect.width - natural.x * s) / 2, rect.y + (rect.height - natural.y * s) / 2,
                          natural.x * s, natural.y * s};
            }
            target.x += offset.x;
            target.y += offset.y;
            const bool overflows = target.x < rect.x || target.y < rect.y || target.Right() > rect.Right() ||
                                   target.Bottom() > rect.Bottom();
            if (overflows)
                list.PushClip(ToPixels(rect));
            // When the picture overflows, its own corners are not the element's, so rounding them
            // would be pointless and the clip does the cutting.
            DrawSprite(sprite, target, c.backgroundImageTint, FillMode::None, 1, {}, true, overflows ? 0 : c.cornerRadius);
            if (overflows)
                list.PopClip();
        }
    }
    // Drawn last so that the border lies over the colour and the picture.
    StrokeRect(rect, c.borderColor, c.borderWidth, c.cornerRadius);
}

void Painter::Paint(Element& element, float parentOpacity)
{
    const auto& c = element.Computed();
    // Returning here skips the whole subtree, so a visible child of a hidden element isn't painted
    // either.
    if (c.display == Display::None || c.visibility == Visibility::Hidden || c.scale.x == 0 || c.scale.y == 0)
        return;
    // Opacity multiplies down the tree: 0.5 inside 0.5 paints at 0.25.
    const float own = parentOpacity * std::clamp(c.opacity, 0.0f, 1.0f);
    if (own <= 0)
        return;
    current = element.WorldTransform();
    opacity = own;
    // Marks where this element's quads begin. ApplyMeshEffects takes everything from here to the
    // end of the list, so it has to run before any child adds quads.
    const std::size_t firstQuad = list.quads.size();
    PaintBackground(element);
    element.PaintContent(*this);
    ApplyMeshEffects(element, firstQuad);

    const bool clip = c.overflow == Overflow::Hidden;
    // The clip starts after the element's own background and content, so it cuts only the children
    // and what is painted over them.
    if (clip)
        list.PushClip(ToPixels(element.LayoutRect()));
    for (const auto& child : element.Children())
        Paint(*child, own);
    // Painting the children has overwritten both values, so they are set again before the element
    // draws on top.
    current = element.WorldTransform();
    opacity = own;
    element.PaintOverChildren(*this);
    if (clip)
        list.PopClip();
}

} // namespace Engine::UI
