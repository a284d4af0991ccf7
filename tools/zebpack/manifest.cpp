// Reading manifests.
#include "manifest.h"

#include "names.h"
#include "store_names.h"

#include "platform/text.h"

#include <cstdio>
#include <limits>
#include <map>
#include <sstream>

namespace zebpack {

ManifestError::ManifestError(int line, const std::string& reason)
    : std::runtime_error((line > 0 ? "manifest line " + std::to_string(line) : "manifest") + ": " +
                         reason),
      line_(line), reason_(reason) {}

namespace {

// Carriage returns are stripped too, so a manifest with CRLF line ends, which main reads in binary
// mode, parses like one with plain newlines. Text made only of blanks gives "".
std::string trimmed(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits at every bar and keeps empty fields: "a||b" gives "a", "", "b". The result never has
// fewer than one element, as "" gives one empty field, and file() relies on this when it reads
// f[0].
std::vector<std::string> fields(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = s.find('|', start);
        out.push_back(trimmed(s.substr(start, bar == std::string::npos ? bar : bar - start)));
        if (bar == std::string::npos)
            return out;
        start = bar + 1;
    }
}

[[noreturn]] void fail(int line, const std::string& why) {
    throw ManifestError(line, why);
}

// A line is text when it holds no control character but tabs (and a carriage return ending
// it); anything else is not shown back, as it may be any bytes at all.
void requireText(int line, const std::string& raw) {
    std::size_t end = raw.size() - (!raw.empty() && raw.back() == '\r' ? 1 : 0);
    for (std::size_t i = 0; i < end; ++i) {
        auto c = static_cast<unsigned char>(raw[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            char detail[64];
            std::snprintf(detail, sizeof detail, "not text (byte 0x%02X in column %zu)", c, i + 1);
            fail(line, detail);
        }
    }
}

std::string relativeName(int line, const std::string& name) {
    std::string why = relativeNameProblem(name);
    if (!why.empty())
        fail(line, "the name \"" + shown(name) + "\" is refused: " + why);
    return name;
}

ShortcutEntry shortcut(int line, const std::vector<std::string>& f) {
    if (f.size() != 6)
        fail(line, "a shortcut has six fields: title|target|parameters|folder|icon|places");
    if (!VeskInstallerFileTools::staysInShellFolder(f[0]))
        fail(line, "the shortcut title \"" + shown(f[0]) +
                       "\" is refused: a title holds no \":\" and no part \".\" or \"..\"");
    ShortcutEntry s{f[0], f[1], f[2], f[3], f[4]};
    std::istringstream places(f[5]);
    std::string place;
    while (std::getline(places, place, ',')) {
        place = trimmed(place);
        if (place == "machine")
            s.onMachine = true;
        else if (place == "desktop")
            s.onDesktop = true;
        else if (place == "startmenu")
            s.inStartMenu = true;
        else if (place == "group")
            s.inProgramGroup = true;
        else if (!place.empty())
            fail(line, "unknown shortcut place: " + shown(place));
    }
    return s;
}

// A file's own level: 0 (always installed) or a level above the runs' that leave it alone.
std::int32_t level(int line, const std::string& digits) {
    const std::string why = "a level is a whole number from 0 to " +
                            std::to_string(std::numeric_limits<std::int32_t>::max()) + ": level=";
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        fail(line, why + shown(digits));
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            fail(line, why + shown(digits));
    }
    return static_cast<std::int32_t>(value);
}

FileEntry file(int line, const std::vector<std::string>& f) {
    FileEntry e;
    e.name = relativeName(line, f[0]);
    bool levelGiven = false, backupGiven = false;
    for (std::size_t i = 1; i < f.size(); ++i) {
        const std::string& option = f[i];
        const bool isBackup = option.rfind("backup=", 0) == 0;
        if ((isBackup && backupGiven) || (option.rfind("level=", 0) == 0 && levelGiven))
            fail(line, "the file's " + std::string(isBackup ? "backup mode" : "level") +
                           " is given twice");
        if (option.rfind("level=", 0) == 0) {
            e.level = level(line, option.substr(6));
            levelGiven = true;
        } else if (option == "backup=replace") {
            e.backupMode = 0;
        } else if (option == "backup=backup-and-replace") {
            e.backupMode = 1;
        } else if (option == "backup=leave") {
            e.backupMode = 2;
        } else if (option == "backup=backup-only") {
            e.backupMode = 3;
        } else if (option == "process-paths") {
            e.processPaths = true;
        } else if (option == "unix") {
            e.unixFormat = true;
        } else {
            fail(line, "unknown file option: " + shown(option));
        }
        backupGiven = backupGiven || isBackup;
    }
    return e;
}

// The folder and file names met so far, by their upper-case form: the machine finds names
// without regard to letter case, so two entries differing only in case name one entry.
class ListedNames {
  public:
    void add(int line, const std::string& name, const char* kind) {
        auto [it, added] = lines_.emplace(Platform::Text::toUpper(name), Listed{line, kind});
        if (!added)
            fail(line, "\"" + shown(name) + "\" is listed already, as a " + it->second.kind +
                           " on line " + std::to_string(it->second.line));
    }

  private:
    struct Listed {
        int line;
        const char* kind;
    };
    std::map<std::string, Listed> lines_;
};

} // namespace

Manifest parseManifest(const std::string& text) {
    // Bytes that are not text are reported before any entry, so that a file of any other
    // kind is refused as such rather than by the first words it happens to hold.
    std::istringstream lines(text);
    std::string raw;
    for (int line = 1; std::getline(lines, raw); ++line)
        requireText(line, raw);
    Manifest m;
    ListedNames names;
    std::istringstream in(text);
    for (int line = 1; std::getline(in, raw); ++line) {
        std::string l = trimmed(raw);
        if (l.empty() || l[0] == '#')
            continue;
        std::size_t blank = l.find_first_of(" \t");
        std::string word = l.substr(0, blank);
        std::string rest = blank == std::string::npos ? "" : trimmed(l.substr(blank));
        std::vector<std::string> f = fields(rest);
        if (word == "source") {
            if (rest.empty())
                fail(line, "the source folder is missing");
            if (m.sourceLine)
                fail(line, "a second source folder (the first is on line " +
                               std::to_string(m.sourceLine) + ")");
            std::string why = fullPathProblem(rest);
            if (!why.empty())
                fail(line, "the source folder \"" + shown(rest) + "\" is refused: " + why);
            m.source = rest;
            m.sourceLine = line;
        } else if (word == "autoload") {
            if (f.size() != 3)
                fail(line, "an auto-load entry has three fields: name|module|command");
            m.autoLoads.push_back({f[0], f[1], f[2]});
        } else if (word == "shortcut") {
            m.shortcuts.push_back(shortcut(line, f));
        } else if (word == "folder") {
            m.folders.push_back(relativeName(line, rest));
            names.add(line, rest, "folder");
        } else if (word == "file") {
            m.files.push_back(file(line, f));
            names.add(line, m.files.back().name, "file");
        } else {
            fail(line, "unknown entry: " + shown(word));
        }
    }
    if (m.source.empty())
        fail(0, "no source folder (a line \"source <folder>\")");
    return m;
}

} // namespace zebpack
