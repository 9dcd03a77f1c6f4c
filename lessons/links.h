#pragma once
void clear_hotspot_hover();
