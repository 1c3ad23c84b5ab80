// The list-view control's cell texts: packed one after another, a column's together.
#include <cstring>

#include "common/sjis_cut.h"
#include "platform/window/list_cells.h"

// Offsets are 32 bits: a column's texts end at 4 GB.
const size_t TEXTS_LIMIT = UINT32_MAX;

static char *text_at(const ListColumnTexts *texts, size_t offset)
{
    return texts->blocks[offset / LIST_BLOCK_SIZE].get() + offset % LIST_BLOCK_SIZE;
}

static void begin_texts(ListColumnTexts *texts)
{
    texts->blocks.clear();
    texts->end = 1;  // offset 0 is no text's: it stands for the empty one
    texts->replaced = 0;
}

void list_cells_begin(ListCells *cells)
{
    cells->slot_count = 0;
    cells->columns.clear();
    list_cells_widen(cells, 1);
}

void list_cells_add_slot(ListCells *cells)
{
    for (ListColumnTexts &texts : cells->columns) texts.offsets.push_back(0);
    cells->slot_count++;
}

void list_cells_widen(ListCells *cells, int count)
{
    while (static_cast<int>(cells->columns.size()) < count) {
        cells->columns.emplace_back();
        ListColumnTexts *texts = &cells->columns.back();
        begin_texts(texts);
        texts->offsets.assign(static_cast<size_t>(cells->slot_count), 0);
    }
}

// The offset of LIST_TEXT_SIZE free bytes within one block (a text never
// spans two) after the texts, or 0 when there is no room.
static size_t text_room(ListColumnTexts *texts)
{
    size_t at = texts->end;
    size_t in_block = at % LIST_BLOCK_SIZE;
    if (in_block + LIST_TEXT_SIZE > LIST_BLOCK_SIZE) at += LIST_BLOCK_SIZE - in_block;
    if (at + LIST_TEXT_SIZE > TEXTS_LIMIT) return 0;
    if (at / LIST_BLOCK_SIZE == texts->blocks.size()) {
        // Its pages are taken only where it is written.
        ListBlock block(static_cast<char *>(malloc(LIST_BLOCK_SIZE)));
        if (!block) return 0;
        texts->blocks.push_back(std::move(block));
    }
    return at;
}

// Puts text, cut to 63 bytes on a character boundary, after the others into
// *offset (0 for an empty text). false when there is no room.
static bool add_text(ListColumnTexts *texts, const char *text, uint32_t *offset)
{
    *offset = 0;
    if (!*text) return true;
    size_t at = text_room(texts);
    if (at == 0) return false;
    char *stored = text_at(texts, at);
    size_t length = sjis_cut_length(text, strnlen(text, LIST_TEXT_SIZE), LIST_TEXT_SIZE - 1);
    memcpy(stored, text, length);
    stored[length] = '\0';
    texts->end = at + length + 1;
    *offset = static_cast<uint32_t>(at);
    return true;
}

// The texts that cells still hold, packed anew in slot order.
static void pack_texts(ListColumnTexts *texts)
{
    std::vector<ListBlock> old = std::move(texts->blocks);
    begin_texts(texts);
    for (uint32_t &offset : texts->offsets) {
        if (offset == 0) continue;
        const char *text = old[offset / LIST_BLOCK_SIZE].get() + offset % LIST_BLOCK_SIZE;
        // Fewer bytes than before: no room means no memory, and the cell goes
        // empty rather than keep a text that is freed.
        if (!add_text(texts, text, &offset)) offset = 0;
    }
}

const char *list_cells_text(const ListCells *cells, int slot, int storage)
{
    const ListColumnTexts *texts = &cells->columns[storage];
    uint32_t offset = texts->offsets[slot];
    return offset ? text_at(texts, offset) : "";
}

bool list_cells_set(ListCells *cells, int slot, int storage, const char *text)
{
    ListColumnTexts *texts = &cells->columns[storage];
    uint32_t *cell = &texts->offsets[slot];
    size_t old = *cell ? strlen(text_at(texts, *cell)) + 1 : 0;  // bytes it leaves unused
    uint32_t offset;
    if (!add_text(texts, text, &offset)) {
        pack_texts(texts);
        if (!add_text(texts, text, &offset)) return false;
    }
    *cell = offset;
    texts->replaced += old;
    // Texts written over and over cannot make the texts grow without end.
    if (texts->replaced > LIST_TEXTS_SLACK && texts->replaced > texts->end / 2) pack_texts(texts);
    return true;
}
