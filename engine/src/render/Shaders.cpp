/*
 * Holds the built-in shaders as GLSL text, along with the properties a new material starts from.
 * Materials look up names and defaults here, while the renderer asks for full sources, made by
 * joining a header for the GL flavour, the shared declarations and the shader's own body. One
 * vertex shader serves all of them, so they differ only in the fragment part.
 */
#include "render/Shaders.h"

namespace engine::detail {
namespace {

// The value is scale 1 and offset 0. The null texture is replaced when drawing: by the run's
// texture for the main one, by white for others.
MaterialProperty texture(const char* name) {
    return {name, PropertyKind::Texture, Vec4{1, 1, 0, 0}, nullptr, Material::propertyId(name)};
}
MaterialProperty number(const char* name, float value) {
    return {name, PropertyKind::Float, Vec4{value, 0, 0, 0}, nullptr, Material::propertyId(name)};
}
MaterialProperty vector(const char* name, Vec4 value) {
    return {name, PropertyKind::Vector, value, nullptr, Material::propertyId(name)};
}

const char* kDefault = R"(
uniform sampler2D _MainTex;
void main() { fragColor = texture(_MainTex, v_uv) * v_color; }
)";

// Screen blend: black leaves the texel as it is, white makes it white.
const char* kScreen = R"(
uniform sampler2D _MainTex;
void main() {
    vec4 t = texture(_MainTex, v_uv);
    fragColor = vec4(1.0 - (1.0 - t.rgb) * (1.0 - v_color.rgb), t.a * v_color.a);
}
)";

// The vertex colour's rgb is left out on purpose: a tinted character (black under the
// screen tint) must not turn black while it burns away.
const char* kDissolve = R"(
uniform sampler2D _Texture2D;
uniform float _Dissolve_Amount;
uniform float _EdgeWidth;
uniform vec4 _EdgeColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float valueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash(i), b = hash(i + vec2(1.0, 0.0)), c = hash(i + vec2(0.0, 1.0)), d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
void main() {
    vec2 texel = v_uv * vec2(textureSize(_Texture2D, 0)) / 28.0;
    float n = 0.55 * valueNoise(texel) + 0.3 * valueNoise(texel * 2.1) + 0.15 * valueNoise(texel * 4.3);
    n = clamp((n - 0.2) / 0.6, 0.0, 0.999);
    if (n < _Dissolve_Amount) discard;
    vec4 t = texture(_Texture2D, v_uv);
    float edge = step(n, _Dissolve_Amount + _EdgeWidth) * step(0.0001, _Dissolve_Amount);
    fragColor = vec4(mix(t.rgb, _EdgeColor.rgb, edge), t.a * v_color.a);
}
)";

// Like the default, but tiled and shifted by the material: with scale 2 and offset 0.25, a
// coordinate of 0.5 reads the texture at 1.25.
const char* kBackground = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
void main() { fragColor = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw) * v_color; }
)";

// _ScrollSpeed moves the beam with xy and the noise with zw, each multiplied by the time the
// renderer supplies. Noise from 0 to 1 scales brightness from 0.7 to 1.3 and alpha from 0.35 up to
// 1, which it reaches at 0.65.
const char* kLaser = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform sampler2D _Noise;
uniform vec4 _Noise_ST;
uniform vec4 _ScrollSpeed;
uniform float _Time;
void main() {
    vec4 beam = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw + _ScrollSpeed.xy * _Time);
    float n = texture(_Noise, v_uv * _Noise_ST.xy + _Noise_ST.zw + _ScrollSpeed.zw * _Time).r;
    fragColor = vec4(beam.rgb * v_color.rgb * (0.7 + 0.6 * n), beam.a * v_color.a * clamp(0.35 + n, 0.0, 1.0));
}
)";

// Tints first, then reduces to one brightness. The weights add up to 1, so white stays white.
const char* kGrey = R"(
uniform sampler2D _MainTex;
void main() {
    vec4 t = texture(_MainTex, v_uv) * v_color;
    float grey = dot(t.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(vec3(grey), t.a);
}
)";

// Each entry gives the name, the main texture's property, the fragment body and the defaults. The
// main texture must also be among the defaults, because the renderer binds it only when it comes
// to that property. _Time is not listed, as the renderer sets it itself.
std::vector<ShaderInfo> makeShaders() {
    return {
        {"Sprites-Default", "_MainTex", kDefault, {texture("_MainTex")}},
        {"Sprites-Screen", "_MainTex", kScreen, {texture("_MainTex")}},
        {"Dissolve",
         "_Texture2D",
         kDissolve,
         {texture("_Texture2D"), number("_Dissolve_Amount", 0), number("_EdgeWidth", 0.08f),
          vector("_EdgeColor", {1.0f, 0.55f, 0.1f, 1})}},
        {"Background", "_MainTex", kBackground, {texture("_MainTex")}},
        {"Laser",
         "_MainTex",
         kLaser,
         {texture("_MainTex"), texture("_Noise"), vector("_ScrollSpeed", {-2.0f, 0, -0.7f, 0.3f})}},
        {"UI-Default", "_MainTex", kDefault, {texture("_MainTex")}},
        {"UI-Grey", "_MainTex", kGrey, {texture("_MainTex")}},
    };
}

// GLSL requires the version line to come before any other code, so this must be joined on first.
// ES has no default float precision in fragment shaders, hence the extra lines.
const char* header(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
              : "#version 330 core\n";
}

} // namespace

// Built on first use and not changed afterwards, so pointers from findShader stay valid while the
// program runs.
const std::vector<ShaderInfo>& shaders() {
    static const std::vector<ShaderInfo> all = makeShaders();
    return all;
}

// Returns null when no name matches exactly, case included.
const ShaderInfo* findShader(std::string_view name) {
    for (const ShaderInfo& s : shaders())
        if (s.name == name) return &s;
    return nullptr;
}

// The attribute names must match those the renderer binds to locations 0, 1 and 2, and the matrix
// must keep the name it looks up.
std::string vertexSource(bool es) {
    return std::string(header(es)) + R"(
uniform mat4 u_viewProj;
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 0.0, 1.0);
}
)";
}

// Declares the inputs and the output for every fragment body, so the bodies must not declare them
// again. The input names must match the vertex shader's outputs, or linking fails.
std::string fragmentSource(const ShaderInfo& shader, bool es) {
    return std::string(header(es)) + "in vec2 v_uv;\nin vec4 v_color;\nout vec4 fragColor;\n" +
           shader.fragment;
}

} // namespace engine::detail
