// The title screen's texts.
#pragma once

namespace pelikor {

extern const char titleSubtitle[];
extern const char titleCredit[];
extern const char titlePrompt[];

}  // namespace pelikor
