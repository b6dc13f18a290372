// A picture file's header is only a claim: sizes beyond reason make a
// broken picture, which keeps its placeholder size and is never drawn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iterator>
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
    // The 13 is the chunk's length and counts its data alone: eight bytes of width and height,
    // then the five appended last.
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG numbers put the highest byte first: 8192 is written as 0, 0, 32, 0.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
    // Eight bits a channel, colour type 6 (RGBA), then the standard compression and filter and no
    // interlacing. The chunk's check is left out, so these tests rely on sizes being read without
    // it.
    b.insert(b.end(), {8, 6, 0, 0, 0});
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anyone reads it.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Gives each test an asset folder of its own and collects the engine's log lines, so that a test
// can count what was reported.
class PicturesTest : public ::testing::Test {
protected:
    PicturesTest()
    {
        // mkdtemp replaces the X's in place, so the template has to be a writable string.
        std::string tmpl = (fs::temp_directory_path() / "quellory-pictures-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        pf::Pictures::setAssetRoot(dir.string());
        pf::Log::setSink([this](const std::string& l) { log.push_back(l); });
    }
    ~PicturesTest() override
    {
        // The sink holds this fixture. Members go in reverse order, the log before the harness, so
        // a line logged while the harness shuts down would otherwise land in a destroyed vector.
        pf::Log::setSink({});
        // With an error code a failed removal is ignored; the throwing form would end the whole
        // run from a destructor.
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
        // No header below claims 50 x 40, so the size that comes back tells its source: button.png
        // must give its file's 260 x 120, and huge.png the catalogue's 50 x 40.
        h.setPictureSize(c.name, 50, 40);  // the catalogue's size
        const pf::Size expected = c.broken ? pf::Size(50, 40)
                                           : pf::Size(static_cast<float>(c.width), static_cast<float>(c.height));
        EXPECT_EQ(pf::Sprite::create(c.name)->getContentSize(), expected) << c.name;
        EXPECT_EQ(pf::Pictures::sizeOf(c.name), expected) << c.name;
        EXPECT_EQ(pf::Pictures::pictureFile(c.name).empty(), c.broken) << c.name << ": broken pictures are not drawn";
        // The picture has been asked for three times by now, yet a broken one is reported just
        // once.
        EXPECT_EQ(logged(std::string("broken picture ") + c.name), c.broken ? 1 : 0) << c.name;
    }
    EXPECT_EQ(pf::Pictures::pictureFile("absent.png"), "");
}

// --- reading and writing

// Standard error's output while `body` runs.
template <class Body>
std::string stderrOf(Body body)
{
    // Works on descriptor 2 itself, so output from C libraries is caught as well. This flush sends
    // earlier text to the real standard error; the one after the body brings its text into the
    // file before the descriptor is put back.
    std::fflush(stderr);
    char name[] = "/tmp/quellory-stderr-XXXXXX";
    const int file = ::mkstemp(name);
    const int saved = ::dup(2);
    ::dup2(file, 2);
    // The body must return normally: an exception would skip the lines that restore standard
    // error.
    body();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    std::ifstream in(name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(name);
    return text;
}

std::vector<std::uint8_t> encoded(const pf::Pictures::Pixels& px)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    // An ASSERT would not compile here, as it needs a function returning void; after a failure the
    // test goes on with whatever bytes there are.
    EXPECT_TRUE(pf::Pictures::encodePng(px, bytes, error)) << error;
    return bytes;
}

void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& b)
{
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Where a chunk's type starts, after the signature.
std::size_t chunkAt(const std::vector<std::uint8_t>& png, const char* type)
{
    for (std::size_t at = 8; at + 8 <= png.size();) {
        // The offset returned is that of the chunk's length field, four bytes before the type's
        // letters. Callers count from there: the data starts at 8 past it.
        if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4))) return at;
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        // The 12 covers length, type and check, four bytes each. From the header chunk at 8, with
        // 13 bytes of data, the next step lands on 33.
        at += 12 + length;
    }
    // The size of the file means that no such chunk was found.
    return png.size();
}

