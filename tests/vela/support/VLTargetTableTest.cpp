#include "support/VLTargetTable.h"

#include "cocoa/VLArrayStorage.h"
#include "cocoa/VLObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vela::test {
namespace {

using Log = std::vector<std::string>;

// An item or a target that logs "<name>~" when it dies.
class Named : public VLObject {
public:
    Named(Log* log, std::string name) : name(std::move(name)), log(log) {}
    ~Named() override { log->push_back(name + "~"); }

    const std::string name;

private:
    Log* log;
};

// Rows A {a1 a2 a3}, B {b1 b2}, C {c1}. The world keeps one reference to
// each target, the table the only ones to the items. A step logs the item's
// name, runs the item's hook, then logs "<name> removed" if the hook removed it.
class World {
public:
    World()
    {
        add("A", {"a1", "a2", "a3"});
        add("B", {"b1", "b2"});
        add("C", {"c1"});
    }
    ~World()
    {
        table.clear();
        for (auto& [name, target] : targets) {
            target->release();
        }
    }

    Named* target(const std::string& name)
    {
        Named*& slot = targets[name];
        if (!slot) {
            slot = new Named(&log, name);
        }
        return slot;
    }

    void add(const std::string& targetName, const std::vector<std::string>& items)
    {
        VLTargetRow* row = table.findOrAdd(target(targetName), false);
        for (const std::string& name : items) {
            auto* item = new Named(&log, name);
            table.append(row, item);
            item->release();
        }
    }

    VLTargetRow* row(const std::string& name) { return table.find(target(name)); }

    void remove(const std::string& targetName, const std::string& itemName)
    {
        VLTargetRow* found = row(targetName);
        for (unsigned int i = 0; i < found->items->count; ++i) {
            if (static_cast<Named*>(found->items->items[i])->name == itemName) {
                table.removeAt(found, i);
                return;
            }
        }
        FAIL() << "no " << itemName;
    }

    void empty(const std::string& targetName) { table.removeAll(row(targetName)); }

    Log pass()
    {
        log.clear();
        table.walk([this](VLObject* object) {
            auto* item = static_cast<Named*>(object);
            log.push_back(item->name);
            auto hook = hooks.find(item->name);
            if (hook != hooks.end()) {
                hook->second();
            }
            if (table.isCurrentItemRemoved()) {
                log.push_back(item->name + " removed");
            }
        });
        return log;
    }

    std::string rows()
    {
        std::string out;
        table.forEachRow([&out](VLTargetRow* row) { out += static_cast<Named*>(row->target)->name; });
        return out;
    }

