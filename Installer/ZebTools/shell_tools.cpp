// Running a program and waiting for it.
#include "shell_tools.h"

#include "platform/process.h"

namespace ZebTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

ShellTools::ShellTools() : Object("ZebTools.ShellTools") {
    method("Execute",
           {byRef("CommandLine", VarType::String), byRef("WorkingDirectory", VarType::String),
            byRef("WindowStyle", VarType::Integer)},
           [this](Arguments& a) {
               // Execute gives no value, so the caller by name receives an empty Variant. The
               // indices follow the parameter order declared above.
               Execute(a[0].toString(), a[1].toString(), a[2].toInteger());
               return Variant();
           });
}

void ShellTools::Execute(const std::string& commandLine, const std::string& workingDirectory,
                         std::int16_t windowStyle) {
    Platform::STARTUPINFOA startup{};
    // Windows reads the structure's size from this field.
    startup.cb = sizeof startup;
    // Without this flag the window style set on the next line would be ignored.
    startup.dwFlags = Platform::STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<Platform::WORD>(windowStyle);
    Platform::PROCESS_INFORMATION process{};
    // With no application name given, the program is taken from the first word of the command
    // line. The 1 lets the child inherit inheritable handles.
    Platform::CreateProcessA(nullptr, commandLine.c_str(), nullptr, nullptr, 1,
                             Platform::NORMAL_PRIORITY_CLASS, nullptr, workingDirectory.c_str(),
                             &startup, &process);
    // After a failed start the record holds no handles and the wait returns at once.
    Platform::WaitForSingleObject(process.hProcess, Platform::INFINITE);
    // A successful start hands over both a thread and a process handle, and each must be closed.
    // The process handle goes only after the wait that uses it.
    Platform::CloseHandle(process.hThread);
    Platform::CloseHandle(process.hProcess);
}

} // namespace ZebTools
