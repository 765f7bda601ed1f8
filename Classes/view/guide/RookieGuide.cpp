/*
 * Turns the two guide files into the records the guide runs on. Each load method passes the
 * elements of "modules" to a lambda that reads the key of its kind, lets readModule fill the part
 * both kinds share, and stores the record in a map by step number or module name. Conditions and
 * actions at every depth are read by getConditionActionData. Reading is lenient: fields fall back
 * to defaults, and a load fails only when the file gives no document. Loading again replaces
 * records of the same key, but one that is running is set aside instead of freed.
 */
#include "view/guide/RookieGuide.h"

#include "manager/DataManager.h"
#include "platform/VLCommon.h"
#include "utils/JsonFields.h"

#include <iterator>

namespace {

// Condition keys (1 to 59) then action keys (60 to 82), in the order an
// object's keys are looked for.
const char* const kKeys[] = {
    "COMPLETE_FIRST_FIGHT",
    "CHARACTER_LEVEL",
    "OWN_FIRST_TYPE_GOODS_COUNT",
    "OWN_SECOND_TYPE_GOODS_COUNT",
    "OWN_TWO_SAME_CATEGORY_FASHION",
    "OWN_SECOND_TYPE_GOODS_COUNT_WITH_SAME_TEMPLATE",
    "CHARACTER_GOODS",
    "CHARACTER_SOLDIER",
    "CHARACTER_GENERAL",
    "VIEW_SHOWED",
    "VIEW_HID",
    "IS_IN_HALL",
    "IS_IN_PVE_CHAPTER",
    "IS_PREVIOUS_GUIDE_STEP_COMPLETED",
    "IS_VIEW_SHOWING",
    "IS_DRESS_ANY_FASHION",
    "IS_GENERAL_JOIN_BATTLE",
    "!IS_GENERAL_JOIN_BATTLE",
    "IS_OWN_GENERAL",
    "IS_DRESS_FASHION",
    "!IS_DRESS_FASHION",
    "IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
    "!IS_CHARACTER_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
    "IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
    "!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL",
    "IS_ROLE_SKILL_ARRIVE_LEVEL",
    "!IS_ROLE_SKILL_ARRIVE_LEVEL",
    "IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY",
    "!IS_CHARACTER_EQUIP_ARRIVE_GREEN_QUALITY",
    "IS_GENERAL_ARRIVE_LEVEL",
    "!IS_GENERAL_ARRIVE_LEVEL",
    "HAVE_GENERAL_CAN_ACTIVATION",
    "HAVE_SOLDIER_CAN_JOIN_BATTLE",
    "ACTIVATE_MODULE",
    "PVE_CHAPTER_SECTION",
    "WIN_PVE_CHAPTER_SECTION",
    "!WIN_PVE_CHAPTER_SECTION",
    "OWN_SOLDIER_COUNT",
    "STAR_SHOP_LEVEL_ABOVE",
    "TOUCH_SCREEN",
    "TOUCH_PVE_SECTION_ITEM",
    "TOUCH_GENERAL_CARD",
    "TOUCH_SOLDIER_CARD",
    "TOUCH_BUTTON_GENERAL_JOIN_BATTLE",
    "TOUCH_TASK_PANEL_GAIN_PRIZE_BUTTON",
    "TOUCH_VIEW_DRAW_CARD_BOX_BUTTON",
    "TOUCH_DRAW_ONE_TIME_BUTTON",
    "TOUCH_TATTOO_BUTTON",
    "TOUCH_MERGE_BUTTON",
    "TOUCH_GENERAL_AWAKEN_BUTTON",
    "TOUCH_GAIN_DRAW_CARD_PRIZE_BUTTON",
    "TOUCH_PVE_SECTION_SWEEP_BUTTON",
    "SWITCH_CHILD_TAB",
    "PUT_FASHION_INTO_CELL",
    "PUT_GEM_INTO_CELL",
    "PUT_GENERAL_AWAKEN_INTO_CELL",
    "UNFOLD_TOOLBAR",
    "CHECK_NO_PARAMETER_GUIDE_CONDITION",
    "CHECK_GUIDE_CONDITION_WITH_KEYWORD",
    "ShowModuleActivationView",
    "ActivateModule",
    "ShowArrowGroup",
    "ShowDialogGroup",
    "ShowArrowStep",
    "ShowArrowView",
    "ExitArrowGroup",
    "HideArrowView",
    "HideDialogView",
    "UnfoldToolbar",
    "SaveProgress",
    "SaveIndependentGuide",
    "CompleteGuideStep",
    "PauseGuide",
    "RefreshGuide",
    "ShowView",
    "AutoCloseView",
    "ShowPVESectionGradeView",
    "ShakeScreen",
    "ShowNextDialogItem",
    "BlockCheckPoint",
    "RestoreCheckPoint",
    "PostNotification",
};
// Ties the table to the two number ranges: adding or dropping a key stops the build until the
// counts are adjusted.
static_assert(std::size(kKeys) == 82, "59 condition keys and 23 action keys");

// Calls `visit` with each element of the array member `key` of `object`.
template <typename Visit>
void forEach(const rapidjson::Value& object, const char* key, Visit visit)
{
    // The element pointer is used unchecked, which relies on the index staying below the count
    // read here.
    const rapidjson::SizeType count = JsonFields::arrayCount(object, key);
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        visit(*JsonFields::arrayElement(object, key, i));
    }
}

