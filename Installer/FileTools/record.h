// The base of every class that the store holds (records, values and lists): its Read, Load
// and Save members work on the open store named by a FileNumber argument.
#pragma once

#include "store_stream.h"

#include "platform/object.h"

#include <memory>
#include <string>
#include <vector>

namespace VeskInstallerFileTools {

class Record : public Automation::Object {
  public:
    using Object::Object;
    // Reads the record at the stream's position; false at the first part that fails. It sets
    // every value the record holds (a list reads its items again into unshared old ones).
    virtual bool read(StoreStream& store) = 0;
    // Load is Read for every class but Files, whose Load also reads the bodies.
    virtual bool load(StoreStream& store) { return read(store); }
    virtual bool save(StoreStream& store) = 0;
    // After a failed read: whether it failed on a folder or file name that would leave the
    // install folder.
    virtual bool refusedName() const { return false; }

  protected:
    // Declare the automation members Read(FileNumber), Load(FileNumber) and
    // Save(FileNumber): each gives True or False and turns every error of its own (a file
    // number that names no open file, ...) into False.
    void readMember();
    void loadMember();
    void saveMember();
};

// The parameter lists that members of many records declare, shared by all of them:
// (FileNumber), (FileName) and (DirName), each by reference.
const std::vector<Automation::Parameter>& fileNumberParameter();
const std::vector<Automation::Parameter>& fileNameParameter();
const std::vector<Automation::Parameter>& dirNameParameter();

// Whether an automation Boolean argument is exactly True (-1), as the members that set a
// mode by "True" require; any other value (1, 0, text) is not.
bool isExactlyTrue(const Automation::Variant& value);
// The raw 16 bits of a flag given to a Boolean property (True -1, False 0).
std::int16_t flagBits(const Automation::Variant& value);

// The record object held in a list's item, or nullptr when the item is of another kind.
template <class T> std::shared_ptr<T> itemAs(const Automation::Variant& item) {
    if (item.type() != Automation::VarType::Object)
        return nullptr;
    return std::dynamic_pointer_cast<T>(item.toObject());
}

} // namespace VeskInstallerFileTools
