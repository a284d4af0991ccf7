// The automation error and the standard descriptions of the run-time's error numbers.
#include "platform/error.h"

namespace Automation {

namespace {

// Defines the exception that carries an automation error: a number, a source and a description. An
// error raised by number alone takes its description from this table, and a number that is not
// listed gets the general text. The text for what() is put together once, in the constructor.
std::string standardDescription(std::int32_t number) {
    switch (number) {
    case ErrorNumber::kInvalidProcedureCall:
        return "Invalid procedure call or argument";
    case ErrorNumber::kOverflow:
        return "Overflow";
    case ErrorNumber::kSubscriptOutOfRange:
        return "Subscript out of range";
    case ErrorNumber::kTypeMismatch:
        return "Type mismatch";
    case ErrorNumber::kFileNotFound:
        return "File not found";
    case ErrorNumber::kInvalidUseOfNull:
        return "Invalid use of Null";
    case ErrorNumber::kReadOnlyProperty:
        return "Can't assign to read-only property";
    case ErrorNumber::kObjectRequired:
        return "Object required";
    case ErrorNumber::kCannotCreateObject:
        return "Can't create object";
    case ErrorNumber::kMemberNotFound:
        return "Object doesn't support this property or method";
    case ErrorNumber::kWrongArgumentCount:
        return "Wrong number of arguments or invalid property assignment";
    case ErrorNumber::kEntryPointNotFound:
        return "Can't find DLL entry point";
    case ErrorNumber::kDuplicateKey:
        return "This key is already associated with an element of this collection";
    default:
        return "Application-defined or object-defined error";
    }
}

// message(5, "Files", "Gone") gives "automation error 5 in Files: Gone"; an empty source drops the
// " in Files" part.
std::string message(std::int32_t number, const std::string& source,
                    const std::string& description) {
    std::string text = "automation error " + std::to_string(number);
    if (!source.empty())
        text += " in " + source;
    return text + ": " + description;
}

} // namespace

// The base class is initialised before the members, so message() reads source and description
// before they are moved from. Building that text later would find them emptied.
Error::Error(std::int32_t number, std::string source, std::string description)
    : std::runtime_error(message(number, source, description)), number_(number),
      source_(std::move(source)), description_(std::move(description)) {}

// Leaves the source empty, so the message names only the number and its standard description.
Error::Error(std::int32_t number) : Error(number, "", standardDescription(number)) {}

} // namespace Automation
