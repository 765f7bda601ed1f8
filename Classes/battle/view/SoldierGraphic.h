#pragma once

#include "base_nodes/VLNode.h"

#include <vector>

namespace vela {
class VLGlyphLabel;
class VLSprite;
}  // namespace vela
class BattleControlAnim;
class SoldierAnimGroup;

// The soldier count over a unit, on its side's picture
// ("battleui/soldier_panel/team%d.png"; 0 is the local player's). The
// number's glyphs and the sides' pictures share one texture, so that the
// map's panels draw in one call. Main thread only.
class SoldierSoldiersPanel : public vela::VLNode {
public:
    // Null when the team's picture is missing.
    static SoldierSoldiersPanel* create(int team, int count);
    using VLNode::init;
    bool init(int team, int count);

    void setSoldiers(int count);
    // Waits for the map's count pass when one is open (SoldierCountPass).
    void visit() override;
    // The old picture goes; the new one comes when it exists.
    void setTeam(int team);
    vela::VLGlyphLabel* getNumber() const { return number; }
    vela::VLSprite* getTeamPicture() const { return teamPicture; }

private:
    vela::VLSprite* teamPicture = nullptr;  // a child
    vela::VLGlyphLabel* number = nullptr;   // a child
};

// What draws one soldier unit: its three figures (z 10), its count panel
// above them (z 11, 45 up), the effect nodes skills attach under or over
// them, and the morale effect on the map beside it. Made invisible; the
// unit shows it. It turns with the unit through the figures' x scale, and
// the attached effects turn with it. Main thread only.
//
//     CSoldierGraphic* graphic = CSoldierGraphic::create();
//     graphic->init("soldier_10001", team, 25, false, true);
//     mapLayer->addChild(graphic);
class CSoldierGraphic : public vela::VLNode {
public:
    static CSoldierGraphic* create() { return vela::vlCreate<CSoldierGraphic>(); }
    using VLNode::init;
    ~CSoldierGraphic() override;

    // False for an empty resource or when the group cannot be made; with a
    // panel, whether the panel was made.
    bool init(const char* resource, int team, unsigned int count, bool anger, bool withPanel);
    bool initView(int team);

    void playRunAnim();
    void playAttackAnim(float interval);
    void playDeathAnim();
    void stopSoldierAnim();
    float getSoldierScaleX() const;
    void setSoldierScaleX(float scaleX);
    // Shows the count and tells the group a tenth of it; nothing without a panel.
    void setSoldiers(unsigned int count, float);
    void setNumColor(int team);
    // A closed count display hides the panel when it is made; later
    // requests (the script's too) show or hide it as asked.
    void showSoldierNum();
    void hideSoldierNum();
    void addSkillNode(vela::VLNode* node, bool below);

    void showShiQiAnim();
    void hideShiQiAnim();
    bool isShowShiQiAnim() const { return morale != nullptr; }
    // A morale rise: the figures swell to 1.0 between 0.2 s and 0.4 s of logic time, then back to 0.8.
    void playShiQiEffect();
    void updateShiQiEffect(double dt);
    void clear();

    SoldierAnimGroup* getGroup() const { return group; }
    SoldierSoldiersPanel* getPanel() const { return panel; }
    const std::vector<vela::VLNode*>& getSkillNodes() const { return skillNodes; }

private:
    void setSkillScaleX();
    vela::VLPoint moralePlace() const;
    void applyShowNumber();

    SoldierAnimGroup* group = nullptr;      // a child
    vela::VLNode* numberNode = nullptr;     // a child
    SoldierSoldiersPanel* panel = nullptr;  // the number node's child
    std::vector<vela::VLNode*> skillNodes;  // retained
    bool showNumber = true;
    BattleControlAnim* morale = nullptr;  // on the map, retained
    bool moralePulse = false;
    double pulseTime = 0;
};
