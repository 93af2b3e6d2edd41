// The local time, thread-safe, the POSIX way.
#include "platform/system/clock.h"

namespace plat {

std::tm localTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

}  // namespace plat
