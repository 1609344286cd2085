#include "Battle/Item_Box.h"

#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"
#include "Tables/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"

void Item_Box::OnDisable() {
    Item::OnDisable();
    if (!_poolabel) _poolabel = getComponent<Poolable>();
}

std::string_view Item_Box::PickupOfDraw(int draw) {
    if (draw < 25) return Constant::STRING_ITEM_MEAT;
    if (draw < 50) return Constant::STRING_ITEM_MAGNET;
    if (draw < 75) return Constant::STRING_ITEM_BOMB;
    return Constant::STRING_ITEM_GOLD;
}

void Item_Box::OpenBox() {
    // The hero's touch and a shot can reach the same box in one physics step; an opened box
    // is back in the pool and gives nothing more.
    if (!gameObject()->activeInHierarchy()) return;
    std::string_view name = PickupOfDraw(engine::Random::range(0, 100));
    SoundManager::PlaySfx(Sfx::Box);
    if (PoolManager* pool = PoolManager::instance) {
        if (Poolable* pickup = pool->GetPoolableObject(name)) {
            pickup->transform()->setPosition(transform()->position());
            pickup->gameObject()->setActive(true);
        }
        pool->ReturnPoolableObject(_poolabel.get());
    }
    gameObject()->setActive(false);
}
