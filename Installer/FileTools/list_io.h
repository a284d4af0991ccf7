// Reading and writing the catalogue's lists: a Long count, then the items one by one.
#pragma once

#include "record.h"

#include "platform/collection.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace VeskInstallerFileTools {

using CollectionRef = std::shared_ptr<Automation::Collection>;

// The items of a list that are of kind `Item`, in order (others are skipped).
template <class Item>
std::vector<std::shared_ptr<Item>> itemsOf(const Automation::Collection& list) {
    std::vector<std::shared_ptr<Item>> items;
    for (std::size_t i = 1; i <= list.count(); ++i)
        if (auto item = itemAs<Item>(list.item(Automation::Variant(static_cast<std::int32_t>(i)))))
            items.push_back(item);
    return items;
}

// Replaces `list` by a new one and reads the count and up to count items of kind `Item`
// (through Load when `load`, else Read), adding each one after it was read completely.
// False at the first item that fails (the items before it stay); a negative count is an
// empty list. Items are read one at a time, so a count larger than the store can hold
// ends at the first item that finds the store exhausted. `refused`, when given, tells
// whether the item that failed held a name that would leave the install folder.
// An item of the old list that nothing outside the list can reach (neither the list nor
// the item is held elsewhere) is read again in place of a new one: every read sets all of
// a record's values, so the result is the same, and reading the same store twice (a run's
// check after the driver's Read) builds its objects once.
template <class Item>
bool readItems(StoreStream& store, CollectionRef& list, bool load, bool* refused = nullptr) {
    std::vector<std::shared_ptr<Item>> spare;
    if (list && list.use_count() == 1)
        spare = itemsOf<Item>(*list);
    list = Automation::Collection::create();
    if (refused)
        *refused = false;
    std::int32_t count = 0;
    if (!readLong(store, count))
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        std::shared_ptr<Item> item;
        const auto n = static_cast<std::size_t>(i);
        if (n < spare.size() && spare[n].use_count() == 1 && typeid(*spare[n]) == typeid(Item))
            item = std::move(spare[n]);
        else
            item = std::make_shared<Item>();
        if (!(load ? item->load(store) : item->read(store))) {
            if (refused)
                *refused = item->refusedName();
            return false;
        }
        list->add(Automation::Variant(Automation::ObjectRef(item)));
    }
    return true;
}

// Writes the count and every item; false at the first item that fails or is not an `Item`.
template <class Item> bool saveItems(StoreStream& store, const Automation::Collection& list) {
    if (!writeLong(store, static_cast<std::int32_t>(list.count())))
        return false;
    for (std::size_t i = 1; i <= list.count(); ++i) {
        auto item = itemAs<Item>(list.item(Automation::Variant(static_cast<std::int32_t>(i))));
        if (!item || !item->save(store))
            return false;
    }
    return true;
}

} // namespace VeskInstallerFileTools
