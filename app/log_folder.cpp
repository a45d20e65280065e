// The log's folder and its lock: the current folder when its log.txt can be written, else the
// player's folder of the platform, and a lock that ends with the process that holds it.
#include "app/log_folder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/log_file.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {
// What trying one folder gave.
enum class Try { kTaken, kBusy, kUnusable };

#ifdef _WIN32
HANDLE held = INVALID_HANDLE_VALUE;  // the locked log, open until the game ends

// One byte far past any text the log will hold: writes through the log's own opens never meet it.
const DWORD kLockOffsetHigh = 0x7FFFFFFF;

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return std::string();
    std::vector<char> bytes(static_cast<size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    return std::string(bytes.data());
}

std::wstring Wide(const std::string& text) {
    int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1) return std::wstring();
    std::vector<wchar_t> chars(static_cast<size_t>(size));
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, chars.data(), size);
    return std::wstring(chars.data());
}

std::string SystemReason(DWORD error) {
    char* text = nullptr;
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = length > 0 && text != nullptr ? std::string(text, length) : std::string();
    if (text != nullptr) LocalFree(text);
    while (!reason.empty() && strchr("\r\n. ", reason.back()) != nullptr) reason.pop_back();
    if (reason.empty()) reason = "error " + std::to_string(error);
    return reason;
}

std::string CurrentFolder() {
    DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return ".";
    std::vector<wchar_t> path(size);
    GetCurrentDirectoryW(size, path.data());
    return Utf8(path.data());
}

// The folder of vantrosk.exe, without a trailing backslash.
std::wstring ProgramFolder() {
    std::vector<wchar_t> path(32768);
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) return std::wstring();
    std::wstring name(path.data(), length);
    size_t slash = name.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : name.substr(0, slash);
}

// Whether two paths name the same folder, however they are written (short names, links).
bool SameFolder(const std::wstring& a, const std::wstring& b) {
    BY_HANDLE_FILE_INFORMATION info[2] = {};
    const std::wstring* paths[2] = {&a, &b};
    for (int i = 0; i < 2; i++) {
        HANDLE folder = CreateFileW(paths[i]->c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (folder == INVALID_HANDLE_VALUE) return false;
        bool known = GetFileInformationByHandle(folder, &info[i]) != 0;
        CloseHandle(folder);
        if (!known) return false;
    }
    return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
}

// The installer's program folder (vantrosk.exe with uninstall.exe beside it) belongs to the
// installer, whose uninstaller removes it: the current folder is never the log's when it is that.
bool InProgramFolder() {
    std::wstring program = ProgramFolder();
    if (program.empty()) return false;
    if (GetFileAttributesW((program + L"\\uninstall.exe").c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    return SameFolder(program, L".");
}

// Whether a new file can be made in FOLDER (the current folder when empty): a log that can be
// written in a folder that takes no new files would leave the screenshot nowhere. The trial file
// has a name of its own and goes when its handle closes.
bool TakesNewFiles(const std::wstring& folder, std::string* reason) {
    std::wstring base = (folder.empty() ? std::wstring() : folder + L"\\") + L"vantrosk-check-" +
                        std::to_wstring(GetCurrentProcessId()) + L"-";
    for (int attempt = 0; attempt < 16; attempt++) {
        std::wstring name = base + std::to_wstring(attempt) + L".tmp";
        HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            *reason = SystemReason(error);
            return false;
        }
    }
    *reason = "no new file can be made there";
    return false;
}

// Opens and locks FOLDER\log.txt (the current folder when FOLDER is empty), then empties it.
Try TakeLog(const std::wstring& folder, std::string* reason) {
    if (folder.empty() && InProgramFolder()) {
        *reason = "it is the installed program's folder, not yours";
        return Try::kUnusable;
    }
    if (!TakesNewFiles(folder, reason)) return Try::kUnusable;
    std::wstring name = folder.empty() ? L"log.txt" : folder + L"\\log.txt";
    // Shared for reading and writing: the log's own opens per message go through beside this one.
    HANDLE file =
        CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *reason = SystemReason(GetLastError());
        return Try::kUnusable;
    }
    OVERLAPPED at = {};
    at.OffsetHigh = kLockOffsetHigh;
    // A file system without locks still takes the log, only without the guard.
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) &&
        GetLastError() == ERROR_LOCK_VIOLATION) {
        CloseHandle(file);
        return Try::kBusy;
    }
    SetEndOfFile(file);  // the file pointer is at 0 after opening
    held = file;
    return Try::kTaken;
}

typedef std::wstring Folder;

// %LOCALAPPDATA%\Vantrosk; none when the variable is not set.
std::vector<Folder> PlayerFolders() {
    std::vector<Folder> folders;
    DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (size <= 1) return folders;
    std::vector<wchar_t> base(size);
    GetEnvironmentVariableW(L"LOCALAPPDATA", base.data(), size);
    folders.push_back(std::wstring(base.data()) + L"\\Vantrosk");
    return folders;
}

