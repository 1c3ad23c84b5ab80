// The list-view control's cell texts: packed one after another, a column's together.
#ifndef ZELM_LIST_CELLS_H
#define ZELM_LIST_CELLS_H

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// A cell or title keeps at most 63 bytes and its NUL, cut on a character boundary.
const int LIST_TEXT_SIZE = 64;

// A column's texts take memory a block at a time. A block never moves, so
// nothing is copied as a list grows, and a text stays where it was written.
const size_t LIST_BLOCK_SIZE = 1 << 16;
// Bytes of a column's texts written over that it may hold before its texts are packed anew.
const size_t LIST_TEXTS_SLACK = 64 * LIST_BLOCK_SIZE;

struct FreeListBlock {
    void operator()(char *block) const { free(block); }
};
typedef std::unique_ptr<char, FreeListBlock> ListBlock;

// The texts of one column of storage, stored as they come, each with its NUL,
// so a list filled once holds just its texts; a slot's cell is the offset of
// its text, 0 for the empty text that every cell starts with. A text written
// over leaves its old bytes unused until they outweigh the rest and slack,
// and the column's texts are packed anew. Keeping a column's texts together
// lets a sort or a search read one column of every row from a few pages.
struct ListColumnTexts {
    std::vector<uint32_t> offsets;  // slot -> offset of its text
    std::vector<ListBlock> blocks;
    size_t end;       // offset of the next free byte
    size_t replaced;  // bytes of texts that no cell holds any more
};

struct ListCells {
    int slot_count;
    std::vector<ListColumnTexts> columns;  // by storage
};

// No slots, one column of storage (the item text's, before any column), no texts.
void list_cells_begin(ListCells *cells);

// One more slot, its cells empty.
void list_cells_add_slot(ListCells *cells);

// At least count columns of storage, the new ones empty in every slot.
void list_cells_widen(ListCells *cells, int count);

// The text of a slot's cell in a column of storage, in place; never null.
const char *list_cells_text(const ListCells *cells, int slot, int storage);

// Stores text, cut to 63 bytes on a character boundary, as the cell's.
// false when there is no room (past 4 GB of a column's texts, or no memory):
// the cell keeps its text.
bool list_cells_set(ListCells *cells, int slot, int storage, const char *text);

#endif
