/*
 * Runs a fall, an impact and a fade in one routine started by OnEnable, about 1.1 seconds in
 * total. The collider is on only for the 0.1 second impact, while tweens move, scale and fade the
 * sprites alongside. Routine and tweens are both owned by the meteor, so OnDisable can stop the
 * two together. Because the object is pooled, each stage resets the looks it uses before animating
 * them.
 */
#include "Battle/Skills/Meteor.h"

#include "Battle/Enemy.h"
#include "Battle/Skills/SkillHit.h"
#include "Battle/Skills/SkillObject.h"
#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"
#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routines.h"
#include "engine/tween/Tween.h"

namespace {

void Show(engine::Component* look, bool on) {
    if (look) look->gameObject()->setActive(on);
}

engine::Vec3 Uniform(float scale) {
    return {scale, scale, 1};
}

// The looks tween on game time, like the strike itself, and stop with the meteor.
engine::Tween MoveTo(const void* owner, engine::SpriteRenderer* look, engine::Vec3 end, float seconds) {
    // The lambdas hold a Ref and test it on every call, so a tween that outlives its sprite reads
    // zero and writes nothing.
    engine::Ref<engine::SpriteRenderer> ref(look);
    return engine::Tweens::to([ref] { return ref ? ref->transform()->localPosition() : engine::Vec3{}; },
                              [ref](engine::Vec3 v) {
                                  if (ref) ref->transform()->setLocalPosition(v);
                              },
                              end, seconds)
        .setTarget(owner);
}

engine::Tween ScaleTo(const void* owner, engine::SpriteRenderer* look, float end, float seconds) {
    engine::Ref<engine::SpriteRenderer> ref(look);
    return engine::Tweens::to([ref] { return ref ? ref->transform()->localScale() : engine::Vec3{}; },
                              [ref](engine::Vec3 v) {
                                  if (ref) ref->transform()->setLocalScale(v);
                              },
                              Uniform(end), seconds)
        .setTarget(owner);
}

engine::Tween AlphaTo(const void* owner, engine::SpriteRenderer* look, float end, float seconds) {
    engine::Ref<engine::SpriteRenderer> ref(look);
    return engine::Tweens::to([ref] { return ref ? ref->color.a : 0.0f; },
                              [ref](float a) {
                                  if (ref) ref->color.a = a;
                              },
                              end, seconds)
        .setTarget(owner);
}

} // namespace

void Meteor::Awake() {
    _collider = SkillObject::FindCollider(this);
    SkillObject::SetColliderOn(_collider.get(), false);
}

void Meteor::OnEnable() {
    engine::Routines::start(CorMeteor());
}

void Meteor::OnDisable() {
    engine::Routines::stopOwnedBy(this);
    // Tweens run apart from the routine, so stopping the routine alone would leave them changing
    // the sprites of a pooled meteor.
    engine::Tweens::kill(this);
}

engine::Routine Meteor::CorMeteor() {
    StartFall();
    co_await engine::WaitForSeconds(kFall);
    StartImpact();
    SoundManager::PlaySfx(Sfx::Meteor);
    // Switched on only now, so monsters that cross the mark during the fall aren't hit.
    SkillObject::SetColliderOn(_collider.get(), true);
    co_await engine::WaitForSeconds(kLive);
    SkillObject::SetColliderOn(_collider.get(), false);
    StartFade();
    co_await engine::WaitForSeconds(kFade);
    SkillObject::ReturnToPool(gameObject());
}

void Meteor::StartFall() {
    engine::Tweens::kill(this);
    if (engine::GameObject* look = fall.get()) look->setActive(true);
    Show(blast.get(), false);
    // The tweens are given only an end value, so the starting pose must be in place first. The
    // InQuad ease covers a quarter of the way in half the time: after 0.25 seconds the rock has
    // gone from (-2.6, 5.2) to (-1.95, 3.95).
    if (engine::SpriteRenderer* r = rock.get()) {
        r->transform()->setLocalPosition(kRockFrom);
        r->transform()->setLocalScale(Uniform(kRockFromScale));
        // Gathering speed all the way down.
        MoveTo(this, r, kRockTo, kFall).setEase(engine::Ease::InQuad);
        ScaleTo(this, r, 1, kFall).setEase(engine::Ease::InQuad);
    }
    if (engine::SpriteRenderer* m = mark.get()) {
        m->transform()->setLocalScale(Uniform(kMarkFromScale));
        m->color.a = kMarkFromAlpha;
        ScaleTo(this, m, 1, kFall).setEase(engine::Ease::InQuad);
        AlphaTo(this, m, 1, kFall).setEase(engine::Ease::InQuad);
    }
}

void Meteor::StartImpact() {
    if (engine::GameObject* look = fall.get()) look->setActive(false);
    engine::SpriteRenderer* b = blast.get();
    if (!b) return;
    // The last fade left the alpha at 0, so a reused blast would stay invisible without this.
    b->color.a = 1;
    b->transform()->setLocalScale(Uniform(kBlastFromScale));
    Show(b, true);
    // OutBack swells slightly past full size before settling. The pop takes 0.15 seconds and the
    // strike 0.1, so it overlaps the start of the fade; one changes scale and the other alpha, so
    // they don't clash.
    ScaleTo(this, b, 1, kBlastPop).setEase(engine::Ease::OutBack);
}

void Meteor::StartFade() {
    // The smoke thins out to nothing by the time the meteor goes back to the pool.
    if (engine::SpriteRenderer* b = blast.get()) AlphaTo(this, b, 0, kFade).setEase(engine::Ease::InQuad);
}

void Meteor::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    SkillHit::Apply(other, ATTACK_TYPE::METEOR, _level, [this](Enemy* enemy) {
        const Tables::Skill::Data* s = Tables::Skill::Get("METEOR");
        // Only a max level meteor adds the gravity effect, set before the damage, with the meteor
        // itself passed as the source rather than the hero.
        if (s && _level >= Constant::MAX_LEVEL)
            enemy->SetStatusEffect(Constant::STATUS_EFFECT::GRAVITY, s->optionValue, gameObject());
    });
}
