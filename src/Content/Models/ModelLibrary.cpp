/*
 * Turns names into shared art. A name is looked up in a map first, and on a miss the thing is
 * made, stored and handed out again on later calls. Materials start from a constant table of looks
 * and fetch their pictures through the picture lookup, so asking for one material can also fill
 * the picture map. Mesh shapes come from a callback that runs when its key is new. The object
 * helpers then hang those shared meshes and materials on fresh scene objects. No lock guards the
 * maps, so calls must not overlap between threads.
 */
#include "Content/Models/ModelLibrary.h"

#include "Content/Models/ArtTextures.h"
#include "Content/Sprites/SpriteManifest.h"
#include "Engine/Scene3D/EffectRenderers.h"
#include "Engine/Scene3D/MeshBuilder.h"
#include "Engine/Scene3D/MeshRenderer.h"

#include <algorithm>
#include <array>

namespace Content::Models {

using namespace Engine::Scene3D;

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Vector3;
using Engine::Render::BlendMode;
using Engine::Render::Material;
using Engine::Render::MaterialPtr;
using Engine::Render::Shader;
using Engine::Render::TextureId;

namespace {

// Scales 0 to 255 channels to 0 to 1 without clamping: Rgb(255, 60, 40) gives about (1, 0.235,
// 0.157). Alpha is passed through, so it must already be 0 to 1.
constexpr Color Rgb(int r, int g, int b, float a = 1) { return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a}; }

// One row of the table below. MakeMaterial takes the first row whose name matches exactly, so a
// second row with the same name would have no effect.
struct MaterialLook {
    const char* name;
    Shader shader;
    Color color;
    float gloss;
    // Applied only when its channels add up to more than 0; the explicit black of "Bullet"
    // therefore acts like no emission.
    Color emission;
    // A name for GetTexture, or null for a material without a picture.
    const char* texture;
    BlendMode blend;
};

// The look of the board: warm sandstone and sand in the desert, pale blue ice, saturated toys on
// top. Colours are as seen on screen.
constexpr auto Looks = std::to_array<MaterialLook>({
    {"Sand", Shader::Lit, Rgb(236, 206, 150), 0.05f, {}, "Sand", BlendMode::Opaque},
    {"Snow", Shader::Lit, Rgb(232, 240, 250), 0.1f, {}, "Snow", BlendMode::Opaque},
    {"Stone", Shader::Lit, Rgb(214, 168, 118), 0.12f, {}, nullptr, BlendMode::Opaque},
    {"Stone Dark", Shader::Lit, Rgb(176, 128, 88), 0.08f, {}, nullptr, BlendMode::Opaque},
    {"Tile", Shader::Lit, Rgb(252, 238, 206), 0.2f, {}, nullptr, BlendMode::Opaque},
    {"Tile Even", Shader::Lit, Rgb(240, 214, 166), 0.2f, {}, nullptr, BlendMode::Opaque},
    {"Tile Start", Shader::Lit, Rgb(170, 226, 150), 0.2f, {}, nullptr, BlendMode::Opaque},
    {"Tile Corner", Shader::Lit, Rgb(250, 196, 120), 0.2f, {}, nullptr, BlendMode::Opaque},
    {"Ice Stone", Shader::Lit, Rgb(150, 186, 222), 0.4f, {}, nullptr, BlendMode::Opaque},
    {"Ice Stone Dark", Shader::Lit, Rgb(112, 150, 196), 0.3f, {}, nullptr, BlendMode::Opaque},
    {"Ice Tile", Shader::Lit, Rgb(236, 246, 255), 0.5f, {}, nullptr, BlendMode::Opaque},
    {"Ice Tile Even", Shader::Lit, Rgb(200, 226, 248), 0.5f, {}, nullptr, BlendMode::Opaque},
    {"Ice Tile Start", Shader::Lit, Rgb(170, 236, 200), 0.5f, {}, nullptr, BlendMode::Opaque},
    {"Ice Tile Corner", Shader::Lit, Rgb(176, 210, 250), 0.5f, {}, nullptr, BlendMode::Opaque},
    {"Tile Flashing", Shader::Lit, Rgb(252, 238, 206), 0.2f, {}, nullptr, BlendMode::Opaque},
    {"Tile Overlay", Shader::Unlit, Rgb(120, 80, 40, 0.28f), 0, {}, "Corner Arc", BlendMode::AlphaBlend},
    {"Tile Start Line", Shader::Unlit, Rgb(255, 255, 255, 0.9f), 0, {}, "Chequers", BlendMode::AlphaBlend},
    {"Tile Crack", Shader::Unlit, Rgb(255, 255, 255, 0.85f), 0, {}, "Crack", BlendMode::AlphaBlend},
    {"Tile Highlight", Shader::Unlit, Rgb(255, 255, 255), 0, {}, nullptr, BlendMode::AlphaBlend},
    {"Dune", Shader::Lit, Rgb(224, 190, 136), 0.02f, {}, nullptr, BlendMode::Opaque},
    {"Snow Drift", Shader::Lit, Rgb(226, 236, 248), 0.1f, {}, nullptr, BlendMode::Opaque},
    {"Rock", Shader::Lit, Rgb(196, 150, 112), 0.05f, {}, nullptr, BlendMode::Opaque},
    {"Ice Rock", Shader::Lit, Rgb(196, 224, 246), 0.6f, {}, nullptr, BlendMode::Opaque},
    {"Cactus", Shader::Lit, Rgb(104, 170, 86), 0.15f, {}, nullptr, BlendMode::Opaque},
    {"Bush", Shader::Lit, Rgb(160, 170, 84), 0.05f, {}, nullptr, BlendMode::Opaque},
    {"Pine", Shader::Lit, Rgb(58, 128, 104), 0.05f, {}, nullptr, BlendMode::Opaque},
    {"Wood", Shader::Lit, Rgb(140, 96, 62), 0.05f, {}, nullptr, BlendMode::Opaque},
    {"Tank Body XRay", Shader::Lit, Rgb(255, 255, 255), 0.45f, {}, nullptr, BlendMode::Opaque},
    {"Tank Metal XRay", Shader::Lit, Rgb(92, 98, 108), 0.5f, {}, nullptr, BlendMode::Opaque},
    {"Tank Dark XRay", Shader::Lit, Rgb(46, 48, 54), 0.3f, {}, nullptr, BlendMode::Opaque},
    {"Tank Tracks XRay", Shader::Lit, Rgb(96, 96, 100), 0.1f, {}, "Treads", BlendMode::Opaque},
    {"Parachute", Shader::Lit, Rgb(250, 250, 250), 0.1f, {}, nullptr, BlendMode::Opaque},
    {"Shield", Shader::Lit, Rgb(61, 173, 255, 0.8f), 0.9f, Rgb(20, 60, 110), "Hex Cells", BlendMode::AlphaBlend},
    {"Drone Body", Shader::Lit, Rgb(255, 255, 255), 0.5f, {}, nullptr, BlendMode::Opaque},
    {"Drone Metal", Shader::Lit, Rgb(70, 74, 82), 0.5f, {}, nullptr, BlendMode::Opaque},
    {"Rotor Blur", Shader::Unlit, Rgb(40, 40, 44, 0.28f), 0, {}, "Soft Circle", BlendMode::AlphaBlend},
    {"Magnet", Shader::Lit, Rgb(214, 52, 52), 0.5f, {}, nullptr, BlendMode::Opaque},
    {"Shadow", Shader::Unlit, Rgb(40, 30, 20, 0.35f), 0, {}, "Soft Circle", BlendMode::AlphaBlend},
    {"Prize Box", Shader::Lit, Rgb(150, 92, 226), 0.35f, {}, nullptr, BlendMode::Opaque},
    {"Prize Ribbon", Shader::Lit, Rgb(255, 206, 64), 0.6f, Rgb(30, 20, 0), nullptr, BlendMode::Opaque},
    {"Crystal", Shader::Lit, Rgb(120, 220, 255), 0.9f, Rgb(30, 90, 130), nullptr, BlendMode::Opaque},
    {"Land Mine", Shader::Lit, Rgb(120, 124, 132), 0.5f, {}, nullptr, BlendMode::Opaque},
    {"Land Mine Light", Shader::Unlit, Rgb(255, 60, 40), 0, Rgb(120, 20, 10), nullptr, BlendMode::Opaque},
    {"Barricade", Shader::Lit, Rgb(250, 250, 248), 0.3f, {}, nullptr, BlendMode::Opaque},
    {"Dice", Shader::Lit, Rgb(252, 252, 248), 0.55f, {}, nullptr, BlendMode::Opaque},
    {"Gem", Shader::Lit, Rgb(70, 236, 140), 0.9f, Rgb(10, 70, 35), nullptr, BlendMode::Opaque},
    {"Health", Shader::Lit, Rgb(240, 60, 70), 0.4f, Rgb(40, 0, 0), nullptr, BlendMode::Opaque},
    {"Bullet", Shader::Unlit, Rgb(255, 214, 120), 0, Rgb(0, 0, 0), nullptr, BlendMode::Opaque},
    {"Explosive Tank", Shader::Lit, Rgb(232, 86, 52), 0.4f, {}, nullptr, BlendMode::Opaque},
    {"Bomb", Shader::Lit, Rgb(44, 44, 52), 0.7f, {}, nullptr, BlendMode::Opaque},
    {"Key", Shader::Lit, Rgb(226, 184, 84), 0.8f, {}, nullptr, BlendMode::Opaque},
    {"Carrier Drone", Shader::Lit, Rgb(232, 234, 240), 0.5f, {}, nullptr, BlendMode::Opaque},
    {"Health White", Shader::Lit, Rgb(252, 252, 252), 0.4f, {}, nullptr, BlendMode::Opaque},
    {"Shield Item", Shader::Lit, Rgb(60, 150, 245), 0.7f, Rgb(10, 30, 70), nullptr, BlendMode::Opaque},
    {"Airplane", Shader::Lit, Rgb(246, 240, 226), 0.4f, {}, nullptr, BlendMode::Opaque},
    {"Airplane Trim", Shader::Lit, Rgb(226, 72, 60), 0.4f, {}, nullptr, BlendMode::Opaque},
    {"Scope", Shader::Unlit, Rgb(255, 64, 52, 0.9f), 0, {}, nullptr, BlendMode::AlphaBlend},
    {"Magnet Ring", Shader::Unlit, Rgb(255, 210, 80, 0.55f), 0, {}, "Ring", BlendMode::AlphaBlend},
});

} // namespace

