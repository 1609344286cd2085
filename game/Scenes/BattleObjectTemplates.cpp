/*
 * Builds the templates of what the battle spawns over and over: shots, effects, gems, pickups,
 * damage numbers and reward rows. NewTemplate files each under the pool's prefix with a lifetime
 * and notes its name in one shared list; the reward row, built from a layout, does the same by
 * hand. Effects are registered before shots, because a shot looks up its hit and flash while it is
 * being built. The Equip functions and BuildElement add behaviour to objects that exist already,
 * and a spirit looks up its shot by name, so registerAll must have run before the hero is
 * equipped.
 */
#include "Scenes/BattleObjectTemplates.h"

#include <string_view>
#include <type_traits>

#include "Battle/AttackArea.h"
#include "Battle/BattleLayers.h"
#include "Battle/DamageText.h"
#include "Battle/EffectFrames.h"
#include "Battle/Element.h"
#include "Battle/Exp.h"
#include "Battle/ItemArea.h"
#include "Battle/Item_Bomb.h"
#include "Battle/Item_Box.h"
#include "Battle/Item_Equipment.h"
#include "Battle/Item_Gold.h"
#include "Battle/Item_Magnet.h"
#include "Battle/Item_Meat.h"
#include "Battle/Item_Scroll.h"
#include "Battle/Player.h"
#include "Battle/Poolable.h"
#include "Battle/Projectile.h"
#include "Battle/Projectile_E.h"
#include "Scenes/ActorTemplates.h"
#include "Scenes/SkillTemplates.h"
#include "Tables/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kBattleAtlas = "Battle";
constexpr const char* kPrefab = "Prefab/";

// Without the baked atlases (headless tools and tests) the objects simply show nothing.
const engine::Sprite* BattleSprite(std::string_view atlas, std::string_view name) {
    return engine::Atlases::get(atlas) ? engine::Atlases::sprite(atlas, name) : nullptr;
}

// Missing pictures are kept as null entries, so the list is always count long and an animation
// keeps its length even when nothing is drawn.
std::vector<const engine::Sprite*> Frames(std::string_view stem, int count) {
    std::vector<const engine::Sprite*> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(BattleSprite(kBattleAtlas, std::string(stem) + "_" + std::to_string(i)));
    return frames;
}

// The one list of registered names, created on first use. registerAll refills it and names() hands
// it out.
std::vector<std::string>& Registered() {
    static std::vector<std::string> names;
    return names;
}

// Goes through the shared list, so the order of calls becomes the order that names() reports. The
// lifetime is in seconds.
engine::GameObject* NewTemplate(const std::string& name, float lifeTime) {
    engine::GameObject* t = engine::Templates::create(kPrefab + name);
    t->addComponent<Poolable>()->lifeTime = lifeTime;
    Registered().push_back(name);
    return t;
}

engine::SpriteRenderer* AddSprite(engine::GameObject* go, std::string_view name,
                                  engine::SortingLayer layer = engine::SortingLayer::Default, int order = 0) {
    auto* renderer = go->addComponent<engine::SpriteRenderer>();
    // An empty name gives a renderer without a picture, for objects whose sprite is chosen later,
    // such as the icon on a scroll.
    renderer->sprite = name.empty() ? nullptr : BattleSprite(kBattleAtlas, name);
    renderer->sortingLayer = layer;
    renderer->sortingOrder = order;
    return renderer;
}

// A moving trigger gets a kinematic body, which code steers and no force or collision pushes. One
// that lies still gets a collider alone.
void AddTrigger(engine::GameObject* go, float radius, bool moving) {
    if (moving) go->addComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
    auto* collider = go->addComponent<engine::CircleCollider2D>();
    collider->setRadius(radius);
    collider->setTrigger(true);
}

// A burst or flash that plays its frames once and goes back when they have run.
engine::GameObject* Effect(const std::string& name, int frameCount) {
    // The lifetime is the frame count over the frame rate set below: 4 frames at 16 per second
    // last 0.25 seconds. Changing only one of the two 16s would cut the effect short or leave it
    // standing after its last frame.
    engine::GameObject* t = NewTemplate(name, float(frameCount) / 16.0f);
    AddSprite(t, name + "_0", engine::SortingLayer::Effects);
    auto* frames = t->addComponent<EffectFrames>();
    frames->frames = Frames(name, frameCount);
    frames->frameRate = 16;
    return t;
}

