#pragma once

// The author's play tree and defenders' rules of a deal-animation record.

// Reads g_tag_argument: "L" and a played line with variations builds the author's play tree; anything
// else is one defenders' rule row. An empty argument, or the document's play flow off, empties the
// rule table instead; with 30 rules nothing is read. Returns 1 when something was read.
int parse_play_line_tree();