// Keeps a reference to the store, which must outlive the library. Nothing is made until it is
// asked for.
ModelLibrary::ModelLibrary(Engine::Render::TextureStore& store) : textures(store) {}

ModelLibrary& ModelLibrary::Shared()
{
    static ModelLibrary library(Engine::Render::TextureStore::Shared());
    return library;
}

// Finds or makes a picture. Sprites are tried before the drawn ones, so a sprite named "Ring"
// would replace the drawn ring. An unknown name returns before anything is stored, so asking for
// it again repeats the sprite lookup.
TextureId ModelLibrary::GetTexture(const std::string& name)
{
    if (const auto it = pictures.find(name); it != pictures.end())
        return it->second;
    Engine::Platform::Image image;
    if (auto sprite = Sprites::LoadSprite(name))
        image = std::move(*sprite);
    else if (name == "Treads")
        image = Art::Treads();
    else if (name == "Sand")
        image = Art::Grain(3);
    else if (name == "Snow")
        image = Art::Grain(11);
    else if (name == "Soft Circle")
        image = Art::SoftCircle();
    else if (name == "Puff")
        image = Art::Puff(5);
    else if (name == "Ring")
        image = Art::Ring();
    else if (name == "Crack")
        image = Art::Crack(9);
    else if (name == "Pointer")
        image = Art::Chevron();
    else if (name == "Hex Cells")
        image = Art::HexCells();
    else if (name == "Chequers")
        image = Art::Chequers();
    else if (name == "Corner Arc")
        image = Art::CornerArc();
    else if (name == "Spark")
        image = Art::Spark();
    else if (name == "Star")
        image = Art::Star();
    else if (name == "Shard")
        image = Art::Shard();
    else if (name == "Confetti")
        image = Art::Confetti();
    else if (name == "Soft Line")
        image = Art::SoftLine();
    else
        return Engine::Render::NoTexture;
    const TextureId id = textures.Add(std::move(image));
    pictures.emplace(name, id);
    return id;
}

