/*
 * Assembles template objects part by part and files them in engine::Templates, from which the
 * pool, or CreateHero, later makes copies. Small helpers each attach one part, such as a sprite,
 * circle, rigid body or particle, and the register functions combine them into an actor. A
 * template is built only while its path is free, so registering again adds nothing.
 * RegisterMonsters comes last in Register because it also tops up the pool of walls. Pictures are
 * optional: without atlases the sprites are null, while bodies and colliders stay the same.
 */
#include "Scenes/ActorTemplates.h"

#include <string>

#include "Battle/BattleLayers.h"
#include "Battle/Enemy.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Battle/Spawner.h"
#include "Presentation/SpriteAnimation.h"
#include "Presentation/SpriteMaterialSetter.h"
#include "Tables/Constant.h"
#include "Tables/Monster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr const char* kEnemyTag = "Enemy";
constexpr const char* kPlayerTag = "Player";
constexpr const char* kPrefab = "Prefab/";
// Body circles at template scale 1, a little inside the drawn outline so crowds look close.
constexpr float kMonsterRadius = 0.3f;
constexpr float kBossRadius = 1.0f;
constexpr float kHeroRadius = 0.3f;
// A hundred times the mass of a monster, which takes addBody's default of 1, so a collision shifts
// the monster far more than the hero.
constexpr float kHeroMass = 100;
constexpr float kAttackRange = 6;
constexpr float kWallRadius = 0.32f;
constexpr float kBoxRadius = 0.34f;
constexpr int kWalkFrames = 4;
constexpr int kArenaWalls = 80; // an arena stands on 72 walls

// Atlases are loaded only where something draws; headless runs build the same objects
// without pictures, so the battle plays the same either way.
const engine::Sprite* sprite(const char* atlas, const std::string& name) {
    // Null is a normal answer here, so whoever uses the result has to accept a missing picture.
    if (engine::Atlases::all().empty()) return nullptr;
    const engine::SpriteAtlas* a = engine::Atlases::get(atlas);
    return a ? a->find(name) : nullptr;
}

// Null frames are skipped, so the list holds zero to four sprites in order and a gap closes up:
// with frames 0, 1 and 3 present it has three entries.
std::vector<const engine::Sprite*> frames(const char* atlas, const std::string& stem) {
    std::vector<const engine::Sprite*> out;
    for (int i = 0; i < kWalkFrames; ++i)
        if (const engine::Sprite* s = sprite(atlas, stem + "_" + std::to_string(i))) out.push_back(s);
    return out;
}

engine::GameObject* child(engine::GameObject* parent, const char* name) {
    return engine::GameObject::create(name, &parent->transform());
}

engine::SpriteRenderer* addSprite(engine::GameObject* go, const engine::Sprite* first, int order) {
    auto* renderer = go->addComponent<engine::SpriteRenderer>();
    renderer->sprite = first;
    renderer->sortingOrder = order;
    return renderer;
}

void addWalk(engine::GameObject* go, const char* atlas, const std::string& stem, int order) {
    std::vector<const engine::Sprite*> walk = frames(atlas, stem);
    // The renderer is added even without frames; only its sprite is null then. The first frame is
    // what shows before any animation runs.
    addSprite(go, walk.empty() ? nullptr : walk.front(), order);
    // A single frame has nothing to alternate with, so such a monster gets no animation component.
    if (walk.size() < 2) return;
    go->addComponent<SpriteAnimation>()->frames = std::move(walk);
}

engine::CircleCollider2D* addCircle(engine::GameObject* go, float radius, bool trigger) {
    auto* c = go->addComponent<engine::CircleCollider2D>();
    c->setRadius(radius);
    c->setTrigger(trigger);
    return c;
}

void addBody(engine::GameObject* go, engine::RigidbodyType2D type, float mass = 1) {
    auto* rb = go->addComponent<engine::Rigidbody2D>();
    rb->setBodyType(type);
    rb->setMass(mass);
}

void addPoolable(engine::GameObject* go) {
    go->addComponent<Poolable>()->lifeTime = ActorTemplates::kLongLifeTime;
}

bool registered(const std::string& path) {
    return engine::Templates::get(path) != nullptr;
}

