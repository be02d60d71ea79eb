// The stand-in runtime's code: none, so far. The loader only reads the version of the DLL that it
// finds where a runtime's would be.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
