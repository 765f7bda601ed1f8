// Seeds for fuzz_particles: a gravity and a radius emitter, one with an
// embedded gzip image and one with a zlib one, and an unknown emitter type.
#include "ParticleFixtures.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using vela::test::base64Encode;
using vela::test::deflateBytes;
using vela::test::gzipWrap;
using vela::test::particlePlist;
using vela::test::solidPng;

// Gives the settings common to all the emitters here, with numbers kept as text. Each call returns
// a new map, so what main adds to one emitter does not reach another.
std::map<std::string, std::string> emitter(const char* type)
{
    return {{"maxParticles", "40"},
            {"particleLifespan", "1.5"},
            {"particleLifespanVariance", "0.5"},
            {"emitterType", type},
            {"angle", "90"},
            {"angleVariance", "20"},
            {"duration", "-1"},
            {"startParticleSize", "8"},
            {"finishParticleSize", "2"},
            {"startColorRed", "1"},
            {"startColorAlpha", "1"},
            {"finishColorBlue", "1"},
            {"blendFuncSource", "770"},
            {"blendFuncDestination", "1"},
            {"sourcePositionVariancex", "4"}};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    auto gravity = emitter("0");
    // insert leaves a key that is already present unchanged, so these must be keys that emitter()
    // does not set. Replacing a common setting would need operator[] instead.
    gravity.insert({{"speed", "30"}, {"gravityy", "-10"}, {"radialAcceleration", "2"}, {"rotationIsDir", "true"}});
    // The order of wrapping matters: the PNG is compressed first and base64 comes last, because
    // the property list can carry only text.
    gravity["textureImageData"] = base64Encode(gzipWrap(solidPng(4, 4, 200)));
    auto radius = emitter("1");
    radius.insert({{"maxRadius", "20"}, {"minRadius", "2"}, {"rotatePerSecond", "90"}});
    auto zlib = emitter("0");
    // This one uses deflateBytes in place of gzipWrap, so the same key also arrives with the other
    // kind of wrapping.
    zlib["textureImageData"] = base64Encode(deflateBytes(solidPng(2, 3), false));
    // Types 0 and 1 are the gravity and radius emitters, and 2 is neither.
    auto unknown = emitter("2");
    const std::vector<std::string> seeds = {particlePlist(gravity), particlePlist(radius), particlePlist(zlib),
                                            particlePlist(unknown)};
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::string(argv[1]) + "/seed" + std::to_string(i) + ".plist", std::ios::binary) << seeds[i];
    }
    return 0;
}
