/*
 * Shows one chapter as a sideways scrolling map and routes its taps. init picks the chapter and
 * builds what lasts; onEnter registers the notices, then builds the strips and sections, which
 * onExit takes down again. Changing chapter or mode does not rebuild in place: the choice is
 * stored in PVEData and goToChapter replaces the scene, whose new view reads it back in
 * chooseChapter. Drags, flicks and the centring on the avatar go through
 * updateParallaxNodeMoveDelta, which keeps the map in range. The unlock animation, the tips and a
 * targeted section's plan wait for onEnterTransitionDidFinish.
 */
#include "view/pve/PVEView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "VLDirector.h"
#include "base/BaseButton.h"
#include "base/BaseDelayAutoRemoveTouchLayer.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/TouchRelay.h"
#include "battle/net/BattleNetNotices.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLSet.h"
#include "common/GameFonts.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/SceneManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/PveNotices.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginPlatform.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/PVEProxy.h"
#include "pb/pve.pb.h"
#include "platform/VLFileUtils.h"
#include "platform/VLTime.h"
#include "sprite_nodes/VLSprite.h"
#include "support/user_default/VLUserDefault.h"
#include "textures/VLTexture2D.h"
#include "tilemap_parallax_nodes/VLParallaxNode.h"
#include "tips/TipsManager.h"
#include "tips/TipsNotices.h"
#include "touch_dispatcher/VLTouch.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/common/PlayedArmature.h"
#include "view/hall/HallNotices.h"
#include "view/hall/HallRoutes.h"
#include "view/pve/PVEChapterChooseView.h"
#include "view/pve/PVEFriendAvatarImage.h"
#include "view/pve/PVEMysteryAwardBattleIco.h"
#include "view/pve/PVESectionItem.h"
#include "view/pve/PVEStarShopUpgradeIco.h"
#include "view/pve/PveSectionPlan.h"
#include "view/pve/PveStarTipPanel.h"
#include "view/pve/PveViewNotices.h"
#include "view/pve/StarShopIco.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace vela;

namespace {

constexpr int kTopZOrder = 3;
constexpr int kUnlockChapterStep = 1000;
constexpr float kButtonY = 300;
// The mode and chapter buttons' top edge below the screen's: the announcement bar scrolls in the strip above it.
constexpr float kTopRowBelow = 44;
constexpr float kChapterButtonX = 280;
// The chapter buttons' centres in from the road's two ends: each lies whole on the screen at its end.
constexpr float kChapterButtonInset = 100;
constexpr int kWallDecorations = 4;
constexpr const char* kMusic = "sound/notbattle/music/space.mp3";

// ratio is how far the strip moves for each point the map scrolls, and offset is where its lower
// left corner lies while the map is at 0. A scroll of 100 moves the sky by 2 points, the wall by
// 100 and the near rail by 200, which gives the depth.
struct Strip {
    const char* image;
    float height;
    int z;
    VLPoint ratio;
    VLPoint offset;
};

// Far strips first; the wall (index 4) carries the sections, the road (8) the buttons and the avatar.
constexpr Strip kStripLook[PVEView::kStrips] = {
    {"sky.png", 256, -2, VLPoint(0.02f, 0), VLPoint(0, 720)},
    {"bg1.png", 128, -1, VLPoint(0.04f, 0), VLPoint(0, 824)},
    {"bg2.png", 128, 0, VLPoint(0.06f, 0), VLPoint(0, 806)},
    {"bg3.png", 128, 0, VLPoint(0.08f, 0), VLPoint(0, 804)},
    {"wall.png", 512, 1, VLPoint(1, 0), VLPoint(0, 204)},
    {"barrier.png", 128, 1, VLPoint(1, 0), VLPoint(0, 744)},
    {"wall_top.png", 128, 1, VLPoint(1, 0), VLPoint(0, 680)},
    {"wall_bottom.png", 128, 1, VLPoint(1, 0), VLPoint(0, 106)},
    {"road.png", 256, 2, VLPoint(1, 0), VLPoint(0, 0)},
    {"rail_far.png", 256, 3, VLPoint(1.4f, 0), VLPoint(0, 0)},
    {"rail_near.png", 128, 4, VLPoint(2, 0), VLPoint(0, 0)},
};
constexpr int kWallStrip = 4;
constexpr int kRoadStrip = 8;

// The toolbar's modules by tag (1-5).
constexpr const char* kToolbarImages[] = {"Hall/Toolbar/friend_normal.png", "Hall/Toolbar/task_normal.png",
                                          "Hall/Toolbar/character_normal.png", "Hall/Toolbar/general_normal.png",
                                          "Hall/Toolbar/equip_normal.png"};
constexpr int kBagTab = 1;
constexpr int kZOrderOverMap = 4;
constexpr int kFriendZOrder = 5;
// A friend stands this far below the section item's centre (before the random step).
constexpr float kFriendBelow = -50;

PVEData* pveRecords()
{
    return PVEData::getInstance();
}

VLSize visibleSize()
{
    return VLDirector::sharedDirector()->getVisibleSize();
}

// The highest chapter open in the normal mode: the newest passed one, or the one after it once all its sections are.
int highestOpenChapter()
{
    // With 10 chapters in all, a newest passed chapter 3 gives 4 when its sections are all passed
    // and otherwise 3; a finished chapter 10 gives 11, which the cap brings back to 10. With
    // nothing passed the result is 0, which leaves the next button disabled.
    int chapter = pveRecords()->getPassedMaxChapter();
    if (chapter >= 1 &&
        pveRecords()->getPassedMaxSectionByChapter(chapter) == pveRecords()->getPveMaxSectionByChapter(chapter)) {
        ++chapter;
    }
    return std::min(chapter, pveRecords()->getMaxChapter());
}

bool exists(const std::string& file)
{
    return VLFileUtils::sharedFileUtils()->isFileExist(
        VLFileUtils::sharedFileUtils()->fullPathForFilename(file.c_str()));
}

void alertWith(const char* key)
{
    TipsManager::showAlert(LanguageManager::translate(key));
}

// A flick is timed on the frame clock, the time the map's inertia runs on.
int frameMillis()
{
    vl_timeval now{};
    VLTime::monotonicVela(&now);
    return now.tv_sec * 1000 + now.tv_usec / 1000;
}

}  // namespace

