// Creation of automation objects by programmatic identifier ("Project.Class").
// It stands in for the platform's class registration: a class table maps each project to the
// shared library of the deliverable that holds it, which is loaded by name at first use and
// asked for the class through its one export, AutomationCreateObject. Servers that the
// original ran in processes of their own are loaded into the caller's process the same way.
// Classes registered on their own stand in for classes registered on the machine: the
// variable KZ_CLASSES, read once when the process first creates an object, may register
// single classes in a library of their own ("Project.Class=library;..."); such a class is
// found before its project's row.
#pragma once

#include "platform/object.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Automation {

// A new object of the class; Error 429 (Can't create object) when the project is unknown,
// its library cannot be loaded or it has no class of that name.
ObjectRef createObject(std::string_view progId);

// The running object of the class (the language's GetObject with a class only): Error 429
// when no object of that class runs. Only the platform's own host application runs here.
ObjectRef getObject(std::string_view progId);
constexpr const char* kClassesVariable = "KZ_CLASSES";

// Adds or replaces the class table's row for a project: its classes live in `library`.
void registerLibrary(std::string project, std::string library);
// Adds a class that the platform itself provides (the system-information control, ...);
// an empty `create` takes the class out again.
void registerBuiltin(std::string progId, std::function<ObjectRef()> create);

// The export of every deliverable's library: a new object of the named class (the part of
// the programmatic identifier after the dot), or nullptr when it has no such class.
using CreateEntry = Object* (*)(const char* className);
constexpr const char* kCreateEntryName = "AutomationCreateObject";

// One row of a deliverable's own class list.
struct ClassEntry {
    const char* name;
    Object* (*create)();
};
template <class T> Object* construct() {
    return new T();
}
// The library side of creation: finds `className` (letter case ignored) in `classes`.
Object* createFromList(std::initializer_list<ClassEntry> classes, const char* className);

} // namespace Automation
