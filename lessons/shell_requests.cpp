/*
 * Passes a start dialog request to the installed hook, or does nothing without one.
 */
#include "lessons/shell_requests.h"

StartDialogHooks g_start_dialog_hooks;

void show_start_dialog(int mode) {
    if (g_start_dialog_hooks.show_start_dialog) g_start_dialog_hooks.show_start_dialog(mode);
}
