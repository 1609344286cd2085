/*
 * Rebinds the animator on each enable; an object without one is left alone.
 */
#include "Presentation/PopupOpening.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void PopupOpening::OnEnable() {
    if (auto* animator = getComponent<engine::Animator>()) animator->Rebind();
}
