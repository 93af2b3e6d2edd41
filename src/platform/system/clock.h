// The wall clock in the user's time zone (the screenshots' names).
#pragma once
#include <ctime>

namespace plat {

std::tm localTime(std::time_t when);

}  // namespace plat
