#pragma once

#include "engine/page_state.h"

// The page tags of a movie (text, styles, pictures, frames).

// Runs a tag of the commentary and page records; 1 when the tag is one of them.
int exec_page_tag(int tag, bool on_target_page, int text_shown);

// The five styles back to their defaults, their fonts deleted.
void reset_text_styles();
