// Hive trees, their text form and their locked file access.
#include "hive.h"

#include "atomic_file.h"
#include "platform/machine.h"
#include "platform/text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace Platform::internal {

// Keeps a tree of named keys and values in a line-based text file and lets callers read or change
// it under a file lock. Both entry points take the lock, parse the whole file into a fresh tree
// and hand that tree to a callback; nothing is cached between calls. A change is written back by
// formatting the whole tree again, so the formatter and the parser must stay exact inverses. The
// pointer below is handed to the file writer on each save and is null unless set elsewhere.
void (*gHiveWriteProbe)() = nullptr;

namespace {

// A hive text must start with exactly this prefix, final space included; the root name follows on
// the same line.
const char* kMagic = "KZ-REGISTRY-HIVE 1 ";

struct TypeName {
    DWORD type;
    const char* name;
};
// These words are stored in hive files, so renaming one makes values already saved under it
// unreadable. A type without a word is saved as its decimal number.
const TypeName kTypeNames[] = {{0, "none"},   {1, "sz"},    {2, "expand_sz"},
                               {3, "binary"}, {4, "dword"}, {7, "multi_sz"}};

std::string typeToken(DWORD type) {
    for (const TypeName& t : kTypeNames)
        if (t.type == type)
            return t.name;
    return std::to_string(type);
}

bool tokenType(const std::string& token, DWORD& type) {
    for (const TypeName& t : kTypeNames)
        if (token == t.name)
            return type = t.type, true;
    // Ten digits are enough for the largest DWORD, 4294967295, and few enough that stoull cannot
    // overflow and throw. A ten-digit number such as 9999999999 passes here and is refused by the
    // range check below.
    if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos ||
        token.size() > 10)
        return false;
    unsigned long long v = std::stoull(token);
    if (v > 0xFFFFFFFFull)
        return false;
    type = static_cast<DWORD>(v);
    return true;
}

char hexDigit(unsigned v) {
    return "0123456789abcdef"[v & 15];
}

// Line breaks must be escaped because the parser splits the text into lines before it looks at
// quotes. The result is plain ASCII whatever bytes come in.
std::string quote(std::string_view bytes) {
    std::string out = "\"";
    for (char ch : bytes) {
        // Without the unsigned cast, bytes from 0x80 up could be negative and would miscompare in
        // the range test and shift wrongly.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case 0:
            out += "\\0";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                out += "\\x";
                // The digit helper masks to four bits, so the high half needs a shift and the low
                // half none: byte 0xE9 becomes \xe9.
                out += hexDigit(c >> 4);
                out += hexDigit(c);
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

// Reads a quoted text at `pos` and moves `pos` past it.
bool unquote(const std::string& line, std::size_t& pos, std::string& out) {
    // On success pos stands just past the closing quote, which lets the caller check what follows.
    // On failure both pos and out may be left part way.
    if (pos >= line.size() || line[pos] != '"')
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size())
            return false;
        switch (line[pos]) {
        case '\\':
            out += '\\';
            break;
        case '"':
            out += '"';
            break;
        case '0':
            out += '\0';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'x': {
            // Both digits must lie inside the line. For \xe9 the result is 14 * 16 + 9 = 233; pos
            // then moves by two, and the loop's own step leaves the last digit.
            if (pos + 2 >= line.size())
                return false;
            int hi = Text::hexValue(line[pos + 1]), lo = Text::hexValue(line[pos + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            pos += 2;
            break;
        }
        // An unknown escape fails the whole text rather than being kept as it stands.
        default:
            return false;
        }
    }
    return false;
}

std::string escapeKeyName(std::string_view name) {
    std::string out;
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        // The percent sign introduces an escape, so it has to be escaped itself; brackets are
        // escaped because they delimit the section line.
        if (c < 0x20 || c >= 0x7F || c == '%' || c == '[' || c == ']') {
            out += '%';
            out += hexDigit(c >> 4);
            out += hexDigit(c);
        } else {
            out += ch;
        }
    }
    return out;
}

bool unescapeKeyName(std::string_view text, std::string& out) {
    return Text::percentDecode(text, out);
}

std::string hexList(const std::vector<BYTE>& data) {
    std::string out = "hex:";
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i)
            out += ',';
        out += hexDigit(data[i] >> 4);
        out += hexDigit(data[i]);
    }
    return out;
}

bool parseHexList(std::string_view text, std::vector<BYTE>& data) {
    data.clear();
    // Empty data is written as "hex:" with nothing after it, so an empty list is valid.
    if (text.empty())
        return true;
    // Each step covers two digits and a comma. For "01,2a" i is 0, then 3, where i + 2 equals the
    // length 5 and the list ends. A trailing comma, as in "01,", fails because the next pair runs
    // past the end.
    for (std::size_t i = 0;; i += 3) {
        if (i + 2 > text.size())
            return false;
        int hi = Text::hexValue(text[i]), lo = Text::hexValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        data.push_back(static_cast<BYTE>(hi * 16 + lo));
        if (i + 2 == text.size())
            return true;
        if (text[i + 2] != ',')
            return false;
    }
}

