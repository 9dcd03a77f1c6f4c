#include "shell/program_hooks.h"

#include "table/deal_window.h"

void install_program_hooks() {
    install_table_hooks();
}
