#pragma once

// Running a page of the movie.

// Runs the movie: a above 1000 resumes page a - 1000; a below 0 re-runs pages 1 to -a from their start
// with a full reset; 0 resets the page state without running; from 1 runs page a (from the resume
// offset when one is set). Returns 1 when a page was run, 0 otherwise.
int movie_run_page(int a);
