/*
 * Holds the one record of the open document and resets it by assigning a fresh value.
 */
#include "engine/document_state.h"

DocumentState g_document;
void reset_document_state() { g_document = DocumentState{}; }
