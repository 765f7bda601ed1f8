/*
 * Checks that a seam holds one implementation at a time and falls back to its own default when it
 * holds none. A small seam class supplies the default answer, and named subclasses are installed
 * over it to show whose answer current() gives. The installed pointer is static state shared by
 * both tests, so each must end with nothing installed.
 */
#include "seams/InstalledSeam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Greeter is both the interface and its own fallback: greet() is not pure, so current() can answer
// "nobody" while nothing is installed.
class Greeter : public InstalledSeam<Greeter> {
public:
    virtual ~Greeter() = default;
    virtual std::string greet() const { return "nobody"; }
};

struct Named : Greeter {
    explicit Named(std::string name) : name(std::move(name)) {}
    std::string greet() const override { return name; }
    std::string name;
};

// Captures both streams, so the check does not depend on which one the log line takes. GoogleTest
// allows one capture per stream at a time, so calls must not be nested.
std::string logged(const std::function<void()>& act)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    act();
    return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
}

// One implementation at a time: a second owner is refused loudly and the
// first keeps answering until it is withdrawn or destroyed.
TEST(InstalledSeamTest, ASecondInstallIsRefusedWithALogLineAndTheFirstStays)
{
    Named first("first");
    Named second("second");
    EXPECT_EQ(Greeter::current().greet(), "nobody");
    ASSERT_TRUE(Greeter::install(&first));
    EXPECT_TRUE(Greeter::install(&first)) << "the installed one again";

    bool refused = false;
    const std::string log = logged([&] { refused = !Greeter::install(&second); });
    EXPECT_TRUE(refused);
    EXPECT_NE(log.find("Greeter has an implementation installed"), std::string::npos) << log;
    EXPECT_EQ(Greeter::current().greet(), "first");

    Greeter::install(nullptr);
    ASSERT_TRUE(Greeter::install(&second));
    EXPECT_EQ(Greeter::current().greet(), "second");
    {
        Named gone("gone");
        EXPECT_FALSE(Greeter::install(&gone));
    }
    EXPECT_EQ(Greeter::current().greet(), "second") << "a refused one that dies takes nothing with it";
    Greeter::install(nullptr);
    {
        // The counterpart of the refused one: an installed implementation withdraws itself as it
        // dies, so current() is not left with a dangling pointer.
        Named gone("gone");
        Greeter::install(&gone);
    }
    EXPECT_FALSE(Greeter::isInstalled());
    EXPECT_EQ(Greeter::current().greet(), "nobody");
}

// The registry lists the seam once, by its class name, and reads whether it is installed.
TEST(InstalledSeamTest, TheRegistryListsEachSeamOnceWithItsState)
{
    const auto& seams = SeamRegistry::seams();
    const auto count = std::count_if(seams.begin(), seams.end(), [](const SeamRegistry::Seam& seam) {
        return seam.name.find("Greeter") != std::string::npos;
    });
    // Must stop the test on failure, as the iterator found below is dereferenced without a check
    // against end().
    ASSERT_EQ(count, 1);
    const auto greeter = std::find_if(seams.begin(), seams.end(), [](const SeamRegistry::Seam& seam) {
        return seam.name.find("Greeter") != std::string::npos;
    });
    EXPECT_EQ(greeter->name, Greeter::name());
    Named one("one");
    EXPECT_FALSE(greeter->isInstalled());
    Greeter::install(&one);
    EXPECT_TRUE(greeter->isInstalled());
    SeamRegistry::withdrawAll();
    EXPECT_FALSE(greeter->isInstalled());
    EXPECT_EQ(Greeter::current().greet(), "nobody");
}

}  // namespace
