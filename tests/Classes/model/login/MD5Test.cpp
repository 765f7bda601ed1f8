// The digest of RFC 1321 and the salted password digest built on it.
#include "model/login/MD5.h"

#include "model/login/LoginManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MD5Test, DigestsTheSuiteOfTheRfcAcrossBlockBoundaries)
{
    // MD5 works on blocks of 64 bytes. The 80 digits run into a second block, and 56 bytes plus
    // one padding byte and the 8-byte length make 65, so the padding needs a second block as well.
    const std::pair<std::string, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},  // the length no longer fits its block
    };
    for (const auto& [text, digest] : suite) {
        EXPECT_EQ(MD5(text).hexdigest(), digest) << text.size() << " bytes";
    }
    // Built in steps, unlike the one-call form above: the digest stays empty until finalize has
    // run.
    MD5 unfinished;
    unfinished.update(reinterpret_cast<const unsigned char*>("abc"), 3);
    EXPECT_EQ(unfinished.hexdigest(), "") << "not finalised";
    unfinished.finalize();
    EXPECT_EQ(unfinished.hexdigest(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5Test, APasswordIsKeptAsItsSaltedDigest)
{
    EXPECT_EQ(LoginManager::encryptPassword(nullptr), "");
    const std::string empty = LoginManager::encryptPassword("");
    EXPECT_EQ(empty, MD5("Qm7!kR2$vT9^wX4&Hj3@pL8#dQ1*nV6%").hexdigest()) << "the two salts alone";
    // Equal input must give equal output, or a kept digest could not be compared later.
    EXPECT_EQ(LoginManager::encryptPassword("pass"), LoginManager::encryptPassword("pass"));
    EXPECT_NE(LoginManager::encryptPassword("pass"), MD5("pass").hexdigest());

    LoginManager* login = LoginManager::getInstance();
    login->setPassword("pass", false);
    EXPECT_TRUE(login->hasPassword("pass"));
    // With true the password is kept as its digest, so it matches the digest and no longer the
    // plain text.
    login->setPassword("pass", true);
    EXPECT_TRUE(login->hasPassword(LoginManager::encryptPassword("pass")));
    EXPECT_FALSE(login->hasPassword("pass"));
}

}  // namespace
