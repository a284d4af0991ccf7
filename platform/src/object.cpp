// Late-bound member calls: name lookup, argument passing and error sources.
#include "platform/object.h"

#include "platform/error.h"
#include "platform/text.h"

namespace Automation {

// Lets objects declare methods and properties at run time and be called by name or id. A class
// registers its members through method() and property(); call(), get() and put() look up the id
// and go through invoke(), which picks setter, getter or callMethod(). callMethod() matches
// arguments to the declared parameters, converts them and copies by-reference results back. Errors
// that leave invoke() without a source get the object's project name.
Parameter byVal(std::string name, VarType type) {
    return {std::move(name), Pass::ByValue, type, false};
}
Parameter byRef(std::string name, VarType type) {
    return {std::move(name), Pass::ByReference, type, false};
}
Parameter optionalByVal(std::string name, VarType type) {
    return {std::move(name), Pass::ByValue, type, true};
}

Argument ref(Variant& variable) {
    Argument a;
    a.variable_ = &variable;
    return a;
}

Object::Object(std::string progId) : progId_(std::move(progId)) {}
Object::~Object() = default;

std::string Object::project() const {
    // The part of the ProgID before the first dot: "Abc.Def" gives "Abc". Without a dot the whole
    // ProgID is used, as find() gives npos.
    return progId_.substr(0, progId_.find('.'));
}

void Object::addMember(Member m) {
    // Ids start at 1 and follow the order of declaration.
    if (nextId_ <= 0)
        nextId_ = 1;
    m.id = nextId_++;
    if (members_.empty())
        members_.reserve(8); // most classes declare a handful: one allocation for them
    members_.push_back(std::move(m));
}

void Object::method(std::string name, std::vector<Parameter> parameters, Handler handler) {
    addMember({std::move(name),
               0,
               false,
               std::move(parameters),
               nullptr,
               std::move(handler),
               {},
               {},
               VarType::Variant});
}

void Object::sharedMethod(std::string name, const std::vector<Parameter>& parameters,
                          Handler handler) {
    addMember(
        {std::move(name), 0, false, {}, &parameters, std::move(handler), {}, {}, VarType::Variant});
}

void Object::property(std::string name, Getter getter, Setter setter, VarType type) {
    addMember(
        {std::move(name), 0, true, {}, nullptr, {}, std::move(getter), std::move(setter), type});
}

DispatchId Object::idOfName(std::string_view name) const {
    // The comparison ignores case and the first match wins, so a second member of the same name
    // can be reached only by its id.
    for (const Member& m : members_)
        if (Platform::Text::equalNoCase(m.name, name))
            return m.id;
    throw Error(ErrorNumber::kMemberNotFound, project(),
                "Object doesn't support this property or method: " + std::string(name));
}

std::vector<std::string> Object::memberNames() const {
    std::vector<std::string> names;
    for (const Member& m : members_)
        names.push_back(m.name);
    return names;
}

const Object::Member& Object::member(DispatchId id) const {
    for (const Member& m : members_)
        if (m.id == id)
            return m;
    throw Error(ErrorNumber::kMemberNotFound, project(),
                "Object doesn't support this property or method");
}

Variant Object::call(std::string_view name, std::vector<Argument> args) {
    return invoke(idOfName(name), Invocation::Method, args);
}

Variant Object::get(std::string_view name, std::vector<Argument> args) {
    return invoke(idOfName(name), Invocation::PropertyGet, args);
}

void Object::put(std::string_view name, Variant value) {
    std::vector<Argument> args{std::move(value)};
    invoke(idOfName(name), Invocation::PropertyPut, args);
}

Variant Object::callMethod(const Member& m, std::vector<Argument>& args) {
    const std::vector<Parameter>& parameters = m.parameters();
    std::size_t required = 0;
    for (const Parameter& p : parameters)
        required += p.optional ? 0 : 1;
    if (args.size() < required || args.size() > parameters.size())
        throw Error(ErrorNumber::kWrongArgumentCount);

    // Own storage for by-value slots, for values passed to by-reference parameters and for
    // typed by-reference variables of another kind, which get the result copied back.
    std::vector<Variant> storage(parameters.size());
    std::vector<Variant*> writeBack(parameters.size(), nullptr);
    Arguments a;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Parameter& p = parameters[i];
        bool given = i < args.size();
        a.given_.push_back(given);
        if (!given) {
            a.slots_.push_back(&storage[i]);
            continue;
        }
        Variant* variable = args[i].variable();
        if (p.pass == Pass::ByReference && variable &&
            (p.type == VarType::Variant || variable->type() == p.type)) {
            a.slots_.push_back(variable);
            continue;
        }
        storage[i] = args[i].value().coerced(p.type);
        a.slots_.push_back(&storage[i]);
        if (p.pass == Pass::ByReference && variable)
            writeBack[i] = variable;
    }
    Variant result = m.handler(a);
    for (std::size_t i = 0; i < writeBack.size(); ++i)
        if (writeBack[i])
            *writeBack[i] = storage[i];
    return result;
}

Variant Object::invoke(DispatchId id, Invocation kind, std::vector<Argument>& args) {
    try {
        // `m` refers into members_, so a handler must not add members to its own object while it
        // runs: the vector could move them.
        const Member& m = member(id);
        if (kind == Invocation::PropertyPut) {
            if (!m.isProperty)
                throw Error(ErrorNumber::kMemberNotFound);
            if (!m.setter)
                throw Error(ErrorNumber::kReadOnlyProperty);
            if (args.size() != 1)
                throw Error(ErrorNumber::kWrongArgumentCount);
            m.setter(args[0].value().coerced(m.type));
            return {};
        }
        // Method and PropertyGet are treated alike from here on: call() on a property reads it,
        // and get() on a method runs it. Properties take no arguments.
        if (m.isProperty) {
            if (!args.empty())
                throw Error(ErrorNumber::kWrongArgumentCount);
            return m.getter();
        }
        return callMethod(m, args);
    } catch (const Error& e) {
        // An error that already names its source, such as one from a nested call on another
        // object, passes unchanged; the rest are thrown anew with this project's name.
        if (!e.source().empty())
            throw;
        throw Error(e.number(), project(), e.description());
    }
}

} // namespace Automation
