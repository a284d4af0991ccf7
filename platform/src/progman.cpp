// The Program Manager emulator: its command parser, its groups in the machine folder and
// its transcript.
#include "platform/progman.h"

#include "atomic_file.h"
#include "platform/machine.h"
#include "platform/text.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <sstream>

namespace Platform::ProgMan {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStateHeader = "KZ-PROGMAN 1";
constexpr const char* kTranscriptHeader = "KZ-PROGMAN-TRANSCRIPT 1";
// Characters that end an unquoted argument; a quoted one may hold them all, its double
// quotes doubled.
constexpr std::string_view kDelimiters = "[](),\"";

// Guards groups.txt and transcript.txt, since every change to them is a read, an edit and a
// rewrite. The four public calls that touch the files take it and the helpers below assume it is
// held. The mutex is not recursive, so a helper must not take it again.
std::mutex& lock() {
    static std::mutex m;
    return m;
}

fs::path folderOf() {
    return Machine::folder() / "progman";
}

// What the emulator keeps between commands.
struct State {
    std::vector<Group> groups;
    // Name of the group that the item commands work on, empty when there is none, as after that
    // group was deleted. It is a name and not a pointer because adding or erasing groups moves the
    // elements of the vector.
    std::string current;
    long replaceAt = -1; // where the next added item goes, after a ReplaceItem
};

// The bar separates the fields of an item line, so it is passed as a further character to escape;
// otherwise a name such as a|b would read back as two fields.
std::string encode(const std::string& text) {
    return Text::percentEncode(text, "|");
}

std::string decode(const std::string& text) {
    std::string out;
    if (!Text::percentDecode(text, out))
        throw MachineError("progman: bad escape in " + text);
    return out;
}

// Splits at the bars first and decodes each piece afterwards, so an escaped bar stays inside its
// field. At least one field comes back, and a trailing bar adds an empty one: "a|b|" gives "a",
// "b" and "".
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = line.find('|', start);
        // On the last field bar is npos; bar - start is then still larger than what is left, and
        // substr stops at the end of the line.
        fields.push_back(decode(line.substr(start, bar - start)));
        if (bar == std::string::npos)
            return fields;
        start = bar + 1;
    }
}

// Rebuilds the state line by line. Order matters: an item line belongs to the latest group line
// above it, and one that comes before any group is refused as unknown. Without a file the result
// is the default state, with no groups and no pending replacement.
State loadState() {
    State state;
    std::string text;
    if (!internal::readWholeFile(folderOf() / "groups.txt", text))
        return state;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kStateHeader)
        throw MachineError("progman/groups.txt: not a Program Manager state file");
    while (std::getline(in, line)) {
        std::size_t eq = line.find('=');
        std::string key = line.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        if (key == "current") {
            state.current = decode(value);
        } else if (key == "replace") {
            state.replaceAt = std::strtol(value.c_str(), nullptr, 10);
        } else if (key == "group") {
            state.groups.push_back({decode(value), {}});
        } else if (key == "item" && !state.groups.empty()) {
            std::vector<std::string> f = splitFields(value);
            // Pads a short line with empty fields, so that the five indexes below exist; further
            // fields are dropped.
            f.resize(5);
            state.groups.back().items.push_back({f[0], f[1], f[2], f[3], f[4]});
        } else if (!line.empty()) {
            throw MachineError("progman/groups.txt: unknown line " + line);
        }
    }
    return state;
}

// Writes the form loadState reads, each group directly followed by its items. The pending
// replacement is stored too, so a ReplaceItem and its AddItem may arrive in separate execute
// calls.
void saveState(const State& state) {
    std::ostringstream out;
    out << kStateHeader << "\n"
        << "current=" << encode(state.current) << "\n"
        << "replace=" << state.replaceAt << "\n";
    for (const Group& g : state.groups) {
        out << "group=" << encode(g.name) << "\n";
        for (const Item& i : g.items)
            out << "item=" << encode(i.name) << "|" << encode(i.commandLine) << "|"
                << encode(i.iconPath) << "|" << encode(i.iconIndex) << "|"
                << encode(i.defaultFolder) << "\n";
    }
    fs::create_directories(folderOf());
    if (!internal::writeFileAtomically(folderOf() / "groups.txt", out.str()))
        throw MachineError("cannot write progman/groups.txt");
}

