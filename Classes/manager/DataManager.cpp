/*
 * Reads and parses data files, runs the template loaders, and checks whether the player can afford
 * something. A failed check shows a confirm box whose handler is a member of this class; on
 * confirmation the handler posts a notice to open the mall or VIP view, or sends the purchase
 * request. The checks return at once, without waiting for the box, so a caller that gets false
 * must give up its action.
 */
#include "manager/DataManager.h"

#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/SocialManager.h"
#include "platform/VLCommon.h"
#include "support/VLJsonText.h"
#include "support/VLLargeBlocks.h"
#include "utils/FileIOUtil.h"

#include <functional>
#include <memory>

using vela::VLObject;

namespace {

DataManager* s_dataManager = nullptr;

// The player's record, or null while no model answers for it: with none,
// neither a purchase is offered nor a request sent.
PlayerWealth* installedPlayer()
{
    return PlayerWealth::isInstalled() ? &PlayerWealth::current() : nullptr;
}

// Reads the data file at `path` into the memory `room(bytes)` gives, which
// the read fills whole, its pages faulted in at once beforehand (no huge
// page advice: the room is malloc's, whose ranges would keep it). The text,
// with a NUL after it, and its size in `size`; null with a log line for a
// file that is missing, empty or starts with a NUL byte.
char* readText(const std::string& path, const std::function<char*(unsigned long bytes)>& room, unsigned long& size)
{
    char* text = nullptr;
    size = FileIOUtil::readDataFileInto(path, [&](unsigned long length) {
        // One byte more than the file, for the NUL written after the read.
        text = room(length + 1);
        if (text != nullptr) {
            vela::populatePages(text, length + 1);
        }
        return text;
    });
    // The size is tested first: when nothing was read, text may still be null and must not be
    // looked into.
    VL_RETURN_NULL_IF(size == 0 || text[0] == '\0', "%s is missing or empty", path.c_str());
    text[size] = '\0';
    return text;
}

}  // namespace

DataManager* DataManager::sharedDataManager()
{
    if (!s_dataManager) {
        s_dataManager = new DataManager();
    }
    return s_dataManager;
}

void DataManager::purgeSharedDataManager()
{
    // Clears the pointer as well, which is what makes the next sharedDataManager call build a new
    // instance.
    vlReleaseNull(s_dataManager);
}

DataManager::DataManager()
{
    // Only registers the step; nothing is parsed until runAll. The registry is a member, so a
    // purge also discards the loaders that others have set on it.
    loaders.setLoader(TemplateLoaderRegistry::SOCIAL,
                      [](const std::string& prefix) { SocialManager::getInstance()->parseJsonData(prefix); });
}

rapidjson::Document* DataManager::parseJsonDocument(const std::string& path)
{
    // Read into memory of the document's own allocator and parsed there in
    // place: the texts of the rows need no copies of their own and live
    // exactly as long as the document.
    auto document = std::make_unique<rapidjson::Document>();
    unsigned long size = 0;
    char* text = readText(
        path, [&](unsigned long bytes) { return static_cast<char*>(document->GetAllocator().Malloc(bytes)); }, size);
    if (text == nullptr) {
        // The document still owns the allocator, so leaving here or after a parse error frees the
        // text along with it.
        return nullptr;
    }
    const rapidjson::ParseResult parsed = vela::json::parseInsitu(*document, text, size, path.c_str());
    VL_RETURN_NULL_IF(parsed.IsError(), "%s does not parse (error %d at %zu)", path.c_str(),
                      static_cast<int>(parsed.Code()), parsed.Offset());
    return document.release();
}

tinyxml2::XMLDocument* DataManager::parseXMLDocument(const std::string& path)
{
    const DataFileBytes bytes = FileIOUtil::readDataFile(path);
    // An empty file that passes this test still ends in null, since Parse reports an empty
    // document as an error.
    VL_RETURN_NULL_IF(!bytes.data, "%s is missing", path.c_str());
    // Entities are translated, and whitespace inside texts is kept as written instead of being
    // collapsed. Parse copies its input, so the bytes may go when this method returns.
    auto document = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLError error = document->Parse(bytes.chars(), bytes.size);
    VL_RETURN_NULL_IF(error != tinyxml2::XML_SUCCESS, "%s does not parse (%s)", path.c_str(),
                      tinyxml2::XMLDocument::ErrorIDToName(error));
    return document.release();
}

void DataManager::parseAllTemplateData()
{
    loaders.runAll("dbc/");
}

void DataManager::showBox(const std::string& text, SEL_ConfirmBoxHandler handler)
{
    // The handler may be null, for boxes that only inform.
    ConfirmBoxPresenter::current().showAlertBox(text, this, confirmBoxMember(this, handler));
}

bool DataManager::validateWealthInfoByGold(int amount, bool flag)
{
    // An amount of 0 or less passes before the player is looked at. With 100 gold, an amount of
    // 100 passes and 101 shows the box.
    if (amount <= 0 || PlayerWealth::current().gold() >= amount) {
        return true;
    }
    showBox(LanguageManager::translate("GOLD_NOT_ENOUGH_CONFIRM_BOX_TEXT"),
            flag ? CONFIRM_BOX_SELECTOR(DataManager::onGoldNotEnoughConfirmBox2)
                 : CONFIRM_BOX_SELECTOR(DataManager::onGoldNotEnoughConfirmBox));
    return false;
}

