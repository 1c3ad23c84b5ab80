// The integer and handle types that the window layer's interfaces are spelt in.
#ifndef ZELM_WINDOW_TYPES_H
#define ZELM_WINDOW_TYPES_H

#include <cstdint>

#include "platform/base_types.h"

typedef unsigned int UINT;
typedef uint16_t WORD;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef char *LPSTR;
typedef const char *LPCSTR;

// Handles are opaque pointers; only the layer looks behind them.
typedef struct WindowObject *HWND;
typedef struct ModuleObject *HINSTANCE;
typedef struct MenuObject *HMENU;
typedef struct IconObject *HICON;
typedef struct CursorObject *HCURSOR;
typedef struct GdiObject *HGDIOBJ;
typedef HGDIOBJ HBRUSH;

// The low and high 16 bits of a message parameter, as WM_SIZE packs a size.
inline WORD LOWORD(uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
inline WORD HIWORD(uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
inline LPARAM MAKELPARAM(WORD low, WORD high)
{
    return static_cast<LPARAM>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16));
}

#endif
