// The viewer's table and main window as the list benchmarks start them.
#ifndef ZELM_BENCH_GRID_SETUP_H
#define ZELM_BENCH_GRID_SETUP_H

#include "platform/window/window_types.h"

// Loads the 8,700 sample companies into company_table through a block file
// in a scratch folder, as the viewer would; false when the count is off.
bool load_sample_table();

// Registers the viewer's main window class.
bool register_main_class();

// The main window; its WM_CREATE makes the list and fills it from the table.
// Shown and painted once, as WinMain does.
HWND create_main_window();

// What a click on a column title sends the main window: the list sorts by it.
void click_column(HWND window, int column);

// Peak resident memory of the process so far, in MB.
double peak_resident_mb();

#endif
