#pragma once
#include <memory>
#include <string>

// Buffers and start-up state of the program as a whole.

inline constexpr std::size_t DOCUMENT_TEXT_SIZE = 500000;
inline constexpr std::size_t COMMENTARY_TEXT_SIZE = 100000;

struct WindowPlacement {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int size_type = 0;
};

struct AppState {
    void* instance = nullptr;
    bool nt4 = false;                       // the deck loader asks for it
    std::unique_ptr<char[]> document_text;  // DOCUMENT_TEXT_SIZE bytes while allocated
    std::unique_ptr<char[]> commentary_text;
    unsigned char suit_symbols[5] = {0, 0, 0, 0, 0};  // indexed by suit 1..4
    WindowPlacement placement;
    std::string user_id;                    // three letters, empty until start-up sets it
    bool screen_check_failed = false;
    bool classes_registered = false;
    bool shut_down = false;                 // the shutdown has run; the loop ends at its quit message
};

extern AppState g_app;
// The two text buffers, or null while they do not exist.
char* g_document_text();
char* g_commentary_text();

void reset_app_state();
