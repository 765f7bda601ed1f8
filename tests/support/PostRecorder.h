#pragma once

#include "support/VLNotificationCenter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vela::test {

// The notice the game connection posts each message of the id under (its body the object).
inline std::string messageNotice(int msgId)
{
    return "NetConnection_" + std::to_string(msgId);
}

// Records the posts of the observed notification names in order, with the
// object each carried (compared by address; it is not kept alive).
class PostRecorder : public VLObject {
public:
    struct Post {
        std::string name;
        VLObject* object;
    };

    explicit PostRecorder(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            observe(name);
        }
    }
    ~PostRecorder() override { VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    PostRecorder(const PostRecorder&) = delete;
    PostRecorder& operator=(const PostRecorder&) = delete;

    // The centre hands an observer only the object, so each name gets a
    // selector of its own that knows the name's position: up to kMaxNames
    // names; one more fails the test and is not observed.
    static constexpr size_t kMaxNames = 6;

    void observe(const char* name)
    {
        if (observedNames.size() == kMaxNames) {
            ADD_FAILURE() << "a PostRecorder observes at most " << kMaxNames << " names: \"" << name
                          << "\" is not observed";
            return;
        }
        VLNotificationCenter::sharedNotificationCenter()->addObserver(this, selectorFor(observedNames.size()), name,
                                                                      nullptr);
        observedNames.push_back(name);
    }

    // The names posted, in order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> list;
        for (const Post& post : posts) {
            list.push_back(post.name);
        }
        return list;
    }

    std::vector<Post> posts;

private:
    template <int N>
    void onPost(VLObject* object)
    {
        posts.push_back({observedNames[N], object});
    }
    static SEL_CallFuncO selectorFor(size_t index)
    {
        static const std::array<SEL_CallFuncO, kMaxNames> selectors = {
            VL_CALLFUNCO_SELECTOR(PostRecorder::onPost<0>), VL_CALLFUNCO_SELECTOR(PostRecorder::onPost<1>),
            VL_CALLFUNCO_SELECTOR(PostRecorder::onPost<2>), VL_CALLFUNCO_SELECTOR(PostRecorder::onPost<3>),
            VL_CALLFUNCO_SELECTOR(PostRecorder::onPost<4>), VL_CALLFUNCO_SELECTOR(PostRecorder::onPost<5>)};
        return selectors[index];
    }

    std::vector<std::string> observedNames;
};

// Runs a function on every post of one name, during the post.
class Watcher : public VLObject {
public:
    Watcher(const char* name, std::function<void(VLObject*)> onPost) : onPost(std::move(onPost))
    {
        VLNotificationCenter::sharedNotificationCenter()->addObserver(this, VL_CALLFUNCO_SELECTOR(Watcher::called),
                                                                      name, nullptr);
    }
    Watcher(const std::string& name, std::function<void(VLObject*)> onPost) : Watcher(name.c_str(), std::move(onPost))
    {}
    ~Watcher() override { VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

private:
    void called(VLObject* object) { onPost(object); }

    std::function<void(VLObject*)> onPost;
};

}  // namespace vela::test
