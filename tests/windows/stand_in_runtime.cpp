// The old stand-in runtime's code: none. The loader only reads the version of the DLL that it finds
// where a runtime's would be, and finds it too old.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
