/*
 * Writes one uniform scale to its object and direct children every frame, overriding scales set
 * elsewhere; scaleNumber is read once, in Start.
 */
#include "Presentation/PSSizeControl.h"

#include "engine/core/GameObject.h"

void PSSizeControl::Start() {
    scale = {scaleNumber, scaleNumber, scaleNumber};
}

void PSSizeControl::Update() {
    engine::Transform& t = *transform();
    t.setLocalScale(scale);
    for (engine::Transform* child : t.children())
        child->setLocalScale(scale);
}
