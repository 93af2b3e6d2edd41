// The local time, thread-safe, the Windows way.
#include "platform/system/clock.h"

namespace plat {

std::tm localTime(std::time_t when) {
    std::tm local{};
    localtime_s(&local, &when);
    return local;
}

}  // namespace plat
