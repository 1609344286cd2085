#pragma once
// The classes and node keys the layout documents (assets/Layouts) may name. Every screen and
// popup controller, every row element and every helper component a document attaches is
// listed once in Screens.cpp; the scene builder and `tables check` call Register first.
#include <string>
#include <vector>

namespace Screens {

// Defines every class and the "lang" key; safe to call again.
void Register();
// Every fault of every layout document in the assets, one line each.
std::vector<std::string> CheckAll();

} // namespace Screens
