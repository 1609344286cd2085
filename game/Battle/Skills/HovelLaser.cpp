/*
 * Stretches a beam between a muzzle and a target and applies its effect each frame from
 * UpdateLaser. Init must run first, since it supplies both ends and the damage, and each call
 * restarts the lifetime clock. A monster is burned until its health is gone or _lifeTime passes
 * without a new Init; an item box is opened on the first update and the beam goes back to the
 * pool.
 */
#include "Battle/Skills/HovelLaser.h"

#include "Battle/BattleLinks.h"
#include "Battle/Enemy.h"
#include "Battle/Skills/SkillHit.h"
#include "Battle/Skills/SkillObject.h"
#include "Tables/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

void HovelLaser::Init(engine::Transform* firePos, engine::GameObject* target, float damage) {
    _damage = damage;
    _currentTime = 0;
    // A box leaves _enemy as it was, which is why UpdateLaser tests for a box before it reads
    // _enemy.
    if (target && target->name() != Constant::STRING_ITEM_BOX) _enemy = target->getComponent<Enemy>();
    _firePos = firePos;
    _targetObject = target;
    // The beam is re-armed every frame: its parts are gathered on the first arming only.
    if (!Laser) {
        Laser = gameObject()->getComponent<engine::LineRenderer>();
        Effects = gameObject()->getComponentsInChildren<engine::ParticleSystem>(true);
        if (engine::GameObject* hit = HitEffect.get())
            Hit = hit->getComponentsInChildren<engine::ParticleSystem>(true);
    }
    if (engine::LineRenderer* line = Laser.get()) {
        // These tilings come from the previous measurement, or from the initial 1s on the first
        // arming; MeasureLength below prepares the next ones.
        line->material().setTextureScale("_MainTex", {Length.x, Length.y});
        line->material().setTextureScale("_Noise", {Length.z, Length.w});
    }
    if (!firePos || !target) return;
    PlaceBeam();
    PlayStoppedEffects();
    MeasureLength();
}

bool HovelLaser::TargetIsBox() const {
    engine::GameObject* target = _targetObject.get();
    return target && target->name() == Constant::STRING_ITEM_BOX;
}

void HovelLaser::UpdateLaser() {
    engine::Transform* muzzle = _firePos.get();
    engine::GameObject* target = _targetObject.get();
    if (!muzzle || !target) return;
    _currentTime += engine::Time::deltaTime();
    if (!TargetIsBox()) {
        Enemy* enemy = _enemy.get();
        SkillHit::Roll roll = SkillHit::RollCritical(ATTACK_TYPE::LASER);
        // Scaling by the frame time makes _damage a rate per second: 20 at a 0.02 second frame
        // takes 0.4, or 0.8 with a multiplier of 2. The critical is rolled anew each frame.
        if (enemy)
            enemy->TakeDamage(roll.multiplier * engine::Time::deltaTime() * _damage, roll.critical,
                              ATTACK_TYPE::LASER, true);
        if ((enemy && enemy->Gethp() <= 0) || _currentTime >= _lifeTime) {
            SkillObject::ReturnToPool(gameObject());
            return;
        }
    }
    PlaceBeam();
    PlayStoppedEffects();
    MeasureLength();
    // The beam is placed before this, so its ends are already on the box when it opens.
    if (TargetIsBox()) {
        SkillObject::ReturnToPool(gameObject());
        BattleLinks::OpenBox(target);
        _targetObject = nullptr;
    }
}

// Needs both _firePos and _targetObject set; Init and UpdateLaser return early when either is
// missing.
void HovelLaser::PlaceBeam() {
    engine::Vec3 from = _firePos->position();
    engine::Vec3 to = _targetObject->transform().position();
    if (engine::LineRenderer* line = Laser.get()) {
        line->setPositionCount(2);
        line->setPosition(0, from);
        line->setPosition(1, to);
    }
    if (engine::GameObject* flash = flashEffect.get()) {
        flash->transform().setPosition(from);
        flash->transform().lookAt(to);
    }
    if (engine::GameObject* hit = HitEffect.get()) {
        hit->transform().setPosition(to);
        if (useLaserRotation)
            hit->transform().setRotation(transform()->rotation());
        else
            hit->transform().lookAt(to);
    }
}

void HovelLaser::PlayStoppedEffects() {
    // Skipping effects already playing keeps the per-frame calls from restarting them.
    for (engine::ParticleSystem* effect : Effects)
        if (!effect->isPlaying()) effect->play();
}

void HovelLaser::MeasureLength() {
    // Measured from the laser's own transform, not the muzzle. At a distance of 5 and a texture
    // length of 1 the tiling becomes 5, so the pattern repeats instead of stretching.
    float d = engine::Vec3::distance(transform()->position(), _targetObject->transform().position());
    Length.x = MainTextureLength * d;
    Length.z = NoiseTextureLength * d;
}

void HovelLaser::DisablePrepare() {
    if (engine::LineRenderer* line = Laser.get()) line->setEnabled(false);
    for (engine::ParticleSystem* effect : Effects)
        if (effect->isPlaying()) effect->stop();
}
