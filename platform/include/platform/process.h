// Starting a program and waiting for it: the kernel's CreateProcessA, WaitForSingleObject,
// GetExitCodeProcess and CloseHandle.
//
// The program is a file of the machine folder: the first word of the command line (or the
// application name) as a Windows path, ".exe" appended when it has no extension, looked for
// in the new process's working folder and then in the folders of the machine's PATH. It is
// started directly, without a shell, with the command line split as Windows programs split
// it, in the host folder of the working folder, with this process's environment. Window
// style, priority, handle inheritance and security are accepted and ignored; no window
// opens. A program ended by a signal reports 128 plus the signal number as its exit code.
#pragma once

#include "platform/win_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

constexpr DWORD STARTF_USESHOWWINDOW = 0x1;
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x20;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD STILL_ACTIVE = 259;

// The start-up record of a new process, laid out as on the 32-bit original (68 bytes);
// the pointer and handle fields are 32-bit and unused here.
struct STARTUPINFOA {
    DWORD cb;
    DWORD lpReserved;
    DWORD lpDesktop;
    DWORD lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    DWORD lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
static_assert(sizeof(STARTUPINFOA) == 68, "the start-up record keeps its 32-bit size");

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};

// The words of a command line as Windows programs split it: blanks separate words, double
// quotes group, 2n backslashes before a quote give n and open or close a group, 2n+1 give
// n and a literal quote, other backslashes stay. The first word ends at a blank or at its
// closing quote, backslashes there being plain characters.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// Starts the program; nonzero on success with both handles in `processInformation`. On
// failure 0, no handles, and GetLastError tells why (ERROR_FILE_NOT_FOUND, ERROR_DIRECTORY
// for a bad working folder, ERROR_BAD_EXE_FORMAT for a file that cannot run, ...).
// A null or empty `currentDirectory` means the machine's current folder.
BOOL CreateProcessA(const char* applicationName, const char* commandLine,
                    const void* processAttributes, const void* threadAttributes,
                    BOOL inheritHandles, DWORD creationFlags, const void* environment,
                    const char* currentDirectory, const STARTUPINFOA* startupInfo,
                    PROCESS_INFORMATION* processInformation);
// Waits until the process (or the thread's process) ends or `milliseconds` pass:
// WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED for a handle that is not open.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// The exit code, or STILL_ACTIVE while it runs; 0 for a handle that is not a process.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
BOOL CloseHandle(HANDLE handle);
// The error of the last failed call of this interface on this thread.
DWORD GetLastError();
// Sets the calling thread's last error (the other stand-ins that report through it).
void SetLastError(DWORD error);

} // namespace Platform
