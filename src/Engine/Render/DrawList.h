#pragma once
// One frame's 2D drawing as plain data: textured, tinted quads with optional rounded corners,
// outline-only borders, fill masks (horizontal, vertical, radial), turns, scrolling texture
// coordinates (a quad's material) and clip rectangles.
//
// The UI tree writes a DrawList; the OpenGL renderer draws it in order, and tests inspect it
// without any graphics context. Coordinates are framebuffer pixels, y down from the top-left.

#include "Engine/Core/Math.h"
#include "Engine/Platform/Geometry.h"
#include "Engine/Render/TextureStore.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine::Render {

class Material;

using Engine::Core::Color;
using Engine::Platform::Rect;

enum class FillMode : std::uint8_t { None, Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the edge whose
// middle the sweep starts from.
enum class FillOrigin : std::uint8_t { Left, Right, Bottom, Top };

struct Quad {
    Rect rect;
    Rect uv{0, 0, 1, 1};
    Color color = Color::White();
    TextureId texture = NoTexture;
    float cornerRadius = 0;
    float borderWidth = 0; // above 0: only a ring of this width inside the rect is drawn
    FillMode fill = FillMode::None;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool clockwise = true;
    std::uint16_t clip = 0; // index into DrawList::clips; 0 = no clipping
    // Turn of the quad about its centre, radians, clockwise on screen (the clip stays upright).
    float rotation = 0;
    // The look's properties the UI shader reads: "_OffsetX" and "_OffsetY" scroll the texture
    // coordinates (a tiled picture moves through its quad). None: no scrolling. Not owned: the
    // element that painted the quad keeps it, and a DrawList is drawn in the frame it is made.
    const Material* material = nullptr;
};

class DrawList {
public:
    DrawList() { clips.push_back({}); }

    void Add(const Quad& quad)
    {
        quads.push_back(quad);
        quads.back().clip = currentClip;
    }
    void AddRect(const Rect& rect, Color color, float cornerRadius = 0);

    // Clips are nested: a pushed clip is intersected with the current one.
    void PushClip(const Rect& rect);
    void PopClip();
    [[nodiscard]] std::optional<Rect> CurrentClip() const;

    void Clear();

    std::vector<Quad> quads;
    std::vector<Rect> clips; // clips[0] is unused (no clipping)

private:
    std::vector<std::uint16_t> clipStack;
    std::uint16_t currentClip = 0;
};

} // namespace Engine::Render
