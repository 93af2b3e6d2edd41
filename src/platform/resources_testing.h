// For tests: a resource made to go missing.
#pragma once

namespace plat {

// A hidden resource is reported missing until shown again.
void hideResource(const char* name, bool hidden);

}  // namespace plat
