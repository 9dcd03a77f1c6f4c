#include "lessons/stop_tags.h"

// The media, book and match tags are not built yet: they are recognised by the run and do nothing.

std::string g_search_id;

void exec_stop_tag(int, bool, int) {}
void stop_tags_note_executed(int) {}
void stop_tags_movie_reset() {}
void stop_tags_reset_for_rerun() {}
void stop_tags_reset_for_new_deal() {}
