// What a filter field understands, as a table for the F1 panel: each row a
// form of condition and when a cell meets it (UTF-8).
#ifndef ZELM_GRID_CONDITION_SYNTAX_H
#define ZELM_GRID_CONDITION_SYNTAX_H

struct ConditionForm {
    const char *written;  // as typed into a field
    const char *meaning;
};

extern const ConditionForm CONDITION_FORMS[];
extern const int CONDITION_FORM_COUNT;

#endif
