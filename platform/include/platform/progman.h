// The Program Manager emulator: the DDE server behind service "ProgMan", topic "Progman".
// It keeps its program groups and their items in the machine folder (progman/groups.txt)
// and answers a conversation only while the machine's settings say that Program Manager runs
// ([ProgMan] Running=1, the default). Each execute string holds bracketed commands,
// "[Name(argument,argument,...)]", carried out one at a time in order: CreateGroup(name),
// which makes the group (or finds it) and makes it the current one; ShowGroup(name, show
// command), which makes an existing group current; AddItem(command line[, name[, icon
// path[, icon index[, x, y[, default folder]]]]]), which adds an item to the current group;
// ReplaceItem(name), which deletes that item of the current group so that the next added
// item takes its place; DeleteItem(name) and DeleteGroup(name). An argument is a run of
// characters other than "[", "]", "(", ")", "," and a double quote, blanks around it ignored,
// or a double-quoted text of any characters in which two double quotes stand for one (so
// "a ""b""" is the argument a "b"). A string that does not parse, or
// names an unknown command, is refused whole and changes nothing; otherwise the first
// command that fails (a missing group or item, no current group) ends the string with a
// refusal, the commands before it staying done. Every execute string sent is kept, with
// whether it was acknowledged, in the transcript (progman/transcript.txt).
// Differences from the original: no windows, group files, icons, hot keys or minimising;
// an item without a name is named after its command line.
#pragma once

#include <string>
#include <vector>

namespace Platform::ProgMan {

constexpr const char* kService = "ProgMan";
constexpr const char* kTopic = "Progman";

struct Item {
    std::string name;
    std::string commandLine;
    std::string iconPath;
    std::string iconIndex;
    std::string defaultFolder;
};

struct Group {
    std::string name;
    std::vector<Item> items;
};

struct TranscriptEntry {
    std::string command;
    bool acknowledged;
};

// Whether Program Manager runs on the machine (and so answers conversations).
bool running();
// Carries out one execute string (as the server of a conversation does) and records it in
// the transcript; true when it was acknowledged.
bool execute(const std::string& command);
// The groups in the order they were made, with their items.
std::vector<Group> groups();
// The name of the current group; "" when there is none.
std::string currentGroup();
// Every execute string sent so far, oldest first.
std::vector<TranscriptEntry> transcript();

} // namespace Platform::ProgMan
