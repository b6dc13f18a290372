// A picture file's header is only a claim: sizes beyond reason make a
// broken picture, which keeps its placeholder size and is never drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Sprite.h"

namespace {

namespace fs = std::filesystem;

// The signature and IHDR chunk of a PNG claiming width x height (no pixels follow).
void writePngHeader(const fs::path& p, std::uint32_t width, std::uint32_t height)
{
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
    b.insert(b.end(), {8, 6, 0, 0, 0});
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class PicturesTest : public ::testing::Test {
protected:
    PicturesTest()
    {
        std::string tmpl = (fs::temp_directory_path() / "quellory-pictures-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        pf::Pictures::setAssetRoot(dir.string());
        pf::Log::setSink([this](const std::string& l) { log.push_back(l); });
    }
    ~PicturesTest() override
    {
        pf::Log::setSink({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int logged(const std::string& part) const
    {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }

    harness::Harness h;
    fs::path dir;
    std::vector<std::string> log;
};

TEST_F(PicturesTest, HeadersBeyondReasonAreBrokenPictures)
{
    const struct {
        const char* name;
        std::uint32_t width, height;
        bool broken;
    } cases[] = {
        {"huge.png", 4000000000u, 4000000000u, true},  // an invisible button over the whole screen
        {"wide.png", 20000, 20000, true},              // 1.6 GB of pixels for the window
        {"flat.png", 300, 0, true},
        {"edge.png", 8192, 8192, false},
        {"button.png", 260, 120, false},
    };
    for (const auto& c : cases) {
        writePngHeader(dir / c.name, c.width, c.height);
        h.setPictureSize(c.name, 50, 40);  // the catalogue's size
        const pf::Size expected = c.broken ? pf::Size(50, 40)
                                           : pf::Size(static_cast<float>(c.width), static_cast<float>(c.height));
        EXPECT_EQ(pf::Sprite::create(c.name)->getContentSize(), expected) << c.name;
        EXPECT_EQ(pf::Pictures::sizeOf(c.name), expected) << c.name;
        EXPECT_EQ(pf::Pictures::pictureFile(c.name).empty(), c.broken) << c.name << ": broken pictures are not drawn";
        EXPECT_EQ(logged(std::string("broken picture ") + c.name), c.broken ? 1 : 0) << c.name;
    }
    EXPECT_EQ(pf::Pictures::pictureFile("absent.png"), "");
}

} // namespace
