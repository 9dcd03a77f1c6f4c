#include "shell/program_hooks.h"

#include "shell/app_main.h"
#include "shell/commands.h"
#include "shell/document_opener.h"
#include "shell/keyboard.h"
#include "table/deal_window.h"

void install_program_hooks() {
    install_table_hooks();
    install_document_opener_hooks();
    g_deal_window_input.command = dispatch_command;
    g_deal_window_input.keydown = dispatch_keydown;
    g_deal_window_input.character = dispatch_char;
    g_deal_window_input.shutdown = app_shutdown;
}