VLScene* PVEView::scene()
{
    VLScene* scene = VLScene::create();
    if (PVEView* view = create()) {
        scene->addChild(view, kTopZOrder);
    }
    return scene;
}

PVEView::~PVEView()
{
    // The view holds its own references to the avatar and the glows. The loop takes each pointer
    // by reference, so vlReleaseNull clears the member and not a copy.
    vlReleaseNull(avatar);
    for (extension::VLArmature*& glow : glows) {
        if (glow) {
            glow->removeFromParent();
        }
        vlReleaseNull(glow);
    }
}

bool PVEView::init()
{
    if (!VLLayer::init()) {
        return false;
    }
    postViewNotices(false, false);
    chooseChapter();
    setTouchEnabled(true);
    avatar = CharacterAvatarCore::create(AVATAR_MODE_FIGURE);
    if (avatar) {
        // Held by the view itself, because the road the avatar stands on is thrown away in onExit
        // and in each buildStrips; updateChapterInfo then puts the same avatar on the new road.
        avatar->retain();
        const PlayerInfoData* player = PlayerInfoData::getInstance();
        avatar->setCharacterGender(player->getCharDef().gender());
        avatar->setCharacterAvatarInfo(&player->getAvatarInfo());
    }
    parallax = VLParallaxNode::create();
    addChild(parallax, 0);
    buildToolbar();
    // The mask raised here stays until onEnterTransitionDidFinish posts the matching false, so it
    // covers the build and the transition.
    ManagerNotices::kEnableTouchMask.post(true);
    return true;
}

// A target section comes first, then the chapter last stored, then the newest passed one, or 1
// when that lies outside 1 to 99. A target also sets the mode: section 12 is a normal one, 112 an
// advanced one. The choice is written back to PVEData, where the next view's chooseChapter finds
// it.
void PVEView::chooseChapter()
{
    if (pveRecords()->targetChapter() >= 1 && pveRecords()->targetSection() >= 1) {
        pveRecords()->setNormalMode(pveRecords()->targetSection() < 101);
        currentChapter = pveRecords()->targetChapter();
        pveRecords()->setCurrentSection(currentChapter, pveRecords()->currentSection());
    } else if (pveRecords()->currentChapter() != 0) {
        currentChapter = pveRecords()->currentChapter();
    } else {
        currentChapter = pveRecords()->getPassedMaxChapter();
        if (currentChapter < 1 || currentChapter >= 100) {
            currentChapter = 1;
        }
        pveRecords()->setCurrentSection(currentChapter, pveRecords()->currentSection());
    }
    if (currentChapter > pveRecords()->getMaxChapter()) {
        currentChapter = std::max(1, pveRecords()->getPassedMaxChapter());
        pveRecords()->setCurrentSection(currentChapter, pveRecords()->currentSection());
    }
}

void PVEView::buildToolbar()
{
    if (VLSprite* bar = VLSprite::create("ui/pve/menu_bg.png")) {
        bar->setPosition(VLPoint(982, 44));
        addChild(bar, kTopZOrder);
    }
    back = BaseButton::create(
        "ui/common/button/button_return_normal.png", "ui/common/button/button_return_press.png", this,
        [](VLObject*, VLTouchEventType type) {
            if (type == VL_TOUCH_EVENT_ENDED) {
                ModelViews::current().replaceScene(SceneNames::kHall);
            }
        },
        0);
    if (back) {
        back->setPosition(VLPoint(1208, 70));
        addChild(back, kTopZOrder);
    }
    // The tag picks the image at tag - 1, the place on the bar (x 530 for tag 1, 1050 for tag 5)
    // and the case in onToolbar. A button that can't be made is skipped, which is why
    // toolbarButton looks for the tag instead of using an index.
    for (int tag = 1; tag <= 5; ++tag) {
        BaseButton* button = BaseButton::create(
            kToolbarImages[tag - 1], "", this,
            [this, tag](VLObject*, VLTouchEventType type) {
                if (type == VL_TOUCH_EVENT_ENDED) {
                    onToolbar(tag);
                }
            },
            0);
        if (!button) {
            continue;
        }
        button->setTag(tag);
        button->setPosition(VLPoint(tag * 130 + 400, 80));
        addChild(button, kTopZOrder);
        toolbar.push_back(button);
        addToolbarFlag(button, tag);
    }
}

