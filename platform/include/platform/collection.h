// The automation Collection: an ordered list of Variants, each optionally under a unique text
// key compared without regard to letter case. It stands in for the language run-time's
// collection that the installer's deliverables pass to one another.
#pragma once

#include "platform/object.h"

#include <optional>
#include <string>
#include <vector>

namespace Automation {

// Members by name: Add(Item, [Key]), Count, Item(IndexOrKey), Remove(IndexOrKey).
// Indexes count from 1.
class Collection : public Object {
  public:
    Collection();
    static std::shared_ptr<Collection> create();

    // Appends; Error 457 when `key` is already present.
    void add(Variant item, std::optional<std::string> key = std::nullopt);
    std::size_t count() const { return entries_.size(); }
    // Error 9 for an index outside 1..count, Error 5 for a missing key.
    const Variant& item(const Variant& indexOrKey) const;
    void remove(const Variant& indexOrKey);
    // The items as text, in order (Error 13 for an item that is not text-like).
    std::vector<std::string> texts() const;

  private:
    struct Entry {
        Variant item;
        std::optional<std::string> key;
    };
    std::size_t position(const Variant& indexOrKey) const;
    std::vector<Entry> entries_;
};

} // namespace Automation
