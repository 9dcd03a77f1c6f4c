#pragma once
// Back to the first page of the book contents, laid out anew at the next paint.
void reset_contents_page();