bool DataManager::validateWealthInfoByMoney(int amount, bool flag)
{
    if (amount <= 0 || PlayerWealth::current().money() >= amount) {
        return true;
    }
    showBox(LanguageManager::translate("MONEY_NOT_ENOUGH_CONFIRM_BOX_TEXT"),
            flag ? CONFIRM_BOX_SELECTOR(DataManager::onMoneyNotEnoughConfirmBox2)
                 : CONFIRM_BOX_SELECTOR(DataManager::onMoneyNotEnoughConfirmBox));
    return false;
}

int DataManager::nextSinewPrice() const
{
    // The price goes by the number of the purchase about to be made: after 2 purchases today it is
    // that of the 3rd.
    return PlayerWealth::exchangeSinewPrice(PlayerWealth::current().exchangeActionPowerTimes() + 1);
}

bool DataManager::validateActionPower(int needed)
{
    PlayerWealth* player = installedPlayer();
    // Without an installed player any positive need fails, and offerActionPowerPurchase then
    // returns without a box, so the caller sees only false.
    if (needed <= 0 || (player != nullptr && player->actionPower() >= needed)) {
        return true;
    }
    offerActionPowerPurchase();
    return false;
}

void DataManager::offerActionPowerPurchase()
{
    PlayerWealth* player = installedPlayer();
    if (player == nullptr) {
        return;
    }
    const int bought = player->exchangeActionPowerTimes();
    const int allowed = player->buyActionPowerTimesPerDay();
    const int vip = player->vipLevel();
    // With 2 bought of 5 allowed, the box offers the next one and states 3 as still open. At 5 of
    // 5 the VIP level decides which box follows.
    if (bought < allowed) {
        showBox(LanguageManager::translate("BUY_SINEW_1", nextSinewPrice(), LanguageManager::translate("MONEY"),
                                           PlayerWealth::kSinewPerPurchase, allowed - bought),
                CONFIRM_BOX_SELECTOR(DataManager::onConfirmBuySinewHandler));
    } else if (vip < 1) {
        showBox(LanguageManager::translate("VIP_LIMIT_TIPS"), CONFIRM_BOX_SELECTOR(DataManager::onGoVipViewHandler));
    } else if (vip == ConfigManager::getInstance()->VipMaxLevel) {
        showBox(LanguageManager::translate("BUY_RANK_SPORTS_TIMES_COUNT_LIMIT_PRE"), nullptr);
    } else {
        showBox(LanguageManager::translate("VIP_REMOTE_LEVEL_TIPS", vip + 1),
                CONFIRM_BOX_SELECTOR(DataManager::onGoVipViewHandler));
    }
}

int DataManager::validatePveReset(const PveMapInfo& pveMap, bool quiet)
{
    const PlayerWealth& player = PlayerWealth::current();
    const int resets = player.pveTodayResetTimes(pveMap.chapter, pveMap.section);
    const int vip = player.vipLevel();
    // A negative count stands for a section without a battle record and is answered before any
    // limit is compared, with no box even when quiet is false.
    if (resets < 0) {
        return 3;
    }
    const char* box = nullptr;
    int result = 0;
    // The second reset of the day needs VIP 5 and the third VIP 10. At VIP 7, one reset made gives
    // 0 (allowed) and two give 1 (level too low).
    if ((resets == 1 && vip < 5) || (resets == 2 && vip < 10)) {
        box = resets == 1 ? "PVE_RESET_VIP1" : "PVE_RESET_VIP2";
        result = 1;
    } else if (resets == 3) {
        box = "PVE_RESET_VIP3";
        result = 2;
    }
    if (box != nullptr && !quiet) {
        // Only result 1 can be helped by a higher VIP level, so only its box leads to the VIP
        // view; quiet changes the box, not the result.
        const bool toVip = result == 1;
        showBox(LanguageManager::translate(box),
                toVip ? CONFIRM_BOX_SELECTOR(DataManager::onGoVipViewHandler) : nullptr);
    }
    return result;
}

void DataManager::postMallPanel(intptr_t tab, ConfirmBoxResultType result)
{
    // Any other answer to the box posts nothing.
    if (result == CONFIRM_BOX_CONFIRM) {
        ManagerNotices::kShowMallPanel.post(static_cast<int>(tab));
    }
}

void DataManager::onGoldNotEnoughConfirmBox(VLObject*, ConfirmBoxResultType result)
{
    postMallPanel(kGoldMallTab, result);
}

void DataManager::onGoldNotEnoughConfirmBox2(VLObject*, ConfirmBoxResultType result)
{
    postMallPanel(kGoldMallTab, result);
}

void DataManager::onMoneyNotEnoughConfirmBox(VLObject*, ConfirmBoxResultType result)
{
    postMallPanel(kMoneyMallTab, result);
}

void DataManager::onMoneyNotEnoughConfirmBox2(VLObject*, ConfirmBoxResultType result)
{
    postMallPanel(kMoneyMallTab, result);
}

void DataManager::onConfirmBuySinewHandler(VLObject*, ConfirmBoxResultType result)
{
    // The player is looked up again because the box is answered later, when the model may no
    // longer be installed.
    PlayerWealth* player = installedPlayer();
    if (result != CONFIRM_BOX_CONFIRM || player == nullptr) {
        return;
    }
    // Worked out anew at the confirmation, so it follows the purchase count of that moment and not
    // the one the box was shown with.
    const int price = nextSinewPrice();
    // When the money is short, the check itself puts up the money box and no request is sent.
    if (price == 0 || validateWealthInfoByMoney(price, false)) {
        player->sendExchangeSinewReq();
    }
}

void DataManager::onGoVipViewHandler(VLObject*, ConfirmBoxResultType result)
{
    // Shared by the action-power and section-reset boxes, as both lead to the same view.
    if (result == CONFIRM_BOX_CONFIRM) {
        ManagerNotices::kShowVipView.post();
    }
}
