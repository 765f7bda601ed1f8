#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

#include <string>

namespace vela {
class VLNode;
}
class CBaseGameUnit;
class CDynamicDigital;

namespace battle {
// The look of a battle number: losses 0, 1 (critical) and 3, gains 2 and
// 4, and 5 the miss picture.
enum BattleNumType : int { kNumOrange = 0, kNumRed = 1, kNumGreen = 2, kNumPurple = 3, kNumCyan = 4, kNumMiss = 5 };
}  // namespace battle

// The digit atlases of the number kinds 0 to 4, by name (their files are
// "battleui/battle/big" followed by the name).
inline constexpr const char* NUM_Name_orange = "num_orange.png";
inline constexpr const char* NUM_Name_red = "num_red.png";
inline constexpr const char* NUM_Name_green = "num_green.png";
inline constexpr const char* NUM_Name_purple = "num_purple.png";
inline constexpr const char* NUM_Name_cyan = "num_cyan.png";

// The battle's floating numbers: over a city or unit a number pops up
// large, shrinks back, holds, floats up and fades, and then takes itself
// off (delay + 1.67 s). Over the local player's own cities and units only
// the purple, cyan and miss kinds show, the orange kind never, and nothing
// shows over a unit whose picture is hidden or a city in the dense fog. Their
// placement jitters with rand(): only this client sees them. Main thread
// only.
//
//     CBattleEffectFactory::showCityValue(city, 42, battle::kNumRed, 0);
class CBattleEffectFactory : public vela::VLObject {
public:
    // Where the numbers and marks over a unit stand: on the parent of its
    // shown picture, over a city's centre or a soldier unit's feet, raised
    // by the offset of the unit's kind (a city's type, -1 for soldiers).
    struct UnitMarkPlace {
        vela::VLNode* parent = nullptr;
        vela::VLPoint at;
        int kind = -1;
    };

    static CBattleEffectFactory* shareBattleEffectInstance();
    // False when the unit has no shown picture on a parent, or is a city in
    // the dense fog (which keeps its node shown for its fog picture).
    static bool markPlaceOf(const CBaseGameUnit& unit, UnitMarkPlace& place);

    static void showCityValue(const CBaseGameUnit* unit, float value, battle::BattleNumType type, float delay);
    // Builds one number at (x, y) of the parent, its animation running; the
    // node, or null for the miss picture (a plain sprite), a missing atlas
    // or no parent (nothing is built).
    static CDynamicDigital* createBattleNumber(vela::VLNode* parent, float x, float y, unsigned int value,
                                               battle::BattleNumType type, float scale, float delay);
    // Takes the node off its parent (the end of a number's animation).
    void AnimationCompleteCallBack(vela::VLObject* node);

    // Per kind: the full path of the digits' atlas (of the miss picture for
    // the miss), the sign picture, and the atlas' name (NUM_Name_*,
    // "miss.png" for the miss); empty outside the kinds. The atlases'
    // character map is "/0123456789" for every kind.
    static std::string getPathByType(int type);
    static std::string getBiaodianByType(int type);
    static std::string getMapByType(int type);
    // The z-order of a kind's numbers under their parent, and their pop factor.
    static int zOrderOf(battle::BattleNumType type);
    static float popFactorOf(battle::BattleNumType type);

private:
    CBattleEffectFactory() = default;
};
