/*
 * Shows one player's details in a dialog: names, figures, VIP mark and the generals of the
 * line-up, with a button to ask for friendship. init must succeed first, as it binds the widgets
 * and builds the fixed row of general cells; setViewInfo then fills them and stores the character
 * id that the button's handler sends. A tap outside the card closes the view.
 */
#include "view/arena/RankItemContent.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/IMProxy.h"
#include "pb/battle.pb.h"
#include "pb/login.pb.h"
#include "tips/TipsManager.h"

#include <string>

using namespace vela;

RankItemContent::~RankItemContent()
{
    // Pays back the retain made in init. A cell enters the list only once retained, so this also
    // holds when init stopped halfway.
    for (GeneralGridCell* cell : generals) {
        cell->release();
    }
}

bool RankItemContent::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    ui::Widget* whole = nullptr;
    ui::Widget* generalsBg = nullptr;
    ui::Widget* soldiers = nullptr;
    ui::Widget* soldierCount = nullptr;
    ui::Widget* avatar = nullptr;
    ui::Widget* nameBg = nullptr;
    // The order matters: the layout is loaded first and a parent is bound before the widgets
    // looked up inside it. The chain stops at the first widget that is missing.
    if (!loadLayout("ui/rank_item_content.json", viewDepth().widgetPriority()) || !bind(whole, "whole_bg") ||
        !bindIn(generalsBg, whole, "general_whole_bg") || !bindIn(soldiers, whole, "soldier_bg") ||
        !bindIn(soldierCount, soldiers, "num_label") || !bindIn(avatar, whole, "avatar_bg") ||
        !bindIn(fight, avatar, "AtlasLabel_fight") || !bindIn(vipImage, avatar, "Image_vip") ||
        !bindIn(vip, avatar, "AtlasLabel_vip") || !bindIn(level, avatar, "AtlasLabel_level") ||
        !bindIn(nameBg, avatar, "Image_name_bg") || !bindIn(names[0], nameBg, "Label_name_1") ||
        !bindIn(names[1], nameBg, "Label_name_2") || !bindIn(addFriend, whole, "button_add_friend") ||
        !onTap("button_add_friend", [this] { onAddFriend(); })) {
        return false;
    }
    for (int n = 1; n <= kGeneralCells; ++n) {
        ui::Widget* shown = nullptr;
        GeneralGridCell::Parts parts;
        // Widget names count from 1 while the list counts from 0, so Image_general_1 becomes
        // generals[0].
        const std::string name = "Image_general_" + std::to_string(n);
        // The parts have the same names in every cell, so they are searched under that cell's own
        // widget. One missing part leaves the cell null and fails the whole init.
        GeneralGridCell* cell = bindIn(shown, generalsBg, name.c_str()) && bindIn(parts.head, shown, "head") &&
                                        bindIn(parts.quality, shown, "quality") &&
                                        bindIn(parts.level, shown, "level_text")
                                    ? GeneralGridCell::create(shown, parts)
                                    : nullptr;
        if (!cell) {
            return false;
        }
        // The list holds bare pointers, so the view takes a reference of its own to keep the cell
        // alive until the destructor.
        cell->retain();
        generals.push_back(cell);
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    centreLayoutRoot();
    // Read after centring, since the tap area is in world coordinates and would otherwise describe
    // the card's earlier position.
    const VLPoint corner = root->convertToWorldSpace(VLPointZero);
    closeOnTapOutside(VLRect(corner.x, corner.y, size.width, size.height), [this] { close(); });
    return true;
}

void RankItemContent::setViewInfo(const pb::PlayerDetailInfo& info)
{
    // Kept for onAddFriend, which has no other source for the id; the view must be filled before
    // the button is of use.
    charId = info.charid();
    // No friend request to oneself: one's own card shows the button grey and untouchable.
    EffectManager::enableComponent(addFriend, charId != PlayerInfoData::getInstance()->getCharDef().charid(), false,
                                   true);
    names[0]->setText(info.charname());
    names[1]->setText("");
    fight->setStringValue(std::to_string(info.fightingpower()));
    level->setStringValue(std::to_string(info.level()));
    // The mark and its number are hidden together at VIP level 0; the number is still written, so
    // it is right whenever it shows.
    vipImage->setVisible(info.viplevel() > 0);
    vip->setVisible(info.viplevel() > 0);
    vip->setStringValue(std::to_string(info.viplevel()));
    const int lineUp = info.battleplayer().wargenerals_size();
    // Walks the cells, not the line-up: with 3 generals the first three cells show and the rest
    // hide, and generals beyond the last cell are left out. The check on n also keeps wargenerals
    // from being asked for an index it lacks.
    for (int n = 0; n < kGeneralCells; ++n) {
        GeneralGridCell* cell = generals[static_cast<size_t>(n)];
        cell->setVisible(n < lineUp);
        if (n < lineUp) {
            cell->showGeneral(info.battleplayer().wargenerals(n));
        }
    }
}

void RankItemContent::onAddFriend()
{
    IMProxy::getInstance()->sendAddFriendReq(charId);
    // Shown as soon as the request is handed over, without waiting for the server's answer, so it
    // tells nothing of the outcome.
    TipsManager::showAlert(LanguageManager::translate("PVP_SELLEMENT_ADDFRIEND_TIPS"));
}
