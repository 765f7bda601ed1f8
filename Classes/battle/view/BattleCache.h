#pragma once

#include <deque>
#include <map>
#include <string>

namespace pb {
class AvatarInfo;
}
class BattleControlAnim;
class CharacterAvatarCore;

// Idle battle armatures kept for reuse, by armature name, first in first
// out: at most 30 of one name, and a new one is taken only while 120 or
// fewer are held in all. Each held armature carries one reference of the
// cache's; what getAnim hands out is autoreleased and the caller's. Emptied
// at the end of every battle; what the resource loader makes in advance
// while a battle loads stays for that battle. The debug probes count the
// armatures it makes and those it lets go. Idle character avatars are kept
// the same way under their caller's key (the cast banner's character id),
// without a limit, and counted apart. Main thread only.
//
//     BattleControlAnim* anim = BattleCache::getInstance()->getAnim("shiqi");
//     mapLayer->addChild(anim);
//     ...
//     BattleCache::getInstance()->pushAnim(anim);   // off the map, kept
class BattleCache {
public:
    static constexpr size_t kMaxOfOneName = 30;
    static constexpr size_t kMaxHeld = 120;

    static BattleCache* getInstance();

    void init() { clear(); }
    // Releases every held armature and avatar.
    void clear();
    // Takes the armature off its parent, stops its actions, resets its
    // switches and keeps it, or lets it go when the cache is full; null does
    // nothing.
    void pushAnim(BattleControlAnim* anim);
    // A held armature of that name, or a new one; null when none is registered.
    BattleControlAnim* getAnim(const std::string& name);
    // Makes `count` armatures of that name ahead of use and keeps them.
    int cacheAnims(const std::string& name, int count);

    size_t heldCount() const;

    // Takes the avatar off its parent and keeps it under `key`; a null
    // avatar or an empty key does nothing.
    void pushAvatar(const std::string& key, CharacterAvatarCore* avatar);
    // A held avatar of that key as it was given back (gender and fashion are
    // not applied again), or a new whole figure of them; null when none can
    // be made.
    CharacterAvatarCore* getAvatar(const std::string& key, int gender, const pb::AvatarInfo* info);
    size_t heldAvatarCount() const;

private:
    BattleCache() = default;
    // A new armature, counted by the debug probes as the cache's.
    static BattleControlAnim* made(const std::string& name);

    std::map<std::string, std::deque<BattleControlAnim*>> anims;
    std::map<std::string, std::deque<CharacterAvatarCore*>> avatars;
};
