/*
 * Plays the part of both panels around the show queue: it observes the notices that start a show
 * or a result, and posts the exit notice that closes one. Each close moves the queue on by one
 * step.
 */
#include "model/GeneralActivationAnimationManager.h"

#include "model/PopupNotices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two queued generals and a pending result: one show at a time, each after the one before closed, then the
// result once, and nothing more; a close while nothing is queued starts nothing.
TEST(GeneralActivationAnimationManagerTest, ShowsTheQueuedGeneralsOneByOneThenThePendingResult)
{
    // The queue is a singleton, so it is dropped before and after the test to keep generals of
    // other tests out.
    GeneralActivationAnimationManager::destroyInstance();
    GeneralActivationAnimationManager* shows = GeneralActivationAnimationManager::getInstance();
    std::vector<int> shown;
    std::vector<std::vector<int>> results;
    const auto general = PopupNotices::kShowDrawnGeneralActivated.observe([&](int id) { shown.push_back(id); });
    const auto result = PopupNotices::kShowDrawCardEffect.observe([&](const PopupNotices::CardDraw* draw) {
        std::vector<int> ids;
        for (const CardInfoStruct& card : draw->cards) {
            ids.push_back(card.templateId);
        }
        results.push_back(ids);
    });
    CardInfoStruct card;
    card.templateId = 502001;
    shows->addGeneral(4206);
    shows->addGeneral(4314);
    // The same card twice, so the result must keep duplicates and not merge them by template.
    shows->setPendingCards({card, card});
    EXPECT_TRUE(shows->hasGeneralActivated());

    shows->playGeneralActivationAnimation();
    shows->playGeneralActivationAnimation();
    EXPECT_EQ(shown, std::vector<int>{4206}) << "one show at a time";
    EXPECT_EQ(shows->currentGeneral(), 4206);
    PopupNotices::kExitGeneralActivatePanel.post();
    EXPECT_EQ(shown, (std::vector<int>{4206, 4314}));
    // This asks about the waiting generals only: 4314 is still showing, but it left the queue when
    // its show began.
    EXPECT_FALSE(shows->hasGeneralActivated());
    EXPECT_TRUE(results.empty()) << "the result waits for the last show";
    PopupNotices::kExitGeneralActivatePanel.post();
    EXPECT_EQ(results, (std::vector<std::vector<int>>{{502001, 502001}}));
    EXPECT_FALSE(shows->isPlaying());
    // One close too many: the counts below must stay at two shows and one result.
    PopupNotices::kExitGeneralActivatePanel.post();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(results.size(), 1u);
    GeneralActivationAnimationManager::destroyInstance();
}

}  // namespace