BaseButton* PVEView::toolbarButton(int tag) const
{
    for (BaseButton* button : toolbar) {
        if (button->getTag() == tag) {
            return button;
        }
    }
    return nullptr;
}

void PVEView::onToolbar(int tag)
{
    consumeRemindFlag(tag);
    switch (tag) {
    case 1:
        ApplicationMediator::open(HallRoutes::kFriendPanel2);
        break;
    case 2:
        HallNotices::kShowTaskPanel.post();
        break;
    case 3:
        HallNotices::kShowBagPanel.post(kBagTab);
        break;
    case 4:
        HallNotices::kShowGeneralPanel.post();
        break;
    case 5: {
        SwitchEquip equip;
        equip.page = kStrengthenTag;
        equip.zOrder = kZOrderOverMap;
        // equip lives on the stack and is gone when this case ends, so a receiver must not keep
        // the pointer.
        TipsNotices::kShowEquipUpgradePanel.post(&equip);
        break;
    }
    default:
        break;
    }
}

// The order matters: width has to be known before the strips are cut to it, and the strips have to
// stand before buttons, sections and avatar are added to road and wall. switchMode comes after
// buildSections because it also refreshes the items. The star bar is built in normal mode only.
void PVEView::updateChapterInfo()
{
    const std::vector<pb::PveMap*> maps = pveRecords()->getPVEMapsByChapter(currentChapter, 1);
    width = maps.size() * kSectionWidth + kMapMargin;
    const std::string folder = "module/PVEView/" + std::to_string(currentChapter) + "/";
    buildStrips(folder.c_str());
    buildChapterButtons();
    buildSections(folder.c_str(), maps);
    if (avatar && road) {
        avatar->removeFromParent();
        road->addChild(avatar, 3);
    }
    switchMode();
    if (pveRecords()->isNormalMode()) {
        buildStarBar();
    }
    chapterButton = BaseButton::create(
        "module/PVEView/chapter_btn.png", "module/PVEView/chapter_btn.png", this,
        [this](VLObject*, VLTouchEventType type) {
            if (type == VL_TOUCH_EVENT_ENDED) {
                if (PVEChapterChooseView* chooser = PVEChapterChooseView::create(currentChapter)) {
                    addChild(chooser, kZOrderOverMap);
                }
            }
        },
        0);
    if (chapterButton) {
        const float height = chapterButton->getContentSize().height;
        chapterButton->setPosition(VLPoint(kChapterButtonX, visibleSize().height - height / 2 - kTopRowBelow));
        addChild(chapterButton, kTopZOrder);
        showChapterFlag();
    }
    showMysteryIcon();
    showStarShopIcon();
}

void PVEView::showStarShopIcon()
{
    PVEProxy* proxy = PVEProxy::getInstance();
    // Read before the early return even when the icon is already there, because reading the level
    // is what notes a change for showOneTimeTips.
    const int level = proxy->getStarShopLevel();
    if (shopIcon || level < 1 || !(shopIcon = CStarShopIco::create())) {
        return;
    }
    shopIcon->newIcoVisible(proxy->hasNewShopItems());
    shopIcon->setLevel(level);
    shopIcon->setPosition(
        VLPoint(visibleSize().width - shopIcon->getContentW(), visibleSize().height - shopIcon->getContentH()));
    addChild(shopIcon, CStarShopIco::kShopZOrder);
}

void PVEView::showNewShopGoods(bool shopOpen)
{
    if (shopIcon) {
        shopIcon->newIcoVisible(!shopOpen && PVEProxy::getInstance()->hasNewShopItems());
    }
}

void PVEView::showMysteryIcon()
{
    if (mysteryIcon || !PVEProxy::getInstance()->isActivationMysteryAwardBattle()) {
        return;
    }
    if (!(mysteryIcon = PVEMysteryAwardBattleIco::create(this))) {
        return;
    }
    const VLSize size = mysteryIcon->getContentSize();
    mysteryIcon->setPosition(
        VLPoint(visibleSize().width - size.width, visibleSize().height - kMysteryIconBelowTop - size.height));
    addChild(mysteryIcon, kTopZOrder);
}

// The section opens from exactly its star limit on: with a limit of 30, 30 stars open the plan and
// 29 do not. Short of it, a boss section shows the star tip panel and another section an alert.
void PVEView::openMysteryAwardSection()
{
    const pb::PveMap* mystery = pveRecords()->getMysterySection();
    if (sectionPlan() || !mystery) {
        return;
    }
    if (pveRecords()->getCurrentGainedStarCount() >= mystery->enterstarlimit()) {
        openSectionPlan(mystery->chapter(), mystery->section());
    } else if (mystery->isbosslevel()) {
        if (CPveStarTipPanel* tip = CPveStarTipPanel::create(mystery)) {
            addChild(tip, kPlanZOrder);
        }
    } else {
        alertWith("PVE_SECTION_STAR_LIMIT");
    }
}

