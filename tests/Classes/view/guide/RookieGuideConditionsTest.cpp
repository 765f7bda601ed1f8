// The guide's condition keys, each read from a guide file's condition group
// and tested by the engine for an event, against one player's state: every
// key's holding and failing case and the malformed values that pass.
#include "ServerReplies.h"
#include "ViewStage.h"

#include "GoodsFixtures.h"
#include "PveFixtures.h"
#include "base/ViewNotices.h"
#include "model/data/CharacterData.h"
#include "model/data/GeneralData2.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/SoldierData.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/PVEProxy.h"
#include "pb/battle.pb.h"
#include "pb/messageId.pb.h"
#include "pb/pve.pb.h"
#include "view/guide/GuideNotices.h"
#include "view/guide/RookieGuide.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <tuple>
#include <utility>

namespace vela::test {
namespace {

// Goods: two head wears of one template and a hair (fashions), an activation card and a used-up prop.
constexpr int kHeadWear = pb::HEAD_WEAR;
constexpr int kHair = pb::HAIR;
// Second type shared by the card and the used-up prop, so a count over it can tell an entry still
// in stock from one that is used up.
constexpr int kProp = pb::GENERAL_UPGRADE_PROP;
// The hat the player wears. In the fashion values the part left of the bar is for a boy and the
// right one for a girl, so "5101|5201" asks a boy for this hat and a girl for the other.
constexpr int kBoyHat = 5101;
// Has a template but no bag item and is not worn, so a fashion condition that comes down to 5201
// finds nothing on the player.
constexpr int kGirlHat = 5201;
// Worn too, but with quality 0, which makes it the fashion that fails the green quality condition
// while the hat at quality 1 passes.
constexpr int kHairTemplate = 5301;
// Named by the general templates as their activation goods. The bag holds two, exactly the number
// a template asks for.
constexpr int kCard = 7001;
constexpr int kUsedProp = 7002;

// Registers the second types under their first types, then the templates under the second types,
// and then puts items of those templates in the bag. The two copies of one hat and the single hair
// give the count conditions three fashion entries: "5,3" holds and "5,4" fails.
void giveGuideGoods()
{
    addSecondType(kHeadWear, pb::FirstType_FirstTypeDef_FASHION);
    addSecondType(kHair, pb::FirstType_FirstTypeDef_FASHION);
    addSecondType(kProp, pb::FirstType_FirstTypeDef_OTHER);
    for (auto [templateId, type] : {std::pair{kBoyHat, kHeadWear},
                                    {kGirlHat, kHeadWear},
                                    {kHairTemplate, kHair},
                                    {kCard, kProp},
                                    {kUsedProp, kProp}}) {
        addGoodsTemplate(templateId, type);
    }
    // Two separate entries of one template, not one entry with a count of two. They satisfy the
    // conditions on two goods of the same template and on two fashions of the same category; the
    // case that uses up "hat_b" leaves one hat and one hair, and the category condition then
    // fails.
    addBagItem("hat_a", kBoyHat, 1);
    addBagItem("hat_b", kBoyHat, 1);
    addBagItem("hair", kHairTemplate, 1);
    // A count of 2 matches what giveGenerals sets as the activation cost, so general 2109 can be
    // activated with nothing to spare.
    addBagItem("card", kCard, 2);
    addBagItem("used", kUsedProp, 1);
    // Marks the one prop as used. The entry stays in the model, and the goods conditions have to
    // skip it by its counts.
    GoodsData::getInstance()->updateGoodsCountInfo("used", 1, 1);
}

// The leader wears the boy's hat (a green piece) and the hair (a white one).
void wearFashions()
{
    // The avatar names each fashion twice, by bag item and by template. The item ids must stay the
    // ones given by giveGuideGoods and passed to equip in buildPlayer, and the template ids are
    // the numbers the fashion conditions are written with. Clearing this message is how one case
    // undresses the player.
    pb::AvatarInfo* avatar = PlayerInfoData::getInstance()->mutableAvatarInfo();
    avatar->set_hat("hat_a");
    avatar->set_hattemplateid(kBoyHat);
    avatar->set_hair("hair");
    avatar->set_hairtemplateid(kHairTemplate);
}

// Stores one worn piece. An empty generalId makes it the leader's, otherwise it belongs to that
// general. The strengthening level feeds the conditions on all equipment reaching a level, and the
// quality feeds the green quality condition.
void equip(const std::string& itemId, const std::string& generalId, int equipId, int strengthenLevel, int quality)
{
    pb::CharacterEquipDef piece;
    // The id is joined from the three arguments so that no two pieces share one: the leader's are
    // "hat_a0" and "hair0", told apart by the item, and the general's are "g11" and "g12", told
    // apart by the equip id, since their item id is empty. A new piece needs a combination not
    // used yet.
    piece.set_id(itemId + generalId + std::to_string(equipId));
    piece.set_itemid(itemId);
    piece.set_generalid(generalId);
    piece.set_equipid(equipId);
    piece.set_strengthenlevel(strengthenLevel);
    piece.set_quality(quality);
    EquipProxy::getInstance()->setCharacterEquip(&piece);
}

// Adds one owned general. generalId is the player's own id for it, which the line-up and the
// equipment refer to, while templateId is the number that the conditions name. Experience and
// stars stay at 0, as no condition in the table names them.
void ownGeneral(const std::string& generalId, int templateId, int level, int skillId)
{
    pb::CharacterGeneralDef2 general;
    general.set_generalid(generalId);
    general.set_templateid(templateId);
    general.set_level(level);
    general.set_curexp(0);
    general.set_skillid(skillId);
    general.set_starlevel(0);
    GeneralData2::getInstance()->addCharacterGeneral(general);
}

// Generals 2107 (level 8, skill 901, in the line-up, two pieces at 4 and 6) and 2108 (level 3, skill
// 902, nothing worn) owned; 2109 activatable by two cards.
void giveGenerals()
{
    // General 2109 has a template but no owner, which splits the paired keys. For the skill and
    // level conditions both the plain and the negated key fail for it, whereas for the equipment
    // condition both hold ("2109,99" and the negated "2109,1"). A negated key is therefore not
    // simply the opposite of the plain one, and the table tests the two separately.
    GeneralData2* generals = GeneralData2::getInstance();
    for (int templateId : {2107, 2108, 2109}) {
        pb::GeneralTemplateDef2& row = generals->generalTemplateMap[templateId];
        row.set_templateid(templateId);
        // All three templates take the same card, but 2107 and 2108 are owned below, so 2109 is
        // the one left to activate. The case that adds it as "g3" makes the activation condition
        // fail although the two cards are still in the bag.
        row.set_activategoodstemplateid(kCard);
        row.set_activategoodstemplatecount(2);
    }
    // Level 8 is the boundary the level cases use: "2107,8" holds and "2107,9" fails. The skills
    // of the two generals differ, so asking 2107 for 902 fails even though the player owns a
    // general with that skill.
    ownGeneral("g1", 2107, 8, 901);
    ownGeneral("g2", 2108, 3, 902);
    pb::BattleFormationConfigDef line;
    line.set_formationid(1);
    // Template 0 is neither of the soldiers owned, 301 and 302, so the line-up names none of them.
    line.set_warsoldiertemplateid(0);
    // The line-up refers to "g1", while the condition is written as "2107", so the test also
    // covers the way from a template to the owned general. The other three places are empty, which
    // leaves 2108 owned but out of the battle.
    line.set_wargeneral1id("g1");
    line.set_wargeneral2id("");
    line.set_wargeneral3id("");
    line.set_wargeneral4id("");
    CharacterData::getInstance()->storeBattleFormationConfig(line);
    // The lower of the two levels decides: with pieces at 4 and 6, "2107,4" holds and "2107,5"
    // fails. General 2108 gets no piece, and the plain condition fails for it even at level 1,
    // while its negation holds.
    equip("", "g1", 1, 4, 0);
    equip("", "g1", 2, 6, 0);
}

// Knows three soldier templates but gives the player two soldiers. Template 303 is the one without
// a soldier, so "301,303" fails where "301,302" holds, and "301,301" fails although a 301 is
// owned.
void giveSoldiers()
{
    for (int templateId : {301, 302, 303}) {
        pb::SoldierTemplateDef kind;
        kind.set_templateid(templateId);
        // The level a soldier needs before it can be sent. At the player's level 12 there is one
        // to send; the case that sets the level to 0 falls below 1 and leaves none.
        kind.set_needcharacterlevel(1);
        SoldierData::getInstance()->setSoldierTemplate(kind);
    }
    // The first pair is spelled out because the element type of the braced list is deduced from
    // it; the bare braces after it are then converted to the same type.
    for (auto [id, templateId] : {std::pair{"s1", 301}, {"s2", 302}}) {
        pb::CharacterSoldierDef soldier;
        soldier.set_soldierid(id);
        soldier.set_templateid(templateId);
        SoldierData::getInstance()->setSoldier(soldier);
    }
}

// Passed: chapter 1's section 1 and chapter 2's section 5, 45 stars; the star shop's tiers need 0, 10
// and 60 stars (level 2). The chapter map shows chapter 2.
void passSections()
{
    PVEProxy::getInstance()->init();  // as the login does: it hears the replies below
    // With 3 + 42 = 45 stars the second tier (10) is reached and the third (60) is not, which
    // gives shop level 2. The condition asks for a level strictly above its number, so "1" holds
    // and "2" fails.
    deliverReply(pb::PVE_SHOP_CONFIGS, starShopTiers({{1, 0}, {2, 10}, {3, 60}}, 0));
    pb::msg_pvePassRecords passed;
    // Chapter 1 stops at section 1, so "1,3" fails although a later chapter has been played. In
    // chapter 2 section 5 is the furthest, so "2,5" holds and "2,6" fails.
    for (auto [chapter, section, stars] : {std::tuple{1, 1, 3}, {2, 5, 42}}) {
        pb::PvePassRecord* record = passed.add_records();
        // The map id is put together from chapter and section: 101 for the first record and 205
        // for the second.
        record->set_mapid(chapter * 100 + section);
        record->set_chapter(chapter);
        record->set_section(section);
        record->set_times(1);
        record->set_starcount(stars);
    }
    deliverReply(pb::PVE_PASS_RECORDS, passed);
    // Chapter 2 becomes the one on the map, so the condition on being in a chapter holds for "2"
    // and fails for "1". The exact condition holds for "2,5" but not for "1,1", though that
    // section is passed as well. Its negation needs both numbers to differ: "3,6" holds, while
    // "2,4" fails on the equal chapter.
    PVEData::getInstance()->setCurrentSection(2, 5);
}

// A boy of level 12 who knows skills 101 and 102, past guide step 3, with the bag "BagPanel" on screen.
void buildPlayer()
{
    // Has to come before the notice at the end of this function: forgetPlayer destroyed the
    // previous engine, and a notice posted while there is none would not be recorded, so
    // "BagPanel" would not count as showing.
    RookieGuide::getInstance();  // hears the views shown
    pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
    // Level 12 is the boundary for the level condition: "12" holds and "13" fails when the event
    // brings no value. An event value takes the place of this level, so "15" holds for an event of
    // "20" and fails for one of "14".
    character->set_level(12);
    character->set_gender(pb::BOY);
    // The skill conditions address the leader as role 0, so "0,102" holds and "0,103" fails.
    // Adding a skill appends to the list, which is one more reason to start from a cleared player.
    character->add_skills(101);
    character->add_skills(102);
    giveGuideGoods();
    wearFashions();
    // The leader's pieces are strengthened to 3 and 5, so the condition on all of them holds for 3
    // and fails for 4. With no pieces at all the plain condition holds even for 99 and the negated
    // one fails, as the cases that clear the equipment show.
    equip("hat_a", "", 0, 3, 1);
    equip("hair", "", 0, 5, 0);
    giveGenerals();
    giveSoldiers();
    passSections();
    // A stored progress above 0 makes the condition on the previous step hold; the case that sets
    // it back to 0 makes it fail.
    RookieGuideData::getInstance()->setMainLineGuideProgress(3);
    ViewNotices::kViewShowed.post("BagPanel");
}

// Takes the player out of the shared models. They are singletons that outlive a case, so goods,
// generals or soldiers left in them would change the counts of the next one. The stored guide
// progress is set back to 0 by hand.
void forgetPlayer()
{
    // The engine itself remembers the views on screen and whether the hall is entered. Destroying
    // it drops both, so a case that enters the hall does not make the next hall case hold.
    RookieGuide::destroyInstance();
    PlayerInfoData::getInstance()->clearPlayerState();
    GoodsData::getInstance()->clearPlayerState();
    GeneralData2::getInstance()->clearPlayerState();
    SoldierData::getInstance()->clearPlayerState();
    EquipProxy::getInstance()->clearPlayerState();
    PVEData::getInstance()->clearPlayerState();
    CharacterData::getInstance()->clearPlayerState();
    RookieGuideData::getInstance()->setMainLineGuideProgress(0);
}

// One row of the table: a condition group in JSON, the event it is tested for and the expected
// answer. The group is an array whose members must all pass, and a row can leave out the change.
struct ConditionCase {
    const char* group;       // one condition group of a guide file
    const char* eventKey;    // the event tested
    const char* eventValue;  // and its value
    bool holds;
    // A plain function pointer, so it takes a named function such as girl or a lambda without
    // captures. Null, the default, means the player is tested as built.
    void (*change)() = nullptr;  // applied to the player first
};

// Evaluates the group, read as a guide file holds it, for the event.
bool holds(const ConditionCase& c)
{
    rapidjson::Document entry;
    // Wraps the group into the smallest entry the parser accepts: [{"IS_IN_HALL": ""}] becomes
    // {"condition": [{"group": [{"IS_IN_HALL": ""}]}]}. Parsing copies the strings into the
    // document, so the joined text may go away at the end of this statement.
    entry.Parse((std::string(R"({"condition": [{"group": )") + c.group + "}]}").c_str());
    GuideConditionGroups groups;
    // Uses the guide's own parser, so the rows also cover how a key is recognised and its value
    // read, and not just the test of a ready-made condition.
    RookieGuide::parseConditionGroupData(entry, groups);
    return RookieGuide::getInstance()->validateConditions(groups, c.eventKey, c.eventValue);
}

// A change for the fashion rows. The player keeps wearing 5101, but the right part of the value is
// now the one that counts: "5201|5101" fails for the boy and holds for the girl, and "5101|5201"
// turns the other way.
void girl()
{
    PlayerInfoData::getInstance()->mutableCharDef()->set_gender(pb::GIRL);
}

// Runs the whole table against a freshly built player for each row. Where a key has a negated
// form, rows for both stand together, because malformed values and generals not owned do not
// simply swap the answer.
TEST(RookieGuideConditionsTest, EveryKeyHoldsAndFailsAsTheModelAndTheEventSay)
{
    ViewStage stage;  // the game's seams, which the model's lookups answer through
    // Values that lack the expected parts pass instead of blocking the guide: "9" for a chapter
    // and section, "5" for a type and count, "2107|9" with the wrong separator. This goes for
    // negated keys as well, such as "0,1,2" for a skill. A single-number value is different: one
    // without digits counts as 0, so "many" holds for a soldier count, while "general" names no
    // owned general and fails.
    const ConditionCase cases[] = {
        // Event keys: the value names the event's.
        {R"([{"CHECK_GUIDE_CONDITION_WITH_KEYWORD": "START_BATTLE"}])", "CHECK_GUIDE_CONDITION_WITH_KEYWORD",
         "START_BATTLE", true},
        {R"([{"CHECK_GUIDE_CONDITION_WITH_KEYWORD": "START_BATTLE"}])", "CHECK_GUIDE_CONDITION_WITH_KEYWORD",
         "start_battle", false},
        {R"([{"CHECK_GUIDE_CONDITION_WITH_KEYWORD": ""}])", "CHECK_GUIDE_CONDITION_WITH_KEYWORD", "", true},
        {R"([{"VIEW_SHOWED": "BagPanel"}])", "VIEW_SHOWED", "BagPanel", true},
        {R"([{"VIEW_SHOWED": "BagPanel"}])", "VIEW_SHOWED", "BagPanel2", false},
        {R"([{"VIEW_HID": "BagPanel"}])", "VIEW_HID", "BagPanel", true},
        {R"([{"VIEW_HID": "BagPanel"}])", "VIEW_HID", "MallPanel", false},
        {R"([{"ACTIVATE_MODULE": "PVP"}])", "ACTIVATE_MODULE", "PVP", true},
        {R"([{"ACTIVATE_MODULE": "PVP"}])", "ACTIVATE_MODULE", "pvp", false},
        {R"([{"SWITCH_CHILD_TAB": "TabMallProp"}])", "SWITCH_CHILD_TAB", "TabMallProp", true},
        {R"([{"SWITCH_CHILD_TAB": "TabMallProp"}])", "SWITCH_CHILD_TAB", "", false},
        // Keys that hold whenever tested, and keys the test does not know: only the event's key gates them.
        {R"([{"CHECK_NO_PARAMETER_GUIDE_CONDITION": "x"}])", "CHECK_NO_PARAMETER_GUIDE_CONDITION", "", true},
        {R"([{"TOUCH_SCREEN": ""}, {"COMPLETE_FIRST_FIGHT": ""}, {"UNFOLD_TOOLBAR": ""}, {"CHARACTER_GENERAL": ""},
             {"PUT_FASHION_INTO_CELL": ""}, {"PUT_GEM_INTO_CELL": ""}, {"PUT_GENERAL_AWAKEN_INTO_CELL": ""}])",
         "TOUCH_SCREEN", "", true},
        {R"([{"TOUCH_MERGE_BUTTON": ""}, {"TOUCH_GENERAL_CARD": ""}, {"TOUCH_DRAW_ONE_TIME_BUTTON": ""}])",
         "TOUCH_MERGE_BUTTON", "", true},
        {R"([{"TOUCH_MERGE_BUTTON": ""}])", "TOUCH_SCREEN", "", false},
        // Counts and levels: a number read from the start, 0 when there is none.
        {R"([{"OWN_SOLDIER_COUNT": "2"}])", "OWN_SOLDIER_COUNT", "", true},
        {R"([{"OWN_SOLDIER_COUNT": "3"}])", "OWN_SOLDIER_COUNT", "", false},
        {R"([{"OWN_SOLDIER_COUNT": "many"}])", "OWN_SOLDIER_COUNT", "", true},
        {R"([{"STAR_SHOP_LEVEL_ABOVE": "1"}])", "STAR_SHOP_LEVEL_ABOVE", "", true},
        {R"([{"STAR_SHOP_LEVEL_ABOVE": "2"}])", "STAR_SHOP_LEVEL_ABOVE", "", false},
        {R"([{"CHARACTER_LEVEL": "12"}])", "CHARACTER_LEVEL", "", true},
        {R"([{"CHARACTER_LEVEL": " +12 levels"}])", "CHARACTER_LEVEL", "", true},
        {R"([{"CHARACTER_LEVEL": "13"}])", "CHARACTER_LEVEL", "", false},
        {R"([{"CHARACTER_LEVEL": "15"}])", "CHARACTER_LEVEL", "20", true},
        {R"([{"CHARACTER_LEVEL": "15"}])", "CHARACTER_LEVEL", "14", false},
        // The event's value is used by the first condition that passes: a level tested first reads
        // "BagPanel" as level 0, one tested after the view's condition reads the player's level.
        {R"([{"CHARACTER_LEVEL": "10"}, {"VIEW_SHOWED": "BagPanel"}])", "VIEW_SHOWED", "BagPanel", false},
        {R"([{"VIEW_SHOWED": "BagPanel"}, {"CHARACTER_LEVEL": "10"}])", "VIEW_SHOWED", "BagPanel", true},
        {R"([{"VIEW_SHOWED": "BagPanel"}, {"VIEW_SHOWED": "BagPanel"}])", "VIEW_SHOWED", "BagPanel", false},
        {R"([{"VIEW_SHOWED": "BagPanel"}, {"VIEW_SHOWED": ""}])", "VIEW_SHOWED", "BagPanel", true},
        // Lists of second types and of soldier templates.
        {R"([{"CHARACTER_GOODS": "1001,1002"}])", "CHARACTER_GOODS", "", true},
        {R"([{"CHARACTER_GOODS": "1001,9999"}])", "CHARACTER_GOODS", "", false},
        {R"([{"CHARACTER_GOODS": ""}])", "CHARACTER_GOODS", "", true},
        {R"([{"CHARACTER_SOLDIER": "301,302"}])", "CHARACTER_SOLDIER", "", true},
        {R"([{"CHARACTER_SOLDIER": "301,303"}])", "CHARACTER_SOLDIER", "", false},
        {R"([{"CHARACTER_SOLDIER": "301,301"}])", "CHARACTER_SOLDIER", "", false},
        {R"([{"CHARACTER_SOLDIER": ""}])", "CHARACTER_SOLDIER", "", true},
        {R"([{"CHARACTER_SOLDIER": "301,302,"}])", "CHARACTER_SOLDIER", "", true},
        // Chapter and section: passed at least, exactly, or both different.
        {R"([{"PVE_CHAPTER_SECTION": "2,5"}])", "PVE_CHAPTER_SECTION", "", true},
        {R"([{"PVE_CHAPTER_SECTION": "1,1"}])", "PVE_CHAPTER_SECTION", "", true},
        {R"([{"PVE_CHAPTER_SECTION": "2,6"}])", "PVE_CHAPTER_SECTION", "", false},
        {R"([{"PVE_CHAPTER_SECTION": "1,3"}])", "PVE_CHAPTER_SECTION", "", false},
        {R"([{"PVE_CHAPTER_SECTION": "9"}])", "PVE_CHAPTER_SECTION", "", true},
        {R"([{"PVE_CHAPTER_SECTION": "9,9,9"}])", "PVE_CHAPTER_SECTION", "", true},
        // A separator at either end splits off no empty piece: these are two-part values, tested.
        {R"([{"PVE_CHAPTER_SECTION": "9,9,"}])", "PVE_CHAPTER_SECTION", "", false},
        {R"([{"PVE_CHAPTER_SECTION": ",9,9"}])", "PVE_CHAPTER_SECTION", "", false},
        {R"([{"PVE_CHAPTER_SECTION": "9,,9"}])", "PVE_CHAPTER_SECTION", "", true},  // three pieces, one empty
        {R"([{"WIN_PVE_CHAPTER_SECTION": "2,5"}])", "WIN_PVE_CHAPTER_SECTION", "", true},
        {R"([{"WIN_PVE_CHAPTER_SECTION": "2,4"}])", "WIN_PVE_CHAPTER_SECTION", "", false},
        {R"([{"WIN_PVE_CHAPTER_SECTION": "1,1"}])", "WIN_PVE_CHAPTER_SECTION", "", false},
        {R"([{"!WIN_PVE_CHAPTER_SECTION": "2,5"}])", "!WIN_PVE_CHAPTER_SECTION", "", false},
        {R"([{"!WIN_PVE_CHAPTER_SECTION": "2,4"}])", "!WIN_PVE_CHAPTER_SECTION", "", false},
        {R"([{"!WIN_PVE_CHAPTER_SECTION": "3,6"}])", "!WIN_PVE_CHAPTER_SECTION", "", true},
        {R"([{"IS_IN_PVE_CHAPTER": "2"}])", "IS_IN_PVE_CHAPTER", "", true},
        {R"([{"IS_IN_PVE_CHAPTER": "1"}])", "IS_IN_PVE_CHAPTER", "", false},
        // Goods counts (used-up entries left out).
        {R"([{"OWN_FIRST_TYPE_GOODS_COUNT": "5,3"}])", "OWN_FIRST_TYPE_GOODS_COUNT", "", true},
        {R"([{"OWN_FIRST_TYPE_GOODS_COUNT": "5,4"}])", "OWN_FIRST_TYPE_GOODS_COUNT", "", false},
        {R"([{"OWN_FIRST_TYPE_GOODS_COUNT": "5"}])", "OWN_FIRST_TYPE_GOODS_COUNT", "", true},
        {R"([{"OWN_SECOND_TYPE_GOODS_COUNT": "1001,2"}])", "OWN_SECOND_TYPE_GOODS_COUNT", "", true},
        {R"([{"OWN_SECOND_TYPE_GOODS_COUNT": "1001,3"}])", "OWN_SECOND_TYPE_GOODS_COUNT", "", false},
        {R"([{"OWN_SECOND_TYPE_GOODS_COUNT": "4003,2"}])", "OWN_SECOND_TYPE_GOODS_COUNT", "", false},
        {R"([{"OWN_SECOND_TYPE_GOODS_COUNT_WITH_SAME_TEMPLATE": "1001,2"}])",
         "OWN_SECOND_TYPE_GOODS_COUNT_WITH_SAME_TEMPLATE", "", true},
        {R"([{"OWN_SECOND_TYPE_GOODS_COUNT_WITH_SAME_TEMPLATE": "1002,2"}])",
         "OWN_SECOND_TYPE_GOODS_COUNT_WITH_SAME_TEMPLATE", "", false},
        {R"([{"OWN_TWO_SAME_CATEGORY_FASHION": ""}])", "OWN_TWO_SAME_CATEGORY_FASHION", "", true},
        {R"([{"OWN_TWO_SAME_CATEGORY_FASHION": ""}])", "OWN_TWO_SAME_CATEGORY_FASHION", "", false,
         [] { GoodsData::getInstance()->updateGoodsCountInfo("hat_b", 1, 1); }},
        // The guide's own state: the step passed, the hall, the views on screen.
        {R"([{"IS_PREVIOUS_GUIDE_STEP_COMPLETED": ""}])", "IS_PREVIOUS_GUIDE_STEP_COMPLETED", "", true},
        {R"([{"IS_PREVIOUS_GUIDE_STEP_COMPLETED": ""}])", "IS_PREVIOUS_GUIDE_STEP_COMPLETED", "", false,
         [] { RookieGuideData::getInstance()->setMainLineGuideProgress(0); }},
        {R"([{"IS_IN_HALL": ""}])", "IS_IN_HALL", "", false},
        {R"([{"IS_IN_HALL": ""}])", "IS_IN_HALL", "", true, [] { GuideNotices::kHallSceneEntered.post(); }},
        {R"([{"IS_IN_HALL": ""}])", "IS_IN_HALL", "", false,
         [] {
             // Enters the hall before leaving it, so the expected false comes from the second
             // notice clearing the state and not from the hall never having been entered.
             GuideNotices::kHallSceneEntered.post();
             GuideNotices::kHallSceneLeaved.post();
         }},
        {R"([{"IS_VIEW_SHOWING": "BagPanel"}])", "IS_VIEW_SHOWING", "", true},
        {R"([{"IS_VIEW_SHOWING": "MallPanel"}])", "IS_VIEW_SHOWING", "", false},
        {R"([{"IS_VIEW_SHOWING": "BagPanel"}])", "IS_VIEW_SHOWING", "", false,
         [] { ViewNotices::kViewHid.post("BagPanel"); }},
        // Fashions worn.
        {R"([{"IS_DRESS_ANY_FASHION": ""}])", "IS_DRESS_ANY_FASHION", "", true},
        {R"([{"IS_DRESS_ANY_FASHION": ""}])", "IS_DRESS_ANY_FASHION", "", false,
         [] { PlayerInfoData::getInstance()->mutableAvatarInfo()->Clear(); }},
        {R"([{"IS_DRESS_FASHION": "5101|5201"}])", "IS_DRESS_FASHION", "", true},
        {R"([{"IS_DRESS_FASHION": "5201|5101"}])", "IS_DRESS_FASHION", "", false},
        {R"([{"IS_DRESS_FASHION": "5201|5101"}])", "IS_DRESS_FASHION", "", true, girl},
        {R"([{"IS_DRESS_FASHION": "5201,5201"}])", "IS_DRESS_FASHION", "", true},
        {R"([{"!IS_DRESS_FASHION": "5201|5101"}])", "!IS_DRESS_FASHION", "", true},
        {R"([{"!IS_DRESS_FASHION": "5101|5201"}])", "!IS_DRESS_FASHION", "", false},
        {R"([{"!IS_DRESS_FASHION": "5101|5201"}])", "!IS_DRESS_FASHION", "", true, girl},
        // The worn fashion's quality band: the hat is green (1), the hair white (0).
        {R"([{"IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY": "5101|5201"}])", "IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY", "",
         true},
        {R"([{"IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY": "5301|5201"}])", "IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY", "",
         false},
        {R"([{"IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY": "5201|5101"}])", "IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY", "",
         false},
        {R"([{"IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY": "5101"}])", "IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY", "",
         true},
        {R"([{"!IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY": "5301|5201"}])", "!IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY",
         "", true},
        {R"([{"!IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY": "5101|5201"}])", "!IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY",
         "", false},
        {R"([{"!IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY": "5201|5101"}])", "!IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY",
         "", false},
        // Generals: the line-up, ownership, skills and levels.
        {R"([{"IS_GENERAL_JOIN_BATTLE": "2107"}])", "IS_GENERAL_JOIN_BATTLE", "", true},
        {R"([{"IS_GENERAL_JOIN_BATTLE": "2108"}])", "IS_GENERAL_JOIN_BATTLE", "", false},
        {R"([{"!IS_GENERAL_JOIN_BATTLE": "2108"}])", "!IS_GENERAL_JOIN_BATTLE", "", true},
        {R"([{"!IS_GENERAL_JOIN_BATTLE": "2107"}])", "!IS_GENERAL_JOIN_BATTLE", "", false},
        {R"([{"IS_OWN_GENERAL": "2108"}])", "IS_OWN_GENERAL", "", true},
        {R"([{"IS_OWN_GENERAL": "2109"}])", "IS_OWN_GENERAL", "", false},
        {R"([{"IS_OWN_GENERAL": "general"}])", "IS_OWN_GENERAL", "", false},
        {R"([{"IS_ROLE_SKILL_ARRIVE_LEVEL": "0,102"}])", "IS_ROLE_SKILL_ARRIVE_LEVEL", "", true},
        {R"([{"IS_ROLE_SKILL_ARRIVE_LEVEL": "0,103"}])", "IS_ROLE_SKILL_ARRIVE_LEVEL", "", false},
        {R"([{"IS_ROLE_SKILL_ARRIVE_LEVEL": "2107,901"}])", "IS_ROLE_SKILL_ARRIVE_LEVEL", "", true},
        {R"([{"IS_ROLE_SKILL_ARRIVE_LEVEL": "2107,902"}])", "IS_ROLE_SKILL_ARRIVE_LEVEL", "", false},
        {R"([{"IS_ROLE_SKILL_ARRIVE_LEVEL": "2109,901"}])", "IS_ROLE_SKILL_ARRIVE_LEVEL", "", false},
        {R"([{"IS_ROLE_SKILL_ARRIVE_LEVEL": "0"}])", "IS_ROLE_SKILL_ARRIVE_LEVEL", "", true},
        {R"([{"!IS_ROLE_SKILL_ARRIVE_LEVEL": "0,103"}])", "!IS_ROLE_SKILL_ARRIVE_LEVEL", "", true},
        {R"([{"!IS_ROLE_SKILL_ARRIVE_LEVEL": "0,101"}])", "!IS_ROLE_SKILL_ARRIVE_LEVEL", "", false},
        {R"([{"!IS_ROLE_SKILL_ARRIVE_LEVEL": "2107,902"}])", "!IS_ROLE_SKILL_ARRIVE_LEVEL", "", true},
        {R"([{"!IS_ROLE_SKILL_ARRIVE_LEVEL": "2109,902"}])", "!IS_ROLE_SKILL_ARRIVE_LEVEL", "", false},
        {R"([{"!IS_ROLE_SKILL_ARRIVE_LEVEL": "0,1,2"}])", "!IS_ROLE_SKILL_ARRIVE_LEVEL", "", true},
        {R"([{"IS_GENERAL_ARRIVE_LEVEL": "2107,8"}])", "IS_GENERAL_ARRIVE_LEVEL", "", true},
        {R"([{"IS_GENERAL_ARRIVE_LEVEL": "2107,9"}])", "IS_GENERAL_ARRIVE_LEVEL", "", false},
        {R"([{"IS_GENERAL_ARRIVE_LEVEL": "2109,1"}])", "IS_GENERAL_ARRIVE_LEVEL", "", false},
        {R"([{"IS_GENERAL_ARRIVE_LEVEL": "2107"}])", "IS_GENERAL_ARRIVE_LEVEL", "", true},
        {R"([{"!IS_GENERAL_ARRIVE_LEVEL": "2107,9"}])", "!IS_GENERAL_ARRIVE_LEVEL", "", true},
        {R"([{"!IS_GENERAL_ARRIVE_LEVEL": "2107,8"}])", "!IS_GENERAL_ARRIVE_LEVEL", "", false},
        {R"([{"!IS_GENERAL_ARRIVE_LEVEL": "2109,1"}])", "!IS_GENERAL_ARRIVE_LEVEL", "", false},
        {R"([{"!IS_GENERAL_ARRIVE_LEVEL": "2107|9"}])", "!IS_GENERAL_ARRIVE_LEVEL", "", true},
        // Strengthened equipment: the leader's pieces are at 3 and 5, general 2107's at 4 and 6.
        {R"([{"IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "3"}])", "IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL", "",
         true},
        {R"([{"IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "4"}])", "IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL", "",
         false},
        {R"([{"IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "99"}])", "IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL", "",
         true, [] { EquipProxy::getInstance()->clearPlayerState(); }},
        {R"([{"!IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "4"}])", "!IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL", "",
         true},
        {R"([{"!IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "3"}])", "!IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL", "",
         false},
        {R"([{"!IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "99"}])", "!IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
         "", false, [] { EquipProxy::getInstance()->clearPlayerState(); }},
        {R"([{"IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "2107,4"}])", "IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL", "",
         true},
        {R"([{"IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "2107,5"}])", "IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL", "",
         false},
        {R"([{"IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "2108,1"}])", "IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL", "",
         false},
        {R"([{"IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "2109,99"}])", "IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL", "",
         true},
        {R"([{"!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "2107,5"}])", "!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
         "", true},
        {R"([{"!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "2107,4"}])", "!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
         "", false},
        {R"([{"!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "2108,1"}])", "!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
         "", true},
        {R"([{"!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "2109,1"}])", "!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
         "", true},
        // What can be done next: a general to activate, a soldier to send.
        {R"([{"HAVE_GENERAL_CAN_ACTIVATION": ""}])", "HAVE_GENERAL_CAN_ACTIVATION", "", true},
        {R"([{"HAVE_GENERAL_CAN_ACTIVATION": ""}])", "HAVE_GENERAL_CAN_ACTIVATION", "", false,
         [] { ownGeneral("g3", 2109, 1, 0); }},
        {R"([{"HAVE_SOLDIER_CAN_JOIN_BATTLE": ""}])", "HAVE_SOLDIER_CAN_JOIN_BATTLE", "", true},
        {R"([{"HAVE_SOLDIER_CAN_JOIN_BATTLE": ""}])", "HAVE_SOLDIER_CAN_JOIN_BATTLE", "", false,
         [] { PlayerInfoData::getInstance()->mutableCharDef()->set_level(0); }},
    };
    // Any row may change the player, so the state is thrown away and built anew for each. Rows
    // therefore don't depend on their order and can be added or moved freely.
    for (const ConditionCase& c : cases) {
        forgetPlayer();
        buildPlayer();
        // Applied after the build, since a change such as using up "hat_b" or undressing the
        // player needs the full state to work on.
        if (c.change) {
            c.change();
        }
        // The function's answer is compared with the row's field of the same name. A mismatch is
        // reported with the group and event and the loop goes on, so one run shows all the rows
        // that differ.
        EXPECT_EQ(holds(c), c.holds) << c.group << " for " << c.eventKey << "(" << c.eventValue << ")"
                                     << (c.change ? " after a change" : "");
    }
    // Clears what the last row built, so that tests running later in the same process do not find
    // its player.
    forgetPlayer();
}

}  // namespace
}  // namespace vela::test