// Adds one line to the transcript by reading the whole file and writing it back with the line
// appended. A missing file starts with the header, which transcript() skips. The mark takes two
// characters, "+ " or "- ", and transcript() relies on that width.
void record(const std::string& command, bool acknowledged) {
    fs::path file = folderOf() / "transcript.txt";
    std::string text;
    if (!internal::readWholeFile(file, text))
        text = std::string(kTranscriptHeader) + "\n";
    text += (acknowledged ? "+ " : "- ") + Text::percentEncode(command) + "\n";
    fs::create_directories(folderOf());
    if (!internal::writeFileAtomically(file, text))
        throw MachineError("cannot write progman/transcript.txt");
}

struct Command {
    std::string name;
    std::vector<std::string> arguments;
};

// Parses a whole execute string; false when any part of it is malformed.
class Parser {
  public:
    // Keeps a reference to the text and not a copy, so the string must outlive the parser.
    explicit Parser(const std::string& text) : text_(text) {}

    // Reads bracketed commands until the text ends. On false, the commands parsed so far stay in
    // the vector, so the caller must look at the result before using them. Text that holds no
    // command at all counts as malformed.
    bool parse(std::vector<Command>& commands) {
        skipBlanks();
        while (at_ < text_.size()) {
            Command c;
            if (!command(c))
                return false;
            commands.push_back(std::move(c));
            skipBlanks();
        }
        return !commands.empty();
    }

  private:
    // Reads one "[Name(arguments)]". The parentheses may be left out, and "[Name]" and "[Name()]"
    // both give no arguments. The name consists of letters only, so a digit or other sign in it
    // makes the closing bracket check fail.
    bool command(Command& c) {
        if (!take('['))
            return false;
        skipBlanks();
        while (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_])))
            c.name += text_[at_++];
        if (c.name.empty())
            return false;
        skipBlanks();
        if (take('(') && !arguments(c.arguments))
            return false;
        skipBlanks();
        return take(']');
    }

    // The arguments after "(", up to and including ")".
    bool arguments(std::vector<std::string>& out) {
        skipBlanks();
        if (take(')'))
            return true;
        for (;;) {
            skipBlanks();
            std::string value;
            if (take('"')) {
                // Two double quotes inside a quoted argument stand for one.
                for (;;) {
                    std::size_t end = text_.find('"', at_);
                    if (end == std::string::npos)
                        return false;
                    value += text_.substr(at_, end - at_);
                    at_ = end + 1;
                    if (!take('"'))
                        break;
                    value += '"';
                }
            } else {
                while (at_ < text_.size() && kDelimiters.find(text_[at_]) == std::string::npos)
                    value += text_[at_++];
                while (!value.empty() && value.back() == ' ')
                    value.pop_back();
            }
            out.push_back(value);
            skipBlanks();
            if (take(')'))
                return true;
            if (!take(','))
                return false;
        }
    }

    // Consumes the character only when it is next; on false the position is unchanged, so callers
    // can try one alternative after another.
    bool take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'))
            ++at_;
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

// The commands the emulator knows, with the numbers of arguments each takes.
struct Known {
    const char* name;
    std::size_t least, most;
};
constexpr Known kKnown[] = {
    {"CreateGroup", 1, 3}, {"ShowGroup", 2, 3},  {"AddItem", 1, 10},
    {"ReplaceItem", 1, 1}, {"DeleteItem", 1, 1}, {"DeleteGroup", 1, 2},
};

// Checks the name and the argument count together. run() indexes a[0], and a[1] for ShowGroup,
// without checks of its own and depends on the least counts in the table.
bool isKnown(const Command& c) {
    for (const Known& k : kKnown)
        if (Text::equalNoCase(c.name, k.name))
            return c.arguments.size() >= k.least && c.arguments.size() <= k.most;
    return false;
}

Group* findGroup(State& s, const std::string& name) {
    for (Group& g : s.groups)
        if (Text::equalNoCase(g.name, name))
            return &g;
    return nullptr;
}

