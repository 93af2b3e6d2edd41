// The renderer's tunable parameters.
#pragma once

namespace pelikor {

void KvSetRenderStyle(int style);
int KvGetRenderStyle();
void KvSetFocalLength(float f);
float KvGetFocalLength();

}  // namespace pelikor
