/*
 * Gives formation tests a scene, a player model with known values and a recorder in place of the
 * real battle start. The constructor fills the model before a case calls open, which puts a panel
 * on the scene and holds a reference to it until the destructor. Cases then drive the panel by
 * touch and read heads, slots and alerts from the live nodes, so a result shows the frames stepped
 * so far. Battles the panel starts become text lines, in call order.
 */
#pragma once

#include "SeamStandIn.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/ViewDepths.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"
#include "pb/battle.pb.h"
#include "pb/pve.pb.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/formation/FormationBattleStart.h"
#include "view/formation/FormationHeadIco.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {

// Records the battles the panel starts, one line each.
class RecordedStarts : public FormationBattleStart {
public:
    void startStoryMode(const pb::PveMap& map) override { add("story " + section(map)); }
    void startRobotMode(const pb::PveMap& map) override { add("robot " + section(map)); }
    void startLiveMode(const pb::PveMap& map) override { add("live " + section(map)); }
    void saveEnemyAvatar(const pb::AvatarInfo&, int sex) override { add("avatar " + std::to_string(sex)); }
    void startRankSportsMode(const pb::BattlePlayerDef& opponent) override { add("rank " + opponent.charname()); }
    // Soldier 10001 with generals g1 and g2 against charid foe gives "street 10001 g1 g2 vs foe".
    // An empty id still adds its blank, so it shows as a double space.
    void startStreetRushMode(int soldier, const std::vector<std::string>& generals,
                             const pb::BattlePlayerDef& defender) override
    {
        std::string line = "street " + std::to_string(soldier);
        for (const std::string& id : generals) {
            line += " " + id;
        }
        add(line + " vs " + defender.charid());
    }

    std::vector<std::string> lines;

private:
    // Chapter 3, section 2 gives "3-2". The difficulty is left out, so maps that differ in it
    // alone record the same line.
    static std::string section(const pb::PveMap& map)
    {
        return std::to_string(map.chapter()) + "-" + std::to_string(map.section());
    }
    void add(const std::string& line) { lines.push_back(line); }
};

// The view stage with a character and general templates of each type
// (1001 type 1, 1002 type 2, 1003 type 3), the panel's battle starts recorded.
class FormationStage : public ::testing::Test {
protected:
    static constexpr int kSoldier = 10001;

    FormationStage()
    {
        pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
        character->set_charid("me");
        character->set_level(20);
        character->set_gender(pb::BOY);
        character->set_money(5000);
        for (int type = 1; type <= 3; ++type) {
            // Type 2 gives template 1002 with attack 200: id, type and attack rise together.
            addTemplate(1000 + type, type, 100 * type);
        }
        pb::SoldierTemplateDef soldier;
        soldier.set_templateid(kSoldier);
        soldier.set_name("Spearman");
        SoldierData::getInstance()->setSoldierTemplate(soldier);
    }
    // This body runs before the members are destroyed, so the panels are released while the stage
    // and the recorder still exist.
    ~FormationStage() override
    {
        for (VLObject* panel : opened) {
            panel->release();
        }
    }

    static pb::GeneralTemplateDef2& addTemplate(int id, int type, int attack)
    {
        // An id already in the map is reused: the fields below are overwritten and its other
        // fields stay as they were.
        pb::GeneralTemplateDef2& pattern = GeneralData2::getInstance()->generalTemplateMap[id];
        pattern.set_templateid(id);
        pattern.set_name("general" + std::to_string(id));
        // The result is one of three names and not the one with the id's own number: 1001 gives
        // 1001 + 1000 % 3, so general_1002, while 1003 gives general_1001.
        pattern.set_resource("general_" + std::to_string(1001 + (id - 1) % 3));
        pattern.set_type(type);
        pattern.set_quality(3);
        pattern.set_skillid(0);
        pattern.set_attack(attack);
        return pattern;
    }
    // Level, experience, skill and star level are fixed, so generals made here differ only in id
    // and template.
    static void addGeneral(const std::string& id, int templateId)
    {
        pb::CharacterGeneralDef2 general;
        general.set_generalid(id);
        general.set_templateid(templateId);
        general.set_level(5);
        general.set_curexp(0);
        general.set_skillid(0);
        general.set_starlevel(1);
        GeneralData2::getInstance()->addCharacterGeneral(general);
    }
    static pb::PveMap section(int chapter, int number, const char* difficulty = "0")
    {
        pb::PveMap map;
        map.set_chapter(chapter);
        map.set_section(number);
        map.set_difficultydesc(difficulty);
        return map;
    }

