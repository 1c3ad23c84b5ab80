// The companies a screen hides only because they lack a period one of its
// conditions is on: an empty cell meets no comparison, so `>=0` drops a
// company without that period, where `>=0|=` would keep it.
#ifndef ZELM_GRID_SCREEN_GAPS_H
#define ZELM_GRID_SCREEN_GAPS_H

class FilterModel;
struct ScreenCondition;

// Whether condition drops an empty cell unasked: it is on, and it is no
// condition on empty cells itself ("=" or "<>" alone among its alternatives).
bool keeps_lacking_periods(const ScreenCondition *condition);

// How many companies the screen of filter hides that would show if each
// condition on a period they lack were met; 0 while no condition filters.
// A company lacks a period when every cell of that period is empty. A
// condition about empty cells ("<>": the period must be there) is met or not as written.
int hidden_for_lacking_periods(const FilterModel *filter);

#endif
