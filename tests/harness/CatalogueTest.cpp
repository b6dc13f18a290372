#include "catalogue/Catalogue.h"

#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/Pictures.h"

namespace {

// The catalogue is one file per screen folder; a picture two folders share
// must not be given two sizes, or the last file read would silently win.
TEST(CatalogueTest, NoPictureHasTwoSizes)
{
    std::istringstream in(assets::placeholderCatalogueText());
    std::map<std::string, std::string> seen;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        // The name may hold blanks: the size is the last two fields.
        const auto last = line.find_last_of(' ');
        ASSERT_NE(last, std::string::npos) << "line " << lineNo << ": " << line;
        const auto before = line.find_last_of(' ', last - 1);
        ASSERT_NE(before, std::string::npos) << "line " << lineNo << ": " << line;
        const std::string name = line.substr(0, before);
        const std::string size = line.substr(before + 1);
        const auto [it, fresh] = seen.emplace(name, size);
        EXPECT_TRUE(fresh || it->second == size) << name << " is " << it->second << " and " << size;
    }
    EXPECT_GT(seen.size(), 100u);
}

TEST(CatalogueTest, EveryLineIsReadAsASize)
{
    pf::Pictures::reset();
    std::istringstream in(assets::placeholderCatalogueText());
    int sizes = 0;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            ++sizes;
    EXPECT_EQ(pf::Pictures::loadCatalogue(assets::placeholderCatalogueText()), sizes);
    pf::Pictures::reset();
}

} // namespace
