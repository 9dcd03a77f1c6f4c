#pragma once
void destroy_annotation_window();
