#include "base/main_window.h"

platform::Window* g_deal_window = nullptr;
DealWindowState g_deal_window_state;
DealWindowHooks g_deal_window_hooks;

void reset_main_window_state() {
    g_deal_window = nullptr;
    g_deal_window_state = DealWindowState{};
}

void create_deal_window() {
    if (g_deal_window_hooks.create_deal_window) g_deal_window_hooks.create_deal_window();
}

void refresh_deal_window(int update) {
    if (g_deal_window_hooks.refresh_deal_window) g_deal_window_hooks.refresh_deal_window(update);
}

AuxWindows g_aux;
void reset_aux_windows() { g_aux = AuxWindows{}; }
