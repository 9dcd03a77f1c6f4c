#pragma once

// The "Open match" file dialog: a match record chosen in the folder "matches" (or the folder of the
// match that is open) is opened as a document; a two-file match (event name with a leading '!')
// then takes its closed room from "closed.lin" beside it. 1 opened, 0 cancelled or refused.
int open_match_file();
