// Following the files a movie names, and the click actions of the page's hotspots.
#include "lessons/links.h"

#include <algorithm>
#include <cctype>

#include "base/main_window.h"
#include "base/path_resolver.h"
#include "base/text_case.h"
#include "base/work_budget.h"
#include "engine/book_state.h"
#include "engine/card_play.h"
#include "engine/document_requests.h"
#include "engine/document_state.h"
#include "engine/file_pack.h"
#include "engine/hotspots.h"
#include "engine/match_state.h"
#include "engine/movie_state.h"
#include "engine/navigation_state.h"
#include "engine/page_state.h"
#include "engine/play_state.h"
#include "lessons/desktop_consent.h"
#include "lessons/hotspot_tooltip.h"
#include "lessons/movie_engine.h"
#include "lessons/movie_run.h"
#include "lessons/navigation.h"
#include "lessons/questions.h"
#include "lessons/stop_tags.h"
#include "platform/event_loop.h"
#include "platform/media.h"
#include "platform/shell_open.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

constexpr std::size_t WEB_ADDRESS_MAX = 490;
constexpr std::size_t SEARCH_ID_MAX = 43;
// A search that makes no progress after this many steps has gone wrong: it ends as not found.
constexpr int SEARCH_STEP_LIMIT = 1000000;

bool ends_with_ignoring_case(const std::string& s, const char* suffix) {
    const std::string u = upper_ascii(s), x = upper_ascii(suffix);
    return u.size() >= x.size() && u.compare(u.size() - x.size(), x.size(), x) == 0;
}

// The absolute path of a program name when it names an existing file inside the working folder.
std::string existing_path(const std::string& name) {
    auto p = resolve_regular_file(name);
    return p ? p->string() : std::string();
}

void play_video(const std::string& resolved) {
    platform::Window* notify = platform::is_window(g_deal_window) ? g_deal_window : nullptr;
    std::string file = existing_path(resolved);
    // The open command puts the path between double quotes: a path with one of its own is not
    // opened (the device's open then fails, and so does its play).
    if (file.empty()) file = resolved;
    platform::send_media_command("stop mpeg" + std::to_string(g_links.video_alias_number), notify);
    ++g_links.video_alias_number;
    const std::string alias = "mpeg" + std::to_string(g_links.video_alias_number);
    platform::send_media_command("open \"" + file + "\" type mpegvideo alias " + alias, notify);
    platform::send_media_command("play " + alias + " from 0 notify", notify);
}

void open_with_shell(const std::string& resolved) {
    auto p = resolve_regular_file(resolved);
    // Only a document inside the working folder is handed over; a missing one is not reported.
    if (!p) return;
    // One a step, judged by what the file holds as well as its name, and only with the user's say.
    if (!platform::step_handover_left()) return;
    std::string head;
    if (!read_file_range(resolved, 0, platform::DOCUMENT_HEAD_BYTES, head)) return;
    const platform::DocumentJudgement judged = platform::judge_document(p->filename().string(), head);
    if (judged.kind == platform::DOCUMENT_REFUSED || !desktop_consent_given(resolved, judged)) return;
    platform::shell_open_document(*p);
}

void open_linked_document(const std::string& link_name, const std::string& resolved) {
    // A document naming itself, or one of the documents whose opening led here: as if missing.
    if (document_link_refused(resolved)) {
        platform::beep();
        return;
    }
    g_pack_lookup.lookup_name = link_name;
    make_pack_path(2);
    g_pack_lookup.start = -2;
    find_pack_entry();
    const bool packed = g_pack_lookup.start >= 0;
    if ((!packed && !file_exists(resolved)) || !allow_automatic_open(resolved)) {
        platform::beep();
        return;
    }
    g_links.following_link = true;
    g_document.name = resolved;
    if (platform::is_window(g_deal_window)) platform::destroy_window(g_deal_window);
    open_document();
    g_links.following_link = false;
    if (g_document.mode == DOC_PROBLEM) g_links.problem_link_name = link_name;
}

// The text of hotspot i, from its start to its end offset, read from the commentary.
std::string hotspot_text(int i) {
    const char* text = commentary_bytes();
    if (!text || i < 0 || i >= HOTSPOT_MAX || i > g_hotspots.last_index) return std::string();
    const int start = g_hotspots.start_offset[i], end = g_hotspots.end_offset[i];
    const int length = static_cast<int>(g_commentary.length);
    if (start < 0 || end < start || start >= length) return std::string();
    return std::string(text + start, static_cast<std::size_t>(std::min(end, length - 1) - start + 1));
}

// The hidden id of hotspot i: behind the caret, the asterisk and the kind letter before its text, up
// to the next comma, upper-cased.
std::string hotspot_id(int i) {
    const char* text = commentary_bytes();
    if (!text || i < 0 || i >= HOTSPOT_MAX || i > g_hotspots.last_index) return std::string();
    int caret = g_hotspots.start_offset[i] - 1;
    const int length = static_cast<int>(g_commentary.length);
    if (caret >= length) return std::string();
    while (caret >= 0 && text[caret] != '^') --caret;
    if (caret < 0) return std::string();
    std::string id;
    for (int k = caret + 3; k < length && text[k] != ',' && text[k] != '\0'; ++k) id += text[k];
    return upper_ascii(id).substr(0, SEARCH_ID_MAX);
}

}  // namespace

