// The store members common to all records.
#include "record.h"

namespace VeskInstallerFileTools {

using Automation::Arguments;
using Automation::byRef;
using Automation::Variant;
using Automation::VarType;

const std::vector<Automation::Parameter>& fileNumberParameter() {
    static const std::vector<Automation::Parameter> parameters{byRef("FileNumber")};
    return parameters;
}

const std::vector<Automation::Parameter>& fileNameParameter() {
    static const std::vector<Automation::Parameter> parameters{byRef("FileName")};
    return parameters;
}

const std::vector<Automation::Parameter>& dirNameParameter() {
    static const std::vector<Automation::Parameter> parameters{byRef("DirName")};
    return parameters;
}

void Record::readMember() {
    sharedMethod("Read", fileNumberParameter(), [this](Arguments& a) {
        return onStore(a[0], [this](StoreStream& s) { return read(s); });
    });
}

void Record::loadMember() {
    sharedMethod("Load", fileNumberParameter(), [this](Arguments& a) {
        return onStore(a[0], [this](StoreStream& s) { return load(s); });
    });
}

void Record::saveMember() {
    sharedMethod("Save", fileNumberParameter(), [this](Arguments& a) {
        return onStore(a[0], [this](StoreStream& s) { return save(s); });
    });
}

bool isExactlyTrue(const Variant& value) {
    if (value.type() == VarType::Boolean)
        return value.rawBoolean() == -1;
    // A value that cannot be turned into a number throws, which counts as not True. A numeric -1
    // is accepted like the Boolean.
    try {
        return value.toDouble() == -1;
    } catch (...) {
        return false;
    }
}

std::int16_t flagBits(const Variant& value) {
    // A Boolean keeps its 16 bits unchanged; another type is reduced to -1 or 0, so a Long 5
    // becomes -1.
    if (value.type() == VarType::Boolean)
        return value.rawBoolean();
    return value.toBool() ? -1 : 0;
}

} // namespace VeskInstallerFileTools
