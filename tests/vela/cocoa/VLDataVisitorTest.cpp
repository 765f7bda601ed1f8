/*
 * Builds small object trees, walks them with a VLPrettyPrinter through acceptVisitor and compares
 * the whole text, tabs and newlines included. Objects made with create sit in the autorelease
 * pool, so the tests don't release them; the purge in TearDown does.
 */
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDataVisitor.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLSet.h"
#include "cocoa/VLString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vela {

namespace {
class VLPrettyPrinterTest : public testing::Test {
protected:
    void TearDown() override { VLPoolManager::purgePoolManager(); }

    static std::string print(VLObject* object, int level = 0)
    {
        VLPrettyPrinter printer(level);
        object->acceptVisitor(printer);
        return printer.getResult();
    }
};
}  // namespace

TEST_F(VLPrettyPrinterTest, ArrayOfStrings)
{
    VLArray* array = VLArray::create(VLString::create("a"), VLString::create("b"), nullptr);
    EXPECT_EQ(print(array), "\n<array>\n\t00: a\n\t01: b\n</array>");
}

TEST_F(VLPrettyPrinterTest, NestedContainersIndentOneTabPerLevel)
{
    VLDictionary* dict = VLDictionary::create();
    dict->setObject(VLInteger::create(3), "n");
    dict->setObject(VLArray::create(VLBool::create(true), VLDouble::create(0.5), nullptr), "list");
    VLSet* set = new VLSet();
    // With a single element the expected text doesn't depend on the set's iteration order.
    set->addObject(VLFloat::create(1.5f));
    dict->setObject(set, "set");
    // The dictionary has retained the set, so giving up the reference from new leaves the
    // dictionary as its owner.
    set->release();

    // Starting at level 1 shifts everything by one tab: the dict tags get one, the entries two and
    // the nested array's elements three.
    EXPECT_EQ(print(dict, 1),
              "\n\t<dict>\n"
              "\t\tn: 3\n"
              "\t\tlist: \n\t\t<array>\n\t\t\t00: true\n\t\t\t01: 0.500000\n\t\t</array>\n"
              "\t\tset: \n\t\t<set>\n\t\t\t1.500000\n\t\t</set>\n"
              "\n\t</dict>");
}

TEST_F(VLPrettyPrinterTest, PlainObjectsPrintTheirAddressAndClearEmpties)
{
    VLObject object;
    char address[32];
    std::snprintf(address, sizeof(address), "%p", static_cast<void*>(&object));
    VLPrettyPrinter printer;
    object.acceptVisitor(printer);
    EXPECT_EQ(printer.getResult(), address);
    printer.clear();
    EXPECT_EQ(printer.getResult(), "");
}

}  // namespace vela
