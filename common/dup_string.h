// Heap copy of a text, for dividend notes.
#ifndef ZELM_DUP_STRING_H
#define ZELM_DUP_STRING_H

// A malloc'd copy of text with its NUL, or null when memory runs out.
char *dup_string(const char *text);

#endif
