#pragma once

// Builds and shows the end-of-play line ("Passed out", tricks taken or claimed).
void announce_play_result();
