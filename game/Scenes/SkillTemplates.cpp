/*
 * Makes one template object for each skill in the catalogue that names one, by looking the name up
 * in a table of registrar functions. Each registrar starts with NewTemplate, which sets the pool
 * lifetime and records the name, then adds a look, in most cases a trigger, and the component that
 * runs the skill. Parts a skill handles separately become children, and the registrar hands them
 * to its component. The elemental attack takes another path: it is attached straight to a spirit
 * and has no template.
 */
#include "Scenes/SkillTemplates.h"

#include <map>
#include <string_view>

#include "Battle/EffectFrames.h"
#include "Battle/Poolable.h"
#include "Battle/Projectile.h"
#include "Battle/SkillCatalogue.h"
#include "Battle/Skills/ChainLightning.h"
#include "Battle/Skills/DarkPulse.h"
#include "Battle/Skills/ElementalAttack.h"
#include "Battle/Skills/HovelLaser.h"
#include "Battle/Skills/IceFrame.h"
#include "Battle/Skills/LightningBall.h"
#include "Battle/Skills/Meteor.h"
#include "Battle/Skills/SharpSpear.h"
#include "Battle/Skills/Tornado.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr const char* kAtlas = "Battle";
// Templates are created and looked up under this prefix, while the list of names receives the bare
// name.
constexpr const char* kPrefab = "Prefab/";

// Without the baked atlases (headless tools and tests) the objects simply show nothing.
const engine::Sprite* Sprite(std::string_view name) {
    // Checks for the atlas first, so a missing one gives null instead of a lookup by name in an
    // atlas that was never loaded.
    return engine::Atlases::get(kAtlas) ? engine::Atlases::sprite(kAtlas, name) : nullptr;
}

// The lifetime goes on the Poolable, so every template made here carries one. The caller adds
// everything else to the returned object.
engine::GameObject* NewTemplate(std::vector<std::string>& names, const std::string& name, float lifeTime) {
    engine::GameObject* t = engine::Templates::create(kPrefab + name);
    t->addComponent<Poolable>()->lifeTime = lifeTime;
    names.push_back(name);
    return t;
}

// Skill objects are moved by code: a kinematic body keeps their trigger with them.
engine::CircleCollider2D* AddTrigger(engine::GameObject* go, float radius) {
    go->addComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
    auto* collider = go->addComponent<engine::CircleCollider2D>();
    collider->setRadius(radius);
    collider->setTrigger(true);
    return collider;
}

// A look of `count` frames "<stem>_0".., looping or played once from each activation.
engine::GameObject* Look(engine::GameObject* go, const std::string& stem, int count, float rate, bool loop,
                         int order = 0) {
    auto* renderer = go->addComponent<engine::SpriteRenderer>();
    // Frame 0 is set at once, so the renderer has a picture before the frame component has done
    // anything.
    renderer->sprite = Sprite(stem + "_0");
    renderer->sortingLayer = engine::SortingLayer::Effects;
    renderer->sortingOrder = order;
    auto* frames = go->addComponent<EffectFrames>();
    // `count` must match the frames in the atlas, numbered from 0: a count of 4 asks for "_0" to
    // "_3". Without the atlas the list still has `count` entries, all null.
    for (int i = 0; i < count; ++i)
        frames->frames.push_back(Sprite(stem + "_" + std::to_string(i)));
    frames->frameRate = rate;
    frames->loop = loop;
    // Returns the object it was given, so a call can wrap Child and be assigned directly.
    return go;
}

engine::GameObject* Child(engine::GameObject* parent, const char* name, engine::Vec3 at = {}) {
    engine::GameObject* go = engine::GameObject::create(name, &parent->transform());
    go->transform().setLocalPosition(at);
    return go;
}

// A single unchanging picture. It returns the renderer rather than the object because the meteor
// keeps that pointer.
engine::SpriteRenderer* Still(engine::GameObject* go, std::string_view sprite, int order = 0) {
    auto* renderer = go->addComponent<engine::SpriteRenderer>();
    renderer->sprite = Sprite(sprite);
    renderer->sortingLayer = engine::SortingLayer::Effects;
    renderer->sortingOrder = order;
    return renderer;
}

void RegisterChainLightning(std::vector<std::string>& names) {
    engine::GameObject* t = NewTemplate(names, "ChainLightning", SkillTemplates::kChainLightningLifeTime);
    Look(t, "ChainLightning", 2, 12, true);
    AddTrigger(t, 0.3f);
    t->addComponent<ChainLightning>();
}

