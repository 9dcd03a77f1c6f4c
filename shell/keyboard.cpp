#include "shell/keyboard.h"

void on_deal_window_key_down(platform::Window*, unsigned) {}
void on_deal_window_char(platform::Window*, unsigned) {}
