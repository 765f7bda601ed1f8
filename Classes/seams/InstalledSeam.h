#pragma once

// The one way code reaches what lies above it or beside it: an interface
// whose own members are what happens while nothing answers (usually a log
// line and nothing else, or an empty answer), and one implementation at a
// time, installed by the start-up (GameStartup) and withdrawn at its end.
// A member an implementation does not override keeps the empty behaviour,
// so an implementation answers only what it can. An implementation that is
// destroyed while installed withdraws itself. Main thread only.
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
    static Interface& current() { return installed ? *installed : empty(); }
    static void install(Interface* implementation) { installed = implementation; }
    static bool isInstalled() { return installed != nullptr; }

protected:
    InstalledSeam() = default;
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
};
