/*
 * Shows one prize mail and, on top of it, a preview of its prize as a row of cells. The mail's
 * prize is first turned into text lines, and whether there are any decides if the panel's one
 * button claims or closes. A claim press hides the button and opens the preview; the preview's OK
 * sends the claim by mail id, and the notice that a mail was gained closes the content panel. The
 * preview also serves the boss-rush boxes, whose awards go through the same cell helpers.
 */
#include "view/activity/CPrizeContentPanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLString.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/data/GoodsData.h"
#include "model/proxy/ActivityProxy.h"
#include "model/proxy/BattleModeProxy.h"
#include "pb/battle.pb.h"
#include "pb/goods.pb.h"
#include "touch_dispatcher/VLTouch.h"
#include "utils/TextFormat.h"
#include "utils/VLColorUtil.h"
#include "view/activity/CActivityPanel.h"

#include <algorithm>
#include <map>

using namespace vela;

namespace {

const vlColor3B kMailText = vlc3(160, 92, 26);
// Both the width at which the mail's text wraps and the width of the scrolled area.
constexpr float kMailWidth = 372;
constexpr float kMailGap = 20;
// The cells of the preview's row stand a little below its top.
constexpr float kCellY = -20;
// The big award grid.
constexpr int kAwardGrid = 2;

ui::Label* mailLabel(const std::string& text, int fontSize)
{
    ui::Label* label = ui::Label::create();
    label->setFontSize(fontSize);
    label->setColor(kMailText);
    label->setText(text);
    return label;
}

// With a key translated as "Gold" and an amount of 50, this gives "Gold: 50".
std::string amountLine(const char* key, int amount)
{
    return TextFormat::format("%s: %d", {LanguageManager::translate(key), amount});
}

}  // namespace

// Goods come first, then experience, the three currencies and the rank sports experience, with
// zero amounts left out. Goods with template id 0 or without a known template give no line. Two of
// a goods named "Potion" and 50 gold give "Potion x 2" and then the gold line. An empty result
// turns the panel's button into a close button.
std::vector<std::string> CPrizeContentPanel::attachmentLines(const pb::PrizeDef& prize)
{
    std::vector<std::string> lines;
    for (const pb::PrizeDef::PrizeGoodsItem& item : prize.prizegoodsitems()) {
        const pb::GoodsTemplateDef* goods =
            item.templateid() != 0 ? GoodsData::getInstance()->getGoodsTemplate(item.templateid()) : nullptr;
        if (goods) {
            lines.push_back(TextFormat::format("%s x %d", {goods->name(), item.count()}));
        }
    }
    if (prize.prizeexp() != 0) {
        lines.push_back(LanguageManager::translate("PVE_SELLEMENT_JINGYAN_VALUE_SHOW", prize.prizeexp()));
    }
    const std::pair<const char*, int> amounts[] = {
        {"GOLD", prize.prizegold()}, {"MONEY", prize.prizemoney()}, {"VOUCHER", prize.prizevoucher()}};
    for (const auto& [key, amount] : amounts) {
        if (amount != 0) {
            lines.push_back(amountLine(key, amount));
        }
    }
    if (prize.prizeranksportsexp() > 0) {
        lines.push_back(amountLine("RANK_SPORTS_EXP", prize.prizeranksportsexp()));
    }
    return lines;
}

bool CPrizeContentPanel::init(const pb::PlayerPrizeMailDef& shown)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    mail.CopyFrom(shown);
    addDimLayer(-1);
    ui::ImageView* frameImage = nullptr;
    if (!loadLayout("ui/prize_mail_plan.json", viewDepth().widgetPriority()) || !bind(content, "content_list") ||
        !bind(gain, "gain_btn") || !bind(title, "mail_title_txt") || !bind(frameImage, "frame") ||
        !onTap("gain_btn", [this] { onButtonClickHandler(); })) {
        return false;
    }
    content->setTouchEnabled(true);
    // Kept in screen coordinates, because vlTouchBegan() compares it with the touch's location.
    frame = CActivityPanel::screenRectOf(frameImage);
    // Has to be filled before initScrollView(), which lists these lines and picks the button's
    // role from them.
    attachments = attachmentLines(mail.prize());
    initScrollView();
    return true;
}

