// VeskInstallerSystem.Windows: environment-variable expansion.
#pragma once

#include "platform/object.h"

#include <string>

namespace VeskInstallerSystem {

class Windows : public Automation::Object {
  public:
    Windows();
    // The text with the machine's environment variables expanded; "" when the expansion
    // fails or does not fit its 10,240-character buffer. Error 94 for a Null argument.
    std::string ExpandEnvironmentVariables(const Automation::Variant& stringToExpand);
};

} // namespace VeskInstallerSystem
