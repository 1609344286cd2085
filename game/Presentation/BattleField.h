#pragma once
// The battlefield's ground: a quad that rides with the camera, under every sprite, showing the
// stage's field texture through the scrolling background material (the game manager moves its
// offset with the hero, so the ground seems to pass beneath).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Material;
class Sprite;
class Texture;
} // namespace engine

class BattleField : public engine::ComponentT<BattleField> {
  public:
    static BattleField* instance;

    BattleField() = default;
    BattleField(const BattleField& other);
    ~BattleField() override;

    void Awake() override { instance = this; }
    void OnDestroy() override;

    // The ground of a camera's view, drawn with the given material.
    static BattleField* Create(engine::Camera* camera, std::shared_ptr<engine::Material> material);
    // Shows the field of the stage (the Stage row's map resource); nothing where nothing draws.
    static void Show(std::int32_t stage);
    // The repeating texture of a field ("Field_3"); none in headless runs or when missing.
    static std::shared_ptr<engine::Texture> LoadFieldTexture(const std::string& name);

  private:
    std::shared_ptr<engine::Material> _material;
    std::unique_ptr<engine::Sprite> _sprite;
};
