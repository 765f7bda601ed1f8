/*
 * Builds a unit's picture from an animation group, a count panel and attached effects, and passes
 * the unit's requests on to them. The group's x scale is the one record of which way the unit
 * faces; the skill nodes and the morale effect's place are derived from it. The morale effect is a
 * child of this node's parent, so it has to be moved and removed separately from the children.
 * After clear the group and panel pointers are null, and the methods that forward to them do
 * nothing.
 */
#include "battle/view/SoldierGraphic.h"

#include "Armature/utils/VLArmatureDataManager.h"
#include "battle/BattleDataManager.h"
#include "battle/player/BattlePlayer.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/view/BattleCache.h"
#include "battle/view/BattleControlAnim.h"
#include "battle/view/SoldierAnimGroup.h"
#include "battle/view/SoldierCountPass.h"
#include "label_nodes/VLGlyphAtlas.h"
#include "label_nodes/VLGlyphLabel.h"
#include "sprite_nodes/VLSprite.h"

#include <string>

using vela::VLNode;
using vela::VLPoint;

namespace {

constexpr float kNumberY = 45;
constexpr float kSkillScale = 0.8f;
constexpr int kSkillBelowZ = 9;
constexpr int kGroupZ = 10;
constexpr int kNumberZ = 11;
constexpr int kSkillAboveZ = 13;
constexpr double kSwellAt = 0.2;
constexpr double kPulseEnd = 0.4;

constexpr int kTeams = 5;
constexpr float kNumberSize = 16;

std::string teamPictureOf(int team)
{
    return "battleui/soldier_panel/team" + std::to_string(team) + ".png";
}

const std::vector<std::string>& teamPictures()
{
    // Built on the first call and kept; each label gets the same list, team0.png to team4.png.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> all;
        for (int team = 0; team < kTeams; ++team) {
            all.push_back(teamPictureOf(team));
        }
        return all;
    }();
    return files;
}

// The side's picture from the number's atlas, or from its own file when the
// atlas lacks it.
vela::VLSprite* teamPictureSprite(const vela::VLGlyphAtlas* atlas, int team)
{
    const std::string file = teamPictureOf(team);
    vela::VLRect rect;
    // A picture cut from the atlas uses the number's texture, which lets both go into one batch; a
    // sprite from its own file has another texture.
    vela::VLSprite* picture = atlas->pictureRect(file, &rect)
                                  ? vela::VLSprite::createWithTexture(atlas->getTexture(), rect)
                                  : vela::VLSprite::create(file.c_str());
    if (picture != nullptr) {
        picture->setDrawsInQuadBatch(true);
    }
    return picture;
}

}  // namespace

SoldierSoldiersPanel* SoldierSoldiersPanel::create(int team, int count)
{
    return vela::vlCreate<SoldierSoldiersPanel>(team, count);
}

bool SoldierSoldiersPanel::init(int team, int count)
{
    if (!VLNode::init()) {
        return false;
    }
    // The label comes first, because the team picture is looked up in its atlas.
    number = vela::VLGlyphLabel::create("", "Helvetica", kNumberSize, teamPictures());
    if (number == nullptr) {
        return false;
    }
    teamPicture = teamPictureSprite(number->getAtlas(), team);
    if (teamPicture == nullptr) {
        return false;
    }
    addChild(teamPicture, 0);
    number->setColor(vela::vlc3(0, 0, 0));
    number->setPosition(VLPoint(0, 0));
    addChild(number, 1);
    setSoldiers(count);
    return true;
}

void SoldierSoldiersPanel::setSoldiers(int count)
{
    number->setString(std::to_string(count).c_str());
}

void SoldierSoldiersPanel::visit()
{
    // An invisible panel must not enter the pass, which draws a waiting panel's children without
    // looking at the panel's own visibility.
    if (!isVisible() || !SoldierCountPass::defer(this)) {
        VLNode::visit();
    }
}

