/*
 * Builds one difficulty panel from a section's record and the player's level and VIP level, then
 * changes its buttons' looks on request. init() first settles whether the difficulty is open,
 * draws the background, texts, stars and prizes, then chooses between an enter button and a limit
 * text, and greys the button last. The later show calls rely on what init() left in enter, sweep
 * and locked, and do nothing for a button that wasn't made. The buttons are plain pictures with no
 * touch listener here, so the panel's user tells it when one is pressed or released. The length of
 * cells doubles as the next free prize slot.
 */
#include "view/pve/PveSectionItemPlan.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "pb/pve.pb.h"
#include "utils/VLColorUtil.h"
#include "view/common/PlayedArmature.h"
#include "view/pve/PveSectionItemPrize.h"

#include <string>
#include <vector>

using namespace vela;

namespace {

constexpr const char* kEnterNormal = "ui/common/button/green_normal_btn.png";
constexpr const char* kEnterPressed = "ui/common/button/green_down_btn.png";
constexpr const char* kSweepNormal = "ui/common/button/button_t01_normal.png";
constexpr const char* kSweepPressed = "ui/common/button/button_t01_press.png";
constexpr float kButtonX = 435;
constexpr float kPveSectionItemPlanButtonY = 58;
constexpr int kTextSize = 24;
constexpr int kLimitSize = 26;
// The action power a battle costs.
constexpr int kPveSectionItemPlanBossPower = 5;
constexpr int kPveSectionItemPlanSectionPower = 1;

// The text is anchored at its lower left corner, so the given point is where it starts, however
// long the translation is.
ui::Label* label(const std::string& text, int size, const VLPoint& at)
{
    ui::Label* made = ui::Label::create();
    made->setFontSize(size);
    made->setText(text.c_str());
    made->setAnchorPoint(VLPoint(0, 0));
    made->setPosition(at);
    return made;
}

ui::ImageView* image(const char* file, const VLPoint& at)
{
    ui::ImageView* made = ui::ImageView::create();
    made->loadTexture(file);
    made->setPosition(at);
    return made;
}

// Every type other than gold, money and experience falls to the prestige text, so a new prize type
// needs its own case here.
const char* tipKeyOf(int type)
{
    switch (type) {
    case PRIZE_GOLD:
        return "GOLD";
    case PRIZE_MONEY:
        return "MONEY";
    case PRIZE_EXP:
        return "EXPERIENCE";
    default:
        return "PRESTIGE";
    }
}

}  // namespace

