// pelikor: the game on the desktop.
#include "app/main_window.h"

int main() { return pelikor::WinMain(); }
