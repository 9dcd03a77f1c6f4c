/*
 * Provides the page's font calls with bodies that do nothing.
 */
#include "shell/fonts.h"

void create_main_fonts() {}
void create_table_fonts() {}
void delete_all_fonts() {}
void set_card_size() {}
