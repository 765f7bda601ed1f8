/*
 * Keeps idle armatures and avatars in one queue per name or key and hands them out again before
 * making new ones. A push retains the node and takes it off its parent; takeKept later passes that
 * same reference on through autorelease, so a node has one owner's reference from the cache only
 * while it is queued. clear empties both maps, and the debug probes are told of what is made and
 * what is let go.
 */
#include "battle/view/BattleCache.h"

#include "battle/include/BattleDebugTest.h"
#include "battle/view/BattleControlAnim.h"
#include "view/avatar/CharacterAvatarCore.h"

BattleCache* BattleCache::getInstance()
{
    static auto* instance = new BattleCache();
    return instance;
}

namespace {
// Moved out first: a release that ends a held node may push another.
template <typename Node>
void releaseAll(std::map<std::string, std::deque<Node*>>& queues, BattleDebugTest::MemoryProbe probe)
{
    // A node pushed during the loop lands in the emptied member map, so it neither disturbs this
    // iteration nor gets released by it.
    auto held = std::move(queues);
    queues.clear();
    for (auto& [key, queue] : held) {
        for (Node* node : queue) {
            countRemoved(probe);
            node->release();
        }
    }
}

template <typename Node>
size_t countHeld(const std::map<std::string, std::deque<Node*>>& queues)
{
    size_t count = 0;
    for (const auto& [key, queue] : queues) {
        count += queue.size();
    }
    return count;
}

// The first node kept under the key, handed on autoreleased; null when none is kept.
template <typename Node>
Node* takeKept(std::map<std::string, std::deque<Node*>>& queues, const std::string& key)
{
    auto found = queues.find(key);
    // Both tests are needed, because a queue whose last node was taken stays in the map empty.
    if (found == queues.end() || found->second.empty()) {
        return nullptr;
    }
    Node* node = found->second.front();
    found->second.pop_front();
    // Gives away the reference taken by the push; a caller who wants the node beyond the current
    // pool must retain it or add it to a parent.
    node->autorelease();
    return node;
}
}  // namespace

void BattleCache::clear()
{
    releaseAll(anims, BattleDebugTest::kCacheAnims);
    releaseAll(avatars, BattleDebugTest::kCacheAvatars);
}

size_t BattleCache::heldCount() const
{
    return countHeld(anims);
}

size_t BattleCache::heldAvatarCount() const
{
    return countHeld(avatars);
}

void BattleCache::pushAnim(BattleControlAnim* anim)
{
    if (anim == nullptr) {
        return;
    }
    // Comes before the removal, since the parent may hold the only reference. It becomes the
    // cache's own, or is given back by the autorelease below.
    anim->retain();
    if (anim->getParent() != nullptr) {
        anim->removeFromParent();
    }
    anim->stopAllActions();
    anim->resetSwitches();
    // The limit is tested before adding, so a push at 120 held still succeeds and makes 121. The
    // armature's own name is the key, and it has to match what getAnim is asked for.
    std::deque<BattleControlAnim*>* queue = heldCount() > kMaxHeld ? nullptr : &anims[anim->getName()];
    if (queue != nullptr && queue->size() < kMaxOfOneName) {
        queue->push_back(anim);
    } else {
        countRemoved(BattleDebugTest::kCacheAnims);
        // Not a plain release: the caller may still be working with the armature it passed in.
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
    if (BattleControlAnim* anim = takeKept(anims, name)) {
        return anim;
    }
    return made(name);
}

int BattleCache::cacheAnims(const std::string& name, int count)
{
    for (int i = 0; i < count; ++i) {
        pushAnim(made(name));
    }
    // This is the number asked for, not the number kept: 40 of one name into an empty cache keeps
    // 30 and still returns 40. A name that yields no armature is ignored by pushAnim.
    return count;
}

void BattleCache::pushAvatar(const std::string& key, CharacterAvatarCore* avatar)
{
    if (avatar == nullptr || key.empty()) {
        return;
    }
    avatar->retain();
    if (avatar->getParent() != nullptr) {
        avatar->removeFromParent();
    }
    avatars[key].push_back(avatar);
}

CharacterAvatarCore* BattleCache::getAvatar(const std::string& key, int gender, const pb::AvatarInfo* info)
{
    if (CharacterAvatarCore* kept = takeKept(avatars, key)) {
        return kept;
    }
    CharacterAvatarCore* avatar = CharacterAvatarCore::create(AVATAR_MODE_FIGURE);
    if (avatar == nullptr) {
        return nullptr;
    }
    avatar->setCharacterGender(gender);
    avatar->setCharacterAvatarInfo(info);
    countCreated(BattleDebugTest::kCacheAvatars);
    return avatar;
}
