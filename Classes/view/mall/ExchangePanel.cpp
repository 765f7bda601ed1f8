#include "view/mall/ExchangePanel.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "cocoa/VLBoxedValues.h"
#include "manager/DataManager.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "support/user_default/VLUserDefault.h"

#include <cstdlib>
#include <sstream>

using namespace vela;

namespace {

constexpr const char* kLuckyArmature = "Animation/xingyunyiji/xingyunyiji.ExportJson";

vlColor3B rateColour(int rate, vlColor3B otherwise)
{
    switch (rate) {
    case 1:
        return vlc3(253, 255, 255);
    case 2:
        return vlc3(45, 210, 41);
    case 5:
        return vlc3(255, 137, 42);
    case 10:
        return vlc3(255, 0, 0);
    default:
        return otherwise;
    }
}

}  // namespace

std::vector<std::pair<int, int>> ExchangePanel::parseRecord(const std::string& record)
{
    std::vector<std::pair<int, int>> entries;
    std::stringstream all(record);
    std::string entry;
    while (std::getline(all, entry, '|')) {
        const size_t comma = entry.find(',');
        if (comma != std::string::npos && entry.find(',', comma + 1) == std::string::npos) {
            entries.emplace_back(std::atoi(entry.substr(0, comma).c_str()), std::atoi(entry.substr(comma + 1).c_str()));
        }
    }
    return entries;
}

bool ExchangePanel::init()
{
    if (!BaseMallTabPanel::init() || !addPageLayout(page, "ExchangePanel", "ui/mall_exchange_panel.json")) {
        return false;
    }
    money = page.find<ui::Label>("money");
    gold = page.find<ui::Label>("gold");
    remaining = page.find<ui::Label>("today_remain_times");
    exchangeButton = page.find<ui::Widget>("button_exchange");
    const std::pair<const char*, const char*> texts[] = {{"label_title", "MALL_EXCHANGE_TEXT_1"},
                                                         {"label_cost", "COST_TEXT"},
                                                         {"label_can_exchange", "MALL_EXCHANGE_TEXT_2"},
                                                         {"label_vip_plus", "MALL_EXCHANGE_TEXT_3"}};
    for (const auto& [name, key] : texts) {
        ui::Label* label = page.find<ui::Label>(name);
        if (!label) {
            return false;
        }
        label->setText(LanguageManager::translate(key));
    }
    if (!money || !gold || !remaining || !exchangeButton ||
        !page.onTap("button_view_vip", [] { ManagerNotices::kShowVipView.post(); }) ||
        !page.onTap("button_exchange", [this] { onTouchButtonExchange(); })) {
        return false;
    }
    list = ui::ListView::create();
    list->setBounceEnabled(true);
    list->setAnchorPoint(VLPoint(0, 0));
    list->setSize(VLSize(304, 482));
    list->setPosition(VLPoint(-154, -240));
    rightPanel()->addChild(list);
    rightPanel()->loadTexture("ui/common/image/bg_4.png");
    return true;
}

void ExchangePanel::onEnter()
{
    TouchGroup::onEnter();
    observations.push_back(ModelNotices::kUpdateExchangeGoldCountInfo.observe(
        [this](VLBool* lucky) { onUpdateExchangeGoldCount(lucky); }));
    onUpdateExchangeGoldCount(nullptr);
}

void ExchangePanel::onExit()
{
    observations.clear();
    TouchGroup::onExit();
}

void ExchangePanel::onUpdateExchangeGoldCount(VLBool* lucky)
{
    if (lucky && lucky->getValue()) {
        extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kLuckyArmature);
        if (extension::VLArmature* effect = extension::VLArmature::create("xingyunyiji")) {
            const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
            effect->setPosition(VLPoint(visible.width / 2, visible.height / 2));
            effect->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
            addChild(effect);
        }
    }
    PlayerInfoData* player = PlayerInfoData::getInstance();
    const int limit = player->getExchangeGoldTimesLimit();
    const int done = player->getCharDef().exchangegoldtimes();
    if (limit > kUnlimited) {
        remaining->setText(LanguageManager::translate("NO_LIMIT_EXCHANGE_TIMES"));
    } else if (done >= limit) {
        remaining->setText(LanguageManager::translate("TODAY_EXCHANGE_TIMES_LIMIT"));
    } else {
        remaining->setText(LanguageManager::translate("TODAY_REMAIN_EXCHANGE_TIMES", limit - done));
    }
    EffectManager::enableComponent(exchangeButton, done < limit, false, true);
    const int price = PlayerInfoData::getExchangeGoldPrice(done + 1);
    if (price != 0) {
        money->setText(std::to_string(price));
        gold->setText(std::to_string(player->moneyToGoldExchangeNumberEveryTime(true)));
    }
    list->removeAllItems();
    const std::string record = VLUserDefault::sharedUserDefault()->getStringForKey(LoginManager::kGoldRecordKey);
    for (const auto& [rate, amount] : parseRecord(record)) {
        if (ExchangeGoldInfoItem* item = ExchangeGoldInfoItem::create(rate, amount)) {
            list->pushBackCustomItem(item);
        }
    }
    list->jumpToBottom();
}

void ExchangePanel::onTouchButtonExchange()
{
    const int price =
        PlayerInfoData::getExchangeGoldPrice(PlayerInfoData::getInstance()->getCharDef().exchangegoldtimes() + 1);
    if (price == 0 || DataManager::sharedDataManager()->validateWealthInfoByMoney(price, false)) {
        LoginManager::getInstance()->sendExchangeGoldReq();
    }
}

bool ExchangeGoldInfoItem::init(int rate, int gold)
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "ExchangeGoldInfoItem", "ui/exchange_gold_info_item.json");
    ui::Label* rateLabel = root ? layout.find<ui::Label>("rate") : nullptr;
    ui::Label* goldLabel = root ? layout.find<ui::Label>("gold") : nullptr;
    if (!rateLabel || !goldLabel) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    if (rate != 1) {
        rateLabel->setText(LanguageManager::translate("MALL_EXCHANGE_GOLD_RATE_TEXT", rate));
    }
    rateLabel->setColor(rateColour(rate, rateLabel->getColor()));
    goldLabel->setText(std::to_string(gold));
    return true;
}
