#pragma once
#include <string>

// Frames of card flights, caught half-way: a played card, a trick gathered, a card taken back.
void render_flight_screens(const std::string& dir, int& failures);
