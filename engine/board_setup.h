#pragma once

// Clears the board and creates or resets the deal window for a newly opened document or board.
void set_up_board_window();