// Lays the mail out downwards from y 0 into negative coordinates, since the text's height is known
// only once it is wrapped. bottom follows the lowest point used, and at the end the whole
// container is lifted to the top of the scrolled area.
void CPrizeContentPanel::initScrollView()
{
    title->setText(mail.title());
    ui::Widget* container = ui::Widget::create();
    // The server's texts are shown as they are, never read as mark-up.
    ui::Label* text = mailLabel(mail.content(), 23);
    // A height of 0 lets the label grow with its wrapped lines, and the sender below is placed by
    // that measured height.
    text->setTextAreaSize(VLSize(kMailWidth, 0));
    text->setTextHorizontalAlignment(kVLTextAlignmentLeft);
    text->setTextVerticalAlignment(kVLVerticalTextAlignmentTop);
    // Anchored at its top left, so the position is the text's upper edge. A text 100 high from -10
    // puts the sender at -10 - 100 - 20 = -130.
    text->setAnchorPoint(VLPoint(0, 1));
    text->setPosition(VLPoint(0, -10));
    container->addChild(text);
    ui::Label* sender = mailLabel(mail.fromname(), 23);
    sender->setPosition(VLPoint(300, text->getPositionY() - text->getContentSize().height - kMailGap));
    container->addChild(sender);
    float bottom = sender->getPositionY() - sender->getContentSize().height;
    if (!attachments.empty()) {
        ui::ImageView* line = ui::ImageView::create();
        line->loadTexture("ui/prize_center/prize_line.png");
        line->setPosition(VLPoint(186, bottom - kMailGap));
        container->addChild(line);
        ui::Label* header = mailLabel(LanguageManager::translate("ACTIVITY_MAIL_ATTACH"), 25);
        // Half its own width as x makes a centred label begin at the left edge.
        header->setPosition(VLPoint(header->getContentSize().width / 2,
                                    line->getPositionY() - line->getContentSize().height - kMailGap));
        container->addChild(header);
        bottom = header->getPositionY() - header->getContentSize().height - kMailGap;
        for (const std::string& shown : attachments) {
            ui::Label* row = mailLabel(shown, 25);
            row->setTextHorizontalAlignment(kVLTextAlignmentLeft);
            row->setTextAreaSize(VLSize(240, 30));
            row->setPosition(VLPoint(186, bottom));
            container->addChild(row);
            bottom -= row->getContentSize().height;
        }
        // A mail whose prize was already gained still lists its lines but offers no claim.
        if (mail.isgainprize()) {
            hideGain();
        }
    } else {
        // The same button is repainted as a close button. Its old caption is a child and has to go
        // before the new one is added; the tap handler stays and tells the two roles apart by
        // attachments.
        gain->loadTextureNormal("ui/common/button/green_normal_btn.png");
        gain->loadTexturePressed("ui/common/button/green_down_btn.png");
        gain->removeAllChildren();
        ui::ImageView* caption = ui::ImageView::create();
        caption->loadTexture("ui/common/text_img/text_close.png");
        caption->setPosition(VLPoint(gain->getSize().width / 2, gain->getSize().height / 2));
        gain->addChild(caption);
    }
    // The container stands at the top of the list, which scrolls when the mail is taller.
    const float height = std::max(content->getSize().height, -bottom);
    // With a list 300 high, a mail reaching down to -500 gets a height of 500 and its container
    // stands at 500, so its lowest point lands on 0. A mail ending at -120 keeps the height 300
    // and fills 300 down to 180.
    content->setInnerContainerSize(VLSize(kMailWidth, height));
    container->setPosition(VLPoint(0, content->getInnerContainerSize().height));
    content->addChild(container);
}

void CPrizeContentPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    // Sent on each entry, also for a mail already read.
    CActivityProxy::getInstance()->sendReadMailMsg(mail.mailid().c_str());
    observe(ManagerNotices::kActivityGainMailPrize, [this](VLString*) { close(); });
}

// Used for a mail already gained and at the moment of a claim, where it keeps a second press from
// opening another preview.
void CPrizeContentPanel::hideGain()
{
    gain->setTouchEnabled(false);
    gain->setVisible(false);
    VLColorUtil::addGray(gain, true);
}

void CPrizeContentPanel::onButtonClickHandler()
{
    if (attachments.empty()) {
        close();
        return;
    }
    hideGain();
    // The preview is a child of this panel, so the panel stays open beneath it until the gain
    // notice arrives.
    if (CPrizeContentPreviewPanel* preview = CPrizeContentPreviewPanel::create(mail)) {
        addChild(preview, ViewDepths::kTopChild);
        return;
    }
    // Without a preview there is no OK button to send the claim, so it is sent from here directly.
    CActivityProxy::getInstance()->sendGainMailPrizeMsg(mail.mailid().c_str());
    close();
}

// The starting point alone is tested, so a drag from the frame to the outside leaves the panel
// open. A touch the base class does not take sets no flag.
bool CPrizeContentPanel::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    const bool taken = BaseTouchLayer::vlTouchBegan(touch, event);
    if (taken && !frame.containsPoint(touch->getLocation())) {
        closeOnTouchEnd = true;
    }
    return taken;
}

void CPrizeContentPanel::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    BaseTouchLayer::vlTouchEnded(touch, event);
    // Closing waits until the base class has finished with the touch.
    if (closeOnTouchEnd) {
        close();
    }
}

bool CPrizeContentPreviewPanel::init(const pb::PlayerPrizeMailDef* mail)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority) ||
        !loadLayout("ui/prize_content_preview_panel.json", viewDepth().widgetPriority()) ||
        !bind(awards, "award_list") || !onTap("ok_btn", [this] { onClickGainHandler(); })) {
        return false;
    }
    layoutRoot()->setTouchEnabled(true);
    centreLayoutRoot();
    // Remembered because OK claims for a mail and merely closes for the boss-rush boxes.
    forMail = mail != nullptr;
    if (mail) {
        mailId = mail->mailid();
        addMailCells(mail->prize());
    } else {
        addBossRushCells();
    }
    // Has to follow the real cells, because the empty ones are appended to the right of whatever
    // is there.
    addEmptyIcoCount();
    return true;
}

void CPrizeContentPreviewPanel::addMailCells(const pb::PrizeDef& prize)
{
    addCell(PRIZE_EXP, "EXPERIENCE", prize.prizeexp());
    addCell(PRIZE_GOLD, "GOLD", prize.prizegold());
    addCell(PRIZE_MONEY, "MONEY", prize.prizemoney());
    addCell(PRIZE_ACTION_POWER, "ACTION_POINT", prize.prizeactionpoint());
    addCell(PRIZE_KO, "RANK_SPORTS_EXP", prize.prizeranksportsexp());
    for (const pb::PrizeDef::PrizeGoodsItem& item : prize.prizegoodsitems()) {
        const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(item.templateid());
        // Goods without a known template get no cell.
        CPveSectionItemPrize* cell = goods ? CPveSectionItemPrize::create() : nullptr;
        if (cell) {
            cell->setInfo(goods, "", PRIZE_GOODS, kAwardGrid);
            cell->setNumber(item.count());
            addIco(cell);
        }
    }
}

