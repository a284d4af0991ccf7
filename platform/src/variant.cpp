// Variant kinds and their coercions.
#include "platform/variant.h"

#include "platform/error.h"
#include "platform/text.h"

#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Automation {

namespace {

// Holds one value of a changing kind and converts it to the kind a caller asks for. The numeric
// conversions all rest on toNumber, which sends strings through parseNumber; toLong and toInteger
// then round and check the range, and coerced picks the conversion for a target kind. Failures
// leave as an Error with a number: a mismatch for text or kinds that do not convert, an overflow
// for values out of range, and an error of its own for Null.
[[noreturn]] void mismatch() {
    throw Error(ErrorNumber::kTypeMismatch);
}

// Parses text as the language's numeric conversions do: blanks around, an optional sign,
// decimal digits with an optional fraction and exponent, or "&H"/"&O" hexadecimal/octal.
double parseNumber(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos)
        mismatch();
    std::string t = text.substr(begin, end - begin + 1);
    // At least one character must follow the prefix, so t[2] can be read below. A bare "&H" goes
    // on to the decimal part and fails there for want of digits.
    if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        char* stop = nullptr;
        unsigned long long v = std::strtoull(t.c_str() + 2, &stop, base);
        // strtoull would take a sign, so one is refused here. A number too long for it comes back
        // as its largest value and fails the 32-bit limit.
        if (*stop != '\0' || t[2] == '-' || t[2] == '+' || v > 0xFFFFFFFFull)
            mismatch();
        // Hexadecimal literals of up to 16 bits are Integers, wider ones Longs.
        if (v <= 0xFFFF)
            return static_cast<double>(static_cast<std::int16_t>(v));
        return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    }
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-')
        ++i;
    std::size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i, ++digits;
    }
    // Digits on either side of the point will do, so "5." and ".5" pass and "." does not.
    if (digits == 0)
        mismatch();
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i, ++expDigits;
        if (expDigits == 0)
            mismatch();
    }
    // The whole text must have been used up: "12abc" fails here, and so does "0x10", which strtod
    // alone would accept.
    if (i != t.size())
        mismatch();
    double v = std::strtod(t.c_str(), nullptr);
    // Text such as "1E400" is well formed but becomes infinite, which counts as an overflow and
    // not as a mismatch.
    if (!std::isfinite(v))
        throw Error(ErrorNumber::kOverflow);
    return v;
}

std::string formatDouble(double v) {
    char buffer[40];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as "0.3". The G form
    // drops trailing zeros and changes to an exponent from 1E+15 on.
    std::snprintf(buffer, sizeof buffer, "%.15G", v);
    return buffer;
}

double roundHalfEven(double v) {
    // The default rounding mode rounds ties to even.
    return std::nearbyint(v);
}

} // namespace

const char* typeName(VarType type) {
    switch (type) {
    case VarType::Empty:
        return "Empty";
    case VarType::Null:
        return "Null";
    case VarType::Integer:
        return "Integer";
    case VarType::Long:
        return "Long";
    case VarType::Double:
        return "Double";
    case VarType::String:
        return "String";
    case VarType::Object:
        return "Object";
    case VarType::Boolean:
        return "Boolean";
    case VarType::Variant:
        return "Variant";
    case VarType::ByteArray:
        return "Byte()";
    }
    return "Unknown";
}

// True is stored as -1, all bits set. The boxes for Boolean and Integer keep two kinds apart that
// both hold 16 bits.
Variant::Variant(bool value) : value_(BooleanBox{static_cast<std::int16_t>(value ? -1 : 0)}) {}
Variant::Variant(std::int16_t value) : value_(IntegerBox{value}) {}
Variant::Variant(std::int32_t value) : value_(value) {}
Variant::Variant(double value) : value_(value) {}
Variant::Variant(std::string value) : value_(std::move(value)) {}
// Without this overload a string literal would become a Boolean, because C++ prefers the built-in
// conversion from pointer to bool over the one to std::string.
Variant::Variant(const char* value) : value_(std::string(value)) {}
Variant::Variant(ObjectRef object) : value_(std::move(object)) {}

Variant Variant::null() {
    Variant v;
    v.value_ = NullTag{};
    return v;
}

// Keeps the bits as given, so a Boolean can hold values besides 0 and -1. toNumber and rawBoolean
// hand them back unchanged.
Variant Variant::booleanBits(std::int16_t bits) {
    Variant v;
    v.value_ = BooleanBox{bits};
    return v;
}

Variant Variant::bytes(std::vector<std::uint8_t> data) {
    Variant v;
    v.value_ = std::move(data);
    return v;
}

