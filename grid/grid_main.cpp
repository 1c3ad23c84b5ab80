// zelm_grid: shows the block file of this edition as a sortable list of companies.
#include "grid/win_main.h"

int main()
{
    static char command_line[] = "";
    return WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOWDEFAULT);
}
