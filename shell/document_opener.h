#pragma once
#include <string>

#include "base/app_state.h"
#include "engine/document_requests.h"
#include "problems/problem_files.h"
#include "problems/problem_introduction.h"

// Series, level and deal number from the document path.
void parse_document_name();
// Document mode 4, or 1 when the series code is listed in the hand-series list.
void lookup_series_code();
// Prepares a LIN record for stepping.
void reset_record_navigation(int keep_dealer);
int is_room_available(int room);

// Largest LIN record or plain text the document buffer holds (its terminating NUL takes the last byte).
inline constexpr std::size_t DOCUMENT_TEXT_MAX = DOCUMENT_TEXT_SIZE - 1;

// Gives the folders below their way of opening a document (engine/document_requests.h).
void install_document_opener_hooks();
// The answers it installs.
int open_document_in_shell();
int open_document_path_in_shell(const std::string& path);
int reopen_document_for_board_restart_in_shell();