std::string resolve_link_path(const std::string& link_name) {
    if (g_book.open) return "hands\\" + g_book.code + "\\" + link_name;
    const std::string& doc = g_document.name;
    const std::size_t cut = doc.find_last_of('\\');
    const std::string folder = cut == std::string::npos ? std::string() : doc.substr(0, cut);
    return folder + "\\" + link_name;
}

void follow_link(const std::string& link_name, int, int media_type) {
    BitmapSlots& slots = g_bitmap_slots;
    slots.picture_path = link_name;
    const std::string resolved = resolve_link_path(link_name);
    slots.picture_path = resolved;
    if (media_type == LINK_VIDEO || media_type == LINK_SHELL) {
        if (media_type == LINK_VIDEO) play_video(resolved);
        else open_with_shell(resolved);
        return;
    }
    g_pack_lookup.lookup_name = link_name;
    if (ends_with_ignoring_case(resolved, ".BMP")) {
        // With the colour table the background record asked for, if any.
        load_bitmap_slot(g_deal_window, SLOT_GENERAL, resolved, link_name, slots.palette_request);
    } else if (ends_with_ignoring_case(resolved, ".WAV")) {
        g_play.card_announcement = -1;
        announce_sound_hook();
    } else if (ends_with_ignoring_case(resolved, ".BOX")) {
        pose_question_box_link();
    } else {
        open_linked_document(link_name, resolved);
    }
    g_bitmap_slots.picture_path = link_name;
    g_pack_lookup.start = g_pack_lookup.end = -1;
}

void delete_background_picture() {
    g_bitmap_slots.general = platform::Bitmap();
    g_bitmap_slots.background_picture_name.clear();
}

void open_web_link() {
    std::string text = hotspot_text(g_hotspots.hovered);
    std::string address = "http:\\\\";
    for (std::size_t i = 0; i < text.size() && address.size() < WEB_ADDRESS_MAX; ++i) {
        address += text[i];
        if (text[i] == '~' && i + 1 < text.size() && text[i + 1] == '~') ++i;
    }
    if (!address.empty() && address.back() == ' ') address.pop_back();
    platform::shell_open_web_address(address);
}


void goto_deal_record_in_lessons() {
    g_search_id = hotspot_id(g_hotspots.hovered);
    g_movie_stops.stop_count = 0;
    g_movie_stops.pending_stops = 0;
    g_navigation.silent_replay = true;
    g_movie_flags.stop_request = false;
    const int page = g_movie_stops.current_page > 0 ? g_movie_stops.current_page : 1;
    movie_run_page(-page);
    // A board record before the movie's first stop is found by the re-run itself.
    const bool found_on_rerun = g_movie_flags.stop_request;
    g_movie_flags.fast_forward_state = FAST_FORWARD_RUNNING;
    g_movie_flags.stop_request = found_on_rerun;
    g_hotspots.hover_target = -1;
    for (int steps = 0; g_movie_flags.fast_forward_state == FAST_FORWARD_RUNNING && !g_movie_flags.stop_request; ++steps) {
        const MoviePosition before = movie_position();
        const std::size_t resume_before = g_movie_stops.resume_offset;
        nav_next();
        // Nothing left to continue: the movie is at its end.
        if (g_movie_flags.fast_forward_state == FAST_FORWARD_RUNNING && g_movie_stops.resume_offset == 0 &&
            (resume_before == 0 || movie_position() == before))
            g_movie_flags.fast_forward_state = FAST_FORWARD_END_REACHED;
        if (steps >= SEARCH_STEP_LIMIT) g_movie_flags.fast_forward_state = FAST_FORWARD_END_REACHED;
    }
    if (g_match.match_document) {
        if (g_movie_flags.fast_forward_state == FAST_FORWARD_END_REACHED) {
            g_links.deal_record_missing = true;
            refresh_deal_window(0);
            platform::message_box(platform::is_window(g_deal_window) ? g_deal_window : nullptr,
                                  "Deal record not found.", "Error", platform::BOX_OK | platform::BOX_ICON_WARNING);
        } else {
            g_links.deal_record_missing = false;
        }
    }
    g_search_id.clear();
    g_navigation.silent_replay = false;
    g_movie_flags.fast_forward_state = FAST_FORWARD_OFF;
    g_movie_flags.stop_request = false;
}


void open_linked_text() {
    g_search_id = hotspot_id(g_hotspots.hovered);
    clear_hotspot_hover();
    if (open_movie_file(1) == 1) g_links.file_hotspot_opened = true;
}

void install_deal_record_hooks() {
    g_deal_record_hooks.goto_deal_record = goto_deal_record_in_lessons;
}
