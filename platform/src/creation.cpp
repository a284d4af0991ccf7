// The class table and creation by programmatic identifier.
#include "platform/creation.h"

#include "platform/collection.h"
#include "platform/error.h"
#include "platform/host_application.h"
#include "platform/libraries.h"
#include "platform/sysinfo.h"
#include "platform/text.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace Automation {

namespace {

// Turns an identifier of the form "Project.Class" into a new object. createObject() tries the
// built-in factories first, then the classes registered on their own, then the library of the
// project; for the last two it loads the library and asks its entry point for the class. The
// register functions change the same table, and its lock guards the maps. Their keys are upper
// case, so each lookup converts its text first.
struct ClassTable {
    // Project name (upper case) -> library name.
    std::map<std::string, std::string> libraries{
        {"VESKINSTALLERSYSTEM", "VeskIST"},
        {"ZEBTOOLS", "ZebTools"},
        {"VESKINSTALLERFILETOOLS", "VeskIFT"},
        {"VESKINSTALLERPROGMAN", "VeskPM"},
        {"VESKINSTALLER", "VeskIns"},
        {"VESKPATCH", "VeskPch"},
        {"VESKINSTALLERCOMPONENTS", "ShellInterface"},
    };
    // Programmatic identifier (upper case) -> built-in factory.
    std::map<std::string, std::function<ObjectRef()>> builtins{
        {"SYSINFOLIB.SYSINFO", [] { return ObjectRef(std::make_shared<Platform::SysInfo>()); }},
        {"AUTOMATION.COLLECTION", [] { return ObjectRef(Collection::create()); }},
        {"KORVANE.APPLICATION",
         [] { return ObjectRef(std::make_shared<Platform::HostApplication>(false)); }},
    };
    // Programmatic identifier (upper case) -> library, for classes registered on their own.
    std::map<std::string, std::string> classes = registeredClasses();
    std::mutex lock;

    // Reads rows of the form "identifier=library" separated by semicolons. "A.B=One;=x;C.D="
    // yields only A.B with One, since a row lacking either side is skipped. A later row for the
    // same identifier replaces an earlier one.
    static std::map<std::string, std::string> registeredClasses() {
        std::map<std::string, std::string> rows;
        const char* text = std::getenv(kClassesVariable);
        std::string list = text ? text : "";
        for (std::size_t start = 0; start < list.size();) {
            std::size_t end = list.find(';', start);
            if (end == std::string::npos)
                end = list.size();
            std::string row = list.substr(start, end - start);
            std::size_t equals = row.find('=');
            if (equals != std::string::npos && equals > 0 && equals + 1 < row.size())
                rows[Platform::Text::toUpper(row.substr(0, equals))] = row.substr(equals + 1);
            // Steps over the separator; after the last row this lies past the end and stops the
            // loop.
            start = end + 1;
        }
        return rows;
    }
};

// Built on first use, so the environment variable is read once and later changes to it have no
// effect.
ClassTable& table() {
    static ClassTable t;
    return t;
}

[[noreturn]] void cannotCreate(std::string_view progId) {
    throw Error(ErrorNumber::kCannotCreateObject, "Automation",
                "Can't create object: " + std::string(progId));
}

} // namespace

void registerLibrary(std::string project, std::string library) {
    std::lock_guard<std::mutex> hold(table().lock);
    table().libraries[Platform::Text::toUpper(project)] = std::move(library);
}

// An empty function removes the built-in, after which createObject() falls through to the library
// tables for that identifier.
void registerBuiltin(std::string progId, std::function<ObjectRef()> create) {
    std::lock_guard<std::mutex> hold(table().lock);
    if (create)
        table().builtins[Platform::Text::toUpper(progId)] = std::move(create);
    else
        table().builtins.erase(Platform::Text::toUpper(progId));
}

ObjectRef createObject(std::string_view progId) {
    // The first dot divides project and class, and both must be non-empty: "A.B.C" gives project A
    // and class "B.C", while "A." and ".B" are refused.
    std::size_t dot = progId.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == progId.size())
        cannotCreate(progId);
    std::string library;
    {
        std::lock_guard<std::mutex> hold(table().lock);
        auto builtin = table().builtins.find(Platform::Text::toUpper(progId));
        // The factory runs with the lock held. It must not call createObject() or a register
        // function, because std::mutex cannot be locked twice by one thread.
        if (builtin != table().builtins.end())
            return builtin->second();
        auto single = table().classes.find(Platform::Text::toUpper(progId));
        auto row = table().libraries.find(Platform::Text::toUpper(progId.substr(0, dot)));
        // A class registered on its own wins over the row of its project, so one class can come
        // from a different library than the rest.
        if (single != table().classes.end())
            library = single->second;
        else if (row != table().libraries.end())
            library = row->second;
        else
            cannotCreate(progId);
    }
    // Loading happens after the lock is released, so code that runs during the load can use the
    // table.
    auto create = reinterpret_cast<CreateEntry>(
        Platform::Libraries::entry(Platform::Libraries::load(library), kCreateEntryName));
    if (!create)
        cannotCreate(progId);
    std::string className(progId.substr(dot + 1));
    Object* object = create(className.c_str());
    if (!object)
        cannotCreate(progId);
    // The library hands over a raw pointer; from here the shared reference owns it.
    return ObjectRef(object);
}

// Answers for the host application only; any other identifier raises the same error as a failed
// creation.
ObjectRef getObject(std::string_view progId) {
    if (Platform::Text::equalNoCase(progId, Platform::kHostProgId))
        return std::make_shared<Platform::HostApplication>(true);
    cannotCreate(progId);
}

// The first entry that matches without regard to case wins. Null means an unknown class, which
// createObject() reports as an error when a library's entry returns it.
Object* createFromList(std::initializer_list<ClassEntry> classes, const char* className) {
    for (const ClassEntry& c : classes)
        if (Platform::Text::equalNoCase(c.name, className))
            return c.create();
    return nullptr;
}

} // namespace Automation
