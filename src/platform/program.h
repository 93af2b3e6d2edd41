// What each program of the game does first, before it reads its arguments.
#pragma once

namespace plat {

// On Windows: a window program started from a console writes its help,
// version and errors there; standard input, output and error carry bytes as
// they are (no CR put before LF), as on any other system; and the arguments
// are given in UTF-8 whatever the system's code page. Elsewhere nothing.
void startProgram(int& argc, char**& argv);

}  // namespace plat
