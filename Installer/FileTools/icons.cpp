// Shortcuts of the catalogue.
#include "icons.h"

#include "file_registry.h"
#include "useful_functions.h"
#include "windows_version.h"

#include "platform/creation.h"
#include "platform/error.h"
#include "platform/messages.h"

namespace VeskInstallerFileTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::ref;
using Automation::Variant;
using Automation::VarType;

// The one description of an icon's nine arguments, used by three registrations. Five texts come
// first and four flags after them; iconArguments and Initialise go by these positions, so the
// order must agree with the indexes into texts_ and flags_.
std::vector<Automation::Parameter> iconParameters() {
    return {byRef("TheShortcutTitle", VarType::String),
            byRef("TheFileName", VarType::String),
            byRef("TheParameters", VarType::String),
            byRef("TheWorkingDirectory", VarType::String),
            byRef("TheIconPath", VarType::String),
            byRef("TheInstallOnMachine", VarType::Boolean),
            byRef("TheInstallOnDesktop", VarType::Boolean),
            byRef("TheInstallInStartMenu", VarType::Boolean),
            byRef("TheInstallInProgramGroup", VarType::Boolean)};
}

void iconArguments(Arguments& a, std::array<std::string, 5>& texts,
                   std::array<std::int16_t, 4>& flags) {
    for (std::size_t i = 0; i < 5; ++i)
        texts[i] = a[i].toString();
    // The flags follow the five texts, so i = 0 takes a[5], the machine flag, and i = 3 takes
    // a[8], the program group flag.
    for (std::size_t i = 0; i < 4; ++i)
        flags[i] = flagBits(a[5 + i]);
}

IconInformation::IconInformation() : Record("VeskInstallerFileTools.IconInformation") {
    // The Path objects are created first because the property registrations below are given them.
    for (auto& text : texts_)
        text = std::make_shared<Path>();
    // Builds the getter and setter for one flag. The index is captured by value, since f is gone
    // by the time a script uses the property; the getter shows the stored 16 bits as a Boolean.
    auto flag = [this](Flag f) {
        return std::make_pair([this, f] { return Variant::booleanBits(flags_[f]); },
                              [this, f](const Variant& v) { flags_[f] = flagBits(v); });
    };
    // Reading such a property gives the text with its macros expanded, while writing sets the raw
    // text. The raw text itself is readable through the properties with the Raw prefix, which have
    // no setter.
    auto textProperty = [this](const char* name, Text t) {
        property(name, expandedOf(texts_[t]), setRawOf(texts_[t]), VarType::String);
    };
    auto flagProperty = [this, flag](const char* name, Flag f) {
        auto [get, set] = flag(f);
        property(name, get, set);
    };
    textProperty("FileName", kFileName);
    textProperty("IconPath", kIconPath);
    method("Initialise", iconParameters(), [this](Arguments& a) {
        std::array<std::string, 5> texts;
        std::array<std::int16_t, 4> flags;
        iconArguments(a, texts, flags);
        Initialise(texts, flags);
        return Variant();
    });
    method("Install", {}, [this](Arguments&) { return Variant(Install()); });
    method("Install351", {byRef("ProgManObject", VarType::Object)},
           [this](Arguments& a) { return Install351(a[0].toObject()); });
    flagProperty("InstallInProgramGroup", kInProgramGroup);
    flagProperty("InstallInStartMenu", kInStartMenu);
    flagProperty("InstallOnDesktop", kOnDesktop);
    flagProperty("InstallOnMachine", kOnMachine);
    textProperty("Parameters", kParameters);
    property("RawFileName", rawOf(texts_[kFileName]));
    property("RawIconPath", rawOf(texts_[kIconPath]));
    property("RawParameters", rawOf(texts_[kParameters]));
    property("RawShortcutTitle", rawOf(texts_[kTitle]));
    property("RawWorkingDirectory", rawOf(texts_[kWorkingDirectory]));
    saveMember();
    loadMember();
    readMember();
    textProperty("ShortcutTitle", kTitle);
    textProperty("WorkingDirectory", kWorkingDirectory);
}

void IconInformation::Initialise(const std::array<std::string, 5>& texts,
                                 const std::array<std::int16_t, 4>& flags) {
    // The texts are set inside the existing Path objects, which are not replaced, because the
    // properties registered in the constructor work on those objects.
    for (std::size_t i = 0; i < 5; ++i)
        texts_[i]->setRaw(texts[i]);
    flags_ = flags;
}

bool IconInformation::read(StoreStream& s) {
    // Cleared first so that a read that ends early does not carry over the refusal of an earlier
    // one. A false result has two causes, and refused_ tells them apart: it is true for a title
    // that was turned down and false for data that could not be read.
    refused_ = false;
    for (auto& text : texts_)
        if (!text->read(s))
            return false;
    for (auto& flag : flags_)
        if (!readFlag(s, flag))
            return false;
    // Install makes the title the last part of the shortcut's path, so a title that would lead out
    // of the shell folder is refused at reading, after the whole entry has been taken from the
    // stream.
    refused_ = !staysInShellFolder(texts_[kTitle]->raw());
    return !refused_;
}