// Tries the alias table, then the name itself, then the soft dot. "smoke" becomes "Puff"; "Crack"
// has no alias and is found under its own name; an unknown name ends as "Soft Circle". Aliases
// win, so a sprite named "smoke" is not reached from here.
TextureId ModelLibrary::GetEffectTexture(const std::string& spriteName)
{
    // Hides the member map of the same name inside this function. The 10 must equal the number of
    // rows: a larger size would leave null names at the end, which the string comparison below
    // cannot take.
    static const std::array<std::pair<const char*, const char*>, 10> pictures{{{"fireball", "Puff"},
                                                                                {"smoke", "Puff"},
                                                                                {"spark", "Spark"},
                                                                                {"confetti", "Confetti"},
                                                                                {"ring", "Ring"},
                                                                                {"star", "Star"},
                                                                                {"shard", "Shard"},
                                                                                {"flash", "Soft Circle"},
                                                                                {"particle", "Soft Circle"},
                                                                                {"trail", "Soft Line"}}};
    for (const auto& [sprite, picture] : pictures)
        if (spriteName == sprite)
            return GetTexture(picture);
    const TextureId own = GetTexture(spriteName);
    return own != Engine::Render::NoTexture ? own : GetTexture("Soft Circle");
}

// Makes a new material on every call; sharing is GetMaterial's job. The row gives the common
// settings, and the name checks after it add what few materials need.
MaterialPtr ModelLibrary::MakeMaterial(const std::string& name)
{
    for (const MaterialLook& look : Looks) {
        if (name != look.name)
            continue;
        auto material = Material::Create(look.name, look.shader, look.color);
        material->SetFloat("_Glossiness", look.gloss);
        if (look.emission.r + look.emission.g + look.emission.b > 0)
            material->SetColor("_EmissionColor", look.emission);
        if (look.texture != nullptr)
            material->SetMainTexture(GetTexture(look.texture));
        material->blend = look.blend;
        // A substring test, so all four tank materials get this from their names alone; a new name
        // containing "XRay" would too.
        if (name.find("XRay") != std::string::npos)
            material->SetFloat("_XRay", 1);
        // Texture coordinates are multiplied by ten both ways, so the grain repeats over the wide
        // ground instead of being stretched across it.
        if (name == "Sand" || name == "Snow")
            material->SetTextureScale("_MainTex", {10, 10});
        // Colour and gloss equal those of "Tile", so this property is what sets a flashing tile
        // apart.
        if (name == "Tile Flashing")
            material->SetFloat("_OverlayPulse", 1.2f);
        if (name == "Shield")
            material->SetTextureScale("_MainTex", {5, 5});
        if (name == "Tank Tracks XRay")
            material->SetTextureScale("_MainTex", {3, 1});
        if (name == "Tile Crack") {
            material->depthOffset = 2;
            // A start of -1000 with a duration of 0.25 ends at -999.75, so the crack counts as
            // long finished until a view writes a real start time.
            material->SetFloat("_StartTime", -1000);
            material->SetFloat("_Duration", 0.25f);
        }
        // These lie flat on a tile's top; the depth offset keeps the two surfaces from flickering
        // through each other.
        if (name == "Tile Overlay" || name == "Tile Start Line" || name == "Tile Highlight")
            material->depthOffset = 2;
        if (name == "Scope" || name == "Magnet Ring")
            material->depthOffset = 2;
        if (name == "Rotor Blur" || name == "Shadow" || name == "Parachute" || name == "Scope" || name == "Magnet Ring")
            material->doubleSided = true;
        return material;
    }
    return Material::Create(name);
}

