#include "battle/view/BattleCache.h"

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
    if (heldCount() > kMaxHeld) {
        anim->autorelease();
        return;
    }
    std::deque<BattleControlAnim*>& queue = anims[anim->getName()];
    if (queue.size() < kMaxOfOneName) {
        queue.push_back(anim);
    } else {
        anim->autorelease();
    }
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
    return BattleControlAnim::create(name.c_str());
}

int BattleCache::cacheAnims(const std::string& name, int count)
{
    for (int i = 0; i < count; ++i) {
        pushAnim(BattleControlAnim::create(name.c_str()));
    }
    return count;
}
