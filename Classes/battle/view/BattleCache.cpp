#include "battle/view/BattleCache.h"

#include "battle/include/BattleDebugTest.h"
#include "battle/view/BattleControlAnim.h"

BattleCache* BattleCache::getInstance()
{
    static auto* instance = new BattleCache();
    return instance;
}

void BattleCache::clear()
{
    // Moved out first: a release that ends an armature may push another.
    auto held = std::move(anims);
    anims.clear();
    for (auto& [name, queue] : held) {
        for (BattleControlAnim* anim : queue) {
            countRemoved(BattleDebugTest::kCacheAnims);
            anim->release();
        }
    }
}

size_t BattleCache::heldCount() const
{
    size_t count = 0;
    for (const auto& [name, queue] : anims) {
        count += queue.size();
    }
    return count;
}

void BattleCache::pushAnim(BattleControlAnim* anim)
{
    if (anim == nullptr) {
        return;
    }
    anim->retain();
    if (anim->getParent() != nullptr) {
        anim->removeFromParent();
    }
    anim->stopAllActions();
    anim->resetSwitches();
    std::deque<BattleControlAnim*>* queue = heldCount() > kMaxHeld ? nullptr : &anims[anim->getName()];
    if (queue != nullptr && queue->size() < kMaxOfOneName) {
        queue->push_back(anim);
    } else {
        countRemoved(BattleDebugTest::kCacheAnims);
        anim->autorelease();
    }
}

BattleControlAnim* BattleCache::made(const std::string& name)
{
    BattleControlAnim* anim = BattleControlAnim::create(name.c_str());
    if (anim != nullptr) {
        countCreated(BattleDebugTest::kCacheAnims);
    }
    return anim;
}

BattleControlAnim* BattleCache::getAnim(const std::string& name)
{
    auto found = anims.find(name);
    if (found != anims.end() && !found->second.empty()) {
        BattleControlAnim* anim = found->second.front();
        found->second.pop_front();
        anim->autorelease();
        return anim;
    }
    return made(name);
}

int BattleCache::cacheAnims(const std::string& name, int count)
{
    for (int i = 0; i < count; ++i) {
        pushAnim(made(name));
    }
    return count;
}