// Fails on a null map. The pointer is kept, not a copy, so the record must outlive the panel:
// getPveMap() hands it out later.
bool CPveSectionItemPlan::init(int difficulty, bool passed, bool unlocked, bool showSweep, const pb::PveMap* shownMap)
{
    if (!shownMap) {
        return false;
    }
    const bool mystery = PVEData::isMysteryScene(shownMap->chapter());
    enabled = unlocked;
    shownDifficulty = difficulty;
    map = shownMap;
    const pb::CharDef& player = PlayerInfoData::getInstance()->getCharDef();
    const int level = player.level();
    // The level overrides the caller's unlocked flag: at level 7 difficulty 2 can stay open, while
    // difficulty 3 is closed until level 10. This holds for mystery chapters too, on top of their
    // VIP limits.
    if ((difficulty == 2 && level < kHardLevel) || (difficulty == 3 && level < kHardestLevel)) {
        enabled = false;
    }
    if (!Layout::init()) {
        return false;
    }
    ui::ImageView* background = ui::ImageView::create();
    background->loadTexture(mystery   ? "module/PVEView/section_plan_mystery.png"
                            : enabled ? "module/PVEView/section_plan_enable.png"
                                      : "module/PVEView/section_plan_disable.png");
    background->setAnchorPoint(VLPoint(0, 0));
    addChild(background);
    // The panel takes its size from the background picture, so the texture must be loaded before
    // this is read.
    const VLSize size = background->getContentSize();
    panelWidth = size.width;
    panelHeight = size.height;
    setSize(size);
    if (passed && !mystery) {
        background->addChild(image("ui/common/ico/pass.png", VLPoint(size.width / 2, size.height - 30)));
    }
    ui::Label* power = label(LanguageManager::translate("RECOMMEND_FIGHTING_POWER", map->difficultydesc().c_str()),
                             kTextSize, VLPoint(36, 102));
    ui::Label* cost =
        label(LanguageManager::translate("PVE_CONSUME_SINW_TIP", map->isbosslevel() ? kPveSectionItemPlanBossPower
                                                                                    : kPveSectionItemPlanSectionPower),
              kTextSize, VLPoint(350, 120));
    power->setColor(enabled ? vlc3(255, 222, 0) : vlc3(135, 135, 135));
    cost->setColor(enabled ? vlc3(138, 236, 235) : vlc3(135, 135, 135));
    background->addChild(power);
    background->addChild(cost);
    if (!mystery) {
        // One star for each step of difficulty, at most three, at x 45, 95 and 145.
        for (int star = 0; star < difficulty && star < 3; ++star) {
            background->addChild(image("module/PVEView/star.png", VLPoint(45 + 50 * star, 155)));
        }
    }
    showPrizes(!passed && !mystery && map->isbosslevel());

    bool canEnter = true;
    if (mystery) {
        const int vip = player.viplevel();
        // A VIP level that is too low replaces the button with the limit: difficulty 3 at VIP 4
        // shows 6. If the VIP level suffices but the difficulty is closed for another reason, the
        // button is made and greyed further down.
        if ((difficulty == 2 && vip < kHardVip) || (difficulty == 3 && vip < kHardestVip)) {
            canEnter = false;
            showLimit("MYSTERY_BATTLE_VIP_LIMIT_TIP1", difficulty == 2 ? kHardVip : kHardestVip);
        }
    } else {
        bool levelOk = (difficulty == 2 && level >= kHardLevel) || (difficulty == 3 && level >= kHardestLevel);
        const bool belowNeed = level < map->needlevel();
        if (belowNeed) {
            enabled = levelOk = false;
        }
        // The difficulty's level decides between a grey button and a text. Take difficulty 2, not
        // unlocked: at level 6 with a section need of 5, levelOk is true and the button appears
        // grey; at level 4 with a need of 1 the text names level 5. Below the section's own need
        // levelOk is cleared, so at level 6 with a need of 8 the text names 8.
        if (!enabled && !levelOk) {
            canEnter = false;
            if (belowNeed) {
                showLimit("OPEN_BY_LEVEL", map->needlevel());
            } else if (difficulty == 2 && level < kHardLevel) {
                showLimit("OPEN_BY_LEVEL", kHardLevel);
            } else if (difficulty == 3 && level < kHardestLevel) {
                showLimit("OPEN_BY_LEVEL", kHardestLevel);
            }
        }
    }
    if (canEnter) {
        enter = image(kEnterNormal, VLPoint(kButtonX, kPveSectionItemPlanButtonY));
        // A picture's children stand about its centre: the captions sit on their buttons' middles.
        enterText = image("ui/common/text_img/text_enter.png", VLPointZero);
        enter->addChild(enterText);
        addChild(enter);
    }
    // Sweeping has its own level from the configuration and doesn't depend on whether the enter
    // button was made.
    if (showSweep && !mystery && level >= ConfigManager::getInstance()->openBattlefieldRaidsLevel) {
        sweep = image(kSweepNormal, VLPoint(kSweepX, kSweepY));
        sweep->addChild(image("ui/battlefield_raids_view/raids_txt.png", VLPointZero));
        addChild(sweep);
    }
    // Comes after the buttons are made, because greyEnter() can only grey what exists. From here
    // on locked keeps the pressed picture off the enter button.
    if (!enabled) {
        greyEnter();
        locked = true;
    }
    return true;
}

