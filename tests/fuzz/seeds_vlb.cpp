// Seeds: a document with timelines, callbacks and sounds over layers and
// sprites that embeds d/a.vlbi, which embeds d/b.vlbi, a script-controlled one,
// and one whose d/a.vlbi embeds itself twice.
#include "VLBWriter.h"

#include <fstream>
#include <string>

using namespace vela::test;

namespace {

// Builds three seeds in memory and writes them to the folder given as the single argument. A seed
// is a main document, followed where needed by the documents it embeds, each after a SUB line. The
// first of those stands for a and the second for b, so the joining order must match the names used
// in the nodes. The pair built here is what the main document appends, while the scripted seed
// stands alone.
std::string embedded()
{
    VLBDocument a;
    a.addSequence({1, "spin", 0, 0});
    VLBNode child{"VLBFile", {{23, "vlbFile", vlb::str("b")}}, {}, 1, "inner", {{7, "hp", vlb::real(3)}}};
    VLBNode root{"VLLayer", {{6, "tag", vlb::sint(4)}}, {child}, 0, "", {{7, "hp", vlb::real(1)}}};
    root.animated[0] = {{"rotation", 5, {{0, 1, 0, vlb::real(0)}, {1, 2, 2, vlb::real(360)}}}};
    VLBDocument b;
    const std::string inner = b.bytes(VLBNode{"VLSprite", {{12, "opacity", vlb::byte(5)}}});
    return a.bytes(root, 0) + "\nSUB\n" + inner;
}

std::string mainDocument()
{
    VLBDocument doc;
    doc.addSequence({1, "intro", 0, 1, {{0.2f, "onIntro", 1}}, {{0.5f, "hit.wav", 1, 0, 1}}});
    doc.addSequence({0.5f, "loop", 1, 1});
    VLBNode sprite{"VLSprite",
                   {{0, "position", vlb::xyType(10, 20, 1)},
                    {12, "opacity", vlb::byte(9)},
                    {4, "scale", vlb::xyType(1, 2, 1)},
                    {13, "color", vlb::color(1, 2, 3)}}};
    // The keys 0 and 1 of animated match the numbers given to "intro" and "loop" above, so each
    // sequence drives different properties of the same sprite.
    sprite.animated[0] = {{"opacity", 12, {{0, 0, 0, vlb::byte(0)}, {1, 5, 0.3f, vlb::byte(255)}}},
                          {"position", 0, {{0, 1, 0, vlb::xy(0, 0)}, {0.5f, 9, 0, vlb::xy(10, 10)}}}};
    sprite.animated[1] = {{"visible", 9, {{0, 1, 0, vlb::check(true)}, {0.4f, 1, 0, vlb::check(false)}}}};
    // "hp" is 9 on this embedding node and 1 on the root of a, so both sides supply a value for
    // the same name.
    VLBNode file{"VLBFile", {{23, "vlbFile", vlb::str("a")}, {6, "tag", vlb::sint(2)}},
                 {},        2,
                 "panel",   {{7, "hp", vlb::real(9)}}};
    // b is reached by two routes: through the child of a, and through the scroll view's container.
    VLBNode root{"VLLayerColor",
                 {{1, "contentSize", vlb::xyType(100, 50, 0)}, {13, "color", vlb::color(10, 20, 30)}},
                 {sprite, file, VLBNode{"VLScrollView", {{23, "container", vlb::str("b")}}}},
                 0,
                 "",
                 {{7, "speed", vlb::real(2)}}};
    return doc.bytes(root, 0) + "\nSUB\n" + embedded();
}

std::string scripted()
{
    VLBDocument doc(true);
    doc.addSequence({1, "intro", 0, -1, {{0.5f, "onIntro", 1}}});
    VLBNode button{"VLControlButton", {{25, "vlControl", vlb::controlBlock("onTap", 2, 32)}}, {}, 2, "ok"};
    VLBNode root{"VLLayer", {{21, "block", vlb::block("onMenu", 1)}}, {button}, 1, "panel"};
    return doc.bytes(root, 0);
}

// d/a.vlbi embeds itself twice.
std::string selfEmbedding()
{
    const VLBNode again{"VLBFile", {{23, "vlbFile", vlb::str("a")}}};
    VLBDocument doc;
    VLBDocument a;
    // Each a holds two more references to a, so following them all would give 2, 4, 8 and so on
    // without end; a reader has to stop the recursion itself.
    return doc.bytes(again) + "\nSUB\n" + a.bytes(VLBNode{"VLNode", {}, {again, again}});
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::string dir = argv[1];
    std::ofstream(dir + "/tree.vlbi", std::ios::binary) << mainDocument();
    std::ofstream(dir + "/scripted.vlbi", std::ios::binary) << scripted();
    std::ofstream(dir + "/self_embedding.vlbi", std::ios::binary) << selfEmbedding();
    return 0;
}
