// The list-view control's cell texts: packed one after another in blocks that never move.
#ifndef ZELM_LIST_CELLS_H
#define ZELM_LIST_CELLS_H

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/window/list_view_api.h"  // LIST_TEXT_SIZE

// Texts and cells take memory a block at a time. A block never moves, so
// nothing is copied as a list grows, and a text stays where it was written.
const size_t LIST_BLOCK_SIZE = 2 << 20;

// Bytes of texts written over that the texts may hold before they are packed anew.
const size_t LIST_TEXTS_SLACK = 8 * LIST_BLOCK_SIZE;

struct FreeListBlock {
    void operator()(char *block) const { free(block); }
};
typedef std::unique_ptr<char, FreeListBlock> ListBlock;

// Each slot (an item) has stride cells; a cell is the offset of its text
// among the texts, 0 for the empty text that every cell starts with. Texts are
// stored as they come, each with its NUL, so a list filled once holds just
// its texts; a text written over leaves its old bytes unused until the unused
// bytes outweigh the rest and the texts are packed anew.
struct ListCells {
    int stride;           // cells per slot
    int slot_count;       // slots made so far
    int slots_per_block;  // slots whose cells one block holds
    std::vector<ListBlock> cell_blocks;
    std::vector<uint32_t *> slot_cells;  // the first cell of each slot, in cell_blocks
    std::vector<ListBlock> text_blocks;
    size_t text_end;      // offset of the next free byte of the texts
    size_t replaced;      // bytes of texts that no cell holds any more
};

// No slots, one cell per slot, no texts.
void list_cells_begin(ListCells *cells);

// One more slot, its cells empty. false when there is no memory.
bool list_cells_add_slot(ListCells *cells);

// Gives every slot stride cells, the new ones empty. false when there is no memory.
bool list_cells_widen(ListCells *cells, int stride);

// The text of a slot's cell, in place; never null.
const char *list_cells_text(const ListCells *cells, int slot, int storage);

// Stores text, cut to 63 bytes on a character boundary, as the cell's.
// false when there is no room (past 4 GB of texts): the cell keeps its text.
bool list_cells_set(ListCells *cells, int slot, int storage, const char *text);

#endif
