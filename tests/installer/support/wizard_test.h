// The fixture of the setup programs' tests: a fresh machine (MachineTest), the host's
// registry state seeded as a test asks, and a scripted user who plays the test's script.
#pragma once

#include "machine_test.h"

#include "platform/scripted_user.h"

#include <memory>
#include <string>

namespace installer_test {

class WizardTest : public MachineTest {
  protected:
    void TearDown() override;

    // The host application as a test wants it: installed or not, this user's current
    // profile with its search path (or none, or one without a search path), running or not.
    enum class Profile { None, WithoutSearchPath, Ready };
    void seedHost(bool installed, Profile profile, bool running);
    // An installation record as a run writes it.
    void seedRecord(const std::string& location, const std::string& group, int level,
                    const std::string& source = "C:\\dist\\zeb51.bin");
    // Packs a store from manifest text (its source folder's files written first as
    // name=content pairs) into `store`.
    void packStore(const std::string& manifest,
                   const std::vector<std::pair<std::string, std::string>>& files,
                   const std::string& store);
    // Runs a setup program ("VeskInstaller.Installer" or "VeskPatch.Installer") with the
    // store as a launcher does, playing `script`; fails the test when the script is left
    // over or the call does not end with the automation error `error` (0: none).
    void runSetup(const std::string& progId, const std::string& store, const std::string& script,
                  std::int32_t error = 0);
    // Free space of drive C in MB.
    void useFreeSpace(std::uint64_t mb);
    bool hostRunning() const;

    // A scripted user for `script` becomes the window face; its transcript goes to a file
    // of the test's own.
    Forms::ScriptedUser& play(const std::string& script);
    // The whole transcript as one text, a line each.
    std::string transcript() const;

  private:
    std::shared_ptr<Forms::ScriptedUser> user_;
};

} // namespace installer_test
