#pragma once

#include <string>

// The player's battle preferences in the user-default store, one set per
// character: the keys end in the current character id. Writes are not
// flushed here; the store's next flush saves them. Main thread only.
class LocalConfigManager {
public:
    static LocalConfigManager* sharedLocalConfigManager();
    // Deletes the instance; the next call makes a fresh one.
    static void purgeSharedLocalConfigManager();

    void setCharId(const std::string& charId) { characterId = charId; }

    // "AutoEnterCity_<id>", default false.
    bool isAutoEnterCity();
    void saveAutoEnterCity(bool enabled);
    // "SendtroopsRate_<id>" in percent, default 50.
    int sendtroopsRate();
    void saveSendtroopsRate(int rate);
    // "AIState_<id>", default 0: above 0 the AI sends troops, above 1 it
    // also triggers skills.
    bool isSendtroopsByAI();
    bool isTriggerSkillByAI();
    void saveAIState(int state);

private:
    std::string key(const char* name) const { return name + characterId; }
    std::string characterId;
};