    // The panel on the scene, settled after its slide; held to the end of the case.
    BattleFormationPanel* open(int mode, int formation, const pb::PveMap* map = nullptr)
    {
        BattleFormationPanel* panel = BattleFormationPanel::create(mode, formation, map);
        // A fatal assertion cannot be used in a function that returns a value, so a failed create
        // is recorded here and the caller gets null.
        EXPECT_NE(panel, nullptr);
        if (panel) {
            // This reference keeps the pointer valid after the panel leaves the scene, so a case
            // can still ask for its parent.
            panel->retain();
            opened.push_back(panel);
            stage.scene()->addChild(panel, ViewDepths::kPopup.zOrder);
            stage.step(10);
        }
        return panel;
    }
    // The list's head of the general, or null.
    static FormationHeadIco* listHead(BattleFormationPanel* panel, const std::string& id)
    {
        // Only visible heads are searched, so a general whose head is hidden gives null too.
        for (FormationHeadIco* head : listHeads(panel)) {
            if (head->getGenearlId() == id) {
                return head;
            }
        }
        return nullptr;
    }
    // The list's visible heads, row by row.
    static std::vector<FormationHeadIco*> listHeads(BattleFormationPanel* panel)
    {
        std::vector<FormationHeadIco*> heads;
        VLArray* rows = panel->getGeneralList()->getItems();
        for (unsigned int r = 0; r < rows->count(); ++r) {
            auto* row = dynamic_cast<FormationHeadGroup*>(rows->objectAtIndex(r));
            // An item of another type leaves row null and is skipped whole.
            for (int k = 0; row && k < FormationHeadGroup::kHeads; ++k) {
                if (row->getHead(k) && row->getHead(k)->isVisible()) {
                    heads.push_back(row->getHead(k));
                }
            }
        }
        return heads;
    }
    // The general ids the war slots show, slot by slot ("" for an empty slot).
    static std::vector<std::string> slotIds(BattleFormationPanel* panel)
    {
        std::vector<std::string> ids;
        for (int n = 1; n <= BattleFormationPanel::kWarSlots; ++n) {
            // An empty slot has no such child, and the cast of null stays null. Each slot adds one
            // entry, so slot n is at index n - 1.
            auto* head = dynamic_cast<FormationHeadIco*>(panel->getWarSlot(n)->getChildByName("general_grid"));
            ids.push_back(head ? head->getGenearlId() : "");
        }
        return ids;
    }
    // A press on the head's touch image held for the frames, then released.
    void hold(FormationHeadIco* head, int frames)
    {
        // The point is taken once, before the press, so the release lands on the same spot even if
        // the head has moved meanwhile.
        const VLPoint at = ViewStage::centreOf(ViewStage::widget(head, "bg"));
        stage.press(at);
        stage.step(frames);
        stage.release(at);
        stage.step();
    }
    // The text of the alert box on the scene, or "" when there is none.
    std::string alertText() const
    {
        VLArray* children = stage.scene()->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i) {
            if (auto* box = dynamic_cast<AlertBox*>(children->objectAtIndex(i))) {
                auto* text = dynamic_cast<ui::Label*>(ViewStage::widget(box, "TextArea"));
                // "?" means a box without a readable label, which keeps it apart from "", no box
                // at all.
                return text ? text->getStringValue() : "?";
            }
        }
        return "";
    }

    // Takes every alert box and transient alert off the scene.
    void dismissAlerts()
    {
        VLArray* children = stage.scene()->getChildren();
        // Going from the end keeps the indexes right: removing child 2 of 0 to 3 moves child 3
        // down, and that one has been looked at already. Counting i down to 1 also keeps the
        // unsigned index from wrapping on an empty scene.
        for (unsigned int i = children->count(); i > 0; --i) {
            auto* child = dynamic_cast<VLNode*>(children->objectAtIndex(i - 1));
            if (dynamic_cast<AlertBox*>(child) || dynamic_cast<CommonAlert*>(child)) {
                child->removeFromParent();
            }
        }
        stage.step();
    }
    // The text of the last transient alert on the scene, or "".
    std::string transientText() const
    {
        std::string text;
        VLArray* children = stage.scene()->getChildren();
        for (unsigned int i = 0; i < children->count(); ++i) {
            if (auto* alert = dynamic_cast<CommonAlert*>(children->objectAtIndex(i))) {
                // No return here: a later alert overwrites an earlier one, whereas alertText stops
                // at the first box.
                text = alert->label()->getString();
            }
        }
        return text;
    }

    ViewStage stage;
    RecordedStarts starts;
    SeamStandIn<FormationBattleStart> recordedStarts{starts};
    // Each entry stands for one retain, which the destructor gives back. A panel added without one
    // would be released once too often.
    std::vector<VLObject*> opened;
};

}  // namespace vela::test
