#pragma once
// A drop shadow that is also scaled about the graphic's centre: every vertex is copied, the
// copies drawn last (on top) as the graphic itself, the originals moved, scaled and tinted into
// the shadow beneath.

#include "Engine/UI/MeshEffect.h"

#include <vector>

class ShadowWithScale final : public Engine::UI::BaseMeshEffect {
public:
    static constexpr float kMaxEffectDistance = 600;

    [[nodiscard]] Engine::Core::Color effectColor() const { return m_EffectColor; }
    void effectColor(Engine::Core::Color value);
    [[nodiscard]] Engine::Core::Vector2 effectDistance() const { return m_EffectDistance; }
    // Each component is clamped to ±kMaxEffectDistance.
    void effectDistance(Engine::Core::Vector2 value);
    [[nodiscard]] Engine::Core::Vector2 effectScale() const { return m_EffectScale; }
    void effectScale(Engine::Core::Vector2 value);
    [[nodiscard]] bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void useGraphicAlpha(bool value);

    void ModifyMesh(Engine::UI::VertexHelper& mesh) override;
    void ApplyShadowWithScale(std::vector<Engine::UI::UIVertex>& vertices, Engine::Core::Color32 color, int start, int end,
                              float x, float y, float centerX, float centerY) const;

private:
    Engine::Core::Color m_EffectColor{0, 0, 0, 0.5f};
    Engine::Core::Vector2 m_EffectDistance{1, -1};
    Engine::Core::Vector2 m_EffectScale{1, 1};
    bool m_UseGraphicAlpha = true;
};
