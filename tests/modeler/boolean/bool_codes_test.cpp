/*
 * Reads the code rows out of body.h at run time and compares them, in order, with kBoolCodeTable,
 * so a code added, moved or reworded in only one of the two places fails the test.
 */
#include "boolean/bool_codes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

using namespace Facetrix;
using namespace Facetrix::internal;

namespace {

struct ListedCode {
    int value;
    std::string meaning;
};

// The codes body.h lists beside Body::boolOper, one "//   <value>  <meaning>" line each.
std::vector<ListedCode> codesListedInBodyHeader() {
    std::ifstream in(FACETRIX_MODELER_DIR "/inc/body.h");
    EXPECT_TRUE(in) << "cannot read " FACETRIX_MODELER_DIR "/inc/body.h";
    // A row with other spacing before its code, or a code not of four digits, is skipped and shows
    // up as a size mismatch.
    const std::regex row(R"(^\s*//   (\d{4})  (.*)$)");
    std::vector<ListedCode> listed;
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_match(line, m, row))
            listed.push_back({std::stoi(m[1].str()), m[2].str()});
    return listed;
}

} // namespace

TEST(BoolCodes, PublicListMatchesTheTableInValueAndMeaning) {
    const std::vector<ListedCode> listed = codesListedInBodyHeader();
    const size_t tableSize = sizeof(kBoolCodeTable) / sizeof(kBoolCodeTable[0]);
    // The loop indexes both lists by the table's length, so unequal sizes must end the test here.
    ASSERT_EQ(listed.size(), tableSize);
    for (size_t i = 0; i < tableSize; ++i) {
        SCOPED_TRACE(kBoolCodeTable[i].name);
        EXPECT_EQ(listed[i].value, int(kBoolCodeTable[i].value));
        EXPECT_EQ(listed[i].meaning, kBoolCodeTable[i].meaning);
    }
}
