#pragma once

#include "SeamStandIn.h"
#include "ServerReplies.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/TimeData.h"
#include "pb/battle.pb.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTextureCache.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"
#include "view/battlemode/BattleModeStarts.h"

#include <ctime>
#include <string>
#include <vector>

namespace vela::test {

// The text of the alert or alert box added last to the scene; empty when the last child is neither.
inline std::string lastTipText(VLScene* scene)
{
    VLNode* last = static_cast<VLNode*>(scene->getChildren()->lastObject());
    if (auto* alert = dynamic_cast<CommonAlert*>(last)) {
        return alert->label()->getString();
    }
    if (auto* box = dynamic_cast<AlertBox*>(last)) {
        if (auto* text = dynamic_cast<ui::Label*>(ViewStage::widget(box, "TextArea"))) {
            return text->getStringValue();
        }
    }
    return "";
}

// A player record with every field the schema requires.
inline void fillPlayer(pb::BattlePlayerDef* player, const std::string& charId)
{
    player->set_charid(charId);
    player->set_charname(charId);
    player->set_level(10);
    player->set_sex(1);
    player->set_vip(0);
    player->set_team(2);
    player->set_warsoldiertemplateid(10001);
}

// Whether the button's normal image is the picture of the file.
inline bool showsPicture(ui::Button* button, const char* file)
{
    auto* sprite = dynamic_cast<VLSprite*>(button->getVirtualRenderer());
    return sprite && sprite->getTexture() == VLTextureCache::sharedTextureCache()->addImage(file);
}

// The stamp of a fixed day's local time hh:mm:ss.
inline int32_t localTime(int hour, int minute, int second)
{
    struct tm day = {};
    day.tm_year = 2015 - 1900;
    day.tm_mon = 2;
    day.tm_mday = 7;
    day.tm_hour = hour;
    day.tm_min = minute;
    day.tm_sec = second;
    day.tm_isdst = -1;
    return static_cast<int32_t>(mktime(&day));
}

// The boss-rush battles the views start, by the boss's character id.
class RecordedBossRushes : public BattleModeStarts {
public:
    void startBossRush(const pb::BattlePlayerDef& boss) override { bosses.push_back(boss.charid()); }
    std::vector<std::string> bosses;
};

}  // namespace vela::test
