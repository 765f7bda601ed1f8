#pragma once

#include "cocoa/VLObject.h"

#include <algorithm>
#include <type_traits>
#include <vector>

// Every instance of a Singleton alive, in the order they were made. A test
// puts its process back to a fresh state by destroying them all, the last
// made first: an instance is listed once its constructor has returned, so
// whatever it made for itself comes before it and outlives it. Main thread
// only.
class SingletonRegistry {
public:
    using Destroy = void (*)();

    static void made(Destroy destroy) { list().push_back(destroy); }
    static void destroyed(Destroy destroy)
    {
        auto& alive = list();
        alive.erase(std::remove(alive.begin(), alive.end(), destroy), alive.end());
    }
    static size_t count() { return list().size(); }
    // Destroys every instance, the last made first, and any that their
    // destructors make on the way (they are listed again, so they go next).
    static void destroyAll()
    {
        while (!list().empty()) {
            list().back()();
        }
    }

private:
    static std::vector<Destroy>& list()
    {
        static std::vector<Destroy> alive;
        return alive;
    }
};

// One instance of T, made on first use and listed in the registry;
// destroyInstance releases it (a VLObject) or deletes it, and the next
// getInstance makes a fresh one. T makes Singleton<T> its friend, so that
// its constructor can stay private.
//
//     class GoodsData : public Singleton<GoodsData> {
//         friend Singleton<GoodsData>;
//         GoodsData();
//     };
//     GoodsData::getInstance()->getGoodsTemplate(id);
template <typename T>
class Singleton {
public:
    static T* getInstance()
    {
        if (!instance) {
            instance = new T();
            SingletonRegistry::made(&destroyInstance);
        }
        return instance;
    }
    static void destroyInstance()
    {
        if (!instance) {
            return;
        }
        SingletonRegistry::destroyed(&destroyInstance);
        // Destroyed before the slot is cleared, so that its destructor still
        // finds itself rather than making a fresh one.
        if constexpr (std::is_base_of_v<vela::VLObject, T>) {
            instance->release();
        } else {
            delete instance;
        }
        instance = nullptr;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline T* instance = nullptr;
};