void PVEView::buildStrips(const char* folder)
{
    if (road) {
        road->removeAllChildren();
        road = nullptr;
    }
    parallax->removeAllChildren();
    const VLSize visible = visibleSize();
    vlTexParams wrap = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_CLAMP_TO_EDGE};
    for (int at = 0; at < kStrips; ++at) {
        const Strip& look = kStripLook[at];
        // The strip is cut wide enough to cover the screen at the far end of the scroll. With a
        // screen of 1280 and a map of 3000 the map moves at most 1720; the sky then moves 34.4 and
        // needs 1314.4 points, and gets 1280 + 60 = 1340. GL_REPEAT along x fills that width by
        // tiling the image.
        VLSprite* strip = VLSprite::create((std::string(folder) + look.image).c_str(),
                                           VLRect(0, 0, visible.width + width * look.ratio.x, look.height));
        if (!strip) {
            // An empty sprite takes the place of a missing image, so wall and road still exist for
            // what is added to them.
            strip = VLSprite::create();
        }
        strip->setAnchorPoint(VLPoint(0, 0));
        if (strip->getTexture()) {
            strip->getTexture()->setTexParameters(&wrap);
        }
        parallax->addChild(strip, look.z, look.ratio, look.offset);
        if (at == kWallStrip) {
            wall = strip;
        } else if (at == kRoadStrip) {
            road = strip;
        }
    }
}

void PVEView::buildChapterButtons()
{
    previous = BaseButton::create(
        "module/PVEView/prev_chapter.png", "module/PVEView/prev_chapter.png", this,
        [this](VLObject*, VLTouchEventType type) {
            if (type == VL_TOUCH_EVENT_ENDED) {
                goToChapter(std::max(currentChapter - 1, pveRecords()->getMinChapter()));
            }
        },
        0);
    next = BaseButton::create(
        "module/PVEView/next_chapter.png", "module/PVEView/next_chapter.png", this,
        [this](VLObject*, VLTouchEventType type) {
            if (type == VL_TOUCH_EVENT_ENDED) {
                goToChapter(std::min(currentChapter + 1, pveRecords()->getMaxChapter()));
            }
        },
        0);
    if (!previous || !next) {
        return;
    }
    previous->setPosition(VLPoint(kChapterButtonInset, kButtonY));
    previous->setEnabled(currentChapter != 1);
    road->addChild(previous, 3);
    next->setPosition(VLPoint(width - kChapterButtonInset, kButtonY));
    next->setEnabled(currentChapter < highestOpenChapter());
    road->addChild(next, 3);
    showNextChapterFinger();
}

void PVEView::buildSections(const char* folder, const std::vector<pb::PveMap*>& maps)
{
    items.clear();
    ui::TouchGroup* group = ui::TouchGroup::create();
    for (size_t i = 0; i < maps.size(); ++i) {
        // The decorations are scattered anew on every build.
        for (int d = 0; d < kWallDecorations; ++d) {
            const std::string image =
                std::string(folder) + "wall_decorator_" + std::to_string(std::rand() % 9 + 1) + ".png";
            if (exists(image)) {
                VLSprite* decoration = VLSprite::create(image.c_str());
                decoration->setPosition(VLPoint(i * kSectionWidth + std::rand() % 48, std::rand() % 484));
                wall->addChild(decoration, 0);
            }
        }
        // updateSectionInfo and createFriendAvatar take items[s - 1] as section s, so maps must
        // hold the chapter's sections in order, starting at 1.
        PVESectionItem* item = PVESectionItem::create(maps[i]);
        if (item) {
            item->setTouchEnabled(true);
            TouchRelay::listen(item, this,
                               [this](VLObject* sender, ui::TouchEventType type) { onTouchSectionItem(sender, type); });
            // A drag that starts on an item reaches the view through this listener, while the item
            // cancels its own tap, so the map scrolls without opening a section. The scroll lock
            // has to be tested here as well as in vlTouchesMoved.
            item->addMoveDeltaEventListener([this](const VLPoint& delta) {
                if (!scrollLocked) {
                    updateParallaxNodeMoveDelta(delta);
                }
            });
            const VLSize size = item->getSize();
            // The item's origin is its centre, hence the half sizes: items 250 wide stand at x
            // 295, 551 and 807, with gaps of 6 between them.
            item->setPosition(VLPoint(170 + size.width / 2 + i * (size.width + 6), 40 + size.height / 2));
            group->addWidget(item);
            items.push_back(item);
        }
        const std::string image =
            std::string(folder) + "road_decorator_" + std::to_string(std::rand() % 3 + 1) + ".png";
        if (exists(image)) {
            VLSprite* decoration = VLSprite::create(image.c_str());
            decoration->setPosition(VLPoint(i * kSectionWidth + std::rand() % 256, 96 + std::rand() % 96));
            road->addChild(decoration, 1);
        }
    }
    wall->addChild(group);
}

