/*
 * Answers questions about the device from the kernel, the network interfaces, the user settings
 * and one small file in the writable folder. The vendor identifier is read from that file, or made
 * and stored there when it holds none, and getIDFV then keeps it for the life of the process.
 * System version and model come from a setting when one exists, else from uname. Statistics posts
 * are handed to the shared form poster.
 */
#include "platform/VLDevice.h"

#include "platform/VLAtomicFile.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "platform/linux/VLFormPoster.h"
#include "support/user_default/VLUserDefault.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>

namespace vela {

namespace {

constexpr const char* kVendorIdFile = "vendor_id";

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", upper-case hex.
bool isUuid(const std::string& text)
{
    // Checks only the length, the dashes at 8, 13, 18 and 23, and hex digits elsewhere. Lower-case
    // letters and other version digits pass as well.
    if (text.size() != 36) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

// A version-4 (random) UUID.
std::string makeUuid()
{
    std::random_device random;
    unsigned char bytes[16];
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(random());
    }
    // The high four bits of byte 6 carry the version and the top two bits of byte 8 the variant:
    // 0xA7 becomes 0x47 and 0xE5 becomes 0xA5.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    // Room for 32 digits, 4 dashes and the closing null.
    char text[37];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

std::string readFirstLine(const std::string& path)
{
    // A file that cannot be opened gives an empty line, which isUuid then rejects.
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The setting, else the fallback; kept until the next call.
const char* settingOr(std::string& keep, const char* key, const std::string& fallback)
{
    keep = VLUserDefault::sharedUserDefault()->getStringForKey(key, fallback);
    return keep.c_str();
}

utsname kernelNames()
{
    // Zeroed first, so a failing uname leaves empty strings.
    utsname names{};
    uname(&names);
    return names;
}

}  // namespace

int VLDevice::getDPI()
{
    // No screen reports a scale or an idiom here: scale 1 times the base of
    // a device without an idiom.
    return 163;
}

std::string VLDevice::vendorIdInFolder(const std::string& folder)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += kVendorIdFile;
    std::string kept = readFirstLine(path);
    if (isUuid(kept)) {
        return kept;
    }
    std::string made = makeUuid();
    // A failed write still returns the new identifier, but the next read of the folder will make
    // another. The added newline is dropped again by readFirstLine.
    if (!writeFileAtomically(path, made + "\n", 0600)) {
        VLLog("vendor identifier not kept: %s is not writable", path.c_str());
    }
    return made;
}

const char* VLDevice::getIDFV()
{
    static const std::string identifier = vendorIdInFolder(VLFileUtils::sharedFileUtils()->getWritablePath());
    return identifier.c_str();
}

const char* VLDevice::getSystemVersion()
{
    // Each getter has its own string, so a call to getModel leaves the pointer returned here
    // intact.
    static std::string keep;
    return settingOr(keep, "vela.device.system_version", kernelNames().release);
}

const char* VLDevice::getModel()
{
    static std::string keep;
    return settingOr(keep, "vela.device.model", kernelNames().machine);
}

int VLDevice::getNetworkType()
{
    ifaddrs* interfaces = nullptr;
    VL_RETURN_IF(getifaddrs(&interfaces) != 0, 0, "cannot list the network interfaces");
    bool connected = false;
    for (ifaddrs* it = interfaces; it && !connected; it = it->ifa_next) {
        unsigned int flags = it->ifa_flags;
        // ifa_addr can be null for an interface without an address.
        bool hasAddress = it->ifa_addr && (it->ifa_addr->sa_family == AF_INET || it->ifa_addr->sa_family == AF_INET6);
        // Loopback does not count: with only lo up the answer is 0, while another interface that
        // is up and running with an IPv4 or IPv6 address gives 1.
        connected = hasAddress && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return connected ? 1 : 0;
}

void VLDevice::postStatisticsInfo(const char* url, const char* body)
{
    VL_RETURN_IF(!url || !*url, , "no statistics URL");
    VLFormPoster::shared()->post(url, body ? body : "");
}

bool VLDevice::finishStatisticsPosts(int milliseconds)
{
    return VLFormPoster::shared()->finishPosts(std::chrono::milliseconds(milliseconds));
}

}  // namespace vela
