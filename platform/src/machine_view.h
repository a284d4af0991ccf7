// The machine folder and its parsed settings as one shared snapshot, for the platform's own
// hot paths (every file call needs both).
#pragma once

#include "platform/machine.h"

#include <cctype>
#include <memory>
#include <string>

namespace Platform::internal {

struct MachineView {
    std::filesystem::path folder;
    Machine::Settings settings;
    // The host path of the drive of `letter` (as driveFolder gives it), built without the
    // path parsing that the hot paths cannot afford.
    std::string driveFolder(char letter) const {
        return drives + static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    std::string drives; // the host folder of the drives, with a trailing '/'
};

// The machine named by KZ_MACHINE_FOLDER with its settings as machine.ini holds them now.
// The parsed file is kept while machine.ini's identity, size and times are unchanged and
// its last change lies in an earlier clock tick than the read (so no later write can carry
// the same times); MachineError as Machine::folder() and Machine::settings() raise it.
std::shared_ptr<const MachineView> currentMachine();
// The host folder of a drive of the machine in `machine` (drives/<lower-case letter>).
std::filesystem::path driveFolder(const std::filesystem::path& machine, char letter);

} // namespace Platform::internal
