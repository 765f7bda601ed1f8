// Frame budget of the game's views on the headless 1280 x 720 GL view, the
// model filled from the server's records as the game connection delivers
// them (ViewBenchStage.h).
// The bag of 1,000 goods: opened on its first tab by its notice, as the
// hall's bag button opens it, then scrolled to its end by drags; every
// frame from the opening to the last row counts. Prints "share
// bag_scroll_1000 <value>", a frame's time over 1/30 s, and under it "cells
// bag_scroll_1000 made <n> screen_and_row <m>": the cells the grid made by
// the end and the cells of one screen and a row. The grid reuses its cells,
// so it makes those of one screen and a row; one that made a cell for each
// goods it scrolls to would make about 1,000. "draw_calls bag_scroll_1000
// <n>" gives a frame's GL draw calls, as the other views' notes do.
// The chat panel and the ranking list, each of 1,000 rows: opened as the
// hall opens them, the rows delivered as the server sends them, then
// dragged; each frame of the drags is drawn again by raw GL from the
// scene's quads (SceneQuads.h), so each prints "ratio <name>", "share
// <name>" and under them "cells <name> made <n> screen_and_row <m>" and
// "draw_calls <name> <ours> raw <reference's>".
// The chapter map of chapter 1, each of its sections passed with three
// stars, opened on a scene of its own as the hall's PVE button opens it,
// past its entry, then dragged across its landscape and back: "share
// chapter_map_scroll" is a frame's time over 1/30 s while it scrolls, and
// "ratio chapter_map_scroll_draw" sets the draw of the map's scene against
// its sprites' quads (the labels' and the widgets' pictures among them)
// drawn by raw GL in the same frames, one draw a texture, with
// "draw_calls chapter_map_scroll_draw <ours> raw <reference's>" under it.
// Under each view's share but the chapter map's, "thread_share <name> <n>"
// gives the game thread's processor time of a frame over 1/30 s: what the
// game itself spends, apart from the rasteriser's threads and the machine's
// load, which move the wall-clock share.
#include "ViewBenchStage.h"

#include "FrameFigures.h"
#include "SceneQuads.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "base/BaseAutoExtendScrollView.h"
#include "cocoa/VLArray.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/IMProxy.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/RankProxy.h"
#include "pb/general.pb.h"
#include "pb/goods.pb.h"
#include "pb/im.pb.h"
#include "pb/messageId.pb.h"
#include "pb/pve.pb.h"
#include "pb/rank.pb.h"
#include "tips/TipsNotices.h"
#include "view/arena/ArenaRoutes.h"
#include "view/arena/NewRankPanel.h"
#include "view/arena/RankListView.h"
#include "view/arena/RankRow.h"
#include "view/bag/BagPanel2.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleAttributePanel.h"
#include "view/general/RoleListPanel.h"
#include "view/hall/HallNotices.h"
#include "view/hall/HallRoutes.h"
#include "view/pve/PVEView.h"
#include "view/social/ChatView.h"
#include "view/social/SocialViewNotices.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace vela;

constexpr int kBagGoods = 1000;
// The shipped experience goods (the bag's first tab).
constexpr int kDrillManual = 200101;
constexpr int kSweepVoucher = 426001;
// The bag grid's rows on screen, from its height (382) over a cell's (118).
constexpr int kBagRowsOnScreen = 4;
// A drag: the finger's way up the grid and its moves, one a frame.
constexpr float kDragLength = 300;
constexpr int kDragMoves = 10;
// Frames after the last drag for the grid to come to rest, and a bound on the drags.
constexpr int kRestFrames = 45;
constexpr int kMostDrags = 400;
constexpr int kGenerals = 120;
// Frames bound for the list's fill (a row a frame), and the drags over the full list.
constexpr int kMostFillFrames = 200;
constexpr int kGeneralDrags = 8;
constexpr int kRows = 1000;
// The chat panel's drags: to its oldest line and back.
constexpr int kChatDrags = 6;
// The ranking list's rows of the others' form (70 high, 10 apart) in its view of 460, and its top rows.
constexpr int kRankRowsOnScreen = 6;
constexpr int kRankTopRows = 3;
// Frames for the ranking list's first rows, a step of 3 every 0.05 s.
constexpr int kRankFillFrames = 60;
// The chapter map's sky, dragged along by most of the screen's width, and the map's entry in frames.
constexpr float kSkyY = 680;
constexpr float kMapDragFrom = 1040;
constexpr float kMapDragTo = 240;
constexpr int kMapDrags = 12;
constexpr int kMapEntryFrames = 30;

