// The start requests the command line leaves for the host.
#include "platform/start.h"

#include <string>

namespace plat {

namespace {

bool fullscreenAtStart = false;
std::string sessionPath;

}  // namespace

void requestFullscreenAtStart() { fullscreenAtStart = true; }

bool fullscreenRequestedAtStart() { return fullscreenAtStart; }

void recordSessionAtStart(const char* path) { sessionPath = path ? path : ""; }

const char* sessionRecordRequested() { return sessionPath.c_str(); }

}  // namespace plat