void PVEView::switchMode()
{
    if (mode) {
        mode->removeFromParent();
    }
    const bool normal = pveRecords()->isNormalMode();
    // The button carries the picture of the mode a tap leads to, not of the current one.
    const char* image = normal ? "module/PVEView/diff_elite.png" : "module/PVEView/diff_normal.png";
    if (eliteArmature) {
        eliteArmature->removeFromParent();
        eliteArmature = nullptr;
    }
    if (!normal) {
        eliteArmature = playedArmature("Animation/jingying/jingying.ExportJson", "jingying");
        if (eliteArmature) {
            eliteArmature->setPosition(VLPoint(visibleSize().width / 2, visibleSize().height / 2));
            addChild(eliteArmature);
        }
    }
    mode = BaseButton::create(
        image, image, this,
        [this](VLObject*, VLTouchEventType type) {
            if (type == VL_TOUCH_EVENT_ENDED) {
                onModeSelect();
            }
        },
        0);
    if (mode) {
        const VLSize size = mode->getContentSize();
        mode->setPosition(VLPoint(size.width / 2 + 10, visibleSize().height - size.height / 2 - kTopRowBelow));
        addChild(mode, kTopZOrder);
    }
    for (PVESectionItem* item : items) {
        item->updateMode();
    }
}

// The mode can be switched once every normal section of chapter 1 is passed; the guide is told of
// the tap even before that. The new mode is stored before onModeChange, which asks chapterOfMode
// for its chapter and posts the notice that ends in goToChapter.
void PVEView::onModeSelect()
{
    ModelNotices::kCheckGuideConditionWithKeyword.post(kModeGuideKeyword);
    if (pveRecords()->getPassedMaxSectionByChapter(1) < pveRecords()->getPveMaxSectionByChapter(1)) {
        alertWith("PLEASE_PASS_CHPATER_COMMON_SECTION");
        return;
    }
    pveRecords()->setNormalMode(!pveRecords()->isNormalMode());
    onModeChange();
}

int PVEView::chapterOfMode(bool normal)
{
    if (normal) {
        return highestOpenChapter();
    }
    // The advanced mode follows the same rule over its own passes, kept between 1 and the last
    // chapter. Chapter 2 with 8 of 8 passed gives 3, with 7 of 8 it gives 2, and no pass at all
    // gives 1.
    int chapter = pveRecords()->getPassedMaxChapterByStar2();
    if (chapter >= 1 && pveRecords()->getPassedMaxSectionByChapter2Star(chapter) ==
                            pveRecords()->getPveMaxSectionByChapterStar2(chapter)) {
        ++chapter;
    }
    return std::max(1, std::min(chapter, pveRecords()->getMaxChapter()));
}

void PVEView::onModeChange()
{
    PveViewNotices::kUpdateChapterView.post(chapterOfMode(pveRecords()->isNormalMode()));
}

void PVEView::goToChapter(int chapter)
{
    // The chapter has to be stored before scene() runs, because the new view's init reads it in
    // chooseChapter while scene() is still building.
    pveRecords()->setCurrentSection(std::min(chapter, pveRecords()->getMaxChapter()), pveRecords()->currentSection());
    SceneManager::getInstance()->replaceScene(scene());
}

void PVEView::updateFriendAvatar()
{
    // Earlier avatars go first, so a repeated notice doesn't double them. The answer to the
    // request below comes back here through kUpdateFriendChapterInfo.
    for (PVEFriendAvatarImage* shown : friends) {
        shown->removeFromParent();
    }
    friends.clear();
    const auto& records = PVEProxy::getInstance()->getFriendPassRecords();
    const auto held = records.find(currentChapter);
    if (held == records.end() || held->second.empty()) {
        // A chapter none of the friends reached is answered with none: asked once, not on every answer.
        if (!friendsAsked) {
            friendsAsked = true;
            PVEProxy::getInstance()->sendRequestFriendPassRecords(currentChapter);
        }
        return;
    }
    for (const pb::FriendPassRecordDef& record : held->second) {
        createFriendAvatar(record);
    }
}

void PVEView::createFriendAvatar(const pb::FriendPassRecordDef& record)
{
    // Advanced sections start at 101 and share the item of their normal form, so 105 becomes 5. A
    // remainder of 0 puts the friend before the first item instead of after it.
    int s = record.section() % 100;
    float x = kAvatarAfter;
    if (s < 1) {
        s = 1;
        x = kAvatarBefore;
    }
    if (!road || s > static_cast<int>(items.size())) {
        return;
    }
    PVEFriendAvatarImage* shown =
        PVEFriendAvatarImage::create(record.uid().c_str(), record.pic().c_str(), record.sex());
    if (!shown) {
        return;
    }
    // An item's x holds on the road too, since wall and road scroll at the same ratio and have no
    // x offset. In y the wall lies 204 points higher, so the same y stands lower on the screen
    // here.
    const VLPoint at = items[s - 1]->getPosition();
    shown->setPosition(VLPoint(at.x + x + std::rand() % 100, at.y + kFriendBelow + std::rand() % 100));
    road->addChild(shown, kFriendZOrder);
    friends.push_back(shown);
}

