// pelikor-run's whole command: the options, the script, the run and its
// exit status, for every program that runs a script as pelikor-run does.
#pragma once

namespace runner {

int runCommandLine(int argc, char** argv);

}  // namespace runner
