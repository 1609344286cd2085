/*
 * Holds a shader's name together with the property values to draw it with. create copies the
 * defaults from the shader table, the setters go through property, which adds what is not there
 * yet, and the getters go through find, which never adds anything. Property names are also
 * interned into numeric ids in one table for the whole program, so a caller can use an id in place
 * of the string.
 */
#include "engine/render/Material.h"

#include <map>

#include "engine/log/Log.h"
#include "render/Shaders.h"

namespace engine {
namespace {

std::uint32_t g_nextMaterialId = 1;

const std::shared_ptr<Texture>& noTexture() {
    static const std::shared_ptr<Texture> none;
    return none;
}

} // namespace

std::shared_ptr<Material> Material::create(std::string_view shader) {
    const detail::ShaderInfo* info = detail::findShader(shader);
    if (!info) {
        Log::error("no shader \"" + std::string(shader) + "\"; drawing with Sprites-Default");
        info = detail::findShader("Sprites-Default");
    }
    std::shared_ptr<Material> material(new Material());
    material->_shader = info->name;
    material->_id = g_nextMaterialId++;
    material->_properties = info->defaults;
    return material;
}

// Keeps one material per requested name, so a change to it shows wherever it is used; clone gives
// a separate one. An unknown name is stored too, with the fallback material under it, so its error
// is logged on the first request only.
std::shared_ptr<Material> Material::shared(std::string_view shader) {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    auto it = materials.find(shader);
    if (it != materials.end()) return it->second;
    auto material = create(shader);
    materials.emplace(std::string(shader), material);
    return material;
}

bool Material::shaderExists(std::string_view shader) {
    return detail::findShader(shader) != nullptr;
}

const std::vector<std::string>& Material::shaderNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& s : detail::shaders())
            out.push_back(s.name);
        return out;
    }();
    return names;
}

// Property values are copied, but the textures behind them stay shared, since only their pointers
// are copied. The copy needs an id of its own.
std::shared_ptr<Material> Material::clone() const {
    std::shared_ptr<Material> copy(new Material(*this));
    copy->_id = g_nextMaterialId++;
    return copy;
}

// The lookup is not checked for null because _shader is taken from a table entry in create, never
// from the caller's string.
const std::string& Material::mainTextureName() const {
    return detail::findShader(_shader)->mainTexture;
}

const MaterialProperty* Material::find(std::string_view name) const {
    for (const MaterialProperty& p : _properties)
        if (p.name == name) return &p;
    return nullptr;
}

namespace {
struct PropertyNames {
    std::map<std::string, PropertyId, std::less<>> ids;
    std::vector<std::string> names{std::string()}; // id 0 names nothing
};
PropertyNames& propertyNames() {
    static PropertyNames table;
    return table;
}
} // namespace

// An id is the name's index in names, so both tables must grow together. The first name registered
// gets 1, the next 2, and asking again returns the same number.
PropertyId Material::propertyId(std::string_view name) {
    PropertyNames& table = propertyNames();
    auto it = table.ids.find(name);
    if (it != table.ids.end()) return it->second;
    PropertyId id = static_cast<PropertyId>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

// Finds or adds a property. An existing one takes the new kind but keeps its value. The reference
// points into _properties, so it holds only until another property is added.
MaterialProperty& Material::property(std::string_view name, PropertyKind kind) {
    for (MaterialProperty& p : _properties)
        if (p.name == name) {
            p.kind = kind;
            return p;
        }
    // A texture keeps its scale in x and y and its offset in z and w, so a new one starts at scale
    // 1 and offset 0, which leaves coordinates unchanged.
    Vec4 initial = kind == PropertyKind::Texture ? Vec4{1, 1, 0, 0} : Vec4{};
    _properties.push_back({std::string(name), kind, initial, nullptr, propertyId(name)});
    return _properties.back();
}

MaterialProperty& Material::property(PropertyId id, PropertyKind kind) {
    for (MaterialProperty& p : _properties)
        if (p.id == id) {
            p.kind = kind;
            return p;
        }
    // The id is turned back into its name to add the property; at() throws for an id that was
    // never handed out.
    return property(propertyNames().names.at(id), kind);
}

void Material::setFloat(std::string_view name, float value) {
    property(name, PropertyKind::Float).value = {value, 0, 0, 0};
}
void Material::setFloat(PropertyId id, float value) {
    property(id, PropertyKind::Float).value = {value, 0, 0, 0};
}
float Material::getFloat(std::string_view name) const {
    const MaterialProperty* p = find(name);
    return p ? p->value.x : 0.0f;
}
void Material::setVector(std::string_view name, Vec4 value) {
    property(name, PropertyKind::Vector).value = value;
}
Vec4 Material::getVector(std::string_view name) const {
    const MaterialProperty* p = find(name);
    return p ? p->value : Vec4{};
}
void Material::setColor(std::string_view name, Color c) {
    setVector(name, {c.r, c.g, c.b, c.a});
}
Color Material::getColor(std::string_view name) const {
    Vec4 v = getVector(name);
    return {v.x, v.y, v.z, v.w};
}
void Material::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    property(name, PropertyKind::Texture).texture = std::move(texture);
}
const std::shared_ptr<Texture>& Material::getTexture(std::string_view name) const {
    const MaterialProperty* p = find(name);
    return p ? p->texture : noTexture();
}
// Writes only half of the value, so an offset set earlier survives, and setTextureOffset likewise
// leaves the scale alone.
void Material::setTextureScale(std::string_view name, Vec2 scale) {
    MaterialProperty& p = property(name, PropertyKind::Texture);
    p.value.x = scale.x;
    p.value.y = scale.y;
}
Vec2 Material::getTextureScale(std::string_view name) const {
    const MaterialProperty* p = find(name);
    return p ? Vec2{p->value.x, p->value.y} : Vec2{1, 1};
}
void Material::setTextureOffset(std::string_view name, Vec2 offset) {
    MaterialProperty& p = property(name, PropertyKind::Texture);
    p.value.z = offset.x;
    p.value.w = offset.y;
}
Vec2 Material::getTextureOffset(std::string_view name) const {
    const MaterialProperty* p = find(name);
    return p ? Vec2{p->value.z, p->value.w} : Vec2{};
}
bool Material::hasProperty(std::string_view name) const {
    return find(name) != nullptr;
}

Color screenBlend(Color texel, Color tint) {
    auto ch = [](float t, float c) { return 1 - (1 - t) * (1 - c); };
    return {ch(texel.r, tint.r), ch(texel.g, tint.g), ch(texel.b, tint.b), texel.a * tint.a};
}

} // namespace engine
