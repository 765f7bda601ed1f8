#pragma once

#include "base_nodes/VLNode.h"

#include <string>

namespace vela {
class VLLabelTTF;
class VLProgressTimer;
class VLSprite;
}  // namespace vela
class CGameTick;

// The garrison count over a city with a bar in the owner's colour that
// fills upward with the production, redrawn at most once per 0.15 s of
// logic time and only to a new value. Team index: -1 no owner, 0 the local
// player, else the owner's team. Main thread only.
class CitySoldiersPanel : public vela::VLNode {
public:
    static constexpr double kRefreshInterval = 0.15;

    static CitySoldiersPanel* create() { return vela::vlCreate<CitySoldiersPanel>(); }
    ~CitySoldiersPanel() override;
    bool init() override;

    void setSoldiers(int count);
    void setPercentage(int percent);
    // The team's bar; a missing picture keeps the old one.
    void setTeam(int team);
    // Greyed while too few soldiers are left to send.
    void hideCityStyle(bool grey);

    int getPercentage() const { return percentage; }
    vela::VLProgressTimer* getBar() const { return bar; }
    vela::VLLabelTTF* getNumber() const { return number; }

private:
    void makeBar(vela::VLSprite* picture);

    vela::VLProgressTimer* bar = nullptr;   // a child
    CGameTick* refreshTick = nullptr;       // retained
    vela::VLSprite* teamPicture = nullptr;  // the bar's sprite
    vela::VLSprite* background = nullptr;   // a child
    vela::VLLabelTTF* number = nullptr;     // a child
    int percentage = 0;
};

// The head picture and name of a city's holder, the name in its side's
// colour; `big` is the large style of boss cities. A name too wide for its
// plate is shortened. Main thread only.
class CityHeadPanel : public vela::VLNode {
public:
    static CityHeadPanel* create(bool big, int team, const char* name, const char* picture);
    using VLNode::init;
    bool init(bool big, int team, const char* name, const char* picture);

    // The old picture goes; an empty or null one leaves none.
    void setHeadIco(const char* picture);
    // Any index but -1 to 4 leaves the colour.
    void setTeam(int team);
    void setGeneralName(const char* name);

    vela::VLSprite* getHeadPicture() const { return headPicture; }
    vela::VLLabelTTF* getNameLabel() const { return name; }

private:
    vela::VLSprite* background = nullptr;   // a child
    vela::VLSprite* headPicture = nullptr;  // a child
    vela::VLLabelTTF* name = nullptr;       // a child
    bool big = false;
};
