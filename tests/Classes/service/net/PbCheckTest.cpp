/*
 * Exercises serializeChecked and parseChecked on generated messages, checking the returned bool,
 * what is left in the target and the text printed on refusal. Output strings start as "stale" and
 * result flags start at the opposite of the expected value, so a call that returns without
 * touching them is noticed. logOf wraps the calls whose printed text matters, and
 * storeUncheckedRes prepares a reply that the debug setters would refuse to build.
 */
#include "service/net/PbCheck.h"

#include "pb/client_msg.pb.h"
#include "pb/equip.pb.h"
#include "pb/fashion.pb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

using google::protobuf::Message;

// What VLLog printed while f ran.
template <typename F>
std::string logOf(F f)
{
    // gtest allows one stdout capture at a time, so f must not call logOf itself.
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

TEST(PbCheckTest, SerializesACompleteEnvelopeFieldsInNumberOrder)
{
    pb::ClientMsg envelope;
    envelope.set_order(1);
    envelope.set_msgbody("ab");
    envelope.set_msgid(20005);
    std::string out = "stale";
    ASSERT_TRUE(serializeChecked(envelope, &out));
    // Key 08 is field 1, and a5 9c 01 is 37 + 28 * 128 + 1 * 16384 = 20005. The setters ran in
    // another order, but the bytes follow field numbers. The literal is split before "ab" because
    // a and b are hex digits and would be read as part of the \x02 escape.
    EXPECT_EQ(out, std::string("\x08\xa5\x9c\x01\x12\x02"
                               "ab\x18\x01",
                               10));
}

TEST(PbCheckTest, RefusesMessagesLackingRequiredFieldsAndNamesThem)
{
    pb::msg_composeGemReq request;
    pb::ClientMsg envelope;
    envelope.set_msgbody("x");
    pb::msg_getEquipListRes list;
    // The entry has a level but no quality and its gem has a position but no itemId, so the log
    // must give the indexed path at both depths.
    auto* equip = list.add_equiplist();
    equip->set_strengthenlevel(1);
    equip->add_inlaygemlist()->set_pos(1);
    const struct {
        const Message* message;
        std::vector<std::string> logged;
    } cases[] = {
        {&request, {"pb.msg_composeGemReq", "composeTemplateId"}},
        {&envelope, {"pb.ClientMsg", "msgId"}},
        {&list, {"pb.msg_getEquipListRes", "equipList[0].quality", "equipList[0].inlayGemList[0].itemId"}},
    };
    for (const auto& c : cases) {
        std::string out = "stale";
        bool sent = true;
        const std::string log = logOf([&] { sent = serializeChecked(*c.message, &out); });
        EXPECT_FALSE(sent) << c.logged[0];
        EXPECT_EQ(out, "") << c.logged[0];
        for (const auto& part : c.logged) {
            EXPECT_NE(log.find(part), std::string::npos) << part << " not in: " << log;
        }
    }
}

// Stores a value outside the enum in res the way a release build's setter
// does (debug setters assert instead): the one byte that differs between a
// reply holding OK and one holding FAILED starts the field's storage. Both
// are built in zeroed storage so that padding cannot differ.
void storeUncheckedRes(pb::msg_composeGemRes* reply, int value)
{
    using Reply = pb::msg_composeGemRes;
    alignas(Reply) unsigned char okBytes[sizeof(Reply)] = {};
    alignas(Reply) unsigned char failedBytes[sizeof(Reply)] = {};
    Reply* ok = new (okBytes) Reply;
    Reply* failed = new (failedBytes) Reply;
    ok->set_res(Reply::OK);
    failed->set_res(Reply::FAILED);
    std::vector<size_t> differing;
    for (size_t i = 0; i < sizeof(Reply); ++i) {
        if (okBytes[i] != failedBytes[i]) {
            differing.push_back(i);
        }
    }
    // Placement new has no matching delete, so the destructors are called by hand, and only after
    // the bytes were compared.
    ok->~Reply();
    failed->~Reply();
    // A fatal assertion leaves only this function, so the caller tests HasFatalFailure before it
    // relies on the reply.
    ASSERT_EQ(differing.size(), 1u);
    // The valid set marks res as present; the copy then replaces only the stored number.
    reply->set_res(Reply::OK);
    std::memcpy(reinterpret_cast<unsigned char*>(reply) + differing[0], &value, sizeof value);
}

TEST(PbCheckTest, RefusesAnEnumValueItsTypeDoesNotList)
{
    pb::msg_composeGemRes reply;
    storeUncheckedRes(&reply, 9);
    ASSERT_FALSE(HasFatalFailure());
    // Proves through reflection that the raw copy hit res and nothing else was needed to make it
    // read 9.
    ASSERT_EQ(reply.GetReflection()->GetEnumValue(reply, reply.GetDescriptor()->FindFieldByName("res")), 9);
    ASSERT_TRUE(reply.IsInitialized());  // what the library alone would send
    std::string out = "stale";
    bool sent = true;
    const std::string log = logOf([&] { sent = serializeChecked(reply, &out); });
    EXPECT_FALSE(sent);
    EXPECT_EQ(out, "");
    EXPECT_NE(log.find("res=9"), std::string::npos) << log;
}

TEST(PbCheckTest, ParsesGoodBodiesAndTreatsBadOnesAsBadMessages)
{
    // Rows share their targets. The first leaves res = 3 in reply, yet the third, an empty body,
    // must report res missing, so a parse may not build on old contents.
    pb::msg_composeGemRes reply;
    pb::msg_getEquipListRes list;
    pb::AvatarInfo avatar;
    const struct {
        Message* message;
        std::string body;
        bool parses;
        const char* logged;
    } cases[] = {
        {&reply, std::string("\x08\x03\x12\x01z", 5), true, ""},
        {&avatar, "", true, ""},  // every field optional
        {&reply, "", false, "missing res"},
        {&reply, std::string("\x12\x01z\x08\x04", 5), false, "missing res"},  // 4 is no ResCode
        {&reply, std::string("\x08", 1), false, "malformed"},                 // truncated varint
        {&reply, std::string("\x12\x05z", 3), false, "malformed"},            // length past the end
        {&list, std::string("\x0a\x02\x28\x01", 4), false, "equipList[0].quality"},
    };
    for (const auto& c : cases) {
        const std::string what = c.message->GetTypeName() + " [" + std::to_string(c.body.size()) + " bytes]";
        bool parsed = !c.parses;
        const std::string log = logOf([&] { parsed = parseChecked(&c.body, c.message); });
        EXPECT_EQ(parsed, c.parses) << what;
        if (!c.parses) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << what << ": " << log;
            // An empty message has size 0, so fields read before the failure must be gone too.
            EXPECT_EQ(c.message->ByteSizeLong(), 0u) << what << " keeps half-parsed fields";
        }
    }
    // Pointer and length form: 08 03 is res = 3 and 12 01 7a is the one-letter id "z". The
    // temporary string lives until the call has returned.
    ASSERT_TRUE(parseChecked(std::string("\x08\x03\x12\x01z", 5).c_str(), 5, &reply));
    EXPECT_EQ(reply.res(), pb::msg_composeGemRes::LACK_ITEM);
    EXPECT_EQ(reply.composeitemid(), "z");
}

TEST(PbCheckTest, ANullBodyReadsAsEmptyAndNullTargetsAreRefused)
{
    // The typed pointer selects the string overload. An empty body is complete for AvatarInfo,
    // which requires nothing, but not for the gem reply, which needs res.
    const std::string* noBody = nullptr;
    pb::AvatarInfo avatar;
    EXPECT_TRUE(parseChecked(noBody, &avatar));
    pb::msg_composeGemRes reply;
    // The captured text is dropped here; the capture just keeps expected refusals out of the test
    // output.
    logOf([&] {
        EXPECT_FALSE(parseChecked(noBody, &reply));
        EXPECT_FALSE(parseChecked(std::string("\x08\x01").data(), 2, nullptr));
        EXPECT_FALSE(parseChecked(nullptr, 3, &reply));
        EXPECT_FALSE(serializeChecked(avatar, nullptr));
    });
}

}  // namespace
