/*
 * Shows the dark picture at start and swaps backdrops by writing the chosen texture into the
 * material's `_MainTex`.
 */
#include "Presentation/SwitchBackground.h"

#include "engine/render/Material.h"

void SwitchBackground::Start() {
    dark_bg();
}
void SwitchBackground::dark_bg() {
    show(dark);
}
void SwitchBackground::bright_bg() {
    show(bright);
}

void SwitchBackground::show(const std::shared_ptr<engine::Texture>& texture) {
    if (engine::SpriteRenderer* r = meshRenderer.get()) r->material().setTexture("_MainTex", texture);
}