// Asks the table, not the map: a name that GetMaterial has already served with the plain default
// still gives false. The match is exact, including case.
bool ModelLibrary::HasMaterialLook(std::string_view name)
{
    return std::any_of(Looks.begin(), Looks.end(), [name](const MaterialLook& look) { return name == look.name; });
}

// Unlike GetTexture, this stores the fallback too, so an unknown name yields the same plain
// material each time.
MaterialPtr ModelLibrary::GetMaterial(const std::string& name)
{
    if (const auto it = materials.find(name); it != materials.end())
        return it->second;
    auto material = MakeMaterial(name);
    materials.emplace(name, material);
    return material;
}

// The prefix carries its own space: "Ice " and "Tile Even" make "Ice Tile Even". Each joined name
// needs a row in Looks, or that tile turns plain. Any environment but Ice gets the desert set.
TileMaterials ModelLibrary::GetTileMaterials(Environment environment)
{
    const std::string prefix = environment == Environment::Ice ? "Ice " : "";
    // Order must follow the fields of TileMaterials; they share one type, so a swap would still
    // compile. Flashing takes no prefix, as both environments use the same one.
    return {GetMaterial(prefix + "Tile"), GetMaterial(prefix + "Tile Even"), GetMaterial(prefix + "Tile Start"),
            GetMaterial(prefix + "Tile Corner"), GetMaterial("Tile Flashing")};
}

