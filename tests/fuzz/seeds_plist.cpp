// Seeds for fuzz_plist: property lists with every kind of value.
#include <fstream>
#include <string>
#include <vector>

// Writes three property lists into the directory given as argument. The first nests a dictionary
// and an empty array inside an array. The second has no XML header, a string of spaces alone,
// carriage return and newline as character references, and 1e300, which fits a double but not a
// float. The third maps one file name to another.
int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::vector<std::string> seeds = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>name</key><string>hero &amp; co</string><key>a</key><integer>42</integer>"
        "<key>b</key><real>0.5</real><key>c</key><true/><key>d</key><false/>"
        "<key>when</key><date>2014-01-01T00:00:00Z</date><key>blob</key><data>AAEC</data>"
        "<key>frames</key><array><string>f1</string><dict><key>x</key><integer>-3</integer></dict><array/></array>"
        "</dict></plist>\n",
        "<plist><array><string>  </string><string>a&#13;&#10;b</string><real>1e300</real></array></plist>",
        "<plist><dict><key>metadata</key><dict><key>version</key><integer>1</integer></dict>"
        "<key>filenames</key><dict><key>a.png</key><string>b.png</string></dict></dict></plist>",
    };
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(i), std::ios::binary) << seeds[i];
    }
    return 0;
}