void PVEView::updateSectionInfo()
{
    for (PVESectionItem* item : items) {
        item->updateSectionPassRecord();
    }
    if (!avatar || items.empty()) {
        return;
    }
    // s becomes the number of the last section done, and the avatar stands after that one. A
    // target of 5 gives 4, after item 4; a target of 101 gives 100, which the remainder turns into
    // 0, and the avatar then stands before item 1.
    int s = 0;
    if (pveRecords()->targetChapter() >= 1 && pveRecords()->targetSection() >= 1) {
        s = pveRecords()->targetSection() - 1;
    } else {
        s = pveRecords()->getPassedMaxSectionByChapter(currentChapter);
        // In advanced mode the avatar follows the advanced passes only once the chapter's normal
        // sections are all passed; until then it stays at the newest normal pass.
        if (!pveRecords()->isNormalMode() && s == pveRecords()->getPveMaxSectionByChapter(currentChapter)) {
            s = pveRecords()->getPassedMaxSectionByChapter2Star(currentChapter);
        }
    }
    s %= 100;
    float offset = kAvatarAfter;
    if (s < 1) {
        offset = kAvatarBefore;
        s = 1;
    }
    if (s > static_cast<int>(items.size())) {
        return;
    }
    const VLPoint at = items[s - 1]->getPosition();
    avatar->setPosition(VLPoint(at.x + offset, at.y));
    updateParallaxNodeMoveDelta(VLPoint(visibleSize().width / 2 - avatar->getPositionX(), 0));
}

float PVEView::scrollX() const
{
    return parallax->getPositionX();
}

void PVEView::updateParallaxNodeMoveDelta(const VLPoint& delta)
{
    // The map stands still under a section plan, inertia included.
    if (sectionPlan()) {
        return;
    }
    // The map's x runs from 0, its left end, down to the screen width less the map width. With
    // 1280 and 3000 the range is -1720 to 0, so a move of -50 from -1700 stops at -1720. For a map
    // narrower than the screen leftmost is above 0, and the inner min keeps x at 0.
    const float leftmost = -(width - visibleSize().width);
    float x = parallax->getPositionX() + delta.x;
    x = std::max(std::min(x, 0.0f), std::min(leftmost, 0.0f));
    parallax->setPosition(VLPoint(x, parallax->getPositionY()));
}

// The longer the flick, the smaller the divisor, so speed grows faster than distance: 200 points
// give 10 per frame, 400 about 22, 650 about 54 and 800 give 80. The bounds are exclusive: exactly
// 600 is still divided by 14.
float PVEView::flickSpeed(float distance)
{
    float divisor = 20;
    if (distance > 700) {
        divisor = 10;
    } else if (distance > 600) {
        divisor = 12;
    } else if (distance > 500) {
        divisor = 14;
    } else if (distance > 300) {
        divisor = 18;
    }
    return distance / divisor;
}

void PVEView::stopInertia()
{
    inertia = false;
    speed = 0;
}

void PVEView::vlTouchesBegan(VLSet* touches, VLEvent*)
{
    auto* touch = static_cast<VLTouch*>(touches->anyObject());
    touchStart = touch->getLocation();
    touchStartTime = frameMillis();
    stopInertia();
}

void PVEView::vlTouchesMoved(VLSet* touches, VLEvent*)
{
    if (!scrollLocked) {
        updateParallaxNodeMoveDelta(static_cast<VLTouch*>(touches->anyObject())->getDelta());
    }
}

void PVEView::vlTouchesEnded(VLSet* touches, VLEvent*)
{
    const VLPoint end = static_cast<VLTouch*>(touches->anyObject())->getLocation();
    const int held = frameMillis() - touchStartTime;
    touchStartTime = 0;
    const float distance = touchStart.getDistance(end);
    // A flick lasts from kFlickMinMs to kFlickMaxMs, both included, and is longer than
    // kFlickMinDistance; other touches leave the map where the drag put it. The length counts both
    // axes, while the direction comes from x alone: a finger moving left gives a negative speed.
    if (held < kFlickMinMs || held > kFlickMaxMs || distance <= kFlickMinDistance) {
        return;
    }
    speed = flickSpeed(distance) * (touchStart.x > end.x ? -1 : 1);
    inertia = true;
}

void PVEView::update(float)
{
    if (!inertia) {
        return;
    }
    if (scrollLocked || std::fabs(speed) < 1) {
        stopInertia();
        return;
    }
    // The speed is in points per frame and loses 1 each frame, so a start of 40 glides at most 40
    // + 39 + ... + 1 = 820 points before it falls below 1. At the map's end the clamp holds x
    // while the speed runs out.
    updateParallaxNodeMoveDelta(VLPoint(speed, 0));
    speed += speed > 0 ? -1 : 1;
}

