#include "Battle/Item_Equipment.h"

#include <string>

#include "Battle/BattleSprites.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

int Item_Equipment::GradeOf(Constant::RARITY rarity) {
    switch (rarity) {
    case Constant::RARITY::A:
        return 1;
    case Constant::RARITY::B:
        return 2;
    case Constant::RARITY::C:
        return 3;
    case Constant::RARITY::D:
        return 4;
    default:
        return 5;
    }
}

void Item_Equipment::SetRarity(Constant::RARITY rarity, std::string_view iconName) {
    static constexpr engine::Color kGrades[] = {Constant::COLOR_GRADE_1, Constant::COLOR_GRADE_2,
                                                Constant::COLOR_GRADE_3, Constant::COLOR_GRADE_4,
                                                Constant::COLOR_GRADE_5};
    int grade = GradeOf(rarity);
    engine::Color color = kGrades[grade - 1];
    if (engine::SpriteRenderer* icon = _icon.get())
        icon->sprite = BattleSprites::GetSprite(Constant::ATLAS_EQUIPMENT, iconName);
    if (engine::SpriteRenderer* frame = _renderer.get())
        frame->sprite = BattleSprites::GetSprite(Constant::ATLAS_EQUIPMENT, "Frame_" + std::to_string(grade));
    if (engine::ParticleSystem* particle = _particle.get()) particle->startColor = color;
    if (engine::SpriteRenderer* glow = _glow.get()) glow->color = color;
}
