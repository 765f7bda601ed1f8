// Seeds for fuzz_sheet: one sprite sheet of each format, with aliases,
// rotation, trimming and a few entries that are not frames.
#include <fstream>
#include <string>
#include <vector>

namespace {

// The metadata goes in after the frames dictionary closes, as its sibling. It must therefore be a
// whole key with its value, or empty for a sheet that states no format.
std::string sheet(const std::string& frames, const std::string& metadata)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict>" + metadata + "</dict></plist>\n";
}

// Returns a complete metadata entry, ready to be the second argument of sheet().
std::string format(int number)
{
    return "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(number) +
           "</integer><key>textureFileName</key><string>sheet.png</string></dict>";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    // The first sheet has no metadata and a negative originalWidth. The second gives the same
    // rectangle as text, {{2,4},{6,8}} being position 2,4 and size 6 by 8, beside an entry that is
    // a string and not a dictionary. The third is rotated, with a 3 by 5 frame for a 5 by 3
    // source. The fourth has a textureRect size of 100 by 100 against a spriteSize of 30 by 20,
    // and a number among its aliases. The last joins an empty frame with format 7.
    const std::vector<std::string> seeds = {
        sheet("<key>a.png</key><dict><key>x</key><integer>2</integer><key>y</key><integer>4</integer>"
              "<key>width</key><integer>6</integer><key>height</key><integer>8</integer>"
              "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-1</real>"
              "<key>originalWidth</key><integer>-40</integer><key>originalHeight</key><integer>12</integer></dict>",
              ""),
        sheet("<key>b.png</key><dict><key>frame</key><string>{{2,4},{6,8}}</string>"
              "<key>offset</key><string>{1,-1}</string><key>sourceSize</key><string>{10,12}</string></dict>"
              "<key>odd</key><string>not a frame</string>",
              format(1)),
        sheet("<key>c.png</key><dict><key>frame</key><string>{{0,0},{3,5}}</string><key>rotated</key><true/>"
              "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{5,3}</string></dict>",
              format(2)),
        sheet("<key>d.png</key><dict><key>spriteSize</key><string>{30,20}</string>"
              "<key>spriteOffset</key><string>{1,2}</string><key>spriteSourceSize</key><string>{32,24}</string>"
              "<key>textureRect</key><string>{{2,4},{100,100}}</string><key>textureRotated</key><false/>"
              "<key>aliases</key><array><string>d</string><string>dee</string><integer>3</integer></array></dict>",
              format(3)),
        sheet("<key>e.png</key><dict/>", format(7)),
    };
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(i), std::ios::binary) << seeds[i];
    }
    return 0;
}