void PVEView::onTouchSectionItem(VLObject* sender, int type)
{
    auto* item = dynamic_cast<PVESectionItem*>(sender);
    if (!item) {
        return;
    }
    // Only the press shrinks the item; the other events, a move or cancel included, bring it back
    // to full size, so a drag never leaves it shrunk.
    item->setScale(type == ui::TOUCH_EVENT_BEGAN ? kItemPressedScale : 1.0f);
    if (type == ui::TOUCH_EVENT_ENDED) {
        onOpenSection(item);
    }
}

void PVEView::onOpenSection(PVESectionItem* item)
{
    if (item->isPlayUnlockAnim()) {
        return;
    }
    if (item->isLocked()) {
        const int c = currentChapter;
        // In advanced mode the alert depends on what is missing. In chapter 1, or when the
        // previous chapter's advanced sections are all passed, it asks for the normal sections;
        // otherwise the previous chapter's advanced ones are lacking. The test for at least 1
        // keeps 0 passed of 0 sections from counting as complete.
        if (pveRecords()->isNormalMode()) {
            alertWith("PVE_SECTION_LOCKED");
        } else if (c == 1 || (pveRecords()->getPassedMaxSectionByChapter2Star(c - 1) >= 1 &&
                              pveRecords()->getPassedMaxSectionByChapter2Star(c - 1) ==
                                  pveRecords()->getPveMaxSectionByChapterStar2(c - 1))) {
            alertWith("PLEASE_PASS_CHPATER_COMMON_SECTION");
        } else {
            alertWith("PVE_SECTION_STAR2_LOCKED");
        }
        return;
    }
    const pb::PveMap* map = item->getSectionInfo();
    ShowSectionInfoViewInfo info;
    info.pveMap = pveRecords()->getPVEMapByChapterAndSection(map->chapter(), map->section(), 0);
    info.selectModeTab = true;
    PveNotices::kShowPveSectionInfoView.post(&info);
}

// The open plan is looked up among the children each time instead of being kept in a member, so a
// plan taken off the view leaves no stale pointer. Null means that none is open.
CPveSectionPlan* PVEView::sectionPlan()
{
    VLArray* children = getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* plan = dynamic_cast<CPveSectionPlan*>(children->objectAtIndex(i))) {
            return plan;
        }
    }
    return nullptr;
}

// True means that a plan was added just now, so callers use sectionPlan() straight after it
// without a null test. False covers both a plan already open and one that can't be created.
bool PVEView::openSectionPlan(int chapter, int section)
{
    if (sectionPlan()) {
        return false;
    }
    CPveSectionPlan* plan = CPveSectionPlan::create(chapter, section);
    if (plan) {
        addChild(plan, kPlanZOrder);
    }
    return plan != nullptr;
}

void PVEView::openNamedSectionPlan(const char* place)
{
    int chapter = 0;
    int section = 0;
    // A place of 3,12 opens section 12 of chapter 3. A null, an incomplete pair and a plan that
    // doesn't open end in the log line only.
    if (!place || std::sscanf(place, "%d,%d", &chapter, &section) != 2 || !openSectionPlan(chapter, section)) {
        VLLog("PVEView: no section plan of \"%s\"", place ? place : "");
    }
}

void PVEView::playPassSectionAnim()
{
    const int c = pveRecords()->newPassChapter();
    const int s = pveRecords()->newPassSection();
    if (c > 100 || c == 0 || s == 0) {
        return;
    }
    // A pass unlocks its next section on screen once: a later login's list, which holds it again, shows the
    // section open at once.
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
    const std::string key = kUnlockShownKey + PlayerInfoData::getInstance()->getCharDef().charid();
    // Chapter and section share one integer: chapter 3, section 12 becomes 3012, which stays
    // unique while sections are below 1000. The key ends in the character's id, so each character
    // has its own note.
    const int pass = c * kUnlockChapterStep + s;
    pveRecords()->clearNewPass();
    if (settings->getIntegerForKey(key.c_str(), 0) == pass) {
        for (PVESectionItem* item : items) {
            item->updateSectionPassRecord();  // the section that waited for its unlock shows open
        }
        return;
    }
    // Passing section 12 of 12 in chapter 3 unlocks section 1 of chapter 4; passing section 11
    // unlocks section 12.
    const bool last = s == pveRecords()->getPveMaxSectionByChapter(c);
    const int nextChapter = last ? c + 1 : c;
    const int nextSection = last ? 1 : s + 1;
    for (PVESectionItem* item : items) {
        if (item->playUnlockAnim(nextChapter, nextSection)) {
            // The pass is noted only when an item on this map really starts its animation.
            settings->setIntegerForKey(key.c_str(), pass);
            settings->flush();
            break;
        }
    }
}

