#pragma once
void destroy_annotation_window();
void open_annotation_window();