bool IconInformation::Install() {
    // Macros are expanded now and not when the entry is read, so the shortcuts get the values that
    // hold at installation. The group comes from the installation record, which has to be written
    // before this runs.
    std::string target = texts_[kFileName]->expanded();
    std::string arguments = texts_[kParameters]->expanded();
    std::string workingDirectory = texts_[kWorkingDirectory]->expanded();
    std::string iconPath = texts_[kIconPath]->expanded();
    std::string group = FileRegistry().GroupName().toString();
    std::string title = texts_[kTitle]->expanded();
    bool onMachine = flags_[kOnMachine] != 0;
    // Creates one shortcut in the machine-wide or the user's folder, as the machine flag decides.
    // That flag only selects the class and creates nothing by itself. The arguments are copied
    // into named variants because they are passed by reference.
    auto make = [&](const char* machineClass, const char* userClass, const std::string& path) {
        Automation::ObjectRef folder = Automation::createObject(
            std::string("VeskInstallerSystem.") + (onMachine ? machineClass : userClass));
        Variant t(target), a(arguments), w(workingDirectory), i(iconPath), p(path);
        folder->call("NewShortcutWithWorkingDirectoryAndIcon",
                     {ref(t), ref(a), ref(w), ref(i), ref(p)});
    };
    // The three places are independent, so one entry can give no shortcut or up to three. With the
    // group "Tools" and the title "Editor" the program group path is "\Tools\Editor", while
    // desktop and start menu use "\Editor".
    if (flags_[kOnDesktop])
        make("MachineDesktop", "UserDesktop", "\\" + title);
    if (flags_[kInStartMenu])
        make("MachineStartMenu", "UserStartMenu", "\\" + title);
    if (flags_[kInProgramGroup])
        make("MachinePrograms", "UserPrograms", "\\" + group + "\\" + title);
    return true;
}

Variant IconInformation::Install351(const Automation::ObjectRef& progManObject) {
    std::string target = texts_[kFileName]->expanded();
    std::string arguments = texts_[kParameters]->expanded();
    std::string workingDirectory = texts_[kWorkingDirectory]->expanded();
    std::string iconPath = texts_[kIconPath]->expanded();
    // Program Manager gets an icon only for the program group flag; the desktop, start menu and
    // machine flags have no effect here. The object is therefore required only inside this branch,
    // and an entry without the flag succeeds with a null one.
    if (flags_[kInProgramGroup]) {
        if (!progManObject)
            throw Automation::Error(Automation::ErrorNumber::kObjectRequired);
        // Target and parameters travel as one command line: "C:\Zeb\zeb.exe" and "/m" become
        // "C:\Zeb\zeb.exe /m". No group is named, as Icons::Install has opened it on the link
        // beforehand.
        progManObject->call("CreateIcon",
                            {Variant(target + " " + arguments), Variant(texts_[kTitle]->expanded()),
                             Variant(iconPath), Variant(workingDirectory)});
    }
    return Variant(true);
}

bool IconInformation::save(StoreStream& s) {
    // Five texts, then four flags, in the order in which read expects them. A change here needs
    // the same change there, and existing store files would no longer fit.
    for (auto& text : texts_)
        if (!text->save(s))
            return false;
    for (auto flag : flags_)
        if (!writeFlag(s, flag))
            return false;
    return true;
}

Icons::Icons() : Record("VeskInstallerFileTools.Icons") {
    method("AddIcon", iconParameters(), [this](Arguments& a) {
        std::array<std::string, 5> texts;
        std::array<std::int16_t, 4> flags;
        iconArguments(a, texts, flags);
        AddIcon(texts, flags);
        return Variant();
    });
    property("AsCollection", [this] { return Variant(Automation::ObjectRef(list_)); });
    method("Install", {}, [this](Arguments&) { return Variant(Install()); });
    loadMember();
    readMember();
    method("Remove", {}, [this](Arguments&) { return Variant(Remove()); });
    saveMember();
}

void Icons::AddIcon(const std::array<std::string, 5>& texts,
                    const std::array<std::int16_t, 4>& flags) {
    // The entry is filled before it joins the list, so an error in Initialise leaves the list as
    // it was.
    auto item = std::make_shared<IconInformation>();
    item->Initialise(texts, flags);
    list_->add(Variant(Automation::ObjectRef(item)));
}

bool Icons::Install() {
    // The loops run over this separate vector of shared pointers. Messages handled during the
    // yields below may change the list without disturbing the loop or ending the life of an entry.
    std::vector<std::shared_ptr<IconInformation>> entries = itemsOf<IconInformation>(*list_);
    if (!IsWindowsNT351()) {
        for (const auto& entry : entries) {
            entry->Install();
            Platform::yieldToMessageLoop();
        }
        return true;
    }
    // On Windows NT 3.51 the icons go through a single link to Program Manager: the group is
    // opened once, the entries are created in it, and the group is closed. OpenGroup stands
    // outside the try block, so CloseGroup is called only after it has succeeded.
    Automation::ObjectRef link = Automation::createObject("VeskInstallerProgMan.ProgManLink");
    Variant group = FileRegistry().GroupName();
    link->call("OpenGroup", {ref(group)});
    try {
        for (const auto& entry : entries) {
            entry->Install351(link);
            Platform::yieldToMessageLoop();
        }
    } catch (...) {
        // The conversation and the link's window end with the run that failed.
        link->call("CloseGroup");
        // The error is passed on after the group is closed, so the caller still learns why the run
        // failed.
        throw;
    }
    link->call("CloseGroup");
    return true;
}

} // namespace VeskInstallerFileTools
