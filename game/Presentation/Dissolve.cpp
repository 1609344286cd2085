/*
 * Runs a sprite's burn-away from set-up to hand-back. Init puts material, sprite and facing on the
 * renderer, enabling the object starts Run, and Run raises the amount frame by frame, then hides
 * and returns the object. Init must come before enabling, since OnEnable starts nothing without a
 * sprite.
 */
#include "Presentation/Dissolve.h"

#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"

void Dissolve::Init(const engine::Sprite* sprite, float scale, bool isR) {
    _scale = scale;
    engine::SpriteRenderer* r = _spriteRenderer.get();
    if (!r) return;
    // Each pooled copy burns on its own instance of the material, so two dissolves at once do
    // not share one amount.
    if (_dissolveMaterial) r->setSharedMaterial(_dissolveMaterial);
    r->sprite = sprite;
    // A negative x scale mirrors the sprite to face the other way.
    transform()->setLocalScale({isR ? scale : -scale, scale, scale});
    if (sprite && _dissolveMaterial) r->material().setTexture("_Texture2D", sprite->texture);
}

float Dissolve::amount() const {
    engine::SpriteRenderer* r = _spriteRenderer.get();
    return r && r->sharedMaterial() ? r->material().getFloat("_Dissolve_Amount") : 0;
}

void Dissolve::OnEnable() {
    engine::SpriteRenderer* r = _spriteRenderer.get();
    if (r && r->sprite) StartCoroutine(Run());
}

engine::Routine Dissolve::Run() {
    float t = 0;
    while (t <= 1) {
        // Time is added before the write, so the last amount can pass 1: from 0.99 a step of 0.02
        // writes 1.01, and the loop ends a frame later.
        t += engine::Time::deltaTime();
        if (engine::SpriteRenderer* r = _spriteRenderer.get()) r->material().setFloat("_Dissolve_Amount", t);
        co_await engine::WaitForFrame();
    }
    // Resets to intact, or the pooled copy would begin its next use burnt away.
    if (engine::SpriteRenderer* r = _spriteRenderer.get()) r->material().setFloat("_Dissolve_Amount", 0);
    gameObject()->setActive(false);
    if (returnToPool) {
        returnToPool(gameObject());
    } else if (PoolManager* pool = PoolManager::instance) {
        if (auto* poolable = getComponent<Poolable>()) pool->ReturnPoolableObject(poolable);
    }
}
