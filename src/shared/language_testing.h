// For tests: the table behind the game's messages in English.
#pragma once
#include <string>

namespace pelikor {

// The English of one of the game's Japanese messages, as the text would be
// shown in Japanese (its %s or %d already filled in); the text itself when
// it has none.
std::string englishOf(const char* japanese);

}  // namespace pelikor
