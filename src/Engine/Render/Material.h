#pragma once
// Materials: a shader kind, a blend mode and named properties that views set by name.
//
// Names resolve to ids once (PropertyToID); every setter and getter takes either. A property that
// was never set reads as its well-known default (below) or as zero. Texture offset and scale of a
// texture "_X" are the vector "_X_ST": scale in x and y, offset in z and w.
//
// What the built-in shaders read (any other property is kept and ignored):
//   "_Color"            main colour (white)
//   "_MainTex"          texture id in the renderer's TextureStore (none: white); "_MainTex_ST" (1, 1, 0, 0)
//   "_SecondColor"      colour of vertices whose mask is 1 (the main colour when unset)
//   "_EmissionColor"    light of its own, added after lighting (black)
//   "_OverlayColor"     mixed over the lit colour by its alpha; "_OverlayPulse" makes the alpha pulse
//                       that many times a second (0: steady)
//   "_OutlineColor"     a glow round the silhouette; "_OutlineFlashing" above 0 makes it flash
//   "_XRay"             above 0: the parts hidden behind other things show in "_XRayColor"
//   "_CutoffHeight"     dissolve, 0 to 1: only the part of the mesh below that fraction of its height
//                       shows (unset: all of it)
//   "_StartTime"        with "_Duration": fades the material in (or, in the black-and-white pass, the
//                       colour back in) over "_Duration" seconds of game time from "_StartTime"
//   "_Glossiness"       strength of the sun's highlight, 0 to 1 (0.25)
//   "_Radial"           black-and-white pass: above 0 the colour spreads from the screen's centre

#include "Engine/Core/Math.h"
#include "Engine/Render/Matrix4x4.h"
#include "Engine/Render/TextureStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render {

using Engine::Core::Color;

enum class Shader : std::uint8_t {
    Lit,           // sun, sky and ground light, point lights, shadows
    Unlit,         // colour x texture x vertex colour
    BlackAndWhite, // full-screen pass over a camera's picture
};

enum class BlendMode : std::uint8_t { Opaque, AlphaBlend, Additive };

class Material {
public:
    explicit Material(std::string materialName = "Material", Shader materialShader = Shader::Lit);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    [[nodiscard]] static std::shared_ptr<Material> Create(std::string materialName, Shader materialShader = Shader::Lit,
                                                          Color mainColor = Color::White());

    std::string name;
    Shader shader = Shader::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    // Transparent materials leave the depth buffer alone unless this is set; opaque ones always
    // write it.
    bool zWrite = false;
    // Pulls the surface towards the camera in the depth test: decals lying on a face use 1 or 2.
    float depthOffset = 0;
    // Draw order: below 2500 opaque (front to back), from 2500 transparent (back to front). -1 takes
    // 2000 or 3000 from the blend mode.
    int renderQueue = -1;

    [[nodiscard]] int RenderQueue() const { return renderQueue >= 0 ? renderQueue : blend == BlendMode::Opaque ? 2000 : 3000; }
    [[nodiscard]] bool IsTransparent() const { return RenderQueue() >= 2500; }

    [[nodiscard]] static int PropertyToID(std::string_view propertyName);
    [[nodiscard]] static std::string PropertyName(int id);

    void SetColor(int id, Color value);
    void SetColor(std::string_view property, Color value) { SetColor(PropertyToID(property), value); }
    [[nodiscard]] Color GetColor(int id) const;
    [[nodiscard]] Color GetColor(std::string_view property) const { return GetColor(PropertyToID(property)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view property, float value) { SetFloat(PropertyToID(property), value); }
    [[nodiscard]] float GetFloat(int id) const;
    [[nodiscard]] float GetFloat(std::string_view property) const { return GetFloat(PropertyToID(property)); }
    void SetVector(int id, Vector4 value);
    void SetVector(std::string_view property, Vector4 value) { SetVector(PropertyToID(property), value); }
    [[nodiscard]] Vector4 GetVector(int id) const;
    [[nodiscard]] Vector4 GetVector(std::string_view property) const { return GetVector(PropertyToID(property)); }
    void SetTexture(int id, TextureId texture);
    void SetTexture(std::string_view property, TextureId texture) { SetTexture(PropertyToID(property), texture); }
    [[nodiscard]] TextureId GetTexture(int id) const;
    [[nodiscard]] TextureId GetTexture(std::string_view property) const { return GetTexture(PropertyToID(property)); }
    void SetTextureOffset(std::string_view textureProperty, Vector2 offset);
    [[nodiscard]] Vector2 GetTextureOffset(std::string_view textureProperty) const;
    void SetTextureScale(std::string_view textureProperty, Vector2 scale);
    [[nodiscard]] Vector2 GetTextureScale(std::string_view textureProperty) const;
    [[nodiscard]] bool HasProperty(int id) const { return Find(id) != nullptr; }
    [[nodiscard]] bool HasProperty(std::string_view property) const { return HasProperty(PropertyToID(property)); }

    // The main colour and texture ("_Color", "_MainTex").
    [[nodiscard]] Color GetColor() const { return GetColor(Ids().Color); }
    void SetColor(Color value) { SetColor(Ids().Color, value); }
    [[nodiscard]] TextureId GetMainTexture() const { return GetTexture(Ids().MainTex); }
    void SetMainTexture(TextureId texture) { SetTexture(Ids().MainTex, texture); }

    // Changes with every property write, so backends can skip unchanged uniforms.
    [[nodiscard]] std::uint64_t Revision() const { return revision; }

    // The ids the built-in shaders read, resolved once.
    struct WellKnown {
        int Color, MainTex, MainTexSt, SecondColor, EmissionColor, OverlayColor, OverlayPulse, OutlineColor,
            OutlineFlashing, XRay, XRayColor, CutoffHeight, StartTime, Duration, Glossiness, Radial;
    };
    [[nodiscard]] static const WellKnown& Ids();

private:
    enum class Kind : std::uint8_t { Color, Float, Vector, Texture };
    struct Property {
        int id;
        Kind kind;
        Vector4 value;
        TextureId texture = NoTexture;
    };
    [[nodiscard]] const Property* Find(int id) const;
    Property& Slot(int id, Kind kind);
    [[nodiscard]] static Vector4 Default(int id);
    [[nodiscard]] static int StId(std::string_view textureProperty);

    std::vector<Property> properties;
    std::uint64_t revision = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace Engine::Render