    VLTargetTable table;
    std::map<std::string, Named*> targets;
    std::map<std::string, std::function<void()>> hooks;
    Log log;
};

struct EditCase {
    const char* label;
    const char* at;  // the item whose step makes the edit, in the first pass only
    std::function<void(World&)> edit;
    Log first;
    Log second;
    const char* rowsAfter;
};

TEST(VLTargetTable, EditsDuringAPass)
{
    // One case a paragraph reads better than one field a line.
    // clang-format off
    const std::vector<EditCase> cases = {
        {"the current item removes itself (first of its row)", "a1", [](World& t) { t.remove("A", "a1"); },
         {"a1", "a1 removed", "a1~", "a2", "a3", "b1", "b2", "c1"},
         {"a2", "a3", "b1", "b2", "c1"}, "ABC"},
        {"the first item removes itself and then a later one", "a1",
         [](World& t) {
             t.remove("A", "a1");
             t.remove("A", "a3");
         },
         {"a1", "a3~", "a1 removed", "a1~", "a2", "b1", "b2", "c1"},
         {"a2", "b1", "b2", "c1"}, "ABC"},
        {"an earlier item of the current row", "a2", [](World& t) { t.remove("A", "a1"); },
         {"a1", "a2", "a1~", "a3", "b1", "b2", "c1"},
         {"a2", "a3", "b1", "b2", "c1"}, "ABC"},
        {"a later item of the current row", "a1", [](World& t) { t.remove("A", "a3"); },
         {"a1", "a3~", "a2", "b1", "b2", "c1"},
         {"a1", "a2", "b1", "b2", "c1"}, "ABC"},
        {"an item appended to the current row", "a3", [](World& t) { t.add("A", {"a4"}); },
         {"a1", "a2", "a3", "a4", "b1", "b2", "c1"},
         {"a1", "a2", "a3", "a4", "b1", "b2", "c1"}, "ABC"},
        {"the current row emptied", "a2", [](World& t) { t.empty("A"); },
         {"a1", "a2", "a3~", "a1~", "a2 removed", "a2~", "b1", "b2", "c1"},
         {"b1", "b2", "c1"}, "BC"},
        {"the last item of the last row removes itself", "c1", [](World& t) { t.remove("C", "c1"); },
         {"a1", "a2", "a3", "b1", "b2", "c1", "c1 removed", "c1~"},
         {"a1", "a2", "a3", "b1", "b2"}, "AB"},
        // Emptying leaves the walk at a1's place: a9 lands there and waits.
        {"the current row emptied and refilled", "a1",
         [](World& t) {
             t.empty("A");
             t.add("A", {"a9"});
         },
         {"a1", "a3~", "a2~", "a1 removed", "a1~", "b1", "b2", "c1"},
         {"a9", "b1", "b2", "c1"}, "ABC"},
        {"an earlier row emptied", "b1", [](World& t) { t.empty("A"); },
         {"a1", "a2", "a3", "b1", "a3~", "a2~", "a1~", "b2", "c1"},
         {"b1", "b2", "c1"}, "BC"},
        {"a later row emptied", "a1", [](World& t) { t.empty("C"); },
         {"a1", "c1~", "a2", "a3", "b1", "b2"},
         {"a1", "a2", "a3", "b1", "b2"}, "AB"},
        {"an earlier row emptied and refilled goes last", "b1",
         [](World& t) {
             t.empty("A");
             t.add("A", {"a9"});
         },
         {"a1", "a2", "a3", "b1", "a3~", "a2~", "a1~", "b2", "c1", "a9"},
         {"b1", "b2", "c1", "a9"}, "BCA"},
        {"a later row emptied and refilled goes last", "a1",
         [](World& t) {
             t.empty("B");
             t.add("B", {"b9"});
         },
         {"a1", "b2~", "b1~", "a2", "a3", "c1", "b9"},
         {"a1", "a2", "a3", "c1", "b9"}, "ACB"},
        {"a new row", "b1", [](World& t) { t.add("D", {"d1"}); },
         {"a1", "a2", "a3", "b1", "b2", "c1", "d1"},
         {"a1", "a2", "a3", "b1", "b2", "c1", "d1"}, "ABCD"},
        // Paused is read when a row's turn comes.
        {"a later row paused", "a1", [](World& t) { t.table.find(t.target("B"))->paused = true; },
         {"a1", "a2", "a3", "c1"},
         {"a1", "a2", "a3", "c1"}, "ABC"},
    };
    // clang-format on
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.label);
        World t;
        bool done = false;
        t.hooks[c.at] = [&] {
            if (!done) {
                done = true;
                c.edit(t);
            }
        };
        EXPECT_EQ(t.pass(), c.first);
        EXPECT_EQ(t.pass(), c.second);
        EXPECT_EQ(t.rows(), c.rowsAfter);
    }
}

TEST(VLTargetTable, OutsideAWalkAnEmptiedRowGoesAtOnce)
{
    World t;
    t.pass();
    // C was walked last; the pass is over, so emptying it deletes it now.
    t.remove("C", "c1");
    EXPECT_EQ(t.rows(), "AB");
    EXPECT_EQ(t.target("C")->retainCount(), 1u);

    // An existing row keeps its paused flag; a new row takes the one given.
    EXPECT_FALSE(t.table.findOrAdd(t.target("A"), true)->paused);
    EXPECT_TRUE(t.table.findOrAdd(t.target("D"), true)->paused);
    t.add("D", {"d1"});
    EXPECT_EQ(t.pass(), (Log{"a1", "a2", "a3", "b1", "b2"}));
}

TEST(VLTargetTable, ClearAndDestructionReleaseEveryItemAndTarget)
{
    World t;
    EXPECT_EQ(t.target("A")->retainCount(), 2u);
    t.log.clear();
    t.table.clear();
    EXPECT_EQ(t.log, (Log{"a3~", "a2~", "a1~", "b2~", "b1~", "c1~"}));
    EXPECT_EQ(t.rows(), "");
    EXPECT_EQ(t.target("A")->retainCount(), 1u);

    // What is left when the table goes is released with it.
    Log log;
    auto* target = new Named(&log, "T");
    {
        VLTargetTable table;
        auto* item = new Named(&log, "i");
        table.append(table.findOrAdd(target, false), item);
        item->release();
        target->release();
    }
    EXPECT_EQ(log, (Log{"i~", "T~"}));
}

}  // namespace
}  // namespace vela::test