// The root carries physics and behaviour, and a child carries the picture. The resource name is
// the key, so table rows that share a resource share one template.
void registerMonster(const std::string& resource) {
    std::string path = kPrefab + resource;
    if (registered(path)) return;
    engine::GameObject* root = engine::Templates::create(path);
    root->setTag(kEnemyTag);
    addPoolable(root);
    addBody(root, engine::RigidbodyType2D::Dynamic);
    // A search from the end that may start only at position 0 is a prefix test: "Boss_1" gives 0
    // and counts as a boss, while "Big_Boss_1" gives npos and does not.
    bool boss = resource.rfind("Boss_", 0) == 0;
    addCircle(root, boss ? kBossRadius : kMonsterRadius, false);
    root->addComponent<Utils::SpriteMaterialSetter>();
    root->addComponent<Enemy>();
    // Bosses draw at order 2, over common monsters at 1 and under the hero's body at 3.
    addWalk(child(root, "Sprite"), "Enemy", resource, boss ? 2 : 1);
}

void registerWall() {
    std::string path = std::string(kPrefab) + Spawner::kWallName;
    if (registered(path)) return;
    engine::GameObject* root = engine::Templates::create(path);
    root->setTag(kEnemyTag);
    addPoolable(root);
    addBody(root, engine::RigidbodyType2D::Static);
    root->addComponent<Utils::SpriteMaterialSetter>();
    root->addComponent<Enemy>();
    // The spawner shrinks every wall to 0.2; the body scales it back so the stones, drawn
    // 0.64 wide, close ranks at 0.6 apart.
    engine::GameObject* body = child(root, "Body");
    // The collider sits on this child and not on the root, so the tag is repeated here for code
    // that reads it from the object it touched.
    body->setTag(kEnemyTag);
    // 0.2 times 5 is 1, so the circle keeps its radius of 0.32 in the world. Neighbours 0.6 apart
    // then overlap by 0.04 and leave no gap.
    body->transform().setLocalScale({5, 5, 1});
    addCircle(body, kWallRadius, false);
    addSprite(body, sprite("Battle", Spawner::kWallName), 1);
}

void registerItemBox() {
    std::string path = std::string(kPrefab) + Constant::STRING_ITEM_BOX;
    if (registered(path)) return;
    engine::GameObject* root = engine::Templates::create(path);
    // The box carries the monsters' tag but no Enemy component. Its own behaviour is added later,
    // by BattleObjectTemplates::EquipItemBox.
    root->setTag(kEnemyTag);
    addPoolable(root);
    addBody(root, engine::RigidbodyType2D::Static);
    addCircle(root, kBoxRadius, false);
    addSprite(root, sprite("Battle", Constant::STRING_ITEM_BOX), 1);
}

engine::ParticleSystem* addParticle(engine::GameObject* root, const char* name, const char* spriteName,
                                    bool loop) {
    engine::GameObject* go = child(root, name);
    auto* particle = go->addComponent<engine::ParticleSystem>();
    particle->sprite = sprite("Battle", spriteName);
    // Effects stay idle until they are played explicitly; otherwise a new hero would appear with
    // all of them running.
    particle->playOnAwake = false;
    particle->loop = loop;
    particle->sortingOrder = 5;
    return particle;
}

// A level gained: a ring of golden sparks flies out of the hero while a glow swells behind
// it and fades. Both are a single burst of an idle effect, so the hot path never sees them.
void addLevelUpFlourish(engine::GameObject* root, Player& player) {
    engine::ParticleSystem* sparks = addParticle(root, "LevelUpParticle", "Spark", false);
    sparks->bursts = {engine::ParticleBurst{0, 36}};
    sparks->duration = 0.8f;
    sparks->startLifetime = 0.65f;
    sparks->startSpeed = 5.5f;
    sparks->startSize = 0.42f;
    sparks->endSizeFactor = 0.2f;
    sparks->startColor = {1, 0.86f, 0.35f, 1};
    sparks->shapeRadius = 0.35f;
    // The cap has to stay at or above the burst of 36, or part of the ring would be missing.
    sparks->maxParticles = 40;
    sparks->sortingOrder = 6;
    // The glow hangs under the sparks, and the player is handed the sparks alone, so the glow is
    // reached through its parent.
    engine::ParticleSystem* glow = addParticle(sparks->gameObject(), "LevelUpGlow", "Glow", false);
    // Simulated in local space, the glow travels with the hero instead of staying where it was
    // born.
    glow->simulateInWorldSpace = false;
    glow->bursts = {engine::ParticleBurst{0, 1}};
    glow->duration = 0.8f;
    glow->startLifetime = 0.7f;
    glow->startSpeed = 0;
    glow->shapeRadius = 0;
    glow->startSize = 1.6f;
    // The glow grows from 1.6 to about 5.1 over its life, as 1.6 times 3.2 is 5.12.
    glow->endSizeFactor = 3.2f;
    glow->startColor = {1, 0.93f, 0.55f, 0.9f};
    glow->maxParticles = 1;
    // Replaces the 5 set by addParticle: 2 puts the glow behind the hero's body at 3, while the
    // sparks at 6 fly in front.
    glow->sortingOrder = 2;
    player.levelUpParticle = sparks;
}