struct Bench {
    bench::ViewBenchStage stage;
    bench::Figures figures;
};

// Made by main before the runs and ended before the process's own end, which
// would otherwise end the views after the singletons they use.
std::unique_ptr<Bench> running;

Bench& benchOn()
{
    return *running;
}

// The player's 1,000 goods, as the server lists them after the login.
// The goods proxy, which the login makes when it asks for the list, reads it.
bool deliverBag()
{
    GoodsProxy::getInstance();
    pb::msg_characterGoodsItems list;
    for (int i = 0; i < kBagGoods; ++i) {
        pb::CharacterGoodsItemDef* item = list.add_items();
        item->set_itemid("bench-" + std::to_string(i));
        item->set_templateid(i % 2 == 0 ? kDrillManual : kSweepVoucher);
        item->set_count(1 + i % 9);
        item->set_isbind(0);
    }
    return bench::ViewBenchStage::deliver(pb::CHARACTER_GOODS_ITEMS, list) &&
           GoodsData::getInstance()->getCharacterGoods("bench-0") != nullptr;
}

// The last view of class V on the running scene, retained, or null.
template <typename V>
V* retainTopView()
{
    VLArray* children = VLDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned i = children ? children->count() : 0; i > 0; --i) {
        if (auto* view = dynamic_cast<V*>(children->objectAtIndex(i - 1))) {
            view->retain();
            return view;
        }
    }
    return nullptr;
}

// Takes the view off the scene, and a frame for what it leaves.
void closeView(Bench& b, VLNode* view)
{
    view->removeFromParent();
    view->release();
    b.stage.frame();
}

// Whether the grid shows its last row: every cell made and the inner
// container's bottom at the view's.
bool atEnd(BagPanel2* bag)
{
    BaseAutoExtendScrollView* grid = bag->grid();
    return grid->getNodeTotalCount() >= bag->cellCount() && grid->getInnerContainer()->getPosition().y >= -0.5f;
}

