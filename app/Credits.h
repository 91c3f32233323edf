#pragma once

// The pack's list of where its pictures' drawings come from and their licences, written by the
// asset generator. The game never reads it: it is installed among the documents and served
// beside the web page. Header-only, like Layout.h, for the generator and the web packer.

namespace app {

inline constexpr const char* kCreditsFile = "Credits.txt";

}  // namespace app