std::string formatData(const HiveValue& v) {
    std::string out = typeToken(v.type) + ":";
    bool isText = v.type == 1 || v.type == 2;
    // The final zero byte is dropped here and put back by parseData, so bytes 41 00 become sz:"A".
    // Text without that zero goes out as hex instead, otherwise it would come back one byte
    // longer.
    if (isText && !v.data.empty() && v.data.back() == 0)
        return out + quote(std::string_view(reinterpret_cast<const char*>(v.data.data()),
                                            v.data.size() - 1));
    // The bytes are joined lowest first: 78 56 34 12 is written as 12345678. A dword value of
    // another size falls through to the hex form, which keeps its length.
    if (v.type == 4 && v.data.size() == 4) {
        char buffer[16];
        DWORD d = v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) |
                  (static_cast<DWORD>(v.data[3]) << 24);
        std::snprintf(buffer, sizeof buffer, "%08x", d);
        return out + buffer;
    }
    return out + hexList(v.data);
}

bool parseData(const std::string& token, const std::string& rest, HiveValue& v) {
    if (!tokenType(token, v.type))
        return false;
    // The hex form is accepted for every type, since formatData falls back to it whenever the
    // readable form would not restore the same bytes.
    if (rest.compare(0, 4, "hex:") == 0)
        return parseHexList(std::string_view(rest).substr(4), v.data);
    if ((v.type == 1 || v.type == 2) && !rest.empty() && rest[0] == '"') {
        std::string text;
        std::size_t pos = 0;
        // Anything left after the closing quote makes the value invalid.
        if (!unquote(rest, pos, text) || pos != rest.size())
            return false;
        v.data.assign(text.begin(), text.end());
        v.data.push_back(0);
        return true;
    }
    if (v.type == 4 && rest.size() == 8) {
        // Checked digit by digit because stoul would also accept leading spaces, a sign or a 0x
        // prefix, and throws when it finds no number.
        for (std::size_t i = 0; i < 8; ++i)
            if (Text::hexValue(rest[i]) < 0)
                return false;
        DWORD d = static_cast<DWORD>(std::stoul(rest, nullptr, 16));
        v.data = {static_cast<BYTE>(d), static_cast<BYTE>(d >> 8), static_cast<BYTE>(d >> 16),
                  static_cast<BYTE>(d >> 24)};
        return true;
    }
    return false;
}

void formatKey(const HiveKey& key, const std::string& path, std::ostringstream& out) {
    // The header is written even for a key without values, so empty keys survive a save. The root
    // has the empty path and appears as "[]".
    out << "[" << path << "]\n";
    for (const HiveValue& v : key.values)
        out << (v.name.empty() ? std::string("@") : quote(v.name)) << "=" << formatData(v) << "\n";
    for (const auto& sub : key.keys)
        formatKey(*sub,
                  path.empty() ? escapeKeyName(sub->name) : path + "\\" + escapeKeyName(sub->name),
                  out);
}