// Makes the folder when missing.
bool Usable(const Folder& folder) {
    return CreateDirectoryW(folder.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
}

const std::wstring& Path(const Folder& folder) {
    return folder;
}

bool EnterFolder(const std::wstring& folder) {
    return SetCurrentDirectoryW(folder.c_str()) != 0;
}
#else
int held = -1;  // the locked log, open until the game ends

std::string SystemReason(int error) {
    return strerror(error);
}

std::string CurrentFolder() {
    std::vector<char> path(4096);
    if (getcwd(path.data(), path.size()) == nullptr) return ".";
    return path.data();
}

// Why a log.txt that is there cannot be the log.
std::string NotAFile(const std::string& name) {
    struct stat info = {};
    if (lstat(name.c_str(), &info) != 0) return "log.txt is not a regular file";
    if (S_ISLNK(info.st_mode)) return "log.txt is a symbolic link";
    if (S_ISFIFO(info.st_mode)) return "log.txt is a named pipe";
    return "log.txt is not a regular file";
}

// Opens and locks FOLDER/log.txt (the current folder when FOLDER is empty), then empties it. The
// lock belongs to this open file: LogFile's own opens and closes of the log leave it in place.
Try TakeLog(const std::string& folder, std::string* reason) {
    std::string name = folder.empty() ? "log.txt" : folder + "/log.txt";
    // A log that can be written in a folder that cannot would leave the screenshots nowhere.
    if (access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) {
        *reason = SystemReason(errno);
        return Try::kUnusable;
    }
    // Neither a link (another user may plant one) nor a pipe or device that would hold the open.
    int file = open(name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (file < 0) {
        int error = errno;
        *reason = error == ELOOP || error == ENXIO ? NotAFile(name) : SystemReason(error);
        return Try::kUnusable;
    }
    struct stat info = {};
    int flags = fcntl(file, F_GETFL);
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        *reason = NotAFile(name);
        close(file);
        return Try::kUnusable;
    }
    // A file system without locks still takes the log, only without the guard.
    if (flock(file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(file);
        return Try::kBusy;
    }
    if (ftruncate(file, 0) != 0) {
        *reason = SystemReason(errno);
        close(file);
        return Try::kUnusable;
    }
    held = file;
    return Try::kTaken;
}

// mkdir -p with folders private to the player, as the launcher makes them.
bool MakeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

// The launcher's checks: a folder the game can enter and write, whose log and screenshot, when
// there, can be written too.
bool Writable(const std::string& folder) {
    if (access(folder.c_str(), W_OK | X_OK) != 0) return false;
    for (const char* file : {"/log.txt", "/screenshot.png"}) {
        std::string path = folder + file;
        if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) return false;
    }
    return true;
}

// A folder in a shared temporary folder counts only as a real folder of this user that nobody
// else can enter.
bool PrivateTemp(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info = {};
    if (lstat(folder.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

bool Absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

struct Folder {
    std::string path;
    bool shared;  // in a temporary folder that others may write
};

// The launcher's folders, in its order.
std::vector<Folder> PlayerFolders() {
    std::vector<Folder> folders;
    const char* state = getenv("XDG_STATE_HOME");
    if (Absolute(state)) folders.push_back({std::string(state) + "/vantrosk", false});
    const char* home = getenv("HOME");
    if (Absolute(home)) folders.push_back({std::string(home) + "/.local/state/vantrosk", false});
    const char* temp = getenv("TMPDIR");
    folders.push_back(
        {std::string(Absolute(temp) ? temp : "/tmp") + "/vantrosk-" + std::to_string(getuid()), true});
    return folders;
}

// Makes the folder when missing and applies the launcher's checks to it.
bool Usable(const Folder& folder) {
    bool made = folder.shared ? PrivateTemp(folder.path) : MakeFolders(folder.path);
    return made && Writable(folder.path);
}

const std::string& Path(const Folder& folder) {
    return folder.path;
}

bool EnterFolder(const std::string& folder) {
    return chdir(folder.c_str()) == 0;
}

std::string Utf8(const std::string& text) {
    return text;
}
#endif
}  // namespace

namespace {
LogFolder FindLogFolder() {
    LogFolder result = {LogFolderResult::kHere, CurrentFolder(), CurrentFolder(), std::string()};
    Try here = TakeLog({}, &result.reason);
    if (here == Try::kTaken) return result;
    if (here == Try::kBusy) {
        result.result = LogFolderResult::kBusy;
        return result;
    }
    for (const Folder& folder : PlayerFolders()) {
        if (!Usable(folder)) continue;
        std::string ignored;
        Try there = TakeLog(Path(folder), &ignored);
        if (there == Try::kUnusable) continue;
        result.folder = Utf8(Path(folder));
        if (there == Try::kBusy) {
            result.result = LogFolderResult::kBusy;
            return result;
        }
        if (!EnterFolder(Path(folder))) {
            ReleaseLogFolder();
            continue;
        }
        result.result = LogFolderResult::kMoved;
        return result;
    }
    result.result = LogFolderResult::kNowhere;
    return result;
}
}  // namespace

LogFolder ClaimLogFolder() {
    LogFolder result = FindLogFolder();
    // Without a folder of its own the game writes no log at all, and never into another game's.
    LogFile::SetEnabled(result.result == LogFolderResult::kHere || result.result == LogFolderResult::kMoved);
    return result;
}

void ReleaseLogFolder() {
    LogFile::SetEnabled(true);
#ifdef _WIN32
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    held = INVALID_HANDLE_VALUE;
#else
    if (held >= 0) close(held);
    held = -1;
#endif
}

void ReportAlreadyRunning(const std::string& folder) {
    std::string text = "Vantrosk is already running in " + folder +
                       ".\nIts log.txt is in use there; close that game before starting another one.";
    fprintf(stderr, "%s\n", text.c_str());
#ifdef _WIN32
    MessageBoxW(nullptr, Wide(text).c_str(), L"Vantrosk", MB_OK | MB_ICONINFORMATION);
#endif
}