void SoldierSoldiersPanel::setTeam(int team)
{
    if (teamPicture != nullptr) {
        teamPicture->removeFromParent();
    }
    // Assigned even when null, so the next call does not touch the picture just removed.
    teamPicture = teamPictureSprite(number->getAtlas(), team);
    if (teamPicture != nullptr) {
        addChild(teamPicture, 0);
    }
}

CSoldierGraphic::~CSoldierGraphic()
{
    clear();
}

bool CSoldierGraphic::init(const char* resource, int team, unsigned int count, bool anger, bool withPanel)
{
    if (resource == nullptr || *resource == '\0') {
        return false;
    }
    const std::string path = resource;
    const size_t slash = path.rfind('/');
    // Keeps what follows the last slash: "unit/soldier_1" gives "soldier_1". A name without a
    // slash, or with its only slash in front, stays whole.
    const std::string name = slash != std::string::npos && slash > 0 ? path.substr(slash + 1) : path;
    group = SoldierAnimGroup::create(name.c_str(), count);
    if (group == nullptr) {
        return false;
    }
    // Set before the run starts, since anger decides which variant of a movement is played.
    group->setAnger(anger);
    group->setPosition(VLPoint(0, 0));
    addChild(group, kGroupZ);
    group->playRunAnim();
    return withPanel ? initView(team) : true;
}

bool CSoldierGraphic::initView(int team)
{
    numberNode = VLNode::create();
    addChild(numberNode, kNumberZ);
    numberNode->setPositionY(kNumberY);
    const CBattlePlayer* self = CBattleDataManager::sharedBattleDataManager()->getSelfBattlePlayer();
    // The local player's team is mapped to picture 0, other teams keep their number. The panel
    // reads 0 until setSoldiers is called.
    panel = SoldierSoldiersPanel::create(self != nullptr && self->getTeam() == team ? 0 : team, 0);
    if (panel == nullptr) {
        return true;
    }
    numberNode->addChild(panel);
    // A closed count display keeps new panels hidden; the unit hides enemy
    // numbers itself, as it knows its holder.
    const CBattleLuaManager* script = CBattleLuaManager::existing();
    if (script != nullptr && script->isCloseSoldierCountShow()) {
        hideSoldierNum();
    }
    return true;
}

void CSoldierGraphic::applyShowNumber()
{
    if (panel != nullptr) {
        panel->setVisible(showNumber);
    }
}

void CSoldierGraphic::playRunAnim()
{
    if (group != nullptr) {
        group->playRunAnim();
    }
}

void CSoldierGraphic::playAttackAnim(float interval)
{
    if (group != nullptr) {
        group->playAttackAnim(interval);
    }
}

void CSoldierGraphic::playDeathAnim()
{
    if (group != nullptr) {
        group->playDeathAnim();
    }
}

void CSoldierGraphic::stopSoldierAnim()
{
    if (group != nullptr) {
        group->playStandAnim();
    }
}

// Gives 0 when there is no group, which setSkillScaleX would treat as facing the negative way;
// that method therefore uses 1 for this case itself.
float CSoldierGraphic::getSoldierScaleX() const
{
    return group != nullptr ? group->getScaleX() : 0;
}

void CSoldierGraphic::setSoldierScaleX(float scaleX)
{
    if (group != nullptr) {
        group->setScaleX(scaleX);
    }
    setSkillScaleX();
}

void CSoldierGraphic::setSoldiers(unsigned int count, float)
{
    if (panel == nullptr) {
        return;
    }
    panel->setSoldiers(static_cast<int>(count));
    // Whole tens only: 25 gives the group 2, and 9 gives it 0, while the panel shows the full
    // count.
    if (group != nullptr) {
        group->setSoldierCount(count / 10);
    }
}

void CSoldierGraphic::setNumColor(int team)
{
    if (panel != nullptr) {
        panel->setTeam(team);
    }
}

void CSoldierGraphic::showSoldierNum()
{
    showNumber = true;
    applyShowNumber();
}

