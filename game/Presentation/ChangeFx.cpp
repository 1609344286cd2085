/*
 * Steps through the effect templates and spawns the chosen one at the pointer. Start fills the
 * list, select keeps the index inside it and updates the label and camera flag, and Update spawns
 * from that index. The index is static, so a later viewer opens on the effect last chosen.
 */
#include "Presentation/ChangeFx.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Platform.h"

void ChangeFx::Start() {
    effect = engine::Templates::list("Prefabs");
    if (engine::Camera* c = cam.get()) camAnim = c->getComponent<engine::Animator>();
    if (!effect.empty()) select(numSpawned);
}

void ChangeFx::select(int index) {
    int n = int(effect.size());
    if (n == 0) return;
    // Wraps both ways, since % keeps the sign: with n = 5, -1 becomes 4 and 5 becomes 0.
    numSpawned = ((index % n) + n) % n;
    const std::string& name = effect[std::size_t(numSpawned)]->name();
    if (engine::Text* t = effect_name.get()) t->text = name;
    if (engine::Animator* a = camAnim.get()) a->SetBool("isCamChange", !name.empty() && name[0] == 'G');
}

void ChangeFx::nextEf() {
    select(numSpawned + 1);
}
void ChangeFx::prevEf() {
    select(numSpawned - 1);
}

void ChangeFx::Update() {
    const engine::Pointer& p = engine::Platform::current().input().pointer;
    engine::Camera* c = cam.get();
    if (!p.pressed || !c || effect.empty()) return;
    engine::Vec2 at = c->layoutToWorld(p.position);
    // A press below minY spawns at minY instead.
    at.y = std::max(at.y, minY);
    engine::GameObject* copy =
        engine::GameObject::instantiate(*effect[std::size_t(numSpawned)], engine::Vec3{at.x, at.y, 0}, 0);
    engine::GameObject::destroy(copy, _TimeDel);
}
