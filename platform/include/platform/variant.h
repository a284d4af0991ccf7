// The automation Variant: the one value type that automation calls pass and return.
// It stands in for the platform's variant with the kinds and coercions the installer uses;
// text is held as bytes of the ANSI code page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Automation {

class Object;
// A counted reference to an automation object; a null reference is "Nothing".
using ObjectRef = std::shared_ptr<Object>;

// The kinds a Variant holds, numbered as the platform numbers them. `Variant` names no kind
// of its own: as a parameter type it means "any kind, no coercion".
enum class VarType : std::uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2, // 16-bit signed
    Long = 3,    // 32-bit signed
    Double = 5,
    String = 8,
    Object = 9,
    Boolean = 11, // 16 bits, True is -1
    Variant = 12,
    ByteArray = 0x2011,
};

// The name of a kind, as the language's TypeName gives it ("Long", "String", ...).
const char* typeName(VarType type);

class Variant {
  public:
    Variant() = default; // Empty
    Variant(bool value);
    Variant(std::int16_t value);
    Variant(std::int32_t value);
    Variant(double value);
    Variant(std::string value);
    Variant(const char* value);
    Variant(ObjectRef object);

    static Variant null();
    // A Boolean with the given raw 16 bits; any non-zero bits count as True.
    static Variant booleanBits(std::int16_t bits);
    static Variant bytes(std::vector<std::uint8_t> data);

    VarType type() const;
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }

    // Coercions. Each throws Error 94 (Invalid use of Null) for Null, Error 13 (Type
    // mismatch) for a kind or text it cannot convert, and Error 6 (Overflow) for a number
    // out of range. Empty converts to "", 0 and False; numbers round half to even.
    std::string toString() const;
    std::int32_t toLong() const;
    std::int16_t toInteger() const;
    double toDouble() const;
    bool toBool() const;
    // The object held (Nothing allowed); Error 424 (Object required) for any other kind.
    ObjectRef toObject() const;
    // This value converted to `type` (VarType::Variant returns it unchanged).
    Variant coerced(VarType type) const;

    // The raw 16 bits of a Boolean; Error 13 for any other kind.
    std::int16_t rawBoolean() const;
    // The bytes of a byte array; Error 13 for any other kind.
    const std::vector<std::uint8_t>& byteArray() const;

    // Same kind and same value (objects by identity); no coercion.
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

  private:
    struct NullTag {
        bool operator==(const NullTag&) const { return true; }
    };
    struct IntegerBox {
        std::int16_t value;
        bool operator==(const IntegerBox& o) const { return value == o.value; }
    };
    struct BooleanBox {
        std::int16_t bits;
        bool operator==(const BooleanBox& o) const { return bits == o.bits; }
    };
    using Bytes = std::vector<std::uint8_t>;
    std::variant<std::monostate, NullTag, IntegerBox, std::int32_t, double, std::string, ObjectRef,
                 BooleanBox, Bytes>
        value_;

    double toNumber() const;
};

} // namespace Automation
