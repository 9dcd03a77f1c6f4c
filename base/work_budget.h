#pragma once
#include <cstdint>
#include <string>

// The work one step of the program may do. A step is what one key or click of the user sets off,
// the start of the program (with the silent replay of a saved position), or one tick of a timer.
// Files read, bytes read and pictures decoded are counted against the step's budget; once it is used
// up, every further read of the step is refused as if the file were missing and the records that
// would open files are skipped, with one line in the log. The user's next key or click starts afresh.
//
// Documents opened without a key or click between them (a pause that goes on by itself, a link
// movie, a link fired when its page is reached) are counted as one chain, cut after a few.

enum class StepKind { Start, UserInput, Timer };

// The budget of one step: far more than any page of a book needs (the start of the bundled book reads
// some 50 files and 4 MB), small enough that a step stays well under a second.
inline constexpr long long STEP_FILE_OPENS = 2000;
inline constexpr long long STEP_BYTES = 160LL * 1024 * 1024;
// Documents one chain of automatic opens may open, as deep as documents may nest.
inline constexpr int AUTOMATIC_OPEN_MAX = 8;

// All pictures kept together (the picture slots, the card decks and the decoded pictures kept for
// reuse) hold at most this many pixels (48 million: some 200 MB at 32 bits per pixel): a book's own
// pictures, the largest a page is ever likely to want, fit many times over, while a folder cannot
// make the program take gigabytes. A picture that would pass it is not loaded, as if it were missing.
inline constexpr long long PICTURE_PIXEL_BUDGET = 48LL * 1024 * 1024;

// What the picture slots above base hold against the picture budget, answered by the engine.
struct PictureBudgetHooks {
    long long (*slot_pixels)() = nullptr;
};
extern PictureBudgetHooks g_picture_budget_hooks;

struct WorkBudget {
    std::uint64_t step = 0;          // which step runs now: caches kept for a step compare it
    long long files_opened = 0;      // files opened for reading in this step, folder listings too
    long long bytes = 0;             // bytes read and decoded in this step
    bool used_up = false;            // the rest of the step reads nothing
    int automatic_opens = 0;         // documents opened since the last key or click
    bool chain_cut = false;          // the chain has been cut and said so
};

extern WorkBudget g_work_budget;
void reset_work_budget();

// A new step. A key or a click (and the start) also ends a chain of automatic opens.
void begin_step(StepKind kind);
// False once the budget of the step is used up.
bool step_budget_left();
// Counts a file (or folder listing) about to be opened and read, of at most `bytes`; false, with the
// budget marked used up, when it does not fit. what names it for the log.
bool charge_step_read(long long bytes, const std::string& what);
// Counts bytes decoded (pixels made); false when they do not fit.
bool charge_step_decode(long long bytes, const std::string& what);
// A record skipped because the budget is used up: logged once per step.
void note_skipped_for_budget(const std::string& what);
// A document is about to be opened by the movie rather than by the user's key or click: false once
// the chain has opened AUTOMATIC_OPEN_MAX of them (said once in the log), or the step's budget is
// used up.
bool allow_automatic_open(const std::string& what);
