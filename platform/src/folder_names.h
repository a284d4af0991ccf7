// Finding an entry of a host folder by name without regard to letter case, and the machine
// and drive folder that a walk starts from.
#pragma once

#include "machine_view.h"

#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <string>

namespace Platform::internal {

// Lookups of entries in host folders for the walk along one path. The folder listings are
// kept between walks and brought up to date, once per walk, from the kernel's change notices
// for those folders, so a missing name costs no listing and a subfolder looked up before no
// lstat while the folder is watched; without notices every miss lists the folder. The
// machine's settings and the lstat of its drive folders are kept the same way, from the
// notices for the machine folder (machine.ini, drives) and its drives folder (the drive
// folders' entries). A walk holds the kept listings to itself.
class FolderLookup {
  public:
    FolderLookup();
    ~FolderLookup();
    FolderLookup(const FolderLookup&) = delete;
    FolderLookup& operator=(const FolderLookup&) = delete;

    // The machine that KZ_MACHINE_FOLDER names, as currentMachine() gives it; kept while the
    // notices show machine.ini and the machine folder's drives entry unchanged. MachineError
    // as currentMachine() raises it.
    std::shared_ptr<const MachineView> machine();
    // The lstat of the host folder of drive `letter` of `machine` (as machine.driveFolder
    // names it), kept while the notices show that drive's entry unchanged; false when it is
    // missing or not a folder (a symbolic link included).
    bool driveFolder(const MachineView& machine, char letter, struct stat& st);

    // The entry of the host folder `folder` (whose own lstat is `folderStat`) whose name equals
    // `name` without regard to case: the exact name when it exists, else the least (in byte order)
    // of those that differ only in case. Its stored name goes to `stored` and its lstat to
    // `st`; false when no entry matches. Symbolic links are reported, never followed.
    // A folder's lstat may be one kept from an earlier walk: its type, identity and
    // permissions are current, its times and size may be older.
    bool find(const std::string& folder, const struct stat& folderStat, const std::string& name,
              std::string& stored, struct stat& st);

  private:
    std::unique_lock<std::mutex> hold_;
    bool kept_;
};

} // namespace Platform::internal
