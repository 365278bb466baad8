// The links out that the pause menus and dialogs open: the game's own page in
// the app store and the developer's page of other games. AdsIds holds both once
// the menu has run; a kitchen scene started on its own (a test, --start-scene)
// reads the same settings itself, so a rate button never opens an empty link.
#pragma once

#include <string>

std::string StorePage();
std::string MoreGamesPage();
