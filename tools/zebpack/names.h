// Why a name or path of the manifest or the command line cannot be used: the file tools'
// rules for what a store holds (store_names.h), spelled out for the author.
#pragma once

#include "platform/machine.h"

#include <string>

namespace zebpack {

// Why `name` cannot be a folder or file name below the source folder, as the store keeps it
// ("\support\zeb.ini"); empty when it can.
std::string relativeNameProblem(const std::string& name);
// Why `path` is not a full Windows path below a drive root ("C:\addon"); empty when it is.
std::string fullPathProblem(const std::string& path);
// Why `path` cannot name the store file on a machine with `settings`: not a full path, or on
// a drive the machine lacks; empty when it can.
std::string storePathProblem(const std::string& path, const Platform::Machine::Settings& settings);
// `text` as it may be shown in a message: bytes outside printable ASCII as "\xHH", and cut
// after 60 characters.
std::string shown(const std::string& text);

} // namespace zebpack
