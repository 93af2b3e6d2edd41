// What the page's program tells its host: whether the run is a script's,
// and the end of a scripted run.
#pragma once
#include <string>

namespace plat::web {

// The run follows a script, as pelikor-run does: the test host's virtual
// clock as fast as it goes, dialogs answered by the script, nothing shown.
// Chosen before the game starts.
void useScriptedHost();
// Hands the page the whole trace of a scripted run that has ended.
void reportRunDone(const std::string& trace);

}  // namespace plat::web