// Flock on a lock file beside the hive, held for the life of the object.
class HiveLock {
  public:
    HiveLock(const std::filesystem::path& lockPath, int operation) {
        // Readers also create the lock file when it is absent. Close-on-exec keeps a started
        // program from inheriting the descriptor and with it the lock.
        fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ >= 0 && ::flock(fd_, operation) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~HiveLock() {
        // Closing the descriptor releases the lock.
        if (fd_ >= 0)
            ::close(fd_);
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

bool loadHive(const std::filesystem::path& path, HiveKey& root) {
    std::error_code ec;
    // The link itself is examined, so a dangling symbolic link counts as present and is not
    // mistaken for an empty hive.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return true; // a hive that was never written is empty
    std::string text;
    return readWholeFile(path, text) && parseHive(text, root);
}

} // namespace

HiveKey* HiveKey::findKey(std::string_view keyName) const {
    for (const auto& k : keys)
        if (Text::equalNoCase(k->name, keyName))
            return k.get();
    return nullptr;
}

HiveValue* HiveKey::findValue(std::string_view valueName) {
    for (HiveValue& v : values)
        if (Text::equalNoCase(v.name, valueName))
            return &v;
    return nullptr;
}

HiveKey& HiveKey::obtainKey(std::string_view keyName, bool& created) {
    created = false;
    if (HiveKey* existing = findKey(keyName))
        return *existing;
    auto key = std::make_unique<HiveKey>();
    key->name = std::string(keyName);
    // The search relies on keys being sorted without regard to case, and inserting at its result
    // keeps them so: "beta" lands between "Alpha" and "Gamma".
    auto at = std::lower_bound(keys.begin(), keys.end(), keyName,
                               [](const std::unique_ptr<HiveKey>& k, std::string_view n) {
                                   return Text::lessNoCase(k->name, n);
                               });
    created = true;
    return **keys.insert(at, std::move(key));
}

bool HiveKey::removeKey(std::string_view keyName) {
    for (auto it = keys.begin(); it != keys.end(); ++it)
        if (Text::equalNoCase((*it)->name, keyName)) {
            // Erasing the owning pointer destroys the key, so pointers and references to it end
            // here.
            keys.erase(it);
            return true;
        }
    return false;
}

std::string formatHive(const HiveKey& root, const std::string& rootName) {
    std::ostringstream out;
    out << kMagic << rootName << "\n";
    formatKey(root, "", out);
    return out.str();
}

// Fills root as it goes, so after a false return the tree may be half built and must be discarded.
bool parseHive(const std::string& text, HiveKey& root) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line.compare(0, std::string(kMagic).size(), kMagic) != 0)
        return false;
    HiveKey* current = nullptr;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            // This also refuses a lone "[", so the length minus two below cannot wrap around.
            if (line.back() != ']')
                return false;
            std::string path = line.substr(1, line.size() - 2);
            current = &root;
            if (path.empty())
                continue;
            std::size_t start = 0;
            // Walks the path from the root, creating missing keys: "A\B" obtains A, then B inside
            // A. A repeated header returns to the same key, and an empty part between backslashes
            // is an error.
            while (true) {
                std::size_t end = path.find('\\', start);
                std::string name;
                if (!unescapeKeyName(std::string_view(path).substr(start, end == std::string::npos
                                                                              ? std::string::npos
                                                                              : end - start),
                                     name) ||
                    name.empty())
                    return false;
                bool created;
                current = &current->obtainKey(name, created);
                if (end == std::string::npos)
                    break;
                start = end + 1;
            }
            continue;
        }
        // A value line before the first section header has no key to belong to.
        if (!current)
            return false;
        HiveValue v;
        std::size_t pos = 0;
        if (line[0] == '@') {
            pos = 1;
        } else if (!unquote(line, pos, v.name)) {
            return false;
        }
        if (pos >= line.size() || line[pos] != '=')
            return false;
        // The name is already consumed, so the first colon after the equals sign ends the type
        // word; later colons, as in sz:"C:", belong to the data.
        std::size_t colon = line.find(':', pos + 1);
        if (colon == std::string::npos)
            return false;
        if (!parseData(line.substr(pos + 1, colon - pos - 1), line.substr(colon + 1), v))
            return false;
        // When a name occurs twice in one key, ignoring case, the later line wins but keeps the
        // earlier position.
        if (HiveValue* existing = current->findValue(v.name))
            *existing = std::move(v);
        else
            current->values.push_back(std::move(v));
    }
    return true;
}

HiveFile::HiveFile(std::string rootName) : rootName_(std::move(rootName)) {}

// The callback runs while the shared lock is held, and the tree dies on return, so it must copy
// out whatever it needs.
DWORD HiveFile::read(const std::function<DWORD(const HiveKey&)>& look) const {
    std::filesystem::path folder = Machine::registryFolder();
    HiveLock lock(folder / (rootName_ + ".lock"), LOCK_SH);
    if (!lock.held())
        return ERROR_BADDB;
    HiveKey root;
    if (!loadHive(folder / (rootName_ + ".hive"), root))
        return ERROR_BADDB;
    return look(root);
}

// One exclusive lock spans loading, changing and writing, so no other locked change can slip in
// between and be lost. The callback must not open the same hive again through read or modify:
// flock treats the second descriptor as a rival, and the call would wait on itself.
DWORD HiveFile::modify(const std::function<DWORD(HiveKey&, bool&)>& change) const {
    std::filesystem::path folder = Machine::registryFolder();
    HiveLock lock(folder / (rootName_ + ".lock"), LOCK_EX);
    if (!lock.held())
        return ERROR_BADDB;
    std::filesystem::path path = folder / (rootName_ + ".hive");
    HiveKey root;
    if (!loadHive(path, root))
        return ERROR_BADDB;
    bool changed = false;
    DWORD result = change(root, changed);
    // The callback must set its flag to have anything saved. An error result discards the edited
    // tree even if the flag is set, leaving the file as it was.
    if (result != ERROR_SUCCESS || !changed)
        return result;
    if (!writeFileAtomically(path, formatHive(root, rootName_), gHiveWriteProbe))
        return ERROR_CANTWRITE;
    return ERROR_SUCCESS;
}

} // namespace Platform::internal
