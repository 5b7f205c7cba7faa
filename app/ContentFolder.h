// Where the game finds its designer data when the command line does not say: beside the program, wherever
// it was built or installed, so no folder of the machine it was built on is written into it.
#pragma once

#include <string>

namespace App {

// `content` beside the running program in a build tree, else the folder the install puts under share/ (named
// even when it is missing, so the content fault names it).
std::string DefaultContentFolder();

}  // namespace App
