// Letter case of the ANSI code page.
#include "platform/text.h"

namespace Platform::Text {

// Folds letter case, compares and searches text byte by byte, and reads and writes percent
// escapes. The comparisons and the search all fold through this one function, so texts are equal,
// ordered and found by the same rule. One byte always maps to one byte, whatever the locale, which
// is why texts of different length can never be equal. percentDecode reads back whatever
// percentEncode writes.
char toUpper(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(u - 32);
    // Latin-1 small letters, except the division sign and the two without capitals.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return static_cast<char>(u - 32);
    return c;
}

std::string toUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = toUpper(c);
    return out;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (toUpper(a[i]) != toUpper(b[i]))
            return false;
    return true;
}

// Compares the folded bytes as unsigned, so letters above 0x7F sort after ASCII. When one text is
// the beginning of the other, the shorter comes first.
bool lessNoCase(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(toUpper(a[i]));
        auto y = static_cast<unsigned char>(toUpper(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// An empty what is found at from itself, as long as from is not past the end.
std::size_t findNoCase(std::string_view text, std::string_view what, std::size_t from) {
    if (from > text.size())
        return std::string::npos;
    for (std::size_t i = from; i + what.size() <= text.size(); ++i)
        if (equalNoCase(text.substr(i, what.size()), what))
            return i;
    return std::string::npos;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool percentDecode(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: "%4" fails, while "%41" gives "A". After a failure out holds
        // what was decoded up to that point.
        if (i + 2 >= text.size())
            return false;
        int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

std::string percentEncode(std::string_view text, std::string_view alsoEscaped) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        // The percent sign is escaped whatever alsoEscaped says, or decoding would take it for the
        // start of an escape. A tab, 0x09, becomes "%09".
        if (c == '%' || c < 0x20 || c == 0x7f || alsoEscaped.find(ch) != std::string_view::npos) {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace Platform::Text
