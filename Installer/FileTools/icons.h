// VeskInstallerFileTools.IconInformation and Icons: the catalogue's shortcuts (title, target,
// arguments, working folder, icon file, which may hold path macros, and four flags choosing
// machine-wide or per-user folders and the desktop, start menu and program group).
#pragma once

#include "list_io.h"
#include "values.h"

#include <array>

namespace VeskInstallerFileTools {

class IconInformation : public Record {
  public:
    // The texts and flags in store order.
    enum Text { kTitle, kFileName, kParameters, kWorkingDirectory, kIconPath };
    enum Flag { kOnMachine, kOnDesktop, kInStartMenu, kInProgramGroup };

    IconInformation();
    void Initialise(const std::array<std::string, 5>& texts,
                    const std::array<std::int16_t, 4>& flags);
    // Makes the entry's shortcuts on the desktop, in the start menu and in the program
    // group (below "\<group>\", the installation record's group name), machine-wide or per
    // user, through the system tools' shell-folder classes; true. The folder classes'
    // results are not looked at; a class that cannot be created raises Error 429.
    bool Install();
    // On Windows NT 3.51: adds the entry's item (command line: target, a blank, arguments)
    // through the open Program Manager link, when it goes into the program group; True.
    Automation::Variant Install351(const Automation::ObjectRef& progManObject);
    // False, after reading the whole record, for a title that would leave its shell folder.
    bool read(StoreStream& s) override;
    bool save(StoreStream& s) override;
    bool refusedName() const override { return refused_; }

  private:
    std::array<std::shared_ptr<Path>, 5> texts_;
    std::array<std::int16_t, 4> flags_{};
    bool refused_ = false;
};

class Icons : public Record {
  public:
    Icons();
    void AddIcon(const std::array<std::string, 5>& texts, const std::array<std::int16_t, 4>& flags);
    const Automation::Collection& list() const { return *list_; }
    // Install of every entry in catalogue order, or on Windows NT 3.51 Install351 of every
    // entry between OpenGroup and CloseGroup of one VeskInstallerProgMan.ProgManLink; true.
    bool Install();
    // Shortcuts are removed by RemoveProductShortcuts, which finds them by their targets;
    // this does nothing and gives false.
    bool Remove() { return false; }
    bool read(StoreStream& s) override {
        return readItems<IconInformation>(s, list_, false, &refused_);
    }
    bool load(StoreStream& s) override {
        return readItems<IconInformation>(s, list_, true, &refused_);
    }
    bool refusedName() const override { return refused_; }
    bool save(StoreStream& s) override { return saveItems<IconInformation>(s, *list_); }

  private:
    CollectionRef list_ = Automation::Collection::create();
    bool refused_ = false; // the last read met a title that would leave its shell folder
};

// The nine parameters of IconInformation.Initialise and Icons.AddIcon, and their values.
std::vector<Automation::Parameter> iconParameters();
void iconArguments(Automation::Arguments& a, std::array<std::string, 5>& texts,
                   std::array<std::int16_t, 4>& flags);

} // namespace VeskInstallerFileTools
