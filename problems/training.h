#pragma once
extern int g_contents_level;
