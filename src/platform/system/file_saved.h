// Told after every file the game has replaced whole (a save): the page
// copies its save folder into the browser's storage; elsewhere the file on
// disk is all there is.
#pragma once

namespace plat {

void fileSaved(const char* path);

}  // namespace plat
