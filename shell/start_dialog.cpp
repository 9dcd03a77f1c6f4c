#include "shell/start_dialog.h"
void show_start_dialog(int) {}
