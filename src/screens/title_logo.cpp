// The title logo's bitmap and context; the shell makes and frees them.
#include "screens/title_logo.h"

namespace pelikor {

plat::Dc* titleLogoDC = nullptr;
plat::Bitmap* titleLogoBitmap = nullptr;
plat::Bitmap* titleLogoPreviousBitmap = nullptr;

}  // namespace pelikor
