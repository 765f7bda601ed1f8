#include "seams/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

class Plain : public Singleton<Plain> {
    friend Singleton<Plain>;
    Plain() { events.push_back("make plain"); }
    ~Plain() { events.push_back("end plain"); }
};

// A reference-counted one, whose construction makes the plain one first.
class Counted : public vela::VLObject, public Singleton<Counted> {
    friend Singleton<Counted>;
    Counted()
    {
        Plain::getInstance();
        events.push_back("make counted");
    }
    ~Counted() override { events.push_back("end counted"); }
};

// Its end makes the plain one again.
class Late : public Singleton<Late> {
    friend Singleton<Late>;
    Late() { events.push_back("make late"); }
    ~Late()
    {
        events.push_back("end late");
        Plain::getInstance();
    }
};

TEST(SingletonTest, OneInstanceUntilDestroyedThenAFreshOne)
{
    events.clear();
    Plain* first = Plain::getInstance();
    EXPECT_EQ(Plain::getInstance(), first);
    EXPECT_EQ(SingletonRegistry::count(), 1u);
    Plain::destroyInstance();
    Plain::destroyInstance();  // nothing left to destroy
    EXPECT_EQ(SingletonRegistry::count(), 0u);
    Plain::getInstance();
    Plain::destroyInstance();
    EXPECT_EQ(events, (std::vector<std::string>{"make plain", "end plain", "make plain", "end plain"}));
}

// The reset of a test process: the last made goes first, what a
// constructor made outlives it, and what a destructor makes goes too.
TEST(SingletonTest, DestroyAllEndsTheLastMadeFirstAndWhatTheEndsMakeAgain)
{
    events.clear();
    Late::getInstance();
    Counted::getInstance();
    ASSERT_EQ(SingletonRegistry::count(), 3u);
    SingletonRegistry::destroyAll();
    EXPECT_EQ(SingletonRegistry::count(), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"make late", "make plain", "make counted", "end counted", "end plain",
                                                "end late", "make plain", "end plain"}));
}

}  // namespace
