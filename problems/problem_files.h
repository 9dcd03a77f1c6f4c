#pragma once
// Frees the author's play tree and every text-stop record.
void free_problem_data();
