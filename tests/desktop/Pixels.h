// Helpers of the desktop tests: an asset folder of pictures the test paints
// itself, and a drawn frame whose pixels are read in design units.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/SceneRenderer.h"
#include "desktop/Snapshot.h"
#include "platform/Pictures.h"

namespace desktop_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};

// Within a couple of steps: blending rounds.
inline ::testing::AssertionResult near(const Rgb& got, const Rgb& want, int tolerance = 3)
{
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

// A fresh folder for the test's pictures, made the engine's asset folder.
class AssetFolder {
public:
    AssetFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& ch : name)
            if (ch == '/') ch = '-';
        dir_ = std::filesystem::temp_directory_path() / ("quellory-desktop-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        pf::Pictures::setAssetRoot(dir_.string());
    }
    ~AssetFolder() { std::filesystem::remove_all(dir_); }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }

    // A PNG whose pixel (x, y), row 0 on top, has the colour paint gives.
    void png(const std::string& name, int w, int h, const std::function<Rgb(int x, int y)>& paint) const
    {
        pf::Pictures::Pixels px;
        px.width = static_cast<unsigned>(w);
        px.height = static_cast<unsigned>(h);
        px.rgba.resize(px.width * px.height * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb c = paint(x, y);
                std::uint8_t* p = &px.rgba[(static_cast<std::size_t>(y) * px.width + static_cast<std::size_t>(x)) * 4];
                p[0] = static_cast<std::uint8_t>(c.r);
                p[1] = static_cast<std::uint8_t>(c.g);
                p[2] = static_cast<std::uint8_t>(c.b);
                p[3] = 255;
            }
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(pf::Pictures::encodePng(px, bytes, error)) << error;
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }
    void solid(const std::string& name, int w, int h, Rgb c) const
    {
        png(name, w, h, [c](int, int) { return c; });
    }

private:
    std::filesystem::path dir_;
};

// A PNG file read back as a surface; null when it cannot be read.
inline SDL_Surface* readPngSurface(const std::string& file)
{
    pf::Pictures::Pixels px;
    std::string error;
    if (!pf::Pictures::readPng(file, px, error)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(px.width), static_cast<int>(px.height), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (unsigned y = 0; y < px.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * static_cast<unsigned>(s->pitch),
                    &px.rgba[static_cast<std::size_t>(y) * px.width * 4], px.width * 4);
    return s;
}

// The director's frame as drawn now.
class Frame {
public:
    explicit Frame(int w = desktop::kSnapshotWidth, int h = desktop::kSnapshotHeight)
        : s_(desktop::renderFrame({w, h}), SDL_FreeSurface)
    {
    }
    explicit Frame(const desktop::SnapshotOptions& options) : s_(desktop::renderFrame(options), SDL_FreeSurface) {}
    explicit Frame(SDL_Surface* s) : s_(s, SDL_FreeSurface) {}

    bool ok() const { return s_ != nullptr; }
    int width() const { return s_->w; }
    int height() const { return s_->h; }
    // The output pixel column x, row y (row 0 on top).
    Rgb pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= s_->w || y >= s_->h) return {-1, -1, -1};
        Uint8 r = 0, g = 0, b = 0;
        const auto* p = static_cast<const std::uint8_t*>(s_->pixels) + y * s_->pitch + x * s_->format->BytesPerPixel;
        Uint32 v = 0;
        std::memcpy(&v, p, s_->format->BytesPerPixel);
        SDL_GetRGB(v, s_->format, &r, &g, &b);
        return {r, g, b};
    }
    // The pixel holding design point (x, y) when the frame is the design size.
    Rgb at(float x, float y) const
    {
        return pixel(static_cast<int>(std::floor(x)), s_->h - 1 - static_cast<int>(std::floor(y)));
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s_;
};

inline Rgb rgb(pf::Color3 c) { return {c.r, c.g, c.b}; }

// Pixels of the design rectangle r for which lit holds.
inline int countIn(const Frame& f, const pf::Rect& r, const std::function<bool(Rgb)>& lit)
{
    int n = 0;
    for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x)
        for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y)
            if (lit(f.at(static_cast<float>(x), static_cast<float>(y)))) ++n;
    return n;
}

// The colour of hit area outlines.
inline bool amber(Rgb c)
{
    const Rgb a = rgb(desktop::SceneRenderer::kHitAreaColor);
    return std::abs(c.r - a.r) <= 4 && std::abs(c.g - a.g) <= 4 && std::abs(c.b - a.b) <= 4;
}

// A hit area's outline on the box: amber just inside each edge and not just outside it.
inline ::testing::AssertionResult outlined(const Frame& f, const pf::Rect& box)
{
    const float mx = box.midX(), my = box.midY();
    const struct {
        const char* where;
        pf::Vec2 in, out;
    } edges[] = {
        {"left", {box.minX() + 0.5f, my}, {box.minX() - 1.5f, my}},
        {"right", {box.maxX() - 0.5f, my}, {box.maxX() + 1.5f, my}},
        {"bottom", {mx, box.minY() + 0.5f}, {mx, box.minY() - 1.5f}},
        {"top", {mx, box.maxY() - 0.5f}, {mx, box.maxY() + 1.5f}},
    };
    for (const auto& e : edges) {
        if (!amber(f.at(e.in.x, e.in.y)))
            return ::testing::AssertionFailure() << e.where << " edge is " << f.at(e.in.x, e.in.y);
        if (amber(f.at(e.out.x, e.out.y)))
            return ::testing::AssertionFailure() << "amber outside the " << e.where << " edge";
    }
    return ::testing::AssertionSuccess();
}

} // namespace desktop_test
