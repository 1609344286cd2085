#pragma once
// A blank engine with a 1080x1920 screen (one pixel per canvas unit), no pointers, and tweens
// advanced by the frame loop, plus small builders for UI objects.
#include "engine/core/GameObject.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

class UIFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::UIScreen::reset();
        engine::EventSystem::reset();
        engine::Tweens::killAll();
        engine::Engine::addSystem(engine::Phase::Update, [] {
            engine::Tweens::update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
        });
    }
    void TearDown() override {
        engine::EventSystem::reset();
        engine::Tweens::killAll();
        EngineFixture::TearDown();
    }

    // A block of `size` with its pivot at `centre` (canvas units) on a canvas.
    static engine::Image* block(engine::Transform* parent, const char* name, engine::Vec2 centre,
                                engine::Vec2 size) {
        engine::GameObject* go = engine::createUIObject(name, parent);
        auto* rt = go->getComponent<engine::RectTransform>();
        rt->pin({0, 0}, size, centre);
        rt->setPivot({0.5f, 0.5f});
        rt->setAnchoredPosition(centre);
        return go->addComponent<engine::Image>();
    }
    static engine::Transform* canvasRoot(engine::Canvas* c) { return &c->gameObject()->transform(); }
    static void down(engine::Vec2 p, int id = 1) { engine::EventSystem::pointerDownCanvas(id, p); }
    static void move(engine::Vec2 p, int id = 1) { engine::EventSystem::pointerMoveCanvas(id, p); }
    static void up(engine::Vec2 p, int id = 1) { engine::EventSystem::pointerUpCanvas(id, p); }
};