void RegisterLightningBall(std::vector<std::string>& names) {
    engine::GameObject* t = NewTemplate(names, "LightningBall", SkillTemplates::kLightningBallLifeTime);
    Look(t, "LightningBall", 2, 10, true);
    AddTrigger(t, 0.36f);
    t->addComponent<LightningBall>();
}

// Charge and burst are children with a renderer and frames of their own, so one can be shown
// without the other. The root draws nothing itself and holds the trigger for both. The charge
// loops, while the burst plays once per activation.
void RegisterDarkPulse(std::vector<std::string>& names) {
    engine::GameObject* t = NewTemplate(names, "DarkPulse", SkillTemplates::kDarkPulseLifeTime);
    AddTrigger(t, 1.0f);
    auto* pulse = t->addComponent<DarkPulse>();
    pulse->charge = Look(Child(t, "Charge"), "DarkPulse_Charge", 2, 8, true);
    pulse->burst = Look(Child(t, "Burst"), "DarkPulse", 4, 8, false);
}

void RegisterMeteor(std::vector<std::string>& names) {
    engine::GameObject* t = NewTemplate(names, "Meteor", SkillTemplates::kMeteorLifeTime);
    AddTrigger(t, 0.9f);
    auto* meteor = t->addComponent<Meteor>();
    // Mark and rock share this parent, so switching it off hides both at once. The blast is its
    // sibling and can show while the fall is hidden.
    engine::GameObject* fall = Child(t, "Fall");
    meteor->fall = fall;
    // The negative order keeps the mark beneath effects of the default order, and well beneath the
    // rock at 10.
    meteor->mark = Still(Child(fall, "Mark"), "Meteor_Mark", -1);
    // Over the monsters it falls on.
    meteor->rock = Still(Child(fall, "Rock", Meteor::kRockFrom), "Meteor_Rock", 10);
    engine::GameObject* blast = Look(Child(t, "Blast"), "Meteor_Blast", 4, 8, false, 10);
    // Look returns the object, so the renderer it added is fetched from there.
    meteor->blast = blast->getComponent<engine::SpriteRenderer>();
}

void RegisterIceFrame(std::vector<std::string>& names) {
    engine::GameObject* t = NewTemplate(names, "IceFrame", SkillTemplates::kIceFrameLifeTime);
    // Under the monsters walking over it.
    Look(t, "IceFrame", 2, 4, true, -5);
    AddTrigger(t, 1.2f);
    t->addComponent<IceFrame>();
}

void RegisterSharpSpear(std::vector<std::string>& names) {
    engine::GameObject* t = NewTemplate(names, "SharpSpear", SkillTemplates::kSharpSpearLifeTime);
    Still(t, "SharpSpear");
    AddTrigger(t, 0.4f);
    // The spear has a still picture, so it gets no frame component and its looks do not change by
    // themselves.
    t->addComponent<SharpSpear>();
}

void RegisterTornado(std::vector<std::string>& names) {
    engine::GameObject* t = NewTemplate(names, "Tornado", SkillTemplates::kTornadoLifeTime);
    Look(t, "Tornado", 4, 10, true);
    AddTrigger(t, 0.45f);
    t->addComponent<Tornado>();
}

void RegisterArrow(std::vector<std::string>& names) {
    engine::GameObject* t = NewTemplate(names, SkillTemplates::kArrow, SkillTemplates::kArrowLifeTime);
    Still(t, "Arrow");
    // The same body and trigger that AddTrigger makes, written out because the projectile needs
    // the body and that helper returns just the collider.
    auto* body = t->addComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::RigidbodyType2D::Kinematic);
    auto* collider = t->addComponent<engine::CircleCollider2D>();
    collider->setRadius(0.12f);
    collider->setTrigger(true);
    auto* arrow = t->addComponent<Projectile>();
    arrow->speed = 12;
    arrow->UseFirePointRotation = true;
    arrow->_damageType = ATTACK_TYPE::ARROW;
    // Looked up while the template is being made, not when an arrow lands, so the hit effect has
    // to be registered by this point.
    arrow->hit = engine::Templates::get(std::string(kPrefab) + "Hit_Arrow");
    arrow->rb = body;
}

