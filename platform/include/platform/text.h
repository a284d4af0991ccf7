// Text helpers of the language runtime: letter case in the system's ANSI code page.
// Text is held as bytes of that code page (one byte per character); the original held
// two-byte characters and converted at every ANSI call, which here is the identity.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform::Text {

// The upper-case form of one ANSI character (ASCII and Latin-1 letters).
char toUpper(char c);
std::string toUpper(std::string_view text);

bool equalNoCase(std::string_view a, std::string_view b);
// Orders as the registry orders sub-key names: by upper-case form, byte by byte.
bool lessNoCase(std::string_view a, std::string_view b);
// Position of the first occurrence of `what` in `text` at or after `from`, letter case
// ignored; std::string::npos when absent. An empty `what` is found at `from`.
std::size_t findNoCase(std::string_view text, std::string_view what, std::size_t from = 0);

// The value of one hexadecimal digit (either letter case); -1 for any other character.
int hexValue(char c);
// Decodes "%HH" escapes into their bytes; false for a "%" not followed by two hex digits.
bool percentDecode(std::string_view text, std::string& out);
// Writes "%", control bytes, DEL and every byte of `alsoEscaped` as "%HH" (upper-case
// hexadecimal), so that the text fits on one line of a file that percentDecode reads back.
std::string percentEncode(std::string_view text, std::string_view alsoEscaped = {});

} // namespace Platform::Text
