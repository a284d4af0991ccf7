// Shortcuts of the catalogue.
#include "icons.h"

namespace VeskInstallerFileTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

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
    for (std::size_t i = 0; i < 4; ++i)
        flags[i] = flagBits(a[5 + i]);
}

IconInformation::IconInformation() : Record("VeskInstallerFileTools.IconInformation") {
    for (auto& text : texts_)
        text = std::make_shared<Path>();
    auto flag = [this](Flag f) {
        return std::make_pair([this, f] { return Variant::booleanBits(flags_[f]); },
                              [this, f](const Variant& v) { flags_[f] = flagBits(v); });
    };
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
    for (std::size_t i = 0; i < 5; ++i)
        texts_[i]->setRaw(texts[i]);
    flags_ = flags;
}

bool IconInformation::read(StoreStream& s) {
    for (auto& text : texts_)
        if (!text->read(s))
            return false;
    for (auto& flag : flags_)
        if (!readFlag(s, flag))
            return false;
    return true;
}

bool IconInformation::save(StoreStream& s) {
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
    loadMember();
    readMember();
    saveMember();
}

void Icons::AddIcon(const std::array<std::string, 5>& texts,
                    const std::array<std::int16_t, 4>& flags) {
    auto item = std::make_shared<IconInformation>();
    item->Initialise(texts, flags);
    list_->add(Variant(Automation::ObjectRef(item)));
}

} // namespace VeskInstallerFileTools
