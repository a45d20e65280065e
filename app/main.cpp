// Entry point: the Windows GUI entry, or main elsewhere. Exit code 0 after a normal run,
// 1 when start-up failed.
#include "app/startup.h"

#ifdef _WIN32
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return RunProgram();
}
#else
int main() {
    return RunProgram();
}
#endif
