// Entry point: the Windows GUI entry, or main elsewhere. Exit code 0 after a normal run,
// 1 when start-up failed.
#include "app/startup.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#include <vector>

namespace {
// The game loads OpenAL32.dll late (a delay-load import): it must be the one beside vantrosk.exe,
// which a player who starts the game inside the zip, or copies the program alone, does not have.
bool LoadOpenAl() {
    std::vector<wchar_t> path(32768);
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) return false;
    std::wstring name(path.data(), length);
    size_t slash = name.find_last_of(L"\\/");
    name = (slash == std::wstring::npos ? std::wstring() : name.substr(0, slash + 1)) + L"OpenAL32.dll";
    // Loaded by its full name now, the delay-load finds it already loaded by its base name later.
    return LoadLibraryExW(name.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH) != nullptr;
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (!LoadOpenAl()) {
        MessageBoxW(nullptr,
                    L"Vantrosk cannot start: OpenAL32.dll is missing beside vantrosk.exe.\n\n"
                    L"Unpack the whole Vantrosk folder from the zip first, then start vantrosk.exe "
                    L"in the unpacked folder.",
                    L"Vantrosk", MB_OK | MB_ICONERROR);
        return 1;
    }
    return RunProgram();
}
#else
int main() {
    return RunProgram();
}
#endif
