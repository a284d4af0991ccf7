// Reading manifests.
#include "manifest.h"

#include <sstream>

namespace zebpack {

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
    throw ManifestError("manifest line " + std::to_string(line) + ": " + why);
}

// pack joins the source folder and this name by plain concatenation, so the name must bring its
// own separator. The length test also refuses a lone "\", which would name the source folder
// itself.
std::string relativeName(int line, const std::string& name) {
    if (name.size() < 2 || name[0] != '\\')
        fail(line, "a name below the source folder begins with \"\\\": " + name);
    return name;
}

ShortcutEntry shortcut(int line, const std::vector<std::string>& f) {
    // Empty fields count, so all five bars must be written even when, say, the parameters are left
    // blank.
    if (f.size() != 6)
        fail(line, "a shortcut has six fields: title|target|parameters|folder|icon|places");
    ShortcutEntry s{f[0], f[1], f[2], f[3], f[4]};
    // Places may come in any order or be repeated, and empty ones are skipped; an empty sixth
    // field leaves all four flags false.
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
            fail(line, "unknown shortcut place: " + place);
    }
    return s;
}

// Options apply from left to right, so a later level or backup option overrides an earlier one.
FileEntry file(int line, const std::vector<std::string>& f) {
    FileEntry e;
    e.name = relativeName(line, f[0]);
    for (std::size_t i = 1; i < f.size(); ++i) {
        const std::string& option = f[i];
        if (option.rfind("level=", 0) == 0) {
            try {
                std::size_t used = 0;
                e.level = std::stoi(option.substr(6), &used);
                // stoi stops at the first character that is not part of the number: for "level=2x"
                // used is 1 but two characters follow the "=", so the line is refused. The catch
                // below takes this throw as well as stoi's own invalid_argument and out_of_range,
                // all logic_errors.
                if (used != option.size() - 6)
                    throw std::invalid_argument(option);
            } catch (const std::logic_error&) {
                fail(line, "a level is a whole number: " + option);
            }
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
            fail(line, "unknown file option: " + option);
        }
    }
    return e;
}

} // namespace

Manifest parseManifest(const std::string& text) {
    Manifest m;
    std::istringstream in(text);
    std::string raw;
    // Skipped lines are counted too, so the number in an error matches the line in an editor.
    for (int line = 1; std::getline(in, raw); ++line) {
        std::string l = trimmed(raw);
        if (l.empty() || l[0] == '#')
            continue;
        std::size_t blank = l.find_first_of(" \t");
        std::string word = l.substr(0, blank);
        std::string rest = blank == std::string::npos ? "" : trimmed(l.substr(blank));
        // Only the entries with several fields use f; source and folder take rest whole, so a bar
        // there is not a separator.
        std::vector<std::string> f = fields(rest);
        if (word == "source") {
            if (rest.empty())
                fail(line, "the source folder is missing");
            m.source = rest;
        } else if (word == "autoload") {
            if (f.size() != 3)
                fail(line, "an auto-load entry has three fields: name|module|command");
            m.autoLoads.push_back({f[0], f[1], f[2]});
        } else if (word == "shortcut") {
            m.shortcuts.push_back(shortcut(line, f));
        } else if (word == "folder") {
            m.folders.push_back(relativeName(line, rest));
        } else if (word == "file") {
            m.files.push_back(file(line, f));
        } else {
            fail(line, "unknown entry: " + word);
        }
    }
    // Tested after the last line, so the source entry may stand anywhere; if there are several,
    // the last one wins.
    if (m.source.empty())
        throw ManifestError("manifest: no source folder (a line \"source <folder>\")");
    return m;
}

} // namespace zebpack
