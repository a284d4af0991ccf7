// Automation objects: members called by name (letter case ignored) with Variant arguments.
// It stands in for late binding through the platform's dispatch interface: a caller asks
// for a member's dispatch identifier by name and invokes it as a method, a property read or
// a property write. Arguments pass by value or by reference as the member declares.
#pragma once

#include "platform/variant.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Automation {

using DispatchId = std::int32_t;

enum class Pass { ByValue, ByReference };

// One declared parameter of a member. A typed parameter (`type` other than Variant) receives
// its argument converted to that kind; a by-reference one hands the converted value back.
struct Parameter {
    std::string name;
    Pass pass = Pass::ByReference;
    VarType type = VarType::Variant;
    bool optional = false;
};

Parameter byVal(std::string name, VarType type = VarType::Variant);
Parameter byRef(std::string name, VarType type = VarType::Variant);
Parameter optionalByVal(std::string name, VarType type = VarType::Variant);

// A caller's argument: a value, or with `ref` a variable that a by-reference parameter
// reads and changes.
class Argument {
  public:
    template <class T, std::enable_if_t<std::is_constructible_v<Variant, T&&>, int> = 0>
    Argument(T&& value) : value_(std::forward<T>(value)) {}

    Variant* variable() const { return variable_; }
    const Variant& value() const { return variable_ ? *variable_ : value_; }

  private:
    friend Argument ref(Variant& variable);
    Argument() = default;
    Variant value_;
    Variant* variable_ = nullptr;
};

// Passes `variable` itself, so that a by-reference parameter can change it.
Argument ref(Variant& variable);

// What a member's handler sees: one slot per declared parameter. A by-value slot is the
// handler's own copy; a by-reference slot is the caller's variable (or a copy of a value
// the caller passed directly).
class Arguments {
  public:
    std::size_t size() const { return slots_.size(); }
    Variant& operator[](std::size_t i) { return *slots_.at(i); }
    // False for an optional parameter that the caller left out (its slot is Empty).
    bool given(std::size_t i) const { return given_.at(i); }

  private:
    friend class Object;
    std::vector<Variant*> slots_;
    std::vector<bool> given_;
};

enum class Invocation { Method, PropertyGet, PropertyPut };

// The base of every automation class. A derived class declares its members in its
// constructor, in the order of its interface; dispatch identifiers count from 1 in that
// order unless a member is given one of its own.
class Object {
  public:
    // `progId` is the class's programmatic identifier ("Project.Class"); its project part is
    // the source of the errors that the class's members raise.
    explicit Object(std::string progId);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& progId() const { return progId_; }
    std::string project() const;

    // The dispatch identifier of a member; Error 438 when there is none of that name.
    DispatchId idOfName(std::string_view name) const;
    // Member names in interface order.
    std::vector<std::string> memberNames() const;

    // Calls a method (or reads a property) by name and gives its result (Empty for none).
    // Throws Error 438 for an unknown member, 450 for a wrong argument count, any coercion
    // error of a typed parameter, and whatever the member raises.
    Variant call(std::string_view name, std::vector<Argument> args = {});
    // Reads a property (or calls a method) by name.
    Variant get(std::string_view name, std::vector<Argument> args = {});
    // Writes a property by name; Error 383 for a read-only one, 438 for a method.
    void put(std::string_view name, Variant value);
    Variant invoke(DispatchId id, Invocation kind, std::vector<Argument>& args);

  protected:
    using Handler = std::function<Variant(Arguments&)>;
    using Getter = std::function<Variant()>;
    using Setter = std::function<void(const Variant&)>;

    void method(std::string name, std::vector<Parameter> parameters, Handler handler);
    // A method whose parameter list is shared by every object of its class: `parameters`
    // must outlive the object (a list in static storage), and is not copied.
    void sharedMethod(std::string name, const std::vector<Parameter>& parameters, Handler handler);
    // A property; no setter makes it read-only. A written value is converted to `type`.
    void property(std::string name, Getter getter, Setter setter = {},
                  VarType type = VarType::Variant);
    // The next member declared takes this dispatch identifier.
    void nextDispatchId(DispatchId id) { nextId_ = id; }

  private:
    struct Member {
        std::string name;
        DispatchId id;
        bool isProperty;
        std::vector<Parameter> ownParameters;
        const std::vector<Parameter>* sharedParameters; // in place of its own where given
        Handler handler;
        Getter getter;
        Setter setter;
        VarType type;
        const std::vector<Parameter>& parameters() const {
            return sharedParameters ? *sharedParameters : ownParameters;
        }
    };
    const Member& member(DispatchId id) const;
    Variant callMethod(const Member& m, std::vector<Argument>& args);
    void addMember(Member m);

    std::string progId_;
    std::vector<Member> members_;
    DispatchId nextId_ = 1;
};

} // namespace Automation
