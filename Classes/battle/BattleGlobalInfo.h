#pragma once

// Two values the hall sets before a battle and the battle clears at its end.
class BattleGlobalInfo {
public:
    static BattleGlobalInfo* getInstance();
    // Deletes the instance; the next call makes a fresh one.
    static void destroyInstance();
    void clear();

    float getGoldAwardRate() const { return goldAwardRate; }
    void setGoldAwardRate(float rate) { goldAwardRate = rate; }
    int getEnteredFromGoldEarning() const { return enteredFromGoldEarning; }
    void setEnteredFromGoldEarning(int entered) { enteredFromGoldEarning = entered; }

private:
    BattleGlobalInfo() = default;

    float goldAwardRate = 1.0f;
    int enteredFromGoldEarning = 0;
};
