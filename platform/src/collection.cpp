// The automation Collection.
#include "platform/collection.h"

#include "platform/error.h"
#include "platform/text.h"

namespace Automation {

// Keeps items in the order they were added, each with an optional key, and offers them to C++
// callers and, through the members registered here, to callers by name. Item and Remove both turn
// their argument into a zero-based slot with position(), so they share its rules and its errors.
Collection::Collection() : Object("Automation.Collection") {
    method("Add", {byVal("Item"), optionalByVal("Key")}, [this](Arguments& a) {
        std::optional<std::string> key;
        // An Empty key counts as an omitted one: the item is stored without a key.
        if (a.given(1) && !a[1].isEmpty())
            key = a[1].toString();
        add(a[0], key);
        return Variant();
    });
    property("Count", [this] { return Variant(static_cast<std::int32_t>(count())); });
    method("Item", {byVal("Index")}, [this](Arguments& a) { return item(a[0]); });
    method("Remove", {byVal("Index")}, [this](Arguments& a) {
        remove(a[0]);
        return Variant();
    });
}

std::shared_ptr<Collection> Collection::create() {
    return std::make_shared<Collection>();
}

void Collection::add(Variant item, std::optional<std::string> key) {
    // Keys differ only if they differ beyond case. The check comes before push_back, so a
    // duplicate leaves the list unchanged.
    if (key)
        for (const Entry& e : entries_)
            if (e.key && Platform::Text::equalNoCase(*e.key, *key))
                throw Error(ErrorNumber::kDuplicateKey);
    entries_.push_back({std::move(item), std::move(key)});
}

std::size_t Collection::position(const Variant& indexOrKey) const {
    // A String is taken as a key even when it holds digits: "2" looks for the key "2", not for the
    // second item.
    if (indexOrKey.type() == VarType::String) {
        const std::string key = indexOrKey.toString();
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].key && Platform::Text::equalNoCase(*entries_[i].key, key))
                return i;
        throw Error(ErrorNumber::kInvalidProcedureCall);
    }
    std::int32_t index = indexOrKey.toLong();
    // Indexes count from 1: with three entries, 3 gives slot 2, while 0 and 4 raise the error.
    if (index < 1 || static_cast<std::size_t>(index) > entries_.size())
        throw Error(ErrorNumber::kSubscriptOutOfRange);
    return static_cast<std::size_t>(index - 1);
}

const Variant& Collection::item(const Variant& indexOrKey) const {
    return entries_[position(indexOrKey)].item;
}

void Collection::remove(const Variant& indexOrKey) {
    // Later entries move down one slot, so their indexes drop by one.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position(indexOrKey)));
}

std::vector<std::string> Collection::texts() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        out.push_back(e.item.toString());
    return out;
}

} // namespace Automation
