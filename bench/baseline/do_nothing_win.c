/* The floor of a run under Wine: a program that imports only KERNEL32 and
   ends at once. Built without the C runtime:
     x86_64-w64-mingw32-gcc -O2 -nostdlib -e start -mwindows do_nothing_win.c -lkernel32 */
#include <windows.h>

void start(void) { ExitProcess(0); }