TEST_F(PicturesTest, PixelsGoThroughAPngFileAndBack)
{
    if (!pf::Pictures::readsPng()) GTEST_SKIP() << "built without libpng";
    pf::Pictures::Pixels px;
    px.width = 3;
    px.height = 2;
    // Six pixels with alphas from 0 to 255. The third is fully transparent but blue, and must come
    // back blue: multiplying colours by alpha on the way would lose it.
    px.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 250, 251, 252, 253, 9, 8, 7, 255};
    writeBytes(dir / "small.png", encoded(px));
    pf::Pictures::Pixels back;
    std::string error;
    ASSERT_TRUE(pf::Pictures::readPng((dir / "small.png").string(), back, error)) << error;
    EXPECT_EQ(back.width, 3u);
    EXPECT_EQ(back.height, 2u);
    EXPECT_EQ(back.rgba, px.rgba);
}

// The PNG library says nothing on standard error: its errors come back to
// the caller and its warnings go to the engine's log.
TEST_F(PicturesTest, ThePngLibrarysMessagesGoToTheLogNotToStandardError)
{
    if (!pf::Pictures::readsPng()) GTEST_SKIP() << "built without libpng";
    pf::Pictures::Pixels px;
    px.width = px.height = 4;
    px.rgba.assign(64, 200);
    const std::vector<std::uint8_t> good = encoded(px);

    std::vector<std::uint8_t> badCrc = good;
    const std::size_t idat = chunkAt(badCrc, "IDAT");
    // The length is taken from its lowest byte alone, which holds while the data is under 256
    // bytes, as for these 16 equal pixels. The byte flipped is the first of the check.
    badCrc[idat + 8 + badCrc[idat + 3]] ^= 0xFF;  // the check after the (short) image data is wrong
    // An ancillary chunk with a wrong check is dropped with a warning.
    std::vector<std::uint8_t> badText = good;
    // The length 3 counts the keyword, the zero that ends it and the one letter of text; the last
    // four bytes stand where the check belongs.
    const std::vector<std::uint8_t> text = {0, 0, 0, 3, 't', 'E', 'X', 't', 'a', 0, 'b', 0, 0, 0, 0};
    badText.insert(badText.begin() + static_cast<std::ptrdiff_t>(chunkAt(badText, "IDAT")), text.begin(), text.end());
    writeBytes(dir / "bad-data.png", badCrc);
    writeBytes(dir / "bad-text.png", badText);
    // The signature and header chunk take 33 bytes, so the cut falls inside the next chunk's
    // length and type, before any pixels.
    writeBytes(dir / "cut.png", std::vector<std::uint8_t>(good.begin(), good.begin() + 40));

    const struct {
        const char* name;
        bool reads;
        const char* said;  // in the error, or in the log when it reads
    } cases[] = {
        {"bad-data.png", false, "CRC error"},
        {"cut.png", false, "cut.png: "},
        {"bad-text.png", true, "CRC error"},
    };
    for (const auto& c : cases) {
        // Cleared for each file, so that a warning from an earlier one is not counted again.
        log.clear();
        pf::Pictures::Pixels out;
        std::string error;
        bool read = false;
        const std::string printed = stderrOf([&] { read = pf::Pictures::readPng((dir / c.name).string(), out, error); });
        EXPECT_EQ(printed, "") << c.name;
        EXPECT_EQ(read, c.reads) << c.name;
        if (c.reads) {
            EXPECT_EQ(out.rgba, px.rgba) << c.name;
            EXPECT_EQ(logged(c.said), 1) << c.name;
        } else {
            EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
            // A failed read must hand over no partly decoded pixels.
            EXPECT_TRUE(out.rgba.empty());
        }
    }
}
} // namespace
