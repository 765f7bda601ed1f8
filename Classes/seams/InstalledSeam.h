#pragma once

#include "platform/VLCommon.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

// Every seam interface of the program, by name. A seam enters the list
// before main runs in any program that links code naming it (its callers,
// its implementations, the start-up that installs it), so whoever must
// install every seam can be checked against the list rather than against a
// copy of it. Main thread only.
class SeamRegistry {
public:
    struct Seam {
        std::string name;  // the interface's class name
        bool (*isInstalled)();
        void (*withdraw)();
    };

    // In the order of static initialization, which is unspecified.
    static const std::vector<Seam>& seams() { return list(); }

    static bool add(std::string name, bool (*isInstalled)(), void (*withdraw)())
    {
        list().push_back({std::move(name), isInstalled, withdraw});
        return true;
    }
    // Withdraws every seam's implementation (tests put a process back to a
    // fresh state with it).
    static void withdrawAll()
    {
        for (const Seam& seam : list()) {
            seam.withdraw();
        }
    }

private:
    static std::vector<Seam>& list()
    {
        static std::vector<Seam> seams;
        return seams;
    }
};

// The one way code reaches what lies above it or beside it: an interface
// whose own members are what happens while nothing answers (usually a log
// line and nothing else, or an empty answer), and one implementation at a
// time, installed by the start-up (GameStartup) and withdrawn at its end.
// A member an implementation does not override keeps the empty behaviour,
// so an implementation answers only what it can. An implementation that is
// destroyed while installed withdraws itself.
//
// A seam holds one implementation: installing another while one is in
// place is refused with a log line and the first stays, so that two owners
// cannot silently take the seam from each other; whoever replaces it
// withdraws the first (install(nullptr)). Installing the installed one again
// changes nothing. Main thread only.
//
//     class ModelViews : public InstalledSeam<ModelViews> {
//     public:
//         virtual void showAlert(const std::string& text);  // logs that no view answers
//     };
//     ModelViews::install(&views);  // not owned; null withdraws
//     ModelViews::current().showAlert(text);
template <typename Interface>
class InstalledSeam {
public:
    // The installed implementation, or the interface's empty one.
    static Interface& current()
    {
        (void)registered;
        return installed ? *installed : empty();
    }
    // False (logged) when another implementation is installed.
    static bool install(Interface* implementation)
    {
        (void)registered;
        VL_RETURN_FALSE_IF(installed && implementation && implementation != installed,
                           "%s has an implementation installed; withdraw it before installing another", name().c_str());
        installed = implementation;
        return true;
    }
    static bool isInstalled()
    {
        (void)registered;
        return installed != nullptr;
    }
    // The interface's class name, as the registry lists it.
    static std::string name()
    {
        const char* mangled = typeid(Interface).name();
        int status = 0;
        char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        std::string result = status == 0 && readable ? readable : mangled;
        std::free(readable);
        return result;
    }

protected:
    InstalledSeam() { (void)registered; }
    ~InstalledSeam()
    {
        if (installed && static_cast<InstalledSeam*>(installed) == this) {
            installed = nullptr;
        }
    }
    InstalledSeam(const InstalledSeam&) = default;
    InstalledSeam& operator=(const InstalledSeam&) = default;

private:
    static Interface& empty()
    {
        static Interface none;
        return none;
    }

    static inline Interface* installed = nullptr;
    // Named by every member above, so that any program using the seam lists it.
    static inline const bool registered = SeamRegistry::add(name(), &isInstalled, [] { installed = nullptr; });
};
