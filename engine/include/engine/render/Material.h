#pragma once
// Materials: a shader chosen by name and named properties (floats, vectors, colours,
// textures with scale and offset), as the game sets them ("_Dissolve_Amount", "_MainTex").
//
// Shaders: "Sprites-Default" (texture times colour), "Sprites-Screen" (screen blend of the
// colour over the texture: black changes nothing), "Dissolve" ("_Texture2D",
// "_Dissolve_Amount" 0 intact .. 1 gone, a burning edge), "Background" (repeating "_MainTex"
// with scale and offset), "Laser" ("_MainTex" and "_Noise" scaled and scrolling),
// "UI-Default" and "UI-Grey" (grey-scale).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

enum class PropertyKind : std::uint8_t { Float, Vector, Texture };

// A property name turned into a number once (Material::propertyId), for code that sets the
// same property every frame on many materials.
using PropertyId = std::uint32_t;

struct MaterialProperty {
    std::string name;
    PropertyKind kind = PropertyKind::Float;
    Vec4 value;                       // a float in x; a colour as r, g, b, a
    std::shared_ptr<Texture> texture; // textures: scale in value.xy, offset in value.zw
    PropertyId id = 0;                // Material::propertyId(name)
};

class Material {
  public:
    // A new material of a shader; an unknown shader name gives "Sprites-Default" and logs it.
    static std::shared_ptr<Material> create(std::string_view shader);
    // The one shared material of each shader name, as loaded from the resources.
    static std::shared_ptr<Material> shared(std::string_view shader);
    static bool shaderExists(std::string_view shader);
    static const std::vector<std::string>& shaderNames();
    // A copy with its own properties (a renderer's own instance).
    std::shared_ptr<Material> clone() const;

    const std::string& shader() const { return _shader; }
    // Unique for the program's run; sorts draws by material.
    std::uint32_t id() const { return _id; }
    // The texture property the shader samples at a sprite's coordinates ("_MainTex", or
    // "_Texture2D" for "Dissolve").
    const std::string& mainTextureName() const;

    // The same number for the same name for the whole run (never 0).
    static PropertyId propertyId(std::string_view name);

    void setFloat(std::string_view name, float value);
    void setFloat(PropertyId id, float value);
    float getFloat(std::string_view name) const;
    void setVector(std::string_view name, Vec4 value);
    Vec4 getVector(std::string_view name) const;
    void setColor(std::string_view name, Color value);
    Color getColor(std::string_view name) const;
    void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& getTexture(std::string_view name) const;
    void setTextureScale(std::string_view name, Vec2 scale);
    Vec2 getTextureScale(std::string_view name) const;
    void setTextureOffset(std::string_view name, Vec2 offset);
    Vec2 getTextureOffset(std::string_view name) const;
    bool hasProperty(std::string_view name) const;
    const std::vector<MaterialProperty>& properties() const { return _properties; }

  private:
    Material() = default;
    MaterialProperty& property(std::string_view name, PropertyKind kind);
    MaterialProperty& property(PropertyId id, PropertyKind kind);
    const MaterialProperty* find(std::string_view name) const;
    std::string _shader;
    std::uint32_t _id = 0;
    std::vector<MaterialProperty> _properties;
};

// The colour math of "Sprites-Screen", for code and tests that reason about a tint:
// 1 - (1 - texel) * (1 - tint) per colour channel, alpha multiplied.
Color screenBlend(Color texel, Color tint);

} // namespace engine
