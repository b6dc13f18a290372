/*
 * Answers how large a picture is and where its file lies, and turns PNG files into pixels and
 * pixels into PNG bytes. A size lookup goes through fileSizeOf(), which reads a file's header once
 * per name and keeps the result, then falls back on sizes set by name and last on a default. These
 * tables sit in one shared State; setting the asset root drops the kept headers, so they are read
 * again from the new folder. Reading and writing pixels uses none of the tables.
 */
#include "platform/Pictures.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"

#ifdef QUELLORY_PNG
#include <png.h>
#endif

namespace pf::Pictures {

namespace {
struct FileSize {
    enum class Kind { None, Good, Broken } kind = Kind::None;  // None: absent, or not a PNG
    Size size;
    std::uint32_t width = 0, height = 0;  // as the header claims
};
struct State {
    std::string root;
    std::unordered_map<std::string, Size> sizes;      // catalogue and tests
    std::unordered_map<std::string, FileSize> files;  // read from the asset folder
    // Names sizeOf() has already logged. A new asset root does not clear it, so a name stays quiet
    // until reset().
    std::set<std::string> reported;
    std::set<std::string> markers;
};
// Built on first use, so a call made while other static objects are being constructed finds it
// ready.
State& state()
{
    static State s;
    return s;
}

bool safeName(const std::string& name)
{
    // Names are relative to the asset folder; nothing may climb out of it.
    if (name.empty() || name[0] == '/') return false;
    // Two dots in a row are refused wherever they stand, so "a..b.png" is turned away along with
    // "../b.png".
    return name.find("..") == std::string::npos;
}

// A header is only a claim: a huge one would make a button fill the screen, or the window eat gigabytes.
bool reasonable(std::uint32_t width, std::uint32_t height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

// Needs the first 24 bytes only: signature, chunk length, the chunk type IHDR at 12, then width at
// 16 and height at 20. A short file or a wrong signature stays None; a size out of range gives
// Broken and keeps the claimed numbers for the log.
FileSize readPngSize(const std::string& path)
{
    FileSize out;
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return out;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return out;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return out;
    // PNG stores numbers with the highest byte first: 00 00 02 80 gives 640. Each byte is widened
    // before its shift, so the top one cannot run into the sign bit of an int.
    auto be = [&](int o) {
        return (std::uint32_t(h[o]) << 24) | (std::uint32_t(h[o + 1]) << 16) | (std::uint32_t(h[o + 2]) << 8) |
               std::uint32_t(h[o + 3]);
    };
    out.width = be(16);
    out.height = be(20);
    if (!reasonable(out.width, out.height)) {
        out.kind = FileSize::Kind::Broken;
        return out;
    }
    out.kind = FileSize::Kind::Good;
    out.size = Size(static_cast<float>(out.width), static_cast<float>(out.height));
    return out;
}

// Absence is kept too: a file that appears later goes unnoticed here until setAssetRoot() or
// reset() clears the table. The returned reference survives later insertions, since unordered_map
// does not move its elements, but not such a clearing.
const FileSize& fileSizeOf(const std::string& name)
{
    State& s = state();
    if (auto it = s.files.find(name); it != s.files.end()) return it->second;
    const std::string path = pathOf(name);
    return s.files.emplace(name, path.empty() ? FileSize{} : readPngSize(path)).first->second;
}
} // namespace

void setAssetRoot(const std::string& folder)
{
    state().root = folder;
    state().files.clear();
}

const std::string& assetRoot() { return state().root; }

// Opens the file on each call, so its answer follows the disk and can differ from what
// fileSizeOf() has kept.
std::string pathOf(const std::string& name)
{
    if (state().root.empty() || !safeName(name)) return {};
    std::string path = state().root;
    if (path.back() != '/') path += '/';
    path += name;
    std::ifstream probe(path, std::ios::binary);
    return probe ? path : std::string();
}

bool hasFile(const std::string& name) { return !pathOf(name).empty(); }

void setSize(const std::string& name, Size size) { state().sizes[name] = size; }

void setMarker(const std::string& name) { state().markers.insert(name); }

bool isMarker(const std::string& name) { return state().markers.count(name) > 0; }

int loadCatalogue(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::vector<std::string> words;
        for (std::string w; ls >> w;) words.push_back(w);
        if (words.empty()) continue;
        // The last two words are the size; the name before them may hold blanks.
        float w = -1, h = -1;
        if (words.size() >= 3) {
            std::istringstream ws(words[words.size() - 2] + " " + words.back());
            // A failed read stores 0 in its target, so without this reset "door 40 tall" would be
            // taken as 40 x 0.
            if (!(ws >> w >> h)) w = h = -1;
        }
        if (w < 0 || h < 0) {
            Log::write("picture catalogue: bad line: " + line);
            continue;
        }
        // "big red door 40 60" gives the name "big red door". Runs of blanks shrink to one space,
        // so lookups must use single spaces. A repeated name replaces the earlier size but is
        // counted again.
        std::string name = words[0];
        for (std::size_t i = 1; i + 2 < words.size(); ++i) name += " " + words[i];
        setSize(name, {w, h});
        ++count;
    }
    return count;
}

std::string pictureFile(const std::string& name)
{
    return fileSizeOf(name).kind == FileSize::Kind::Broken ? std::string() : pathOf(name);
}

Size sizeOf(const std::string& name)
{
    State& s = state();
    const FileSize& file = fileSizeOf(name);
    if (file.kind == FileSize::Kind::Good) return file.size;
    const auto known = s.sizes.find(name);
    const Size placeholder = known != s.sizes.end() ? known->second : kDefaultSize;
    if (s.reported.insert(name).second) {
        std::ostringstream msg;
        if (file.kind == FileSize::Kind::Broken)
            msg << "broken picture " << name << " (its header claims " << file.width << " x " << file.height << ")";
        else
            msg << "missing picture " << name;
        msg << ": placeholder " << placeholder.width << " x " << placeholder.height;
        Log::write(msg.str());
    }
    return placeholder;
}

#ifdef QUELLORY_PNG
bool readsPng() { return true; }

// The library's simple interface keeps its errors and warnings in the image
// and prints nothing.
bool readPng(const std::string& path, Pixels& out, std::string& error)
{
    out = {};
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The iterators read the buffer directly and leave the stream's flags alone, so this catches a
    // file that did not open.
    if (!in && !in.eof()) {
        error = "cannot read " + path;
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Failures from here on go through this, so that whatever the library holds for the image is
    // freed.
    const auto failed = [&](const std::string& what) {
        error = path + ": " + what;
        png_image_free(&image);
        return false;
    };
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return failed(image.message);
    // Must come before the resize: with both sides at most 8192, the buffer needs no more than
    // 8192 * 8192 * 4 bytes, which is 256 MiB.
    if (!reasonable(image.width, image.height)) {
        std::ostringstream msg;
        msg << "a picture of " << image.width << " x " << image.height << " is beyond reason";
        return failed(msg.str());
    }
    // Makes the library convert grey, palette or 16-bit pictures to four bytes a pixel.
    // PNG_IMAGE_SIZE depends on it, so it is set first.
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        out.rgba.clear();
        return failed(image.message);
    }
    if (image.warning_or_error & PNG_IMAGE_WARNING) Log::write("picture " + path + ": " + image.message);
    // Set only after success, so a failed read leaves 0 x 0 and no pixels.
    out.width = image.width;
    out.height = image.height;
    png_image_free(&image);
    return true;
}

bool encodePng(const Pixels& in, std::vector<std::uint8_t>& out, std::string& error)
{
    out.clear();
    // The buffer must match exactly: 2 x 3 pixels need 24 bytes. The product is taken in size_t
    // rather than unsigned.
    if (in.width == 0 || in.height == 0 || in.rgba.size() != std::size_t{in.width} * in.height * 4) {
        error = "no pixels to write";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = in.width;
    image.height = in.height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, in.rgba.data(), 0, nullptr)) {
        out.resize(size);
        if (png_image_write_to_memory(&image, out.data(), &size, 0, in.rgba.data(), 0, nullptr)) {
            // The second call leaves the number of bytes written in size, and the buffer is cut to
            // it.
            out.resize(size);
            if (image.warning_or_error & PNG_IMAGE_WARNING) Log::write(std::string("picture: ") + image.message);
            return true;
        }
    }
    error = image.message;
    out.clear();
    png_image_free(&image);
    return false;
}
#else
// Without the library the same functions exist and fail with a reason, so callers need no
// condition of their own.
bool readsPng() { return false; }

bool readPng(const std::string& path, Pixels& out, std::string& error)
{
    out = {};
    error = path + ": this build reads no PNG files";
    return false;
}

bool encodePng(const Pixels&, std::vector<std::uint8_t>& out, std::string& error)
{
    out.clear();
    error = "this build writes no PNG files";
    return false;
}
#endif

void reset()
{
    State& s = state();
    s.root.clear();
    s.sizes.clear();
    s.files.clear();
    s.reported.clear();
    s.markers.clear();
}

} // namespace pf::Pictures
