// Seeds for fuzz_fnt: a complete font description, one with broken lines
// and one with values at the ends of their ranges.
#include <fstream>
#include <string>
#include <vector>

// Writes three text font descriptions as seed-0 to seed-2 in the directory given as argument,
// numbered by their place in the list. The first is complete and mixes CRLF with LF line ends.
int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    // The second seed has one padding number of four, an empty lineHeight, an unclosed quote and a
    // kerning without its second id. The third uses the 16-bit signed limits, 32767 and -32768,
    // and the id 131138, which is 2 * 65536 + 66 and so would become 66 if cut to 16 bits.
    const std::vector<std::string> seeds = {
        "info face=\"Seed\" size=24 bold=0 italic=0 padding=1,2,3,4 spacing=1,1\r\n"
        "common lineHeight=26 base=20 scaleW=64 scaleH=64 pages=1 packed=0\r\n"
        "page id=0 file=\"seed.png\"\r\n"
        "chars count=2\n"
        "char id=65 x=2 y=4 width=20 height=24 xoffset=0 yoffset=3 xadvance=21 page=0 chnl=0\n"
        "char id=66 x=24 y=4 width=18 height=24 xoffset=-1 yoffset=3 xadvance=19 page=0 chnl=0\n"
        "kernings count=1\n"
        "kerning first=65 second=66 amount=-2\n",
        "info face=\"Bad\" padding=9\n"
        "common lineHeight=\n"
        "page id=0 file=\"open.png\n"
        "char id=65 x=2 width=20\n"
        "kerning first=65 amount=1\n",
        "common lineHeight=32767\n"
        "char id=65 x=0 y=0 width=8 height=8 xoffset=-32768 yoffset=-32768 xadvance=32767\n"
        "char id=131138 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=1\n"
        "kerning first=65 second=65 amount=32767\n"
        "kerning first=65 second=131138 amount=-32768\n",
    };
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(i), std::ios::binary) << seeds[i];
    }
    return 0;
}
