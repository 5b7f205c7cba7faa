// The game's version and the commit it was built from.
#pragma once

#include <string>

namespace App {

// "0.20.0 (commit 1a2b3c4d5e6f)": what `--version` prints and a recording's header keeps.
std::string GameVersion();

}  // namespace App
