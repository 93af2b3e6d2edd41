// A program's start on POSIX systems: the arguments and streams are as
// the game wants them already.
#include "platform/program.h"

namespace plat {

void startProgram(int&, char**&) {}

}  // namespace plat
