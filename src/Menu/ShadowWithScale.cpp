/*
 * Gives a graphic a shadow by rewriting its triangle stream. The setters store a value and mark
 * the vertices dirty; ModifyMesh then finds the centre, and ApplyShadowWithScale doubles the
 * vertices and turns the first set into the shadow.
 */
#include "Menu/ShadowWithScale.h"

#include <algorithm>
#include <cmath>

namespace {

using Engine::Core::Vector2;

// Compares squared length, so vectors less than 0.00001 apart count as equal and cause no rebuild.
bool Same(Vector2 a, Vector2 b)
{
    const Vector2 d{a.x - b.x, a.y - b.y};
    return d.x * d.x + d.y * d.y < 1e-10f;
}

// Clamping first keeps the result within a byte; 0.5 gives 127.5, rounded to 128.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

} // namespace

void ShadowWithScale::effectColor(Engine::Core::Color value)
{
    m_EffectColor = value;
    SetVerticesDirty();
}

void ShadowWithScale::effectDistance(Vector2 value)
{
    value.x = std::clamp(value.x, -kMaxEffectDistance, kMaxEffectDistance);
    value.y = std::clamp(value.y, -kMaxEffectDistance, kMaxEffectDistance);
    // Compared after clamping: asking for 900 when 600 is already set changes nothing.
    if (Same(m_EffectDistance, value))
        return;
    m_EffectDistance = value;
    SetVerticesDirty();
}

void ShadowWithScale::effectScale(Vector2 value)
{
    if (Same(m_EffectScale, value))
        return;
    m_EffectScale = value;
    SetVerticesDirty();
}

void ShadowWithScale::useGraphicAlpha(bool value)
{
    m_UseGraphicAlpha = value;
    SetVerticesDirty();
}

void ShadowWithScale::ModifyMesh(Engine::UI::VertexHelper& mesh)
{
    if (!IsActiveAndEnabled())
        return;
    std::vector<Engine::UI::UIVertex> vertices;
    mesh.GetUIVertexStream(vertices);
    if (vertices.empty())
        return;
    // The centre is the average of the stream's vertices, so a corner shared by two triangles
    // counts twice.
    float sumX = 0, sumY = 0;
    for (const auto& v : vertices) {
        sumX += v.position.x;
        sumY += v.position.y;
    }
    const float count = static_cast<float>(vertices.size());
    const Engine::Core::Color32 color{Channel(m_EffectColor.r), Channel(m_EffectColor.g), Channel(m_EffectColor.b),
                                      Channel(m_EffectColor.a)};
    ApplyShadowWithScale(vertices, color, 0, static_cast<int>(vertices.size()), m_EffectDistance.x, m_EffectDistance.y,
                         sumX / count, sumY / count);
    // Without clearing, the old triangles would remain beside the new ones.
    mesh.Clear();
    mesh.AddUIVertexTriangleStream(vertices);
}

void ShadowWithScale::ApplyShadowWithScale(std::vector<Engine::UI::UIVertex>& vertices, Engine::Core::Color32 color, int start,
                                           int end, float x, float y, float centerX, float centerY) const
{
    // A negative start counts as 0 and an end past the list is cut to its size.
    const auto first = static_cast<std::size_t>(std::max(start, 0));
    const auto last = std::min(static_cast<std::size_t>(std::max(end, 0)), vertices.size());
    if (first >= last)
        return;
    vertices.reserve(vertices.size() + (last - first));
    // The graphic itself, drawn after (over) its shadow.
    for (std::size_t i = first; i < last; ++i)
        vertices.push_back(vertices[i]);
    for (std::size_t i = first; i < last; ++i) {
        auto& v = vertices[i];
        // With centre 50, scale 1.2 and offset 5, a vertex at 60 moves to 50 + 12 + 5 = 67.
        v.position = {centerX + (v.position.x - centerX) * m_EffectScale.x + x,
                      centerY + (v.position.y - centerY) * m_EffectScale.y + y, 0};
        Engine::Core::Color32 shadow = color;
        // Alphas multiply as fractions of 255: 128 with 128 gives 64. The vertex's own alpha must
        // be read before its colour is overwritten below.
        if (m_UseGraphicAlpha)
            shadow.a = static_cast<std::uint8_t>(color.a * v.color.a / 255);
        v.color = shadow;
    }
}