// Fills the slots with money, then gold, then goods. An amount below 1 or an unknown goods id
// takes no slot, so the row has no gaps: money 100, no gold and goods A, unknown, B give slots 0,
// 1 and 2 at x 40, 115 and 190. A first pass without a configured award leaves the row empty.
void CPveSectionItemPlan::showPrizes(bool first)
{
    int money = 0;
    int gold = 0;
    std::vector<int> goods;
    if (first) {
        if (const PVEFirstAwardConfig* award =
                PVEData::getInstance()->getPveFirstAwardConfig(map->chapter(), map->section())) {
            money = award->moneyPrize;
            gold = award->goldPrize;
            goods = {award->templateId1, award->templateId2, award->templateId3};
        }
    } else {
        PVEData::parseAwardsString(map->awardgoods().c_str(), goods);
    }
    if (money >= 1) {
        showIcoAndNum(nextSlot(), money, PRIZE_MONEY, first);
    }
    if (gold >= 1) {
        showIcoAndNum(nextSlot(), gold, PRIZE_GOLD, first);
    }
    for (int id : goods) {
        const pb::GoodsTemplateDef* kind = GoodsData::getInstance()->getGoodsTemplate(id);
        if (!kind) {
            continue;
        }
        CPveSectionItemPrize* cell = CPveSectionItemPrize::create();
        cell->setInfo(kind, "", PRIZE_GOODS, 1);
        first ? cell->setFirst() : cell->setRandom();
        // nextSlot() counts the cells already listed, so the position must be worked out before
        // this cell is pushed.
        cell->setPosition(VLPoint(kPrizeX + kPrizeStep * nextSlot(), kPrizeY));
        addChild(cell);
        cells.push_back(cell);
    }
}

// The amount appears only in the tip, as the translated name followed by " x 100", not as a number
// on the cell. Passing null goods makes the cell show that text when touched. The cell is also
// added to cells, which moves nextSlot() on by one.
void CPveSectionItemPlan::showIcoAndNum(unsigned int slot, int amount, int type, bool first)
{
    CPveSectionItemPrize* cell = CPveSectionItemPrize::create();
    const std::string tip = LanguageManager::translate(tipKeyOf(type)) + " x " + std::to_string(amount);
    cell->setInfo(nullptr, tip.c_str(), static_cast<PrizeType>(type), 1);
    if (first) {
        cell->setFirst();
    }
    cell->setPosition(VLPoint(kPrizeX + kPrizeStep * slot, kPrizeY));
    addChild(cell);
    cells.push_back(cell);
}

// Stands at the enter button's place. init() calls this only where it also clears canEnter, so the
// two never overlap.
void CPveSectionItemPlan::showLimit(const char* key, int value)
{
    limit = ui::Label::create();
    limit->setFontSize(kLimitSize);
    limit->setColor(vlc3(255, 255, 255));
    limit->setText(LanguageManager::translate(key, value).c_str());
    limit->setPosition(VLPoint(kButtonX, kPveSectionItemPlanButtonY));
    addChild(limit);
}

// Either picture may be missing, since a panel with a limit text has no enter button.
void CPveSectionItemPlan::greyEnter()
{
    if (enter) {
        VLColorUtil::addGray(enter, false);
    }
    if (enterText) {
        VLColorUtil::addGray(enterText, false);
    }
}

// Adds a new armature at each call and keeps no pointer to it, so call it once for a panel.
void CPveSectionItemPlan::showGuideAnim()
{
    if (extension::VLArmature* guide = playedArmature("Animation/xuanzenandu/xuanzenandu.ExportJson", "xuanzenandu")) {
        guide->setPosition(VLPoint(297, 87));
        addNode(guide);
    }
}

// Also the way back from a press. A locked button is greyed again after its texture is loaded, so
// it keeps its closed look.
void CPveSectionItemPlan::showNormalEnterButton()
{
    if (!enter) {
        return;
    }
    enter->loadTexture(kEnterNormal);
    if (locked) {
        greyEnter();
    }
}

void CPveSectionItemPlan::showPressEnterButton()
{
    if (enter && !locked) {
        enter->loadTexture(kEnterPressed);
    }
}

void CPveSectionItemPlan::showNormalBattlefieldRaidsButton()
{
    if (sweep) {
        sweep->loadTexture(kSweepNormal);
    }
}

// Unlike the enter button, the sweep button ignores locked and changes its look even on a closed
// difficulty.
void CPveSectionItemPlan::showPressBattlefieldRaidsButton()
{
    if (sweep) {
        sweep->loadTexture(kSweepPressed);
    }
}

// The button's position is its centre, hence the half sizes. For a panel at (100, 200) and a
// button of 120 by 50, the rectangle starts at (640, 225). It follows the panel's current
// position, so ask again after the panel moves.
VLRect CPveSectionItemPlan::getBattlefieldRaidsButtonRect() const
{
    if (!sweep) {
        return VLRect();
    }
    const VLSize size = sweep->getContentSize();
    const VLPoint at = getPosition();
    return VLRect(at.x + kSweepX - size.width / 2, at.y + kSweepY - size.height / 2, size.width, size.height);
}
