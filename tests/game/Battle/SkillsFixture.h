#pragma once
// The battle scene with a plain row for every skill in the Skill and SkillUpgrade tables
// (ratio 1, no level ratio, delay 1, every upgrade option out of reach), a hero dealing 10
// and the spirits' own shots silenced, so a test sets only the numbers it is about.
#include <string>

#include "Game/GameManager.h"
#include "Tables/Skill.h"
#include "Tables/SkillUpgrade.h"
#include "game/Battle/BattleObjectsFixture.h"

class SkillsFixture : public BattleObjectsFixture {
  protected:
    void SetUp() override {
        BattleObjectsFixture::SetUp();
        if (HasFatalFailure()) return;
        for (int k = int(ATTACK_TYPE::DARKPULSE); k <= int(ATTACK_TYPE::ARROW); ++k) {
            auto kind = ATTACK_TYPE(k);
            Tables::SkillRow row;
            row.id = AttackTypeName(kind);
            row.damageRatio = 1;
            row.delay = 1;
            row.baseValue = 1;
            row.optionValue = 1;
            skills().insert_or_assign(row.id, row);
            Tables::SkillUpgradeRow up;
            up.id = kind;
            up.option1Level = up.option2Level = up.option3Level = up.option4Level = 99;
            upgrades().insert_or_assign(kind, up);
        }
        hero->_damage = 10;
        hero->_shootDelay = 1e9f;
    }

    static Tables::OrderedMap<std::string, Tables::SkillRow>& skills() {
        return const_cast<Tables::OrderedMap<std::string, Tables::SkillRow>&>(Tables::Skill::Get());
    }
    static Tables::OrderedMap<ATTACK_TYPE, Tables::SkillUpgradeRow>& upgrades() {
        return const_cast<Tables::OrderedMap<ATTACK_TYPE, Tables::SkillUpgradeRow>&>(
            Tables::SkillUpgrade::Get());
    }
    static Tables::SkillRow& skill(ATTACK_TYPE kind) { return *skills().find(AttackTypeName(kind)); }
    static Tables::SkillUpgradeRow& upgrade(ATTACK_TYPE kind) { return *upgrades().find(kind); }
    // The permanent level P of a kind in the save record.
    void saved(ATTACK_TYPE kind, int level) { gm->_saveData.skillLevel.insert_or_assign(kind, level); }
    // Turns upgrade option n of a kind on with the given value.
    void option(ATTACK_TYPE kind, int n, float value) {
        Tables::SkillUpgradeRow& u = upgrade(kind);
        float* values[] = {&u.option1Value, &u.option2Value, &u.option3Value, &u.option4Value};
        std::int32_t* levels[] = {&u.option1Level, &u.option2Level, &u.option3Level, &u.option4Level};
        *values[n - 1] = value;
        *levels[n - 1] = 1;
        saved(kind, 1);
    }
    double dealt(ATTACK_TYPE kind) const { return hero->_damageDictionary[kind]; }
    // A monster in the hero's attack range list.
    Enemy* inRange(engine::Vec3 at, float hp = 1000) {
        Enemy* e = monster(at, hp, 0, 0);
        if (e) hero->_enemyObjects.emplace_back(e->gameObject());
        return e;
    }
    static engine::CircleCollider2D* bodyOf(Enemy* e) {
        return e->getComponentInChildren<engine::CircleCollider2D>(true);
    }
    // The skill objects of a kind out of the pool now.
    template <class T> static std::vector<T*> live() {
        return engine::GameObject::findObjectsOfType<T>(false);
    }
};
