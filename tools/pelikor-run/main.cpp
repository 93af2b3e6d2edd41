// pelikor-run: the game on the headless backend. See README.md.
#include "command.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    plat::startProgram(argc, argv);
    return runner::runCommandLine(argc, argv);
}
