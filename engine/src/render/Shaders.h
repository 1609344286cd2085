#pragma once
// The shader programs behind the material names. Each is written once; a small header picks
// "#version 330 core" on the desktop or "#version 300 es" with precisions on phones.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"

namespace engine::detail {

struct ShaderInfo {
    std::string name;
    std::string mainTexture; // the sampler that reads the sprite's texture
    const char* fragment;    // body after the shared declarations
    std::vector<MaterialProperty> defaults;
};

const std::vector<ShaderInfo>& shaders();
const ShaderInfo* findShader(std::string_view name);
std::string vertexSource(bool es);
std::string fragmentSource(const ShaderInfo& shader, bool es);

} // namespace engine::detail
