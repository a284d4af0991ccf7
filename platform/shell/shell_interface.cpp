// VeskInstallerComponents.ShellInterface: writes shortcut files and reads their target and
// arguments. A new object serves one shortcut operation; it holds nothing between calls.
#include "shortcut_file.h"

#include "platform/creation.h"
#include "platform/object.h"

namespace ShellLinks {

using Automation::Arguments;
using Automation::byRef;
using Automation::byVal;
using Automation::Variant;

class ShellInterface : public Automation::Object {
  public:
    ShellInterface() : Object("VeskInstallerComponents.ShellInterface") {
        // Each maker takes the target, the arguments and its extra fields by value, then
        // the link file and the description by reference; True when the file was written.
        maker("CreateShortcut", {});
        maker("CreateShortcutWithIcon", {&Shortcut::icon});
        maker("CreateShortcutWithWD", {&Shortcut::workingDirectory});
        maker("CreateShortcutWithWDAndIcon", {&Shortcut::workingDirectory, &Shortcut::icon});
        // The target and the arguments of a link file; "" when it is missing or not a
        // shortcut file.
        method("GetShortcutPath", {byRef("LinkFile")}, [](Arguments& a) {
            auto shortcut = readShortcut(a[0].toString());
            return Variant(shortcut ? shortcut->target : std::string());
        });
        method("GetShortcutArguments", {byRef("LinkFile")}, [](Arguments& a) {
            auto shortcut = readShortcut(a[0].toString());
            return Variant(shortcut ? shortcut->arguments : std::string());
        });
    }

  private:
    using Field = std::string Shortcut::*;
    void maker(const char* name, std::vector<Field> extra) {
        std::vector<Automation::Parameter> parameters{byVal("Target"), byVal("Arguments")};
        for (std::size_t i = 0; i < extra.size(); ++i)
            parameters.push_back(byVal("Extra" + std::to_string(i + 1)));
        parameters.push_back(byRef("LinkFile"));
        parameters.push_back(byRef("Description"));
        method(name, parameters, [extra](Arguments& a) {
            Shortcut shortcut;
            shortcut.target = a[0].toString();
            shortcut.arguments = a[1].toString();
            for (std::size_t i = 0; i < extra.size(); ++i)
                shortcut.*extra[i] = a[2 + i].toString();
            std::size_t next = 2 + extra.size();
            shortcut.description = a[next + 1].toString();
            return Variant(writeShortcut(a[next].toString(), shortcut));
        });
    }
};

} // namespace ShellLinks

extern "C" __attribute__((visibility("default"))) Automation::Object*
AutomationCreateObject(const char* className) {
    return Automation::createFromList(
        {{"ShellInterface", Automation::construct<ShellLinks::ShellInterface>}}, className);
}