struct ShotKind {
    const char* suffix;
    bool hasFlash;
};
// Each suffix stands for a family of pictures in the battle atlas: "Hero" needs Hit_Hero_0 to
// Hit_Hero_3 and, as it has a flash, Flash_Hero_0 to Flash_Hero_2.
constexpr ShotKind kEffects[] = {{"Hero", true},  {"Earth", true},  {"Air", true},
                                 {"Water", true}, {"Fire", true},   {"Lightning", true},
                                 {"E", true},     {"Arrow", false}, {"Laser", true}};

void RegisterEffects() {
    for (const ShotKind& kind : kEffects) {
        Effect(std::string("Hit_") + kind.suffix, 4);
        if (kind.hasFlash) Effect(std::string("Flash_") + kind.suffix, 3);
    }
}

// Builds a whole shot around the given behaviour class. The class also decides the side at compile
// time: Projectile_E belongs to the monsters, any other class to the hero.
template <class Shot>
Shot* ShotTemplate(const std::string& name, const std::string& effect, float speed, float radius) {
    engine::GameObject* t = NewTemplate(name, BattleObjectTemplates::kShotLifeTime);
    AddSprite(t, name, engine::SortingLayer::Effects);
    AddTrigger(t, radius, true);
    constexpr bool kMonsters = std::is_same_v<Shot, Projectile_E>;
    // The layer says what the shot is, and the contact mask below says what it can meet. Both must
    // come from the same side, or shots would strike the wrong targets.
    t->setLayer(kMonsters ? BattleLayers::kMonsterShot : BattleLayers::kHeroShot);
    t->getComponent<engine::CircleCollider2D>()->setContactMask(kMonsters ? BattleLayers::kMonsterShotMeets
                                                                          : BattleLayers::kHeroShotMeets);
    auto* shot = t->addComponent<Shot>();
    shot->speed = speed;
    shot->UseFirePointRotation = true;
    // Looked up once, at registration, so the effects have to exist already. The inner brackets
    // join the literal to the string first, since two plain character pointers cannot be added.
    shot->hit = engine::Templates::get(kPrefab + ("Hit_" + effect));
    shot->flash = engine::Templates::get(kPrefab + ("Flash_" + effect));
    shot->rb = t->getComponent<engine::Rigidbody2D>();
    // A short sparkle trail that stays behind for a moment where the shot strikes.
    engine::GameObject* trail = engine::GameObject::create("Trail", &t->transform());
    trail->transform().setLocalPosition({-0.15f, 0, 0});
    auto* sparks = trail->addComponent<engine::ParticleSystem>();
    sparks->sprite = BattleSprite(kBattleAtlas, "Spark");
    sparks->loop = true;
    // With the bursts cleared only the steady rate emits: 24 a second, each living 0.35 seconds,
    // keeps about eight sparks alive.
    sparks->bursts.clear();
    sparks->rateOverTime = 24;
    sparks->startSpeed = 0.2f;
    sparks->startLifetime = 0.35f;
    sparks->startSize = 0.12f;
    sparks->sortingLayer = engine::SortingLayer::Effects;
    shot->Detached.emplace_back(trail);
    return shot;
}

void RegisterShots() {
    ShotTemplate<Projectile>(BattleObjectTemplates::kHeroProjectile, "Hero", 15, 0.15f);
    for (ATTACK_TYPE kind : {ATTACK_TYPE::EARTH, ATTACK_TYPE::AIR, ATTACK_TYPE::WATER, ATTACK_TYPE::FIRE,
                             ATTACK_TYPE::LIGHTNING}) {
        // The part after the prefix is also the effect suffix: "Projectile_Earth" becomes "Earth",
        // which selects Hit_Earth and Flash_Earth. Renaming a shot therefore means renaming its
        // effects.
        std::string name = BattleObjectTemplates::SpiritProjectileName(kind);
        ShotTemplate<Projectile>(name, name.substr(std::string_view("Projectile_").size()), 12, 0.15f)
            ->_damageType = kind;
    }
    // Slow enough to dodge.
    ShotTemplate<Projectile_E>(BattleObjectTemplates::kEnemyProjectile, "E", 6, 0.16f);
}

void RegisterExp() {
    engine::GameObject* t = NewTemplate(BattleObjectTemplates::kExp, BattleObjectTemplates::kFieldLifeTime);
    // The renderer is set up by hand because AddSprite reads the battle atlas only, and the gem's
    // picture is in the icon atlas. Unlike the pickups, a gem gets no trigger.
    auto* renderer = t->addComponent<engine::SpriteRenderer>();
    renderer->sprite = BattleSprite(Constant::ATLAS_ICON, "exp1");
    renderer->sortingOrder = -1; // under the monsters walking over it
    t->addComponent<Exp>()->_renderer = renderer;
}