// The key alone decides a hit, and then `build` and `flat` are ignored. Whatever changes the
// shape, such as a size or flat shading, must therefore be part of the key, or a caller gets
// another's mesh. The callback runs before this returns, so it may capture locals by reference.
ModelLibrary::MeshPtr ModelLibrary::CachedMesh(const std::string& key, const std::function<void(MeshBuilder&)>& build, bool flat)
{
    if (const auto it = meshes.find(key); it != meshes.end())
        return it->second;
    MeshBuilder builder;
    builder.SetFlatShading(flat);
    build(builder);
    MeshPtr mesh = builder.Build(key);
    meshes.emplace(key, mesh);
    return mesh;
}

// A null parent is passed on to GameObject::Create as it is. The position is local, so it is
// measured from the parent. The library keeps no record of the object.
GameObject& ModelLibrary::Empty(const std::string& name, GameObject* parent, Vector3 position)
{
    GameObject& object = GameObject::Create(name, parent);
    object.transform().localPosition = position;
    return object;
}

// An Empty with a MeshRenderer. The mesh is shared with other parts, while the material list is
// moved into the call.
GameObject& ModelLibrary::Part(const std::string& name, GameObject& parent, const MeshPtr& mesh, std::vector<MaterialPtr> partMaterials,
                               Vector3 position)
{
    GameObject& object = Empty(name, &parent, position);
    object.AddComponent<MeshRenderer>(mesh, std::move(partMaterials));
    return object;
}

void AttachEffectRenderers(GameObject& root, ModelLibrary& library)
{
    // The full qualification is needed because this function hides the engine's one of the same
    // name. The lambda holds the library by reference, so the library must live as long as the
    // lambda may be called.
    Engine::Scene3D::AttachEffectRenderers(root,
                                           [&library](const std::string& name) { return library.GetEffectTexture(name); });
}

} // namespace Content::Models