void registerHero() {
    if (registered(ActorTemplates::kHeroPath)) return;
    engine::GameObject* root = engine::Templates::create(ActorTemplates::kHeroPath);
    root->setTag(kPlayerTag);
    addBody(root, engine::RigidbodyType2D::Dynamic, kHeroMass);
    root->addComponent<Utils::SpriteMaterialSetter>();
    auto* player = root->addComponent<Player>();

    engine::GameObject* body = child(root, ActorTemplates::kHeroBody);
    body->setTag(kPlayerTag);
    // The layer is set on the body alone, so the item and attack triggers, which are separate
    // children, do not share it.
    body->setLayer(BattleLayers::kHeroBody);
    addCircle(body, kHeroRadius, false);
    // The scene gives the body the hero's animator, which plays the idle and walk frames.
    addSprite(body, sprite("Battle", "Hero_Idle_0"), 3);

    engine::GameObject* muzzle = child(root, ActorTemplates::kFirePos);
    muzzle->transform().setLocalPosition({0.3f, 0.2f, 0});
    player->firePos = &muzzle->transform();
    // EquipHero looks up both areas by child name to attach their behaviour, so they must be
    // created under these constants.
    player->colliderItemArea = addCircle(child(root, ActorTemplates::kItemArea), 1, true);
    addCircle(child(root, ActorTemplates::kAttackArea), kAttackRange, true);
    player->healingParticle = addParticle(root, "HealingParticle", "Heal_Particle", false);
    // The shield loops and so lasts until it is stopped, whereas the healing effect ends by
    // itself.
    player->shieldParticle = addParticle(root, "ShieldParticle", "Shield_Bubble", true);
    addLevelUpFlourish(root, *player);
}

} // namespace

void ActorTemplates::Register() {
    registerHero();
    registerWall();
    registerItemBox();
    RegisterMonsters();
}

// Works with or without a pool. Before the pool exists only the templates are made, and the pool
// copies them when it is created; afterwards each new monster needs its own CreatePool call.
void ActorTemplates::RegisterMonsters() {
    PoolManager* pool = PoolManager::instance;
    for (const auto& [id, row] : Tables::Monster::Db().data) {
        (void)id;
        // The second of two rows with the same resource stops here, so CreatePool is not called
        // twice for one name.
        if (row.resource.empty() || registered(kPrefab + row.resource)) continue;
        registerMonster(row.resource);
        if (pool)
            pool->CreatePool(engine::Templates::get(kPrefab + row.resource), PoolManager::kInitialCopies);
    }
    // The arena needs all its walls at once; they are copied before the stage rather than
    // twenty at a time while the boss walks in.
    int walls = pool ? pool->waitingCount(Spawner::kWallName) : -1;
    if (walls >= 0 && walls < kArenaWalls) pool->AddPool(Spawner::kWallName, kArenaWalls - walls);
}

engine::GameObject* ActorTemplates::MonsterTemplate(std::string_view resource) {
    registerMonster(std::string(resource));
    return engine::Templates::get(kPrefab + std::string(resource));
}

// registerHero runs first so that the template is there to be dereferenced. The shot is set on the
// copy, not on the template, and only if the shots are registered by then; otherwise projectileObj
// keeps its value.
engine::GameObject* ActorTemplates::CreateHero() {
    registerHero();
    engine::GameObject* hero = engine::GameObject::instantiate(*engine::Templates::get(kHeroPath));
    hero->setName(kHeroName);
    if (engine::GameObject* shot = engine::Templates::get(std::string(kPrefab) + kHeroProjectile))
        hero->getComponent<Player>()->projectileObj = shot;
    return hero;
}