// The name serves as both template name and sprite name. The new component is returned so that the
// caller can wire in further parts.
template <class Pickup> Pickup* PickupTemplate(const std::string& name) {
    engine::GameObject* t = NewTemplate(name, BattleObjectTemplates::kFieldLifeTime);
    t->setTag("Item");
    AddSprite(t, name, engine::SortingLayer::Default, -1);
    AddTrigger(t, 0.3f, false);
    return t->addComponent<Pickup>();
}

void RegisterPickups() {
    PickupTemplate<Item_Meat>(Constant::STRING_ITEM_MEAT);
    PickupTemplate<Item_Magnet>(Constant::STRING_ITEM_MAGNET);
    PickupTemplate<Item_Bomb>(Constant::STRING_ITEM_BOMB);
    PickupTemplate<Item_Gold>(Constant::STRING_ITEM_GOLD);

    auto* scroll = PickupTemplate<Item_Scroll>(Constant::STRING_ITEM_SCROLL);
    engine::GameObject* icon = engine::GameObject::create("Icon", &scroll->gameObject()->transform());
    icon->transform().setLocalScale({0.3f, 0.3f, 1});
    // The icon starts blank, and the scroll keeps its renderer to fill in. Order 0 puts it over
    // the scroll's own picture at -1.
    scroll->_renderer = AddSprite(icon, "", engine::SortingLayer::Default, 0);

    auto* equipment = PickupTemplate<Item_Equipment>("Item_Equipment");
    engine::Transform& root = equipment->gameObject()->transform();
    engine::GameObject* glow = engine::GameObject::create("Glow", &root);
    // The parts are stacked by sorting order: the glow at -2 lies behind the pickup's own picture
    // at -1, and the icon at 1 lies on top.
    equipment->_glow = AddSprite(glow, "Glow", engine::SortingLayer::Default, -2);
    engine::GameObject* particle = engine::GameObject::create("Particle", &root);
    auto* sparkle = particle->addComponent<engine::ParticleSystem>();
    sparkle->sprite = BattleSprite(kBattleAtlas, "Spark");
    sparkle->loop = true;
    sparkle->bursts.clear();
    sparkle->rateOverTime = 6;
    sparkle->startSpeed = 0.4f;
    equipment->_particle = sparkle;
    engine::GameObject* frame = engine::GameObject::create("Frame", &root);
    frame->transform().setLocalScale({0.35f, 0.35f, 1});
    equipment->_renderer = frame->addComponent<engine::SpriteRenderer>();
    // As a child of the frame, the icon takes on the frame's scale of 0.35 and needs none of its
    // own.
    engine::GameObject* icon2 = engine::GameObject::create("Icon", &frame->transform());
    auto* iconRenderer = icon2->addComponent<engine::SpriteRenderer>();
    iconRenderer->sortingOrder = 1;
    equipment->_icon = iconRenderer;
}

void RegisterDamageText() {
    engine::GameObject* t =
        NewTemplate(BattleObjectTemplates::kDamageText, BattleObjectTemplates::kDamageTextLifeTime);
    // Placed by canvas point from the bottom-left corner of the full-canvas parent.
    t->addComponent<engine::RectTransform>()->pin({0, 0}, {320, 90});
    t->transform().setLocalScale(Constant::VEC3DOT8);
    auto* label = t->addComponent<engine::Text>();
    label->fontSize = 54;
    label->bold = true;
    label->outlineWidth = 3;
    // Keeps a long number on one line even when it is wider than the 320 of its box.
    label->wrap = false;
    t->addComponent<DamageText>()->_tmpDamage = label;
}

void RegisterItemInfo() {
    // The row is a layout document; the pool hands out copies of the template built from it.
    engine::GameObject* t = engine::Layouts::buildTemplate(BattleObjectTemplates::kItemInfo,
                                                           kPrefab + std::string(BattleObjectTemplates::kItemInfo));
    // If the layout yields nothing, the name stays off the list, so names() does not promise a
    // template that is not there.
    if (!t) return;
    t->addComponent<Poolable>()->lifeTime = BattleObjectTemplates::kFieldLifeTime;
    Registered().push_back(BattleObjectTemplates::kItemInfo);
}

} // namespace

// These names are template keys, and their endings must match the suffixes in kEffects. Any kind
// other than the five falls back to the hero's basic shot, so the result is never empty.
std::string BattleObjectTemplates::SpiritProjectileName(ATTACK_TYPE kind) {
    switch (kind) {
    case ATTACK_TYPE::EARTH:
        return "Projectile_Earth";
    case ATTACK_TYPE::AIR:
        return "Projectile_Air";
    case ATTACK_TYPE::WATER:
        return "Projectile_Water";
    case ATTACK_TYPE::FIRE:
        return "Projectile_Fire";
    case ATTACK_TYPE::LIGHTNING:
        return "Projectile_Lightning";
    default:
        return kHeroProjectile;
    }
}