// A steady stream without bursts. At a rate of 20 and a lifetime of 0.3 about 6 sparks are alive
// at once, each travelling about 0.18 units from its start.
engine::ParticleSystem* Sparks(engine::GameObject* go, float rate) {
    auto* sparks = go->addComponent<engine::ParticleSystem>();
    sparks->sprite = Sprite("Spark");
    sparks->loop = true;
    // Nothing is emitted on waking; the sparks wait until they are started.
    sparks->playOnAwake = false;
    sparks->bursts.clear();
    sparks->rateOverTime = rate;
    sparks->startSpeed = 0.6f;
    sparks->startLifetime = 0.3f;
    sparks->startSize = 0.15f;
    sparks->sortingLayer = engine::SortingLayer::Effects;
    return sparks;
}

void RegisterLaser(std::vector<std::string>& names) {
    engine::GameObject* t = NewTemplate(names, SkillTemplates::kLaser, SkillTemplates::kLaserLifeTime);
    auto* line = t->addComponent<engine::LineRenderer>();
    // Two points make one straight segment, and equal widths at both ends keep the beam from
    // tapering.
    line->setPositionCount(2);
    line->startWidth = line->endWidth = 0.32f;
    line->sortingLayer = engine::SortingLayer::Effects;
    std::shared_ptr<engine::Material> material = engine::Material::create("Laser");
    // Without the atlas the material is still created and assigned, only without its two textures.
    if (const engine::SpriteAtlas* atlas = engine::Atlases::get(kAtlas)) {
        material->setTexture("_MainTex", atlas->repeatingTexture("Laser_Beam"));
        material->setTexture("_Noise", atlas->repeatingTexture("Laser_Noise"));
    }
    line->setSharedMaterial(material);
    auto* laser = t->addComponent<HovelLaser>();
    // Hit and flash are separate children so that each can be placed and switched apart from the
    // other. The hit carries both its frames and the sparks.
    engine::GameObject* hit = Child(t, "HitEffect");
    Look(hit, "Hit_Laser", 4, 16, true, 2);
    Sparks(hit, 20);
    engine::GameObject* flash = Child(t, "FlashEffect");
    Look(flash, "Flash_Laser", 3, 16, true, 2);
    laser->HitEffect = hit;
    laser->flashEffect = flash;
}

} // namespace

void SkillTemplates::registerAll(std::vector<std::string>& names) {
    using Registrar = void (*)(std::vector<std::string>&);
    // Built on the first call and then reused. The keys only view their text, which is fine for
    // literals and constants because they live as long as the program.
    static const std::map<std::string_view, Registrar> registrars = {
        {"ChainLightning", RegisterChainLightning},
        {"LightningBall", RegisterLightningBall},
        {"DarkPulse", RegisterDarkPulse},
        {"Meteor", RegisterMeteor},
        {"IceFrame", RegisterIceFrame},
        {"SharpSpear", RegisterSharpSpear},
        {"Tornado", RegisterTornado},
        {kArrow, RegisterArrow},
        {kLaser, RegisterLaser},
    };
    // The catalogue says which skills launch an object; one without its template is an error
    // here rather than a skill that silently never appears.
    for (const SkillEntry& skill : SkillCatalogue::All()) {
        // A skill without a template name launches no object. The test must come before the
        // lookup, since a string view cannot be made from a null pointer.
        if (!skill.templateName) continue;
        auto found = registrars.find(skill.templateName);
        // The error is logged and the loop goes on, so one missing registrar does not keep the
        // other skills from being registered.
        if (found == registrars.end())
            engine::Log::error(std::string("No object template is made for the skill ") +
                               AttackTypeName(skill.kind) + " (\"" + skill.templateName + "\")");
        else
            found->second(names);
    }
}

void SkillTemplates::AddElementalAttack(engine::GameObject* spirit) {
    // The child is found by its name, so a second call on the same spirit changes nothing; a null
    // spirit is ignored.
    if (!spirit || spirit->transform().find(kElementalAttack)) return;
    engine::GameObject* hitter = engine::GameObject::create(kElementalAttack, &spirit->transform());
    // A body of its own, so the spirit's range trigger and this touch stay apart.
    hitter->addComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
    auto* collider = hitter->addComponent<engine::CircleCollider2D>();
    collider->setRadius(0.3f);
    collider->setTrigger(true);
    hitter->addComponent<ElementalAttack>();
}