void PVEView::onEnter()
{
    SceneManager::getInstance()->enterScene(SceneManager::kPveSceneName);
    BaseView::onEnter();
    scheduleUpdate();
    observe(PveNotices::kUpdateSectionPassRecord, [this] { updateSectionInfo(); });
    observe(ManagerNotices::kUpdateRemindFlagState, [this] { updateRemindFlag(); });
    observe(PveViewNotices::kUpdateChapterView, [this](int chapter) { goToChapter(chapter); });
    observe(PveViewNotices::kPveViewModeChange, [this] { onModeChange(); });
    observe(PveViewNotices::kPveViewLockScroll, [this](bool locked) { lockScroll(locked); });
    observe(PveNotices::kGainPveStarPrizeSuccess, [this](VLInteger*) { refreshBox(); });
    observe(PveNotices::kUpdateFriendChapterInfo, [this] { updateFriendAvatar(); });
    observe(PveNotices::kActivationMysteryAwardBattle, [this] { showMysteryIcon(); });
    observe(PveViewNotices::kShowPveStarShopView, [this] {
        if (back) {
            back->setVisible(false);
        }
        showNewShopGoods(true);
    });
    observe(PveViewNotices::kHidePveStarShopView, [this] {
        if (back) {
            back->setVisible(true);
        }
        showNewShopGoods(false);
    });
    observe(PveNotices::kUpdateShopItem, [this] { showNewShopGoods(false); });
    observe(PveViewNotices::kOpenPveSectionPanel, [this] {
        const pb::PveMap* recommended = pveRecords()->getRecommendPveMap();
        if (recommended && openSectionPlan(recommended->chapter(), recommended->section())) {
            sectionPlan()->showGuideAnim(recommended->section());
        }
    });
    observe(PveViewNotices::kShowPveSectionGradeView, [this](const char* place) { openNamedSectionPlan(place); });
    observe(BattleNetNotices::kPvePlayNewPassAni, [this] {
        stopInertia();
        touchStart = VLPoint();
        playPassSectionAnim();
    });
    AudioManager::sharedAudioManager()->playBackgroundMusic(kMusic, true);
    // The chapter is built first, because the next two calls place their figures by its items and
    // road. The observers above are already in place when the friend records are requested.
    updateChapterInfo();
    updateSectionInfo();
    updateFriendAvatar();
    stopInertia();
    LoginPlatform::current().reportChapterRemain(currentChapter);
}

void PVEView::showOneTimeTips()
{
    // The flags are left standing while a guide runs, so the tips can come at a later entry.
    // Otherwise each flag is cleared as its tip is made. When both are due, the star shop's tip
    // lies on top, as the later child at the same z order.
    if (ModelReactions::current().isGuideRunning()) {
        return;
    }
    PVEProxy* proxy = PVEProxy::getInstance();
    PveFlyingTip* tip = nullptr;
    if (proxy->isMysteryBattleActivated()) {
        proxy->clearMysteryBattleActivated();
        if ((tip = PVEMysteryAwardActivationIco::create())) {
            addChild(tip, kTopZOrder);
        }
    }
    // The chapter's build asked the shop's level, which notes a change.
    if (proxy->isShopLevelChanged()) {
        proxy->clearShopLevelChanged();
        if ((tip = PVEStarShopUpgradeIco::create())) {
            addChild(tip, kTopZOrder);
        }
    }
}

void PVEView::onEnterTransitionDidFinish()
{
    BaseView::onEnterTransitionDidFinish();
    // Touches wait a moment after the fade, so a tap meant for the last scene does not open a section here.
    if (BaseDelayAutoRemoveTouchLayer* entryBlock = BaseDelayAutoRemoveTouchLayer::create()) {
        addChild(entryBlock, INT_MAX);
    }
    playPassSectionAnim();
    showOneTimeTips();
    if (pveRecords()->targetChapter() > 0 && pveRecords()->targetSection() > 0 &&
        openSectionPlan(pveRecords()->targetChapter(), pveRecords()->targetSection())) {
        sectionPlan()->showGuideAnim(pveRecords()->targetSection());
    }
    // The target has done its work by now; once it is cleared, later updates place the avatar by
    // the passes.
    pveRecords()->setTargetSection(0, 0);
    ModelNotices::kCheckGuideConditionWithKeyword.post(("ENTER_PVE_CHAPTER_" + std::to_string(currentChapter)).c_str());
    ViewNotices::kViewShowed.post(pveRecords()->isNormalMode() ? viewName() : kAdvancedViewName);
    ManagerNotices::kEnableTouchMask.post(false);
    updateRemindFlag();
}

void PVEView::onExit()
{
    unscheduleUpdate();
    // Strips, sections and friends go with the parallax, so the pointers to them are dropped in
    // the same step; a later onEnter builds them anew. The avatar outlives this through the view's
    // own reference.
    parallax->removeAllChildren();
    road = wall = nullptr;
    nextFinger = nullptr;
    items.clear();
    friends.clear();
    pveRecords()->setTargetSection(0, 0);
    stopInertia();
    if (eliteArmature) {
        eliteArmature->removeFromParent();
        eliteArmature = nullptr;
    }
    BaseView::onExit();
    // Both names are reported hidden, because the mode can have changed since the view was shown:
    // onModeSelect switches it before the scene is replaced, so isNormalMode no longer tells which
    // name was posted.
    ViewNotices::kViewHid.post(viewName());
    ViewNotices::kViewHid.post(kAdvancedViewName);
    SceneManager::getInstance()->exitScene(SceneManager::kPveSceneName);
}
