#pragma once
#include <cstdio>
#include <string>

// The current deal as LIN records: players, deal, vulnerability, auction with its call notes, play
// and claimed tricks, tags in lower case, lines ended by CR LF.
std::string lin_deal_records();
// Writes those records into a file opened for writing bytes; the caller closes it. 1 when every
// byte was written, 0 otherwise.
int write_lin_deal(std::FILE* file);
// Replaces the document named (a program name, as resolve_for_writing takes it) by the current
// deal. The records go to a file beside it that then takes its place, so a failed save leaves the
// old file as it was. 1 saved, 0 not.
int save_lin_deal_file(const std::string& name);
