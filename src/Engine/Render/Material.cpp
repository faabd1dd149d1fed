/*
 * Keeps a material's values in a short list of slots keyed by integer ids, which come from one
 * name table shared by the whole process. Setters go through Slot, which adds a missing property
 * and raises the revision; getters go through Find and fall back to Default without adding a slot.
 * Names are added on first use and stay, so an id holds for the run but may differ between runs.
 * The table has no lock, so calls that take names belong on one thread.
 */
#include "Engine/Render/Material.h"

#include <unordered_map>

namespace Engine::Render {

namespace {

// An id is the index into both names and textureTransforms, so the two must grow together.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
    std::vector<bool> textureTransforms; // the name ends in "_ST"
};

PropertyNames& Names()
{
    // Built on the first call, so a material made during another file's static initialisation
    // still finds the table ready.
    static PropertyNames table;
    return table;
}

} // namespace

Material::Material(std::string materialName, Shader materialShader) : name(std::move(materialName)), shader(materialShader)
{
}

std::shared_ptr<Material> Material::Create(std::string materialName, Shader materialShader, Color mainColor)
{
    auto material = std::make_shared<Material>(std::move(materialName), materialShader);
    material->SetColor(mainColor);
    return material;
}

int Material::PropertyToID(std::string_view propertyName)
{
    auto& table = Names();
    std::string key(propertyName);
    if (const auto it = table.ids.find(key); it != table.ids.end())
        return it->second;
    const int id = static_cast<int>(table.names.size());
    table.names.push_back(key);
    // The length test keeps a bare "_ST", which has no texture name before it, from counting as a
    // transform.
    table.textureTransforms.push_back(key.size() > 3 && key.ends_with("_ST"));
    // The key is moved away here, so this has to stay after the lines that read it.
    table.ids.emplace(std::move(key), id);
    return id;
}

std::string Material::PropertyName(int id)
{
    const auto& names = Names().names;
    return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(id)] : std::string{};
}

const Material::WellKnown& Material::Ids()
{
    // Filled by position: the order must match the fields of WellKnown, or ids silently swap
    // meaning.
    static const WellKnown ids{PropertyToID("_Color"),          PropertyToID("_MainTex"),
                               PropertyToID("_MainTex_ST"),     PropertyToID("_SecondColor"),
                               PropertyToID("_EmissionColor"),  PropertyToID("_OverlayColor"),
                               PropertyToID("_OverlayPulse"),   PropertyToID("_OutlineColor"),
                               PropertyToID("_OutlineFlashing"), PropertyToID("_XRay"),
                               PropertyToID("_XRayColor"),      PropertyToID("_CutoffHeight"),
                               PropertyToID("_StartTime"),      PropertyToID("_Duration"),
                               PropertyToID("_Glossiness"),     PropertyToID("_Radial")};
    return ids;
}

Vector4 Material::Default(int id)
{
    const auto& ids = Ids();
    if (id == ids.Color)
        return {1, 1, 1, 1};
    if (id == ids.Glossiness)
        return {0.25f, 0, 0, 0};
    if (id == ids.Duration)
        return {1, 0, 0, 0};
    // Every "_X_ST" vector defaults to scale 1, offset 0.
    const auto& transforms = Names().textureTransforms;
    if (id >= 0 && id < static_cast<int>(transforms.size()) && transforms[static_cast<std::size_t>(id)])
        return {1, 1, 0, 0};
    return {};
}

const Material::Property* Material::Find(int id) const
{
    for (const auto& p : properties)
        if (p.id == id)
            return &p;
    return nullptr;
}

// Counts a revision even when the value written is the same. A change of kind keeps the old value
// and texture in place. The reference lasts only until the next new property, since the vector may
// then move.
Material::Property& Material::Slot(int id, Kind kind)
{
    ++revision;
    for (auto& p : properties)
        if (p.id == id) {
            p.kind = kind;
            return p;
        }
    properties.push_back({id, kind, Default(id)});
    return properties.back();
}

void Material::SetColor(int id, Color value) { Slot(id, Kind::Color).value = {value.r, value.g, value.b, value.a}; }

Color Material::GetColor(int id) const
{
    const Property* p = Find(id);
    const Vector4 v = p != nullptr ? p->value : Default(id);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetFloat(int id, float value) { Slot(id, Kind::Float).value = {value, 0, 0, 0}; }

float Material::GetFloat(int id) const
{
    // An unset property and one stored as its default read alike; HasProperty tells them apart. On
    // a colour this returns red.
    const Property* p = Find(id);
    return p != nullptr ? p->value.x : Default(id).x;
}

void Material::SetVector(int id, Vector4 value) { Slot(id, Kind::Vector).value = value; }

Vector4 Material::GetVector(int id) const
{
    const Property* p = Find(id);
    return p != nullptr ? p->value : Default(id);
}

void Material::SetTexture(int id, TextureId texture) { Slot(id, Kind::Texture).texture = texture; }

TextureId Material::GetTexture(int id) const
{
    const Property* p = Find(id);
    return p != nullptr ? p->texture : NoTexture;
}

// Registers the name when it is new, so even the const offset and scale getters can grow the
// table.
int Material::StId(std::string_view textureProperty)
{
    std::string key(textureProperty);
    key += "_ST";
    return PropertyToID(key);
}

void Material::SetTextureOffset(std::string_view textureProperty, Vector2 offset)
{
    const int id = StId(textureProperty);
    // Reads the whole vector first so the scale survives. On an unset texture, offset (0.5, 0)
    // stores (1, 1, 0.5, 0).
    const Vector4 st = GetVector(id);
    SetVector(id, {st.x, st.y, offset.x, offset.y});
}

Vector2 Material::GetTextureOffset(std::string_view textureProperty) const
{
    const Vector4 st = GetVector(StId(textureProperty));
    return {st.z, st.w};
}

void Material::SetTextureScale(std::string_view textureProperty, Vector2 scale)
{
    const int id = StId(textureProperty);
    const Vector4 st = GetVector(id);
    SetVector(id, {scale.x, scale.y, st.z, st.w});
}

Vector2 Material::GetTextureScale(std::string_view textureProperty) const
{
    const Vector4 st = GetVector(StId(textureProperty));
    return {st.x, st.y};
}

} // namespace Engine::Render
