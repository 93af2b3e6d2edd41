// std::bit_cast for every C++ library the game is built with: emscripten's
// libc++ lacks it, and the compilers' builtin it is made of is in each.
#pragma once
#include <type_traits>

namespace pelikor {

template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

}  // namespace pelikor
