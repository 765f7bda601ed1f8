// The formation panel's general list: its tabs, its order and the join-battle guide's finger.
#include "view/formation/BattleFormationPanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "model/data/AbilityData.h"
#include "model/data/GeneralData2.h"
#include "model/data/PVEData.h"
#include "model/data/RookieGuideData.h"
#include "model/proxy/CharacterProxy.h"
#include "view/formation/FormationHeadIco.h"

#include <algorithm>

using namespace vela;

namespace {

// Aide flag and power are looked up once per general here, so the comparator never has to go back
// to the data classes while sorting.
struct ListedGeneral {
    std::string id;
    bool aide;
    int power;
};

// The strongest first, every aide after every other general.
bool sortListByPower(const ListedGeneral& a, const ListedGeneral& b)
{
    // With an aide on the left the answer is false, so two aides tie whatever their power and
    // stable_sort leaves them in their incoming order. A general of power 100 still goes before an
    // aide of power 900.
    return !a.aide && (b.aide || a.power > b.power);
}

}  // namespace

void BattleFormationPanel::selectTab(int type)
{
    for (int i = 0; i < 4; ++i) {
        tabs[i]->setFocused(i == type);
    }
    refreshGeneralList(type);
}

// Types 1 to 3 read the lists that updateWarGeneralShow fills, so that must have run first; any
// other value lists every owned general.
void BattleFormationPanel::refreshGeneralList(int type)
{
    GeneralData2* generals = GeneralData2::getInstance();
    std::vector<std::string> ids;
    if (type >= 1 && type <= 3) {
        ids = generalsByType[type - 1];
    } else {
        for (const pb::CharacterGeneralDef2* general : generals->getCharacterGeneralList()) {
            ids.push_back(general->generalid());
        }
    }
    guideShown = false;
    const bool guideOn = isGeneralWarGuideEnable();
    generalList->removeAllItems();
    std::vector<ListedGeneral> listed;
    for (const std::string& id : ids) {
        listed.push_back({id, generals->isAide(id), AbilityData::getInstance()->getGeneralPower(id)});
    }
    std::stable_sort(listed.begin(), listed.end(), sortListByPower);
    FormationHeadGroup* row = nullptr;
    for (size_t i = 0; i < listed.size(); ++i) {
        const int column = static_cast<int>(i % FormationHeadGroup::kHeads);
        if (column == 0) {
            row = FormationHeadGroup::create();
            if (row == nullptr) {
                return;
            }
            // The mode has to be on the row before setHead, which passes it to the head for the
            // garrison check.
            row->setBattleMode(battleMode);
            generalList->pushBackCustomItem(row);
        }
        FormationHeadIco* head = row->setHead(listed[i].id.c_str(), column);
        if (guideOn && !guideShown) {
            addWarGuide(head);
        }
    }
}

// Holds while the independent guide is passed, the last section of chapter 1 is not, and formation
// 1 has both a free place and an owned general outside it. Given a free place, three owned and two
// at war pass; two and two do not.
bool BattleFormationPanel::isGeneralWarGuideEnable() const
{
    PVEData* pve = PVEData::getInstance();
    if (!RookieGuideData::getInstance()->isIndependentGuidePassed("general_join_battle") ||
        pve->isPassSection(1, pve->getPveMaxSectionByChapter(1))) {
        return false;
    }
    const pb::BattleFormationConfigDef* formation = CharacterProxy::getInstance()->getBattleFormationConfig(1);
    if (formation == nullptr) {
        return false;
    }
    int atWar = 0;
    for (const std::string* id : {&formation->wargeneral1id(), &formation->wargeneral2id(), &formation->wargeneral3id(),
                                  &formation->wargeneral4id()}) {
        atWar += id->empty() ? 0 : 1;
    }
    const int owned = static_cast<int>(GeneralData2::getInstance()->getCharacterGeneralList().size());
    return atWar < kWarSlots && owned != atWar;
}

void BattleFormationPanel::addWarGuide(FormationHeadIco* head)
{
    // guideShown is set only on success, so the caller offers one head after another until one
    // outside the line-up takes the finger.
    if (head && !CharacterProxy::getInstance()->isCurrentWarGeneral(head->getGenearlId().c_str())) {
        head->showGuideAnim();
        guideShown = true;
    }
}

void BattleFormationPanel::refurbishGeneralStatus(const std::string& generalId)
{
    const bool guideOn = isGeneralWarGuideEnable();
    guideShown = false;
    FormationHeadIco* candidate = nullptr;
    CharacterProxy* proxy = CharacterProxy::getInstance();
    VLArray* rows = generalList->getItems();
    for (unsigned int r = 0; rows && r < rows->count(); ++r) {
        auto* row = dynamic_cast<FormationHeadGroup*>(rows->objectAtIndex(r));
        for (int k = 0; row && k < FormationHeadGroup::kHeads; ++k) {
            FormationHeadIco* head = row->getHead(k);
            // Hidden heads are the unfilled columns of the last row.
            if (head == nullptr || !head->isVisible()) {
                continue;
            }
            const bool atWar = proxy->isCurrentWarGeneral(head->getGenearlId().c_str());
            if (head->getGenearlId() == generalId) {
                head->setIsWar(atWar);
            }
            head->hideGuideAnim();
            if (guideOn && !atWar && !guideShown) {
                candidate = head;
                guideShown = true;
            }
        }
    }
    // Shown only after the walk: the finger belongs to the row, and the hideGuideAnim call for a
    // later head of the same row would take it away again.
    if (candidate) {
        candidate->showGuideAnim();
    }
}
