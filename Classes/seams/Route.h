#pragma once

// A screen's route: the name the mediator knows its view by, which the view
// gives as its viewName() and "ViewShowed" and "ViewHid" carry. Each route
// is declared once, as a constant of its feature's routes header (or of the
// list of the screens not built yet, view/NotBuilt.h), and code opens a
// screen by the constant: a misspelt or stale name does not compile.
//
//     namespace HallRoutes {
//     inline constexpr Route kSettingPanel{"SettingPanel"};
//     }
//     ApplicationMediator::open(HallRoutes::kSettingPanel);
struct Route {
    explicit constexpr Route(const char* routeName) : name(routeName ? routeName : "") {}

    const char* name;  // never null
};
