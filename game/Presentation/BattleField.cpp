/*
 * Builds the ground quad under a camera and puts the stage's texture on it. Create makes the
 * object with its renderer and material; Show later finds it through the shared instance, loads
 * the texture, gives it to both a new sprite and the material, and rescales the quad. Show does
 * nothing until a field with a material exists.
 */
#include "Presentation/BattleField.h"

#include "Tables/Stage.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

BattleField* BattleField::instance = nullptr;

namespace {
// One repeat of the field spans the view's height, the length the game manager's offset
// counts in; the quad is that square, wide enough for any phone's width.
constexpr float kViewHeight = 19.2f;
} // namespace

// A copy shares the material but starts without a sprite of its own, since _sprite has a single
// owner.
BattleField::BattleField(const BattleField& other) : ComponentT(other), _material(other._material) {}

// Repeats the check in OnDestroy, so instance does not dangle if a field is deleted without that
// call.
BattleField::~BattleField() {
    if (instance == this) instance = nullptr;
}

void BattleField::OnDestroy() {
    if (instance == this) instance = nullptr;
}

BattleField* BattleField::Create(engine::Camera* camera, std::shared_ptr<engine::Material> material) {
    engine::GameObject* go =
        engine::GameObject::create("BattleField", camera ? camera->transform() : nullptr);
    go->transform().setLocalPosition({0, 0, 0});
    auto* renderer = go->addComponent<engine::SpriteRenderer>();
    renderer->sortingLayer = engine::SortingLayer::Background;
    renderer->setSharedMaterial(material);
    auto* field = go->addComponent<BattleField>();
    field->_material = std::move(material);
    return field;
}

void BattleField::Show(std::int32_t stage) {
    BattleField* field = instance;
    // Headless runs load no pictures at all.
    if (!field || !field->_material) return;
    std::string name = Tables::Stage::GetStageBG(stage);
    // A stage without a background name falls back to the first field.
    if (name.empty()) name = "Field_1";
    auto texture = LoadFieldTexture(name);
    if (!texture) return;
    // This frees the previous stage's sprite while the renderer still points at it, so the
    // renderer must get the new pointer before anything draws.
    field->_sprite = std::make_unique<engine::Sprite>(engine::Sprite::fromTexture(texture, 1, name));
    field->_material->setTexture("_MainTex", texture);
    auto* renderer = field->getComponent<engine::SpriteRenderer>();
    renderer->sprite = field->_sprite.get();
    engine::Vec2 size = field->_sprite->worldSize();
    // Dividing by the sprite's own size makes any picture a 19.2 by 19.2 square: one 9.6 wide and
    // 19.2 high gets scales 2 and 1. An empty size is skipped, as it would divide by zero.
    if (size.x > 0 && size.y > 0)
        field->transform()->setLocalScale({kViewHeight / size.x, kViewHeight / size.y, 1});
}

std::shared_ptr<engine::Texture> BattleField::LoadFieldTexture(const std::string& name) {
    // Headless runs load no pictures at all.
    if (engine::Atlases::all().empty() || name.empty()) return nullptr;
    std::string error;
    // Repeat wrapping lets the scrolling offset run past the picture's edge and come round again.
    return engine::Texture::fromFile(engine::Resources::root() / "Backgrounds" / (name + ".png"),
                                     engine::TextureWrap::Repeat, &error);
}
