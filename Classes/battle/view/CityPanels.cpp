/*
 * Builds two small node trees drawn with a city: a soldier count with a fill bar, and a name plate
 * with a head picture. In both classes init makes the children and the setters change them later;
 * the labels are used without a null check, so init must have succeeded before a setter runs.
 * Backgrounds, bars and head pictures may be absent when an image does not load, and the code then
 * goes on without them.
 */
#include "battle/view/CityPanels.h"

#include "battle/include/BattleDebugFlag.h"
#include "battle/timer/GameTimer.h"
#include "label_nodes/VLLabelTTF.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "misc_nodes/VLProgressTimer.h"
#include "sprite_nodes/VLSprite.h"
#include "utils/StringUtils.h"

#include <algorithm>

using vela::VLPoint;
using vela::VLSprite;

namespace {

constexpr int kFullBar = 100;
// Despite its name this is a dark red, which the soldier count takes while the rest of its panel
// is greyed.
const vela::vlColor3B kGreyNumber = {179, 22, 22};
const vela::vlColor3B kNameColours[] = {{45, 227, 110}, {68, 196, 231}, {246, 88, 80}, {255, 240, 0}, {184, 75, 232}};

// Any negative team gives the plain team.png, and team 2 gives team2.png.
std::string teamBarOf(int team)
{
    return team < 0 ? "battleui/city_panel/team.png" : "battleui/city_panel/team" + std::to_string(team) + ".png";
}

int characterCount(const std::string& text)
{
    // Counts the bytes that start a UTF-8 character by skipping continuation bytes, whose top bits
    // are 10. The two bytes C3 A9 count as one character, since A9 & C0 is 80.
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

CitySoldiersPanel::~CitySoldiersPanel()
{
    // The tick is not a child node, so the reference taken in init has to be given back here.
    vela::vlReleaseNull(refreshTick);
}

bool CitySoldiersPanel::init()
{
    if (!VLNode::init()) {
        return false;
    }
    refreshTick = CGameTick::create();
    refreshTick->retain();
    background = VLSprite::create("battleui/city_panel/bg.png");
    if (background != nullptr) {
        addChild(background, 0);
    }
    makeBar(VLSprite::create(teamBarOf(-1).c_str()));
    number = vela::VLLabelTTF::create();
    number->setFontSize(20);
    number->setColor(vela::vlBLACK);
    addChild(number, 2);
    return true;
}

void CitySoldiersPanel::makeBar(VLSprite* picture)
{
    // Also runs for each change of team. A fresh timer knows nothing of the old fill, so it is
    // given the stored percentage again.
    teamPicture = picture;
    bar = picture != nullptr ? vela::VLProgressTimer::create(picture) : nullptr;
    if (bar == nullptr) {
        return;
    }
    bar->setType(vela::kVLProgressTimerTypeBar);
    // The midpoint at the bottom and a change rate in y alone make the bar grow upward: at 40 its
    // lower 40 percent shows.
    bar->setMidpoint(VLPoint(0, 0));
    bar->setBarChangeRate(VLPoint(0, 1));
    bar->setPercentage(static_cast<float>(percentage));
    addChild(bar, 1);
}

void CitySoldiersPanel::setSoldiers(int count)
{
    number->setString(std::to_string(count).c_str());
}

void CitySoldiersPanel::setPercentage(int percent)
{
    percent = std::min(percent, kFullBar);
    // A refused value is dropped, not queued: percentage keeps what was last accepted, so the
    // caller has to pass the value again. The limit is applied first, so 130 counts as 100 and is
    // no change on a full bar.
    if (percent == percentage || !refreshTick->isTick(kRefreshInterval)) {
        return;
    }
    percentage = percent;
    if (bar != nullptr) {
        bar->setPercentage(static_cast<float>(percent));
    }
}

void CitySoldiersPanel::setTeam(int team)
{
    VLSprite* picture = VLSprite::create(teamBarOf(team).c_str());
    if (picture == nullptr) {
        return;
    }
    // The old bar goes only once the new picture exists; makeBar then replaces both pointers.
    if (bar != nullptr) {
        bar->removeFromParent();
    }
    makeBar(picture);
}

void CitySoldiersPanel::hideCityStyle(bool grey)
{
    number->setColor(grey ? kGreyNumber : vela::vlBLACK);
    if (bar != nullptr) {
        // The sprite belongs to the bar and is no child of the panel, so it is touched only while
        // there is a bar.
        EffectManager::grayComponent(bar, grey);
        EffectManager::grayComponent(teamPicture, grey);
    }
    if (background != nullptr) {
        background->setColor(grey ? vela::vlGRAY : vela::vlWHITE);
    }
}

CityHeadPanel* CityHeadPanel::create(bool big, int team, const char* name, const char* picture)
{
    return vela::vlCreate<CityHeadPanel>(big, team, name, picture);
}

bool CityHeadPanel::init(bool bigStyle, int team, const char* text, const char* picture)
{
    if (!VLNode::init()) {
        return false;
    }
    // Set before setHeadIco, which reads it to place and scale the picture.
    big = bigStyle;
    background = VLSprite::create(big ? "battleui/city_head_bg2.png" : "battleui/city_head_bg.png");
    if (background != nullptr) {
        addChild(background, 1);
    }
    setHeadIco(picture);
    name = vela::VLLabelTTF::create();
    name->setColor(kNameColours[0]);
    name->setPosition(big ? VLPoint(18, -4) : VLPoint(18, -1));
    name->setFontSize(big ? 20 : 15);
    name->setString(text ? text : "");
    addChild(name, 3);
    // Needs the label made above. A team outside the colour table leaves the first colour, set at
    // the label's creation.
    setTeam(team);
    return true;
}

void CityHeadPanel::setHeadIco(const char* picture)
{
    if (headPicture != nullptr) {
        // Removal may destroy the sprite, so the pointer is cleared before any early return below.
        headPicture->removeFromParent();
        headPicture = nullptr;
    }
    if (picture == nullptr || *picture == '\0') {
        return;
    }
    headPicture = VLSprite::create(picture);
    if (headPicture == nullptr) {
        return;
    }
    if (big) {
        headPicture->setPosition(VLPoint(-42, 2));
        headPicture->setScale(0.3f);
    } else {
        headPicture->setPosition(VLPoint(-38, 0));
        // Fits the picture to a width of 31: one 62 wide gets the scale 0.5. The big style uses a
        // fixed scale instead.
        headPicture->setScale(31 / headPicture->getContentSize().width);
    }
    addChild(headPicture, 2);
}

void CityHeadPanel::setTeam(int team)
{
    if (team >= 0 && team < static_cast<int>(std::size(kNameColours))) {
        name->setColor(kNameColours[team]);
    }
}

// Sets the whole name first, then measures the label and shortens it only if needed. The debug
// setting keeps the whole name.
void CityHeadPanel::setGeneralName(const char* text)
{
    const std::string whole = text ? text : "";
    name->setString(whole.c_str());
    if (battle::BattleDebugFlag::getInstance()->m_bDebugBattle) {
        return;
    }
    // The name stands centred right of the head picture: it keeps as many
    // characters as fit between there and the plate's edge.
    const float room = background ? 2 * (background->getContentSize().width / 2 - name->getPositionX()) : 0;
    const std::string abbreviation = LanguageManager::translate("ABBREVIATION");
    // Each pass drops one more character and measures again with the abbreviation mark included.
    // On a plate 160 wide with the label at x 18, the room is 2 * (80 - 18) = 124. At least one
    // character stays, and without a background the room is 0 and nothing is cut.
    for (int characters = characterCount(whole) - 1; room > 0 && name->getContentSize().width > room && characters > 0;
         --characters) {
        name->setString((StringUtils::getUTF8SubString(whole, characters, 0) + abbreviation).c_str());
    }
}
