#pragma once

#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/proxy/GeneralProxy2.h"
#include "view/general/GeneralListItem.h"
#include "view/general/RoleAttributePanel.h"
#include "view/general/RoleGridItem.h"
#include "view/general/RoleListItem.h"
#include "view/general/RoleListPanel.h"
#include "view/hall/HallNotices.h"
#include "view/hall/Toolbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {

// The generals column's entry of the general (empty: the leader), or null.
inline RoleGridItem* columnEntry(GeneralListItem* column, const std::string& generalId)
{
    VLArray* items = column->list()->getItems();
    for (unsigned int at = 0; at < items->count(); ++at) {
        auto* entry = dynamic_cast<RoleGridItem*>(items->objectAtIndex(at));
        if (entry && entry->getGeneralId() == generalId) {
            return entry;
        }
    }
    return nullptr;
}

// The card of the template in the generals list (0: the leader's), or null.
inline RoleListItem* roleCardOf(RoleListPanel* panel, int templateId)
{
    VLArray* items = panel->list()->getItems();
    for (unsigned int i = 0; i < items->count(); ++i) {
        auto* row = dynamic_cast<RoleListItemGroup*>(items->objectAtIndex(i));
        for (int tag = 1; row && tag <= RoleListItemGroup::kCards; ++tag) {
            RoleListItem* card = row->getItem(tag);
            if (card && card->isVisible() && card->getGeneralTemplateId() == templateId) {
                return card;
            }
        }
    }
    return nullptr;
}

// A tap on the card's picture in the generals list, the list first dragged as a finger does until the
// picture lies inside the list's frame (a list with a general to activate opens at its unowned section).
inline void tapCard(ViewStage& stage, RoleListPanel* panel, RoleListItem* card)
{
    ui::Widget* picture = ViewStage::widget(card, "bg");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(stage.dragIntoView(panel->list(), picture)) << "the card scrolls into the list's frame";
    stage.tap(picture);
}

// The panel in place with its column of the leader and every general made (they come in batches).
inline bool isFilled(RoleAttributePanel* panel)
{
    return panel && panel->getPositionX() == 0 &&
           panel->entryList()->getItems()->count() == GeneralListItem::columnIds().size();
}

// The view stage with the shipped general, goods and skill tables, a
// leader, and the generals list opened as the player opens it: by the
// hall's toolbar.
class GeneralStage : public ::testing::Test {
protected:
    // Frames past the 0.4 s a toolbar's unfolding blocks its buttons.
    static constexpr int kToolbarFrames = 13;

    GeneralStage()
    {
        GeneralData2::getInstance()->parseJsonData("dbc/");
        GoodsData::getInstance()->parseJsonData("dbc/");
        SkillData::getInstance()->parseJsonData("dbc/");
        pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
        character->set_charname("Warden");
        character->set_level(20);
        character->set_gender(pb::BOY);
        character->set_gold(5000);
    }

    static void addGeneral(const std::string& id, int templateId, int star = 0)
    {
        pb::CharacterGeneralDef2 general;
        general.set_generalid(id);
        general.set_templateid(templateId);
        general.set_level(5);
        general.set_curexp(0);
        general.set_skillid(GeneralData2::getInstance()->getGeneralTemplate(templateId)->skillid());
        general.set_starlevel(star);
        GeneralData2::getInstance()->addCharacterGeneral(general);
    }
    static void addGoods(const std::string& itemId, int templateId, int count)
    {
        pb::CharacterGoodsItemDef item;
        item.set_itemid(itemId);
        item.set_templateid(templateId);
        item.set_count(count);
        item.set_isbind(0);
        GoodsData::getInstance()->setCharacterGoods(item);
    }

    RoleListPanel* openList()
    {
        HallNotices::kShowToolBar.post();
        auto* bar = dynamic_cast<Toolbar*>(stage.mediator().keptView("Toolbar"));
        if (!bar) {
            return nullptr;
        }
        stage.step(kToolbarFrames);
        stage.tap(bar->button(Toolbar::kGeneral));
        return findOnScene<RoleListPanel>();
    }

    // The panel of the template's card (0: the leader's) as the player opens it: the toolbar's generals
    // button, then the card's picture; its column filled.
    RoleAttributePanel* openCard(int templateId)
    {
        RoleListPanel* list = openList();
        RoleListItem* card =
            list && stage.stepUntil([list] { return list->isFilled(); }) ? roleCardOf(list, templateId) : nullptr;
        if (!card) {
            return nullptr;
        }
        tapCard(stage, list, card);
        stage.stepUntil([this] { return isFilled(findOnScene<RoleAttributePanel>()); });
        return findOnScene<RoleAttributePanel>();
    }

    template <typename View>
    View* findOnScene() const
    {
        VLArray* children = stage.scene()->getChildren();
        for (unsigned int i = children ? children->count() : 0; i > 0; --i) {
            if (auto* view = dynamic_cast<View*>(children->objectAtIndex(i - 1))) {
                return view;
            }
        }
        return nullptr;
    }

    // The first node of that class anywhere under the node, or null.
    template <typename View>
    static View* findInTree(VLNode* node)
    {
        if (auto* view = dynamic_cast<View*>(node)) {
            return view;
        }
        VLArray* children = node ? node->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (View* found = findInTree<View>(dynamic_cast<VLNode*>(children->objectAtIndex(i)))) {
                return found;
            }
        }
        return nullptr;
    }

    // The template ids of the list's shown cards, row by row (-2 for a header).
    static std::vector<int> cardsOf(RoleListPanel* panel)
    {
        std::vector<int> shown;
        VLArray* items = panel->list()->getItems();
        for (unsigned int i = 0; i < items->count(); ++i) {
            auto* row = dynamic_cast<RoleListItemGroup*>(items->objectAtIndex(i));
            if (!row) {
                shown.push_back(-2);
                continue;
            }
            for (int tag = 1; tag <= RoleListItemGroup::kCards; ++tag) {
                if (!row->isItemEmpty(tag)) {
                    shown.push_back(row->getItem(tag)->getGeneralTemplateId());
                }
            }
        }
        return shown;
    }

    ViewStage stage;
};

}  // namespace vela::test
