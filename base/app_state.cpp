/*
 * Holds the program-wide record; a reset frees both text buffers, so pointers fetched earlier
 * dangle.
 */
#include "base/app_state.h"

AppState g_app;

char* g_document_text() { return g_app.document_text.get(); }
char* g_commentary_text() { return g_app.commentary_text.get(); }

void reset_app_state() { g_app = AppState{}; }
