#pragma once

// The deal window's character handler: inline questions, the answer button, then card selection.
void handle_typed_char(unsigned ch);