void readActions(const rapidjson::Value& object, const char* key, GuideConditionActions& out)
{
    // The result is added even when null, so the list keeps one entry for each element of the
    // array and whoever walks it has to test for null.
    forEach(object, key,
            [&out](const rapidjson::Value& element) { out.push_back(RookieGuide::getConditionActionData(element)); });
}

std::unique_ptr<GuideDialogData> readDialog(const rapidjson::Value& line)
{
    // Texts are stored as written: "#name", "#avatar" and translation keys are resolved by
    // DialogView when the line is shown, so they follow the player and language of that moment.
    auto dialog = std::make_unique<GuideDialogData>();
    dialog->name = JsonFields::stringValue(line, "name", "");
    dialog->avatar = JsonFields::stringValue(line, "avatar", "");
    dialog->sound = JsonFields::stringValue(line, "sound", "");
    dialog->isRight = JsonFields::boolValue(line, "isRight", false);
    // Without this member shakeScreen stays null, which is how DialogView knows not to shake; an
    // empty object still makes a shake, with zero duration and strength.
    if (const rapidjson::Value* shake = JsonFields::member(line, "CustomShakeScreen")) {
        dialog->shakeScreen = std::make_unique<GuideShakeScreenActionData>();
        dialog->shakeScreen->duration = JsonFields::floatValue(*shake, "duration", 0);
        dialog->shakeScreen->strengthen = JsonFields::floatValue(*shake, "strengthen", 0);
        readActions(*shake, "onComplete", dialog->shakeScreen->onComplete);
    }
    dialog->content = JsonFields::stringValue(line, "content", "");
    return dialog;
}

std::unique_ptr<GuideDialogGroupData> readDialogGroup(const rapidjson::Value& element)
{
    auto group = std::make_unique<GuideDialogGroupData>();
    group->name = JsonFields::stringValue(element, "name", "");
    RookieGuide::parseConditionGroupData(element, group->conditionGroups);
    readActions(element, "onComplete", group->onComplete);
    forEach(element, "dialog", [&group](const rapidjson::Value& line) { group->dialogs.push_back(readDialog(line)); });
    return group;
}

std::unique_ptr<GuideArrowData> readArrow(const rapidjson::Value& entry)
{
    auto arrow = std::make_unique<GuideArrowData>();
    arrow->name = JsonFields::stringValue(entry, "name", "");
    arrow->text = JsonFields::stringValue(entry, "text", "");
    // Position and rotation are read as whole numbers, unlike the hand and the rectangle, which
    // are read as floats. Without "arrow" they keep the record's defaults.
    if (const rapidjson::Value* place = JsonFields::member(entry, "arrow")) {
        arrow->position = vela::VLPoint(static_cast<float>(JsonFields::intValue(*place, "x", 0)),
                                        static_cast<float>(JsonFields::intValue(*place, "y", 0)));
        arrow->rotation = JsonFields::intValue(*place, "rotation", 0);
    }
    arrow->layout = JsonFields::stringValue(entry, "layout", "");
    if (const rapidjson::Value* hand = JsonFields::member(entry, "hand")) {
        // The braces fill the struct by position, so these values must stay in the order of its
        // fields: startX, startY, endX, endY.
        arrow->hand.reset(
            new GuideHandData{JsonFields::floatValue(*hand, "startX", 0), JsonFields::floatValue(*hand, "startY", 0),
                              JsonFields::floatValue(*hand, "endX", 0), JsonFields::floatValue(*hand, "endY", 0)});
    }
    if (const rapidjson::Value* box = JsonFields::member(entry, "rectangle")) {
        // A missing rectangle and one that does not block are different cases for the arrow view,
        // so the pointer stays null when the member is absent. An entry with x 100, y 50, width
        // 80, height 40 and no "block" becomes {100, 50, 80, 40, false}.
        arrow->rectangle.reset(
            new HollowRectangle{JsonFields::floatValue(*box, "x", 0), JsonFields::floatValue(*box, "y", 0),
                                JsonFields::floatValue(*box, "width", 0), JsonFields::floatValue(*box, "height", 0),
                                JsonFields::boolValue(*box, "block", false)});
    }
    if (const rapidjson::Value* timed = JsonFields::member(entry, "timerAction")) {
        // The timer has an "action" list of its own, nested in this member and kept apart from the
        // arrow's "action" read below.
        arrow->timerAction = std::make_unique<GuideTimerActionData>();
        arrow->timerAction->timer = JsonFields::intValue(*timed, "timer", 0);
        readActions(*timed, "action", arrow->timerAction->actions);
    }
    RookieGuide::parseConditionGroupData(entry, arrow->conditionGroups);
    readActions(entry, "action", arrow->actions);
    return arrow;
}

