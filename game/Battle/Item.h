#pragma once
// Base of the pickups on the battlefield. Taken by the hero's pickup trigger, a pickup hops
// away, chases the hero and, 0.6 seconds after it was taken, acts and goes inactive.
//
// A pickup acts with effect only once it has been disabled at least once (`_isInit`); every
// copy the pool makes of an active template passes through a disable before it is handed out.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class Item : public engine::Component {
  public:
    bool isConsume = false;
    bool _isInit = false;
    engine::Tween tweener;
    engine::Vec2 direction;
    engine::Vec2 pos;

    void OnEnable() override { isConsume = false; }
    void OnDisable() override;

    // Starts the flight to the hero and, 0.6 seconds later, the item's Action. Nothing while
    // a flight is already under way.
    void TweenItem(engine::GameObject* hero);
    virtual void Action() = 0;
    // The moment the hero takes the item, before its flight: what must not be lost if the
    // stage ends while the item is on its way.
    virtual void Taken() {}

  protected:
    // The end of every Action: the flight stops where it is and the item goes inactive.
    void EndAction();
};
