#pragma once
// The booted battle scene with the shots, effects, gems, pickups and damage numbers in the
// pool, the hero equipped with its spirits and areas, and the HUD and pause popup built.
#include <string>

#include "Battle/CanvasInGame.h"
#include "Battle/Element.h"
#include "Battle/Exp.h"
#include "Battle/Item_Bomb.h"
#include "Battle/Pop_pause.h"
#include "Scenes/BattleObjectTemplates.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "game/Battle/BattleFixture.h"

class BattleObjectsFixture : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        if (HasFatalFailure()) return;
        // The scene registers the templates, equips the hero and builds the HUD itself.
        hud = CanvasInGame::instance;
        pause = Pop_pause::instance;
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(pause, nullptr);
    }
    static PoolManager* pool() { return PoolManager::instance; }
    // A copy out of the pool, placed and active.
    template <class T = Poolable> T* take(const std::string& name, engine::Vec3 at = {}) {
        Poolable* p = pool()->GetPoolableObject(name);
        if (!p) return nullptr;
        p->transform()->setPosition(at);
        p->gameObject()->setActive(true);
        if constexpr (std::is_same_v<T, Poolable>)
            return p;
        else
            return p->getComponent<T>();
    }
    static engine::CircleCollider2D* colliderOf(engine::Component* c) {
        return c->gameObject()->getComponentInChildren<engine::CircleCollider2D>(true);
    }
    engine::CircleCollider2D* heroBody() const {
        return hero->transform()->find("Player")->gameObject()->getComponent<engine::CircleCollider2D>();
    }
    Element* spirit(int index) const { return hero->elements[std::size_t(index)]; }
    // One physics step (and a frame) at the fixed step.
    static void step() { frames(1, engine::Time::fixedDeltaTime()); }

    CanvasInGame* hud = nullptr;
    Pop_pause* pause = nullptr;
};
