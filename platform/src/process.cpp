// Programs of the machine folder, started without a shell and waited for.
#include "platform/process.h"

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/machine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace Platform {

namespace {

// Starts programs of the simulated machine with fork and execv and offers Windows-style handles to
// wait for them. CreateProcessA() splits the command line, finds the program, starts it and
// registers two handles to one shared Child. WaitForSingleObject() and GetExitCodeProcess() look
// the Child up and reap it when it has ended. gLock guards the handle table, while the last error
// is kept per thread.
thread_local DWORD gLastError = ERROR_SUCCESS;

// Shared by the handles of one process; exitCode stays STILL_ACTIVE until the process has been
// reaped.
struct Child {
    pid_t pid;
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
};

struct HandleEntry {
    std::shared_ptr<Child> child;
};

std::mutex gLock;
std::map<HANDLE, HandleEntry> gHandles;
HANDLE gNextHandle = 0x1000;

// Records the error and gives the 0 that a failing BOOL function returns.
BOOL fail(DWORD error) {
    gLastError = error;
    return 0;
}

// Returns a shared pointer, so the Child outlives a CloseHandle() from another thread while the
// caller still uses it.
std::shared_ptr<Child> childOf(HANDLE handle) {
    std::lock_guard<std::mutex> hold(gLock);
    auto found = gHandles.find(handle);
    return found == gHandles.end() ? nullptr : found->second.child;
}

// Handle numbers rise in steps of 4 and are not reused after closing: 0x1000, 0x1004, 0x1008.
HANDLE newHandle(const std::shared_ptr<Child>& child) {
    std::lock_guard<std::mutex> hold(gLock);
    HANDLE h = gNextHandle;
    gNextHandle += 4;
    gHandles[h] = {child};
    return h;
}

void noteEnd(Child& child, int status) {
    child.ended = true;
    // A process ended by a signal reports 128 plus the signal number, as shells do: signal 9 gives
    // 137.
    child.exitCode = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                       : static_cast<DWORD>(128 + WTERMSIG(status));
}

// Reaps the child if it has ended; with `block` waits for it.
void reap(Child& child, bool block) {
    // A process can be reaped only once; after that its pid may belong to another one.
    if (child.ended)
        return;
    int status = 0;
    pid_t r;
    do {
        // With WNOHANG the result is 0 while the child still runs, so it is left unmarked.
        r = ::waitpid(child.pid, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == child.pid)
        noteEnd(child, status);
}

bool hasExtension(const std::string& name) {
    std::size_t slash = name.find_last_of("\\/:");
    std::size_t dot = name.rfind('.');
    // A dot counts only after the last separator: "C:\a.b\tool" has no extension. A trailing dot,
    // as in "tool.", does count and keeps ".exe" from being added.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

bool isRelative(const std::string& path) {
    // A drive prefix or a leading separator makes a path not relative, so "C:tool" and "\tool" are
    // both taken as they stand.
    return !(path.size() >= 2 && path[1] == ':') &&
           !(!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// The host file of the program, or an error.
DWORD findProgram(std::string name, const std::string& workingFolder, std::filesystem::path& host) {
    if (name.empty())
        return ERROR_FILE_NOT_FOUND;
    if (!hasExtension(name))
        name += ".exe";
    std::vector<std::string> candidates;
    // Only a name without any separator is looked up in PATH; "bin\tool" is tried in the working
    // folder alone.
    bool bare = name.find_first_of("\\/:") == std::string::npos;
    if (!isRelative(name)) {
        candidates.push_back(name);
    } else {
        candidates.push_back(workingFolder + "\\" + name);
        if (bare) {
            std::string path = machineVariable("PATH").value_or("");
            std::size_t start = 0;
            // Walks the parts between semicolons and skips empty ones: "C:\A;;C:\B" adds two
            // candidates, in that order, after the working folder.
            while (start <= path.size()) {
                std::size_t end = path.find(';', start);
                std::string folder =
                    path.substr(start, end == std::string::npos ? end : end - start);
                if (!folder.empty())
                    candidates.push_back(folder + "\\" + name);
                if (end == std::string::npos)
                    break;
                start = end + 1;
            }
        }
    }
    // The first candidate that exists decides. If it is a folder, a link or not executable, the
    // search ends with an error instead of trying later ones.
    for (const std::string& candidate : candidates) {
        DWORD attributes = 0;
        if (Files::getAttributes(candidate, attributes) != ERROR_SUCCESS)
            continue;
        if (attributes & (Files::FILE_ATTRIBUTE_DIRECTORY | Files::FILE_ATTRIBUTE_REPARSE_POINT))
            return ERROR_ACCESS_DENIED;
        if (Files::hostPath(candidate, host) != ERROR_SUCCESS)
            continue;
        return ::access(host.c_str(), X_OK) == 0 ? ERROR_SUCCESS : ERROR_BAD_EXE_FORMAT;
    }
    return ERROR_FILE_NOT_FOUND;
}

} // namespace

// Splits a command line in the manner of Windows programs: the first word follows simpler rules
// than the rest, because backslashes in a program path must stay as they are.
std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0, n = line.size();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // The program name: quotes group, backslashes are plain.
    while (i < n && blank(line[i]))
        ++i;
    if (i < n) {
        std::string word;
        if (line[i] == '"') {
            ++i;
            while (i < n && line[i] != '"')
                word += line[i++];
            if (i < n)
                ++i;
        } else {
            while (i < n && !blank(line[i]))
                word += line[i++];
        }
        words.push_back(word);
    }
    while (true) {
        while (i < n && blank(line[i]))
            ++i;
        if (i >= n)
            break;
        std::string word;
        bool quoted = false;
        while (i < n && (quoted || !blank(line[i]))) {
            if (line[i] == '\\') {
                std::size_t count = 0;
                while (i < n && line[i] == '\\')
                    ++count, ++i;
                if (i < n && line[i] == '"') {
                    // Before a quote, each pair of backslashes gives one, and an odd one left over
                    // makes the quote literal: three backslashes and a quote give \". After an
                    // even count the quote is left for the next pass, where it opens or closes a
                    // group.
                    word.append(count / 2, '\\');
                    if (count % 2) {
                        word += '"';
                        ++i;
                    }
                } else {
                    word.append(count, '\\');
                }
                continue;
            }
            if (line[i] == '"') {
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    word += '"'; // a doubled quote inside a group is a literal quote
                    i += 2;
                    continue;
                }
                // Quotes may open and close inside a word: a"b c"d is the single word "ab cd", and
                // "" alone gives an empty word.
                quoted = !quoted;
                ++i;
                continue;
            }
            word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

BOOL CreateProcessA(const char* applicationName, const char* commandLine, const void*, const void*,
                    BOOL, DWORD, const void*, const char* currentDirectory, const STARTUPINFOA*,
                    PROCESS_INFORMATION* info) {
    if (!info)
        return fail(ERROR_INVALID_PARAMETER);
    *info = {0, 0, 0, 0};
    std::vector<std::string> words = splitCommandLine(commandLine ? commandLine : "");
    // An explicit application name decides which file runs, while the first word of the command
    // line still becomes argv[0].
    std::string program = applicationName ? applicationName : (words.empty() ? "" : words[0]);
    if (program.empty())
        return fail(ERROR_FILE_NOT_FOUND);
    // Programs expect an argv[0], so an empty command line gets the program name.
    if (words.empty())
        words.push_back(program);

    std::string workingFolder = currentDirectory && *currentDirectory
                                    ? currentDirectory
                                    : Machine::settings().currentDirectory;
    DWORD attributes = 0;
    // The mask compares both bits at once: the working folder must be a directory and must not be
    // a reparse point.
    if (Files::getAttributes(workingFolder, attributes) != ERROR_SUCCESS ||
        (attributes & (Files::FILE_ATTRIBUTE_DIRECTORY | Files::FILE_ATTRIBUTE_REPARSE_POINT)) !=
            Files::FILE_ATTRIBUTE_DIRECTORY)
        return fail(ERROR_DIRECTORY);
    std::filesystem::path hostFolder, hostProgram;
    Files::hostPath(workingFolder, hostFolder);
    if (DWORD bad = findProgram(program, workingFolder, hostProgram))
        return fail(bad);

    // These pointers lead into `words`, which must stay unchanged until execv. The array is built
    // before the fork, so the child need not allocate memory.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    // Tells the parent whether execv worked. Success closes the child's end through O_CLOEXEC and
    // the parent reads 0 bytes; failure sends errno. The parent closes its own write end before
    // reading, as the read would otherwise never see the end.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    if (pid == 0) {
        // The child makes only plain system calls and leaves through _exit(), so the parent's exit
        // handlers and buffered output are not run twice.
        int error = 0;
        if (::chdir(hostFolder.c_str()) != 0)
            error = errno;
        else
            ::execv(hostProgram.c_str(), argv.data());
        error = error ? error : errno;
        ssize_t ignored = ::write(report[1], &error, sizeof error);
        (void)ignored;
        ::_exit(127);
    }
    ::close(report[1]);
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got > 0) {
        int status;
        // The failed child is reaped here, as no handle will exist through which to do it later.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return fail(error == ENOEXEC ? ERROR_BAD_EXE_FORMAT : ERROR_FILE_NOT_FOUND);
    }
    auto child = std::make_shared<Child>();
    child->pid = pid;
    // Both handles lead to the same Child, and each needs its own CloseHandle().
    info->hProcess = newHandle(child);
    info->hThread = newHandle(child);
    info->dwProcessId = static_cast<DWORD>(pid);
    info->dwThreadId = static_cast<DWORD>(pid);
    gLastError = ERROR_SUCCESS;
    return 1;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    std::shared_ptr<Child> child = childOf(handle);
    if (!child) {
        gLastError = ERROR_INVALID_HANDLE;
        return WAIT_FAILED;
    }
    if (milliseconds == INFINITE) {
        reap(*child, true);
        return WAIT_OBJECT_0;
    }
    // The deadline uses the steady clock, so changes to the system time do not shift it. The child
    // is checked before the time, so a wait of 0 ms still notices one that has ended.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
        reap(*child, false);
        if (child->ended)
            return WAIT_OBJECT_0;
        if (std::chrono::steady_clock::now() >= until)
            return WAIT_TIMEOUT;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
    std::shared_ptr<Child> child = childOf(process);
    if (!child || !exitCode)
        return fail(ERROR_INVALID_HANDLE);
    // Collects the code of a child that has ended even if nobody waited for it; one still running
    // gives STILL_ACTIVE.
    reap(*child, false);
    *exitCode = child->exitCode;
    return 1;
}

BOOL CloseHandle(HANDLE handle) {
    std::lock_guard<std::mutex> hold(gLock);
    // Removes only this handle; the process goes on running, and the Child lives until its last
    // owner lets go.
    if (gHandles.erase(handle) == 0)
        return fail(ERROR_INVALID_HANDLE);
    return 1;
}

DWORD GetLastError() {
    return gLastError;
}

void SetLastError(DWORD error) {
    gLastError = error;
}

} // namespace Platform
