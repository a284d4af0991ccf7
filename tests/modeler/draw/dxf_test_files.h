// dxf_test_files.h - scratch files for the DXF tests and a reader of their groups.
#ifndef FACETRIX_TESTS_DXF_TEST_FILES_H
#define FACETRIX_TESTS_DXF_TEST_FILES_H
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace dxftest {

// A fresh folder for one test, removed with its files afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = ::testing::TempDir() + "facetrix_dxf_XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        mPath = mkdtemp(buf.data()) ? buf.data() : "";
    }
    ~ScratchFolder() { std::system(("rm -rf '" + mPath + "'").c_str()); }
    std::string file(const std::string& name) const { return mPath + "/" + name; }
    const std::string& path() const { return mPath; }

  private:
    std::string mPath;
};

inline std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool exists(const std::string& path) {
    return std::ifstream(path).good();
}

using Group = std::pair<int, std::string>;

// The file's groups: a code line and a value line each.
inline std::vector<Group> readGroups(const std::string& path) {
    std::ifstream in(path);
    std::vector<Group> groups;
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value))
        groups.emplace_back(std::stoi(code), value);
    return groups;
}

// The groups of the entities, without the frame (three opening and two closing groups).
inline std::vector<Group> entityGroups(const std::string& path) {
    std::vector<Group> g = readGroups(path);
    if (g.size() < 5)
        return {};
    return std::vector<Group>(g.begin() + 3, g.end() - 2);
}

// The value of the first group with the code from position `from` on ("" when none).
inline std::string valueOf(const std::vector<Group>& g, int code, size_t from = 0) {
    for (size_t k = from; k < g.size(); ++k)
        if (g[k].first == code)
            return g[k].second;
    return "";
}

} // namespace dxftest
#endif
