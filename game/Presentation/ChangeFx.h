#pragma once
// The effect viewer: every template under "Prefabs" can be chosen with next and previous
// buttons; each press of the pointer drops a copy of the chosen one where it lands, gone
// again after a while.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

class ChangeFx : public engine::ComponentT<ChangeFx> {
  public:
    engine::Ref<engine::Text> effect_name;
    std::vector<engine::GameObject*> effect; // templates live for the whole run
    float _TimeDel = 2;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Animator> camAnim;
    float minY = -2.5f;
    static inline int numSpawned = 0;

    void nextEf();
    void prevEf();

    void Start() override;
    void Update() override;

  private:
    void select(int index);
};
