#pragma once
// The effect viewer's backdrop: a dark or a bright picture behind the effects.
#include <memory>

#include "engine/render/SpriteRenderer.h"

class SwitchBackground : public engine::ComponentT<SwitchBackground> {
  public:
    std::shared_ptr<engine::Texture> dark;
    std::shared_ptr<engine::Texture> bright;
    engine::Ref<engine::SpriteRenderer> meshRenderer;

    void dark_bg();
    void bright_bg();
    void Start() override;

  private:
    void show(const std::shared_ptr<engine::Texture>& texture);
};
