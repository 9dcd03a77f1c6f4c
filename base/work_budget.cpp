/*
 * Keeps running totals of one step's work in g_work_budget and refuses whatever would pass the
 * limits. begin_step clears the totals; the charge functions then test a request before adding it,
 * so a refused one leaves the counts alone. The first misfit sets used_up, and from then on even a
 * tiny request fails until the next begin_step.
 */
#include "base/work_budget.h"

#include "base/logging.h"

WorkBudget g_work_budget;
PictureBudgetHooks g_picture_budget_hooks;

void reset_work_budget() { g_work_budget = WorkBudget{}; }

namespace {

void log_used_up(const std::string& what) {
    const std::string opened = std::to_string(g_work_budget.files_opened);
    const std::string megabytes = std::to_string(g_work_budget.bytes / (1024 * 1024));
    log_write(g_log, "work_budget", __LINE__, -1, "GEN",
              "work of one step used up (%s files, %s MB) at %s: the rest of the step's records are skipped",
              opened.c_str(), megabytes.c_str(), what.c_str());
}

// Compares with the room left instead of adding first, so a huge add cannot overflow; a negative
// one is refused.
bool fits(long long count, long long limit, long long add) { return add >= 0 && count <= limit && add <= limit - count; }

void mark_used_up(const std::string& what) {
    WorkBudget& b = g_work_budget;
    // This early return keeps the log to one line per step.
    if (b.used_up) return;
    b.used_up = true;
    log_used_up(what);
}

}  // namespace

void begin_step(StepKind kind) {
    WorkBudget& b = g_work_budget;
    ++b.step;
    b.files_opened = 0;
    b.bytes = 0;
    b.used_up = false;
    // A timer tick keeps the chain's count, so eight ticks opening one document each leave none
    // for the ninth.
    if (kind != StepKind::Timer) {
        b.automatic_opens = 0;
        b.chain_cut = false;
    }
}

bool step_budget_left() { return !g_work_budget.used_up; }

bool charge_step_read(long long bytes, const std::string& what) {
    WorkBudget& b = g_work_budget;
    if (b.used_up) return false;
    if (b.files_opened >= STEP_FILE_OPENS || !fits(b.bytes, STEP_BYTES, bytes)) {
        mark_used_up(what);
        return false;
    }
    ++b.files_opened;
    b.bytes += bytes;
    return true;
}

// Shares the byte total with reads: after 100 MB read, 60 MB remain for decoding.
bool charge_step_decode(long long bytes, const std::string& what) {
    WorkBudget& b = g_work_budget;
    if (b.used_up) return false;
    if (!fits(b.bytes, STEP_BYTES, bytes)) {
        mark_used_up(what);
        return false;
    }
    b.bytes += bytes;
    return true;
}

void note_skipped_for_budget(const std::string& what) { mark_used_up(what); }

bool allow_automatic_open(const std::string& what) {
    WorkBudget& b = g_work_budget;
    // A step that has done its share opens no document: it could not read it whole.
    if (b.used_up) return false;
    if (b.automatic_opens < AUTOMATIC_OPEN_MAX) {
        ++b.automatic_opens;
        return true;
    }
    // chain_cut only silences repeated log lines; the count itself refuses, and the step may still
    // read files.
    if (!b.chain_cut) {
        b.chain_cut = true;
        const std::string count = std::to_string(AUTOMATIC_OPEN_MAX);
        log_write(g_log, "work_budget", __LINE__, -1, "GEN",
                  "%s documents opened one after another without a key or click: %s is not opened", count.c_str(),
                  what.c_str());
    }
    return false;
}
