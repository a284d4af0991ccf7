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
    bool read(StoreStream& s) override;
    bool save(StoreStream& s) override;

  private:
    std::array<std::shared_ptr<Path>, 5> texts_;
    std::array<std::int16_t, 4> flags_{};
};

class Icons : public Record {
  public:
    Icons();
    void AddIcon(const std::array<std::string, 5>& texts, const std::array<std::int16_t, 4>& flags);
    const Automation::Collection& list() const { return *list_; }
    bool read(StoreStream& s) override { return readItems<IconInformation>(s, list_, false); }
    bool load(StoreStream& s) override { return readItems<IconInformation>(s, list_, true); }
    bool save(StoreStream& s) override { return saveItems<IconInformation>(s, *list_); }

  private:
    CollectionRef list_ = Automation::Collection::create();
};

// The nine parameters of IconInformation.Initialise and Icons.AddIcon, and their values.
std::vector<Automation::Parameter> iconParameters();
void iconArguments(Automation::Arguments& a, std::array<std::string, 5>& texts,
                   std::array<std::int16_t, 4>& flags);

} // namespace VeskInstallerFileTools