void BM_BagScroll1000(benchmark::State& state)
{
    Bench& b = benchOn();
    if (!b.stage.ready() || !deliverBag()) {
        state.SkipWithError("no stage or the goods list did not reach the model");
        return;
    }
    double seconds = 0;
    double threadTime = 0;
    int frames = 0;
    int made = 0;
    unsigned long draws = 0;
    bool reachedEnd = true;
    for (auto _ : state) {
        const double threadStart = bench::threadSeconds();
        TipsNotices::kShowBagPanel.post(1);
        BagPanel2* bag = retainTopView<BagPanel2>();
        if (!bag) {
            state.SkipWithError("the bag did not open");
            return;
        }
        const unsigned int drawsBefore = g_uNumberOfDraws;
        seconds += b.stage.frame();
        ++frames;
        const VLPoint centre = bag->grid()->convertToWorldSpace(
            VLPoint(bag->grid()->getSize().width / 2, bag->grid()->getSize().height / 2));
        const VLPoint from(centre.x, centre.y - kDragLength / 2);
        const VLPoint to(centre.x, centre.y + kDragLength / 2);
        for (int drags = 0; drags < kMostDrags && !atEnd(bag); ++drags) {
            seconds += b.stage.drag(from, to, kDragMoves, &frames);
        }
        for (int i = 0; i < kRestFrames; ++i) {
            seconds += b.stage.frame();
            ++frames;
        }
        threadTime += bench::threadSeconds() - threadStart;
        draws += g_uNumberOfDraws - drawsBefore;
        reachedEnd = reachedEnd && atEnd(bag);
        made = static_cast<int>(bag->grid()->getAllNodes()->count());
        state.PauseTiming();
        closeView(b, bag);
        state.ResumeTiming();
    }
    if (!reachedEnd) {
        state.SkipWithError("the drags did not reach the bag's end");
        return;
    }
    state.counters["frame_ms"] = benchmark::Counter(seconds * 1e3 / frames);
    state.counters["cells"] = benchmark::Counter(made);
    b.figures.share("bag_scroll_1000", seconds / frames);
    b.figures.threadShare("bag_scroll_1000", threadTime / frames);
    b.figures.note("bag_scroll_1000", "cells",
                   "made " + std::to_string(made) + " screen_and_row " +
                       std::to_string((kBagRowsOnScreen + 1) * BagPanel2::kCellsPerRow));
    b.figures.note("bag_scroll_1000", "draw_calls", std::to_string(draws / frames));
}
BENCHMARK(BM_BagScroll1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The player's 120 generals, as the server lists them after the login: the
// shipped templates in turn (the tables hold fewer than 120, so templates
// repeat; the list shows a card for each general).
bool deliverGenerals()
{
    GeneralProxy2::getInstance();
    GeneralData2* generals = GeneralData2::getInstance();
    const auto templates = generals->getGeneralTemplateList();
    if (templates.empty()) {
        return false;
    }
    pb::msg_charGenerals list;
    for (int i = 0; i < kGenerals; ++i) {
        const pb::GeneralTemplateDef2* general = templates[static_cast<size_t>(i) % templates.size()];
        pb::CharacterGeneralDef2* record = list.add_generals();
        record->set_generalid("bench-general-" + std::to_string(i));
        record->set_templateid(general->templateid());
        record->set_level(1 + i % 60);
        record->set_curexp(0);
        record->set_skillid(general->skillid());
        record->set_starlevel(i % 6);
    }
    return bench::ViewBenchStage::deliver(pb::CHARACTER_GENERALS, list) &&
           static_cast<int>(generals->getCharacterGeneralList().size()) >= kGenerals;
}

// The generals list opened by its notice, as the hall's general button opens
// it, and drawn once (its first frame); then filled (a row a frame) and
// scrolled to its end by drags, the rows counted before and after. The role
// attribute panel of the leader opened by its notice and drawn once. Prints
// "share general_list_open", "share general_list_scroll" (a frame's time
// while the full list scrolls, with "rows general_list_scroll before <n>
// after <m>" under it) and "share role_attribute_open".
void BM_GeneralViews120(benchmark::State& state)
{
    Bench& b = benchOn();
    if (!b.stage.ready() || !deliverGenerals()) {
        state.SkipWithError("no stage or the generals did not reach the model");
        return;
    }
    double openSeconds = 0;
    double scrollSeconds = 0;
    double attributeSeconds = 0;
    double openThread = 0;
    double scrollThread = 0;
    double attributeThread = 0;
    int opens = 0;
    int scrollFrames = 0;
    unsigned long scrollDraws = 0;
    unsigned int attributeDraws = 0;
    unsigned rowsFull = 0;
    unsigned rowsAfter = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double openThreadStart = bench::threadSeconds();
        HallNotices::kShowGeneralPanel.post();
        RoleListPanel* list = retainTopView<RoleListPanel>();
        if (!list) {
            state.SkipWithError("the generals list did not open");
            return;
        }
        b.stage.frame();
        openSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        openThread += bench::threadSeconds() - openThreadStart;
        ++opens;
        for (int i = 0; i < kMostFillFrames && !list->isFilled(); ++i) {
            b.stage.frame();
        }
        rowsFull = list->list()->getItems()->count();
        const VLPoint centre = list->list()->convertToWorldSpace(
            VLPoint(list->list()->getSize().width / 2, list->list()->getSize().height / 2));
        const unsigned int drawsBefore = g_uNumberOfDraws;
        const double scrollThreadStart = bench::threadSeconds();
        for (int drags = 0; drags < kGeneralDrags; ++drags) {
            scrollSeconds += b.stage.drag(VLPoint(centre.x, centre.y - kDragLength / 2),
                                          VLPoint(centre.x, centre.y + kDragLength / 2), kDragMoves, &scrollFrames);
        }
        scrollThread += bench::threadSeconds() - scrollThreadStart;
        scrollDraws += g_uNumberOfDraws - drawsBefore;
        rowsAfter = list->list()->getItems()->count();
        state.PauseTiming();
        closeView(b, list);
        state.ResumeTiming();
        const auto attributeStart = std::chrono::steady_clock::now();
        const double attributeThreadStart = bench::threadSeconds();
        GeneralNotices::kShowGeneralInfoPanel.post(0);
        RoleAttributePanel* attribute = retainTopView<RoleAttributePanel>();
        if (!attribute) {
            state.SkipWithError("the role attribute panel did not open");
            return;
        }
        const unsigned int attributeDrawsBefore = g_uNumberOfDraws;
        b.stage.frame();
        attributeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - attributeStart).count();
        attributeThread += bench::threadSeconds() - attributeThreadStart;
        attributeDraws = g_uNumberOfDraws - attributeDrawsBefore;
        state.PauseTiming();
        closeView(b, attribute);
        state.ResumeTiming();
    }
    b.figures.share("general_list_open", openSeconds / opens);
    b.figures.threadShare("general_list_open", openThread / opens);
    b.figures.share("general_list_scroll", scrollSeconds / scrollFrames);
    b.figures.threadShare("general_list_scroll", scrollThread / scrollFrames);
    b.figures.note("general_list_scroll", "rows",
                   "before " + std::to_string(rowsFull) + " after " + std::to_string(rowsAfter));
    b.figures.note("general_list_scroll", "draw_calls", std::to_string(scrollDraws / scrollFrames));
    b.figures.share("role_attribute_open", attributeSeconds / opens);
    b.figures.threadShare("role_attribute_open", attributeThread / opens);
    b.figures.note("role_attribute_open", "draw_calls", std::to_string(attributeDraws));
}
BENCHMARK(BM_GeneralViews120)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frames of a drag, each the engine's (GL finished) and then its raw twin.
class ComparedDrags {
public:
    void frame(Bench& b)
    {
        VLNode* scene = VLDirector::sharedDirector()->getRunningScene();
        const unsigned int drawsBefore = g_uNumberOfDraws;
        pair.run(
            [this, &b] {
                const double threadStart = bench::threadSeconds();
                b.stage.frame();
                glFinish();
                threadTime += bench::threadSeconds() - threadStart;
            },
            [this, scene] { raw.take(scene); }, [this] { raw.draw(); });
        draws += g_uNumberOfDraws - drawsBefore;
        rawDraws += raw.drawCalls();
        ++frames;
    }