// Adds up the awards of the boxes before making cells, so each kind appears once. Boxes with 100
// and 50 gold, and with one and two of goods 7, give a gold cell of 150 and a goods cell of 3. The
// map hands the goods out in ascending template id.
void CPrizeContentPreviewPanel::addBossRushCells()
{
    int experience = 0;
    int gold = 0;
    int money = 0;
    int prestige = 0;
    int tickets = 0;
    std::map<int, int> goodsCounts;
    for (const pb::PD_GameAwardInfo& award : CBattleModeProxy::getInstance()->getBossRushBoxAwards()) {
        experience += award.experience();
        gold += award.gold();
        money += award.money();
        prestige += award.prestige();
        tickets += award.bossrushticket();
        if (award.goodstemplateid() > 0 && award.goodscount() > 0) {
            goodsCounts[award.goodstemplateid()] += award.goodscount();
        }
    }
    addCell(PRIZE_EXP, "EXPERIENCE", experience);
    addCell(PRIZE_GOLD, "GOLD", gold);
    addCell(PRIZE_MONEY, "MONEY", money);
    addCell(PRIZE_PRESTIGE, "PRESTIGE", prestige);
    addCell(PRIZE_BOSS_RUSH_TICKET, "BOSS_RUSH_TICKET", tickets);
    for (const auto& [templateId, count] : goodsCounts) {
        const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(templateId);
        CPveSectionItemPrize* cell = goods ? CPveSectionItemPrize::create() : nullptr;
        if (cell) {
            cell->setInfo(goods, "", PRIZE_GOODS, kAwardGrid);
            cell->setNumber(count);
            addIco(cell);
        }
    }
}

// An amount of zero or less takes no place in the row. The amount is written into the tip as well
// as set as the cell's number: a name translated as "Gold" with 150 gives the tip "Gold x 150".
void CPrizeContentPreviewPanel::addCell(PrizeType kind, const char* key, int amount)
{
    if (amount <= 0) {
        return;
    }
    CPveSectionItemPrize* cell = CPveSectionItemPrize::create();
    if (!cell) {
        return;
    }
    const std::string tip = TextFormat::formatOne(LanguageManager::translate(key) + " x %d", amount);
    cell->setInfo(nullptr, tip.c_str(), kind, kAwardGrid);
    cell->setNumber(amount);
    addIco(cell);
}

// The number of cells is read twice on purpose: before adding it is the new cell's index,
// afterwards the total. For a third cell 100 wide, x is 200 and the scrolled width becomes 300.
// This relies on the cells having one width.
void CPrizeContentPreviewPanel::addIco(CPveSectionItemPrize* cell)
{
    if (!cell) {
        return;
    }
    const float width = cell->getSize().width;
    cell->setPosition(VLPoint(width * static_cast<float>(cells().size()), kCellY));
    awards->addChild(cell);
    awards->setInnerContainerSize(VLSize(width * static_cast<float>(cells().size()), cell->getSize().height));
}

// Three real cells get two empty ones; five or more get none.
void CPrizeContentPreviewPanel::addEmptyIcoCount()
{
    for (size_t count = cells().size(); count < kLeastCells; ++count) {
        CPveSectionItemPrize* cell = CPveSectionItemPrize::create();
        if (!cell) {
            return;
        }
        cell->setInfo(nullptr, "", PRIZE_EMPTY, kAwardGrid);
        addIco(cell);
    }
}

// Picks out the prize cells among the list's children, so the count used for placing and padding
// ignores other widgets.
std::vector<CPveSectionItemPrize*> CPrizeContentPreviewPanel::cells() const
{
    std::vector<CPveSectionItemPrize*> all;
    VLArray* children = awards->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* cell = dynamic_cast<CPveSectionItemPrize*>(children->objectAtIndex(i))) {
            all.push_back(cell);
        }
    }
    return all;
}

void CPrizeContentPreviewPanel::onClickGainHandler()
{
    if (forMail) {
        // The claim names the mail by the id copied in init(), and the preview closes without
        // waiting for the answer.
        CActivityProxy::getInstance()->sendGainMailPrizeMsg(mailId.c_str());
    }
    close();
}
