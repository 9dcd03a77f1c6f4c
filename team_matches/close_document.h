#pragma once

#include "engine/match_state.h"

// Offers to save a changed record ("Save changes?") before the document is closed; after it the
// document counts as saved. Returns 1 when the record was written, 0 otherwise.
int confirm_close_document();