// What both kinds of entry hold.
void readModule(const rapidjson::Value& element, GuideModuleData& module)
{
    // Expects a freshly made record: the lists are appended to, not cleared, so reading twice into
    // one record would double its conditions, actions and check points.
    module.description = JsonFields::stringValue(element, "description", "");
    RookieGuide::parseConditionGroupData(element, module.conditionGroups);
    readActions(element, "action", module.actions);
    forEach(element, "dialog_group", [&module](const rapidjson::Value& group) {
        auto read = readDialogGroup(group);
        // Using the name here is fine although the pointer is moved in the same statement, as
        // std::move only casts and the assignment comes after the lookup. Of two groups with the
        // same name, the later one in the file wins.
        module.dialogGroups[read->name] = std::move(read);
    });
    forEach(element, "check_point", [&module](const rapidjson::Value& point) {
        auto checkPoint = std::make_unique<GuideCheckPointData>();
        checkPoint->id = JsonFields::intValue(point, "id", 0);
        RookieGuide::parseConditionGroupData(point, checkPoint->conditionGroups);
        readActions(point, "action", checkPoint->actions);
        // Check points go into a list, not a map, so they keep the file's order and two with the
        // same id both stay.
        module.checkPoints.push_back(std::move(checkPoint));
    });
    forEach(element, "arrow", [&module](const rapidjson::Value& entry) {
        auto arrow = readArrow(entry);
        // Keyed by name like the dialog groups, so a repeated name replaces the earlier arrow.
        module.arrows[arrow->name] = std::move(arrow);
    });
}

// Reads every element of the file's "modules" with `read`; false when the file gives no document.
template <typename Read>
bool readModules(const char* file, Read read)
{
    // The document is freed when this function returns, so `read` must copy what it needs; the
    // records hold their own strings and numbers and no pointer into the JSON.
    std::unique_ptr<rapidjson::Document> document(DataManager::parseJsonDocument(file));
    VL_RETURN_FALSE_IF(!document, "RookieGuide: %s does not load", file);
    forEach(*document, "modules", read);
    return true;
}

}  // namespace

bool RookieGuide::loadMainLineGuideConfig()
{
    return readModules(kMainLineFile, [this](const rapidjson::Value& element) {
        auto step = std::make_unique<MainLineGuideData>();
        step->step = JsonFields::intValue(element, "step", 0);
        readModule(element, *step);
        // Looking up a new step creates an empty slot, hence the null test below. The map is not
        // cleared before a load, so a step that is gone from the file keeps its earlier record.
        std::unique_ptr<MainLineGuideData>& slot = mainLineGuides[step->step];
        if (slot && slot.get() == currentMainLineGuide) {
            // If step 5 is running during a reload, its old record moves here and
            // currentMainLineGuide still points at it, while the map already holds the new one.
            // Without this the assignment below would free the record in use.
            retiredSteps.push_back(std::move(slot));  // the current step's record stays valid while it runs
        }
        slot = std::move(step);
    });
}

bool RookieGuide::loadIndependentGuideConfig()
{
    return readModules(kIndependentFile, [this](const rapidjson::Value& element) {
        auto guide = std::make_unique<IndependentGuideData>();
        guide->module = JsonFields::stringValue(element, "module", "");
        readModule(element, *guide);
        std::unique_ptr<IndependentGuideData>& slot = independentGuides[guide->module];
        if (slot && slot.get() == currentIndependentGuide) {
            // The same rule as for the steps: the running guide's record changes owner, and its
            // address stays valid.
            retiredGuides.push_back(std::move(slot));
        }
        slot = std::move(guide);
    });
}

// Adds to `out` one inner list for each "condition" element: elements with the groups [A, B] and
// [C] give two lists, of two entries and one. An element with an empty "group" still adds an empty
// list.
void RookieGuide::parseConditionGroupData(const rapidjson::Value& entry, GuideConditionGroups& out)
{
    forEach(entry, "condition", [&out](const rapidjson::Value& element) {
        GuideConditionActions group;
        readActions(element, "group", group);
        out.push_back(std::move(group));
    });
}

std::unique_ptr<GuideConditionActionData> RookieGuide::getConditionActionData(const rapidjson::Value& object)
{
    // The table's order decides, not the object's: one holding both "ShowView" and "VIEW_SHOWED"
    // is read as "VIEW_SHOWED" and the other key is dropped. Two conditions or actions therefore
    // need two objects.
    for (const char* key : kKeys) {
        if (const rapidjson::Value* value = JsonFields::member(object, key)) {
            // The value is kept as text whatever its JSON type, leaving its meaning to the code
            // that handles the key.
            return std::unique_ptr<GuideConditionActionData>(
                new GuideConditionActionData{key, JsonFields::toString(value, "")});
        }
    }
    // No known key, so a misspelt one ends up as a null entry in its list without failing the
    // load.
    return nullptr;
}