// Carries out one parsed command; false when it fails.
bool run(State& s, const Command& c) {
    auto is = [&c](const char* name) { return Text::equalNoCase(c.name, name); };
    const std::vector<std::string>& a = c.arguments;
    if (is("CreateGroup")) {
        // No group gets an empty name here, which lets an empty current name mean that no group is
        // current.
        if (a[0].empty())
            return false;
        Group* g = findGroup(s, a[0]);
        if (!g)
            s.groups.push_back({a[0], {}});
        // An existing group is made current under its stored spelling, and no second one is added
        // when the names differ only in case.
        s.current = g ? g->name : a[0];
        s.replaceAt = -1;
        return true;
    }
    if (is("ShowGroup") || is("DeleteGroup")) {
        Group* g = findGroup(s, a[0]);
        if (!g)
            return false;
        if (is("ShowGroup")) {
            char* end = nullptr;
            long show = std::strtol(a[1].c_str(), &end, 10);
            if (a[1].empty() || *end || show < 1 || show > 8)
                return false;
            s.current = g->name;
        } else {
            // Must come before the erase, after which g no longer points at the deleted group.
            if (Text::equalNoCase(s.current, g->name))
                s.current.clear();
            s.groups.erase(s.groups.begin() + (g - s.groups.data()));
        }
        s.replaceAt = -1;
        return true;
    }
    Group* current = findGroup(s, s.current);
    if (!current)
        return false;
    std::vector<Item>& items = current->items;
    if (is("AddItem")) {
        std::vector<std::string> f = a;
        // Pads to seven so that f[6] exists when fewer arguments were given; any beyond the
        // seventh are dropped.
        f.resize(7);
        if (f[0].empty())
            return false;
        // The first argument is the command line and the second the name, with the command line
        // standing in for an empty name.
        Item item{f[1].empty() ? f[0] : f[1], f[0], f[2], f[3], f[6]};
        // The position is used once: it is cleared here, so a second AddItem appends again.
        long at = s.replaceAt;
        s.replaceAt = -1;
        // A position equal to the size is valid, as happens when the last item was the one
        // replaced. With items A, B, C, replacing B leaves A, C and position 1, and the next item
        // goes between them.
        if (at >= 0 && static_cast<std::size_t>(at) <= items.size())
            items.insert(items.begin() + at, item);
        else
            items.push_back(item);
        return true;
    }
    // ReplaceItem and DeleteItem.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Text::equalNoCase(items[i].name, a[0])) {
            items.erase(items.begin() + static_cast<long>(i));
            // Remembers the gap for the next AddItem. DeleteItem clears any earlier position,
            // because erasing an item may have shifted it.
            s.replaceAt = is("ReplaceItem") ? static_cast<long>(i) : -1;
            return true;
        }
    return false;
}

} // namespace

bool running() {
    return Machine::settings().progManRunning;
}

// Parses and checks the whole string before anything runs, so one malformed or unknown command
// stops them all. Failed strings are recorded as well.
bool execute(const std::string& command) {
    std::lock_guard<std::mutex> hold(lock());
    std::vector<Command> commands;
    bool ok = Parser(command).parse(commands);
    for (const Command& c : commands)
        ok = ok && isKnown(c);
    if (ok) {
        State state = loadState();
        // Stops at the first command that fails. The state is saved all the same, so the commands
        // before it keep their effect: if the second of three fails, the first stays applied and
        // the third is not tried.
        for (const Command& c : commands)
            if (!(ok = run(state, c)))
                break;
        saveState(state);
    }
    record(command, ok);
    return ok;
}

std::vector<Group> groups() {
    std::lock_guard<std::mutex> hold(lock());
    return loadState().groups;
}

std::string currentGroup() {
    std::lock_guard<std::mutex> hold(lock());
    return loadState().current;
}

std::vector<TranscriptEntry> transcript() {
    std::lock_guard<std::mutex> hold(lock());
    std::vector<TranscriptEntry> entries;
    std::string text;
    if (!internal::readWholeFile(folderOf() / "transcript.txt", text))
        return entries;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    // Cuts off the two-character mark and decodes the rest; shorter lines are passed over.
    while (std::getline(in, line))
        if (line.size() >= 2)
            entries.push_back({decode(line.substr(2)), line[0] == '+'});
    return entries;
}

} // namespace Platform::ProgMan
