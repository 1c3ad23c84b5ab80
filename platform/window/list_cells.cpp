// The list-view control's cell texts: packed one after another in blocks that never move.
#include <algorithm>
#include <cstring>

#include "common/sjis_cut.h"
#include "platform/window/list_cells.h"

// A block's pages are taken only where it is written, so a short list costs
// no more than it fills.
static ListBlock new_block()
{
    return ListBlock(static_cast<char *>(malloc(LIST_BLOCK_SIZE)));
}

// Offsets are 32 bits: the texts end at 4 GB.
const size_t TEXTS_LIMIT = UINT32_MAX;

static char *text_at(const ListCells *cells, size_t offset)
{
    return cells->text_blocks[offset / LIST_BLOCK_SIZE].get() + offset % LIST_BLOCK_SIZE;
}

static uint32_t *cell_at(const ListCells *cells, int slot, int storage)
{
    return cells->slot_cells[slot] + storage;
}

void list_cells_begin(ListCells *cells)
{
    cells->stride = 1;  // the item text has a cell even before the first column
    cells->slot_count = 0;
    cells->slots_per_block = static_cast<int>(LIST_BLOCK_SIZE / sizeof(uint32_t));
    cells->cell_blocks.clear();
    cells->slot_cells.clear();
    cells->text_blocks.clear();
    cells->text_end = 1;  // offset 0 is no text's: it stands for the empty one
    cells->replaced = 0;
}

// The offset of LIST_TEXT_SIZE free bytes within one block (a text never
// spans two) after the texts, or 0 when there is no room.
static size_t text_room(ListCells *cells)
{
    size_t at = cells->text_end;
    size_t in_block = at % LIST_BLOCK_SIZE;
    if (in_block + LIST_TEXT_SIZE > LIST_BLOCK_SIZE) at += LIST_BLOCK_SIZE - in_block;
    if (at + LIST_TEXT_SIZE > TEXTS_LIMIT) return 0;
    if (at / LIST_BLOCK_SIZE == cells->text_blocks.size()) {
        ListBlock block = new_block();
        if (!block) return 0;
        cells->text_blocks.push_back(std::move(block));
    }
    return at;
}

// Puts text, cut to 63 bytes on a character boundary, after the others into
// *offset (0 for an empty text). false when there is no room.
static bool add_text(ListCells *cells, const char *text, uint32_t *offset)
{
    *offset = 0;
    if (!*text) return true;
    size_t at = text_room(cells);
    if (at == 0) return false;
    // Copied as it is measured: most texts are a few bytes.
    char *stored = text_at(cells, at);
    size_t length = sjis_cut_length(text, strnlen(text, LIST_TEXT_SIZE), LIST_TEXT_SIZE - 1);
    memcpy(stored, text, length);
    stored[length] = '\0';
    cells->text_end = at + length + 1;
    *offset = static_cast<uint32_t>(at);
    return true;
}

// The texts that cells still hold, packed anew in slot order.
static void pack_texts(ListCells *cells)
{
    std::vector<ListBlock> old = std::move(cells->text_blocks);
    cells->text_blocks.clear();
    cells->text_end = 1;
    cells->replaced = 0;
    for (int slot = 0; slot < cells->slot_count; slot++)
        for (int storage = 0; storage < cells->stride; storage++) {
            uint32_t *cell = cell_at(cells, slot, storage);
            if (*cell == 0) continue;
            const char *text = old[*cell / LIST_BLOCK_SIZE].get() + *cell % LIST_BLOCK_SIZE;
            // Fewer bytes than before, in blocks the old ones free: no room means no memory,
            // and the cell goes empty rather than keep a text that is freed.
            if (!add_text(cells, text, cell)) *cell = 0;
        }
}

bool list_cells_add_slot(ListCells *cells)
{
    int slot = cells->slot_count;
    int in_block = slot % cells->slots_per_block;
    if (in_block == 0) {
        ListBlock block = new_block();
        if (!block) return false;
        cells->cell_blocks.push_back(std::move(block));
    }
    uint32_t *first = reinterpret_cast<uint32_t *>(cells->cell_blocks.back().get()) +
                      static_cast<size_t>(in_block) * cells->stride;
    std::fill_n(first, cells->stride, 0u);
    cells->slot_cells.push_back(first);
    cells->slot_count++;
    return true;
}

bool list_cells_widen(ListCells *cells, int stride)
{
    if (stride <= cells->stride) return true;
    ListCells wide;
    list_cells_begin(&wide);
    wide.stride = stride;
    wide.slots_per_block = static_cast<int>(LIST_BLOCK_SIZE / (sizeof(uint32_t) * stride));
    for (int slot = 0; slot < cells->slot_count; slot++) {
        if (!list_cells_add_slot(&wide)) return false;
        std::copy_n(cell_at(cells, slot, 0), cells->stride, cell_at(&wide, slot, 0));
    }
    cells->cell_blocks = std::move(wide.cell_blocks);
    cells->slot_cells = std::move(wide.slot_cells);
    cells->stride = stride;
    cells->slots_per_block = wide.slots_per_block;
    return true;
}

const char *list_cells_text(const ListCells *cells, int slot, int storage)
{
    uint32_t offset = *cell_at(cells, slot, storage);
    return offset ? text_at(cells, offset) : "";
}

bool list_cells_set(ListCells *cells, int slot, int storage, const char *text)
{
    uint32_t *cell = cell_at(cells, slot, storage);
    size_t old = *cell ? strlen(text_at(cells, *cell)) + 1 : 0;  // bytes it leaves unused
    uint32_t offset;
    if (!add_text(cells, text, &offset)) {
        pack_texts(cells);
        if (!add_text(cells, text, &offset)) return false;
    }
    *cell = offset;
    cells->replaced += old;
    // Texts written over and over cannot make the texts grow without end.
    if (cells->replaced > LIST_TEXTS_SLACK && cells->replaced > cells->text_end / 2) pack_texts(cells);
    return true;
}