void CSoldierGraphic::hideSoldierNum()
{
    showNumber = false;
    applyShowNumber();
}

void CSoldierGraphic::addSkillNode(VLNode* node, bool below)
{
    if (node == nullptr) {
        return;
    }
    node->setScale(kSkillScale);
    // The list holds its own reference, so its pointer stays valid when the node is taken off this
    // graphic elsewhere.
    node->retain();
    skillNodes.push_back(node);
    addChild(node, below ? kSkillBelowZ : kSkillAboveZ);
    // The new node takes the facing at once instead of at the next turn.
    setSkillScaleX();
}

void CSoldierGraphic::setSkillScaleX()
{
    const float facing = group != nullptr ? group->getScaleX() : 1;
    for (auto it = skillNodes.begin(); it != skillNodes.end(); ++it) {
        if ((*it)->getParent() == nullptr) {
            (*it)->release();
            skillNodes.erase(it);
            break;
        }
    }
    for (VLNode* node : skillNodes) {
        // Only the sign of the facing counts: -0.8 and 0 both give -1, 0.8 gives 1.
        node->setScaleX(facing <= 0 ? -1 : 1);
    }
}

// In the parent's coordinates, as the effect is added there. At (100, 200) with a group x scale of
// exactly 1 it is (102, 182); with another scale, or no group, it is (98, 182).
VLPoint CSoldierGraphic::moralePlace() const
{
    const float dx = group != nullptr && group->getScaleX() == 1 ? 2 : -2;
    return VLPoint(getPositionX() + dx, getPositionY() - 18);
}

void CSoldierGraphic::showShiQiAnim()
{
    // The effect needs a parent to be added to, and a second request while one is shown changes
    // nothing.
    if (getParent() == nullptr || morale != nullptr) {
        return;
    }
    vela::extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "Animation/battle_skill/shiqi/shiqi.ExportJson");
    morale = BattleCache::getInstance()->getAnim("shiqi");
    if (morale == nullptr) {
        return;
    }
    morale->retain();
    morale->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
    morale->setPosition(moralePlace());
    getParent()->addChild(morale);
}

void CSoldierGraphic::hideShiQiAnim()
{
    if (morale == nullptr) {
        return;
    }
    BattleControlAnim* shown = morale;
    // The member is cleared before the effect goes back to the cache, so isShowShiQiAnim is
    // already false; the own reference is released last and keeps the effect alive through
    // pushAnim.
    morale = nullptr;
    BattleCache::getInstance()->pushAnim(shown);
    shown->release();
}

// Only starts the clock; updateShiQiEffect does the scaling. Called during a pulse, it starts the
// time again from 0.
void CSoldierGraphic::playShiQiEffect()
{
    moralePulse = true;
    pulseTime = 0;
}

void CSoldierGraphic::updateShiQiEffect(double dt)
{
    if (morale != nullptr) {
        // Done on each call, pulse or not, because the effect does not move with this node.
        morale->setPosition(moralePlace());
    }
    if (!moralePulse) {
        return;
    }
    pulseTime += dt;
    // The end is tested first. Steps of 0.15 reach 0.15 (no change), 0.30 (scale 1.0) and 0.45
    // (back to 0.8); a single step beyond 0.4 never swells.
    if (pulseTime > kPulseEnd) {
        moralePulse = false;
        if (group != nullptr) {
            group->setAnimScale(0.8f);
        }
    } else if (pulseTime > kSwellAt && group != nullptr) {
        group->setAnimScale(1.0f);
    }
}

void CSoldierGraphic::clear()
{
    for (VLNode* node : skillNodes) {
        node->release();
    }
    skillNodes.clear();
    // Removing the children would leave the morale effect on the parent, so it is taken away here.
    hideShiQiAnim();
    removeAllChildren();
    // The removed children may be destroyed by now, and the other methods test these pointers
    // before use.
    group = nullptr;
    numberNode = nullptr;
    panel = nullptr;
}