// Returns the live list and not a copy, so a later registerAll changes what a held reference
// shows.
const std::vector<std::string>& BattleObjectTemplates::names() {
    return Registered();
}

void BattleObjectTemplates::registerAll() {
    // Without this a second run would list every name twice.
    Registered().clear();
    RegisterEffects();
    RegisterShots();
    RegisterExp();
    RegisterPickups();
    RegisterDamageText();
    RegisterItemInfo();
    // Takes the same list so that the skill templates' names can join it.
    SkillTemplates::registerAll(Registered());
    // The lookup gives null when the box is not registered yet, which EquipItemBox accepts; the
    // box then has to be equipped by a later call.
    EquipItemBox(engine::Templates::get(kPrefab + std::string(Constant::STRING_ITEM_BOX)));
}

void BattleObjectTemplates::EquipItemBox(engine::GameObject* box) {
    // The box template is not rebuilt when registerAll runs again, so without this check it would
    // gain a second Item_Box.
    if (box && !box->getComponent<Item_Box>()) box->addComponent<Item_Box>();
}

// Must run after the hero's trigger children exist, as they are found by name. Each area is
// checked by itself, so a repeated call adds only what is missing.
void BattleObjectTemplates::EquipHero(engine::GameObject* hero) {
    Player* player = hero ? hero->getComponent<Player>() : nullptr;
    if (!player) return;
    if (engine::Transform* area = hero->transform().find(ActorTemplates::kAttackArea))
        if (!area->gameObject()->getComponent<AttackArea>())
            area->gameObject()->addComponent<AttackArea>()->_player = player;
    if (engine::Transform* area = hero->transform().find(ActorTemplates::kItemArea))
        if (!area->gameObject()->getComponent<ItemArea>())
            area->gameObject()->addComponent<ItemArea>()->_player = player;
    // One spirit is enough to count as equipped: a partly filled list is left as it is and not
    // completed.
    if (!player->elements.empty()) return;
    for (ATTACK_TYPE kind : {ATTACK_TYPE::EARTH, ATTACK_TYPE::AIR, ATTACK_TYPE::WATER, ATTACK_TYPE::FIRE,
                             ATTACK_TYPE::LIGHTNING})
        player->elements.push_back(BuildElement(kind, &hero->transform()));
}

Element* BattleObjectTemplates::BuildElement(ATTACK_TYPE kind, engine::Transform* parent) {
    // Indexed by the value of the attack type, so the rows must follow the order of that enum. The
    // two names in a row are the picture stems of the first and second look.
    static constexpr const char* kLooks[][2] = {{"Earth", "Gnome"},
                                                {"Air", "Sylph"},
                                                {"Water", "Undine"},
                                                {"Fire", "Salamander"},
                                                {"Lightning", "Will"}};
    // The unsigned cast turns a negative value into a huge one, so the single test below rejects
    // both ends; with five rows, index 5 or more gives null.
    auto index = static_cast<std::size_t>(kind);
    if (index >= std::size(kLooks)) return nullptr;
    engine::GameObject* spirit =
        engine::GameObject::create(std::string("Element_") + kLooks[index][0], parent);
    AddTrigger(spirit, kSpiritRange, true);
    auto* element = spirit->addComponent<Element>();
    element->_attackType = kind;
    // Null if the shots are not registered yet, and nothing here looks it up again.
    element->_projectileObj = engine::Templates::get(kPrefab + SpiritProjectileName(kind));
    SkillTemplates::AddElementalAttack(spirit);
    for (int look = 0; look < 2; ++look) {
        // For EARTH, look 0 gives "Earth_Spirit" on Skin1 and look 1 gives "Gnome_Spirit" on
        // Skin2.
        std::string stem = std::string(kLooks[index][look]) + "_Spirit";
        engine::GameObject* skin =
            engine::GameObject::create(look == 0 ? "Skin1" : "Skin2", &spirit->transform());
        AddSprite(skin, stem + "_0", engine::SortingLayer::Default, 5);
        auto* frames = skin->addComponent<EffectFrames>();
        frames->frames = Frames(stem, 2);
        // Two frames at 4 per second make a loop of half a second.
        frames->frameRate = 4;
        frames->loop = true;
        // Both looks start hidden, so a new spirit shows nothing until one of them is switched on.
        skin->setActive(false);
        (look == 0 ? element->skin1 : element->skin2) = skin;
    }
    return element;
}