VarType Variant::type() const {
    // Indexed by the position of the alternative held in value_, so this order must match the
    // order of the alternatives in its declaration. Adding or moving one there means changing this
    // table too.
    static constexpr VarType kinds[] = {VarType::Empty,  VarType::Null,    VarType::Integer,
                                        VarType::Long,   VarType::Double,  VarType::String,
                                        VarType::Object, VarType::Boolean, VarType::ByteArray};
    return kinds[value_.index()];
}

double Variant::toNumber() const {
    switch (type()) {
    case VarType::Empty:
        return 0;
    case VarType::Null:
        throw Error(ErrorNumber::kInvalidUseOfNull);
    case VarType::Integer:
        return std::get<IntegerBox>(value_).value;
    case VarType::Long:
        return std::get<std::int32_t>(value_);
    case VarType::Double:
        return std::get<double>(value_);
    case VarType::String:
        return parseNumber(std::get<std::string>(value_));
    case VarType::Boolean:
        return std::get<BooleanBox>(value_).bits;
    default:
        mismatch();
    }
}

std::string Variant::toString() const {
    switch (type()) {
    case VarType::Empty:
        return "";
    case VarType::Null:
        throw Error(ErrorNumber::kInvalidUseOfNull);
    case VarType::Integer:
        return std::to_string(std::get<IntegerBox>(value_).value);
    case VarType::Long:
        return std::to_string(std::get<std::int32_t>(value_));
    case VarType::Double:
        return formatDouble(std::get<double>(value_));
    case VarType::String:
        return std::get<std::string>(value_);
    case VarType::Boolean:
        // Any bits other than zero read as "True".
        return std::get<BooleanBox>(value_).bits ? "True" : "False";
    case VarType::ByteArray: {
        const Bytes& b = std::get<Bytes>(value_);
        // The bytes become characters one for one, embedded zeros included.
        return std::string(b.begin(), b.end());
    }
    default:
        mismatch();
    }
}

std::int32_t Variant::toLong() const {
    // A Long is returned as it is, without the way through double.
    if (type() == VarType::Long)
        return std::get<std::int32_t>(value_);
    double v = roundHalfEven(toNumber());
    // The range is checked after rounding: 2147483647.4 still fits, but 2147483647.5 rounds to
    // 2147483648 and overflows.
    if (v < -2147483648.0 || v > 2147483647.0)
        throw Error(ErrorNumber::kOverflow);
    return static_cast<std::int32_t>(v);
}

std::int16_t Variant::toInteger() const {
    double v = roundHalfEven(toNumber());
    // Rounding to even treats the two ends differently: 32767.5 becomes 32768 and overflows, while
    // -32768.5 becomes -32768 and passes.
    if (v < -32768.0 || v > 32767.0)
        throw Error(ErrorNumber::kOverflow);
    return static_cast<std::int16_t>(v);
}

double Variant::toDouble() const {
    return toNumber();
}

bool Variant::toBool() const {
    // The two words must match exactly apart from letter case. Other strings are read as numbers,
    // so "0" is false, "2" is true and " True " is a mismatch.
    if (type() == VarType::String) {
        const std::string& s = std::get<std::string>(value_);
        if (Platform::Text::equalNoCase(s, "True"))
            return true;
        if (Platform::Text::equalNoCase(s, "False"))
            return false;
    }
    return toNumber() != 0;
}

ObjectRef Variant::toObject() const {
    if (type() != VarType::Object)
        throw Error(ErrorNumber::kObjectRequired);
    return std::get<ObjectRef>(value_);
}

// Converting to Boolean normalizes: a Boolean with bits 5 comes out as -1. Converting to Variant
// leaves the value alone.
Variant Variant::coerced(VarType target) const {
    switch (target) {
    case VarType::Variant:
        return *this;
    case VarType::Integer:
        return Variant(toInteger());
    case VarType::Long:
        return Variant(toLong());
    case VarType::Double:
        return Variant(toDouble());
    case VarType::String:
        return Variant(toString());
    case VarType::Boolean:
        return Variant(toBool());
    case VarType::Object:
        return Variant(toObject());
    default:
        // Empty, Null and byte arrays cannot be made from other kinds, so they pass just when the
        // value already has that kind.
        if (type() == target)
            return *this;
        mismatch();
    }
}

std::int16_t Variant::rawBoolean() const {
    if (type() != VarType::Boolean)
        mismatch();
    return std::get<BooleanBox>(value_).bits;
}

// The reference points into this value and is good until the value is changed or destroyed.
const std::vector<std::uint8_t>& Variant::byteArray() const {
    if (type() != VarType::ByteArray)
        mismatch();
    return std::get<Bytes>(value_);
}

bool Variant::operator==(const Variant& other) const {
    // The kinds must agree as well as the contents: Integer 1 and Long 1 are not equal.
    return value_ == other.value_;
}

} // namespace Automation