    void drag(Bench& b, VLPoint from, VLPoint to)
    {
        b.stage.press(from);
        frame(b);
        for (int i = 1; i <= kDragMoves; ++i) {
            const float t = static_cast<float>(i) / kDragMoves;
            b.stage.move(VLPoint(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
            frame(b);
        }
        b.stage.release(to);
        frame(b);
    }

    // Once, before the timed frames: both pictures of the frame alike.
    void checkPicture(Bench& b, const std::string& name)
    {
        VLNode* scene = VLDirector::sharedDirector()->getRunningScene();
        bench::checkSamePicture(
            name,
            [&b] {
                b.stage.frame();
                glFinish();
            },
            [this, scene] { raw.take(scene); }, [this] { raw.draw(); });
    }

    // The figures, the cells made beside the count they are held to ("screen_and_row", "cache") and a
    // frame's draw calls, ours and the reference's.
    void report(benchmark::State& state, Bench& b, const std::string& name, int made, const std::string& bound,
                int most) const
    {
        pair.report(state, b.figures, name);
        state.counters["cells"] = benchmark::Counter(made);
        b.figures.note(name, "cells", "made " + std::to_string(made) + " " + bound + " " + std::to_string(most));
        if (frames > 0) {
            b.figures.threadShare(name, threadTime / static_cast<double>(frames));
            b.figures.note(name, "draw_calls",
                           std::to_string(draws / frames) + " raw " + std::to_string(rawDraws / frames));
        }
    }

private:
    bench::SceneQuads raw;
    bench::FramePair pair;
    unsigned long draws = 0;
    unsigned long rawDraws = 0;
    unsigned long frames = 0;
    double threadTime = 0;
};

// The world channel's lines as the server relays them, names and VIP levels
// of a few players in turn, some long enough to take two rows.
bool deliverChatLine(int number)
{
    pb::msg_chatMsg line;
    line.set_type(pb::WORLD);
    line.set_srccharid("bench-player-" + std::to_string(number % 7));
    line.set_srccharname("Player " + std::to_string(number % 7));
    line.set_srcgender(1 + number % 2);
    line.set_srcvip(number % 4);
    std::string text = "line " + std::to_string(number) + " of the world channel";
    if (number % 3 == 0) {
        text += ", and a longer one that goes on past the width of the panel so that it wraps onto a second row";
    }
    line.set_content(ChatText::compose(text));
    return bench::ViewBenchStage::deliver(pb::CHAT_MSG, line);
}

// The chat panel, unfolded from the hall's mini chat, takes 1,000 lines
// (one a frame, untimed) and holds the last of them, its cache; then it is
// dragged to its oldest line and back. Its lines are made once and reused.
void BM_ChatScroll1000(benchmark::State& state)
{
    Bench& b = benchOn();
    IMProxy::getInstance();  // made at the login, it hears the chat
    if (!b.stage.ready()) {
        state.SkipWithError("no stage");
        return;
    }
    SocialViewNotices::kShowChatView.post();
    ChatView* chat = retainTopView<ChatView>();
    if (!chat) {
        state.SkipWithError("the chat panel did not open");
        return;
    }
    b.stage.frame();
    for (int i = 0; i < kRows; ++i) {
        if (!deliverChatLine(i)) {
            state.SkipWithError("a chat line did not reach the model");
            return;
        }
        b.stage.frame();
    }
    ComparedDrags drags;
    drags.checkPicture(b, "chat_scroll_1000");
    const VLPoint centre = chat->layoutRoot()->convertToWorldSpace(
        VLPoint(chat->layoutRoot()->getSize().width / 2, chat->layoutRoot()->getSize().height / 2));
    const VLPoint low(centre.x, centre.y - kDragLength / 2);
    const VLPoint high(centre.x, centre.y + kDragLength / 2);
    for (auto _ : state) {
        for (int i = 0; i < kChatDrags; ++i) {
            drags.drag(b, high, low);  // towards the oldest line
        }
        for (int i = 0; i < kChatDrags; ++i) {
            drags.drag(b, low, high);
        }
    }
    drags.report(state, b, "chat_scroll_1000", chat->linesMade(), "cache", static_cast<int>(ChatView::kMaxLines));
    closeView(b, chat);
}
BENCHMARK(BM_ChatScroll1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The level ranking of 1,000 players, as the server lists them.
bool deliverRanking()
{
    pb::msg_getRankPlayerList list;
    for (int i = 0; i < kRows; ++i) {
        pb::RankPlayerDef* entry = list.add_playerlist();
        entry->set_ranktype(pb::LEVEL);
        entry->set_rank(i + 1);
        entry->set_charid("bench-ranked-" + std::to_string(i));
        entry->set_charname("Ranked " + std::to_string(i + 1));
        entry->set_signature(i % 2 == 0 ? "" : "a signature of " + std::to_string(i + 1));
        entry->set_sex(1 + i % 2);
        entry->set_level(90 - i / 12);
        entry->set_value(90 - i / 12);
    }
    return bench::ViewBenchStage::deliver(pb::GET_RANK_PLAYER_LIST, list) &&
           RankProxy::getInstance()->getLevelRankList().size() == static_cast<size_t>(kRows);
}

bool rankingAtEnd(RankListView* list)
{
    const std::vector<RankRow*> rows = list->rows();
    return !rows.empty() && rows.back()->getRankInfo()->rank() == kRows &&
           list->scrollView()->getInnerContainer()->getPosition().y >= -0.5f;
}

// The ranking panel opened as the hall toolbar's ranking button opens it,
// its level list of 1,000 from the server's reply, dragged to its end.
void BM_RankScroll1000(benchmark::State& state)
{
    Bench& b = benchOn();
    RankProxy::getInstance()->init();  // at the login
    if (!b.stage.ready()) {
        state.SkipWithError("no stage");
        return;
    }
    int made = 0;
    bool reachedEnd = true;
    ComparedDrags drags;
    for (auto _ : state) {
        state.PauseTiming();
        openHallPanel(ArenaRoutes::kNewRankPanel);
        NewRankPanel* panel = retainTopView<NewRankPanel>();
        if (!panel || !deliverRanking()) {
            state.SkipWithError("the ranking panel did not open or its list did not reach the model");
            return;
        }
        RankListView* list = panel->rankListView();
        for (int i = 0; i < kRankFillFrames; ++i) {
            b.stage.frame();
        }
        ui::ScrollView* scroll = list->scrollView();
        const VLPoint centre =
            scroll->convertToWorldSpace(VLPoint(scroll->getSize().width / 2, scroll->getSize().height / 2));
        const VLPoint from(centre.x, centre.y - kDragLength / 2);
        const VLPoint to(centre.x, centre.y + kDragLength / 2);
        if (made == 0) {
            drags.checkPicture(b, "rank_scroll_1000");
        }
        state.ResumeTiming();
        for (int i = 0; i < kMostDrags && !rankingAtEnd(list); ++i) {
            drags.drag(b, from, to);
        }
        for (int i = 0; i < kRestFrames; ++i) {
            drags.frame(b);
        }
        reachedEnd = reachedEnd && rankingAtEnd(list);
        made = list->rowsMade();
        state.PauseTiming();
        closeView(b, panel);
        state.ResumeTiming();
    }
    if (!reachedEnd) {
        state.SkipWithError("the drags did not reach the ranking's end");
        return;
    }
    drags.report(state, b, "rank_scroll_1000", made, "screen_and_row", kRankTopRows + kRankRowsOnScreen + 1);
}
BENCHMARK(BM_RankScroll1000)->Unit(benchmark::kMillisecond)->Iterations(2);
// Chapter 1's normal sections passed with three stars, as the server lists the player's passes after the login
// (to the PVE proxy, which the login sets listening).
bool deliverPassedChapter()
{
    PVEProxy::getInstance()->init();
    PVEData* pve = PVEData::getInstance();
    pb::msg_pvePassRecords list;
    for (int section = 1; const pb::PveMap* map = pve->getPVEMapByChapterAndSection(1, section, 1); ++section) {
        pb::PvePassRecord* record = list.add_records();
        record->set_mapid(map->mapid());
        record->set_chapter(1);
        record->set_section(map->section());
        record->set_times(1);
        record->set_starcount(3);
    }
    return list.records_size() > 0 && bench::ViewBenchStage::deliver(pb::PVE_PASS_RECORDS, list) &&
           pve->isPassSection(1, 1);
}

void BM_ChapterMapScroll(benchmark::State& state)
{
    Bench& b = benchOn();
    if (!b.stage.ready() || !deliverPassedChapter()) {
        state.SkipWithError("no stage or the pass records did not reach the model");
        return;
    }
    bench::SceneQuads raw;
    VLScene* scene = nullptr;
    const auto drawScene = [&scene] {
        glClear(GL_COLOR_BUFFER_BIT);
        scene->visit();
        glFinish();
    };
    const auto drawRaw = [&raw] { raw.draw(); };
    const auto takeQuads = [&raw, &scene] { raw.take(scene); };
    double seconds = 0;
    double draw = 0;
    double reference = 0;
    int frames = 0;
    int drawn = 0;
    unsigned long draws = 0;
    unsigned long rawDraws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PVEData::getInstance()->setNormalMode(true);
        scene = PVEView::scene();
        scene->retain();
        VLDirector::sharedDirector()->replaceScene(scene);
        for (int i = 0; i < kMapEntryFrames; ++i) {
            b.stage.frame();
        }
        if (frames == 0) {
            bench::checkSamePicture("chapter_map_scroll", drawScene, takeQuads, drawRaw);
        }
        state.ResumeTiming();
        for (int drags = 0; drags < kMapDrags; ++drags) {
            const bool leftward = drags % 2 == 0;
            const VLPoint from(leftward ? kMapDragFrom : kMapDragTo, kSkyY);
            const VLPoint to(leftward ? kMapDragTo : kMapDragFrom, kSkyY);
            seconds += b.stage.drag(from, to, kDragMoves, &frames);
            // The drag's frames wait in GL until something finishes them:
            // their drawing is the drag's time, not the timed draw's after it.
            seconds += bench::secondsOf([] { glFinish(); });
            state.PauseTiming();
            takeQuads();
            state.ResumeTiming();
            const unsigned int drawsBefore = g_uNumberOfDraws;
            draw += bench::secondsOf(drawScene);
            draws += g_uNumberOfDraws - drawsBefore;
            reference += bench::secondsOf(drawRaw);
            rawDraws += raw.drawCalls();
            ++drawn;
        }
        state.PauseTiming();
        VLDirector::sharedDirector()->replaceScene(VLScene::create());
        b.stage.frame();
        scene->release();
        state.ResumeTiming();
    }
    b.figures.share("chapter_map_scroll", seconds / frames);
    b.figures.ratio("chapter_map_scroll_draw", draw, reference);
    b.figures.note("chapter_map_scroll_draw", "draw_calls",
                   std::to_string(draws / drawn) + " raw " + std::to_string(rawDraws / drawn));
}
BENCHMARK(BM_ChapterMapScroll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    running = std::make_unique<Bench>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchOn().figures.print();
    running.reset();
    return 0;
}
