#include "desktop/SceneRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include "platform/Director.h"
#include "platform/DragTests.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Pictures.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"

namespace desktop {

namespace {

constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Picture names: light on dark. Hit area labels: dark on the outline's colour.
constexpr SDL_Color kNameInk{245, 245, 245, 255};
constexpr SDL_Color kNamePlate{24, 24, 24, 235};
constexpr SDL_Color kLabelInk{20, 20, 20, 255};
constexpr SDL_Color kLabelPlate{SceneRenderer::kHitAreaColor.r, SceneRenderer::kHitAreaColor.g,
                                SceneRenderer::kHitAreaColor.b, 255};
constexpr SDL_Color kHitAreaInner{20, 20, 20, 255};
constexpr float kHitAreaInnerWidth = 1.0f;
constexpr float kPlatePadX = 3.0f, kPlatePadY = 1.0f;
// A name keeps this far from its box's edges, and from another name.
constexpr float kNameInset = 2.0f;
constexpr float kNameGap = 1.0f;
// A box narrower than this is too small to name.
constexpr float kSmallestRoom = 24.0f;

// A marker's cross: arms this long and this thick, in output pixels, light with a dark rim.
constexpr float kMarkerArm = 6.0f;
constexpr float kMarkerThickness = 2.0f;
constexpr SDL_Color kMarkerInk{235, 235, 235, 255};
constexpr SDL_Color kMarkerRim{20, 20, 20, 255};

// The held tool's test box: a ring just outside the box, a plus at its middle,
// and a finger's point drawn as a box this far round it (output pixels).
constexpr float kHeldRing = 2.0f;
constexpr float kHeldRim = 1.0f;
constexpr float kHeldArm = 14.0f;
constexpr float kFingerReach = 6.0f;
constexpr float kHeldClearance = 24.0f;  // names keep this far from a held box
constexpr SDL_Color kHeldRimColor{20, 20, 20, 255};

// The caption: its size at the design height, never below the smallest.
constexpr int kCaptionPixels = 26;
constexpr int kCaptionSmallest = 16;
constexpr float kCaptionWidthShare = 0.8f;
constexpr float kCaptionMargin = 0.03f;  // of the output height, below the plate
constexpr float kCaptionPadX = 14.0f, kCaptionPadY = 6.0f;
constexpr SDL_Color kCaptionInk{255, 255, 255, 255};
constexpr SDL_Color kCaptionPlate{0, 0, 0, 200};

// A text texture unused for this many frames is dropped.
constexpr std::uint64_t kTextLifetime = 120;
// Fitted names are remembered up to this many, then forgotten all at once.
constexpr std::size_t kFitMemory = 4096;

// The placeholder burst: dots flying out from the system's place.
constexpr int kBurstDots = 12;
constexpr float kBurstInner = 20.0f;   // design units at the start
constexpr float kBurstReach = 140.0f;  // how much farther they get by the end
constexpr float kBurstDot = 10.0f;
constexpr pf::Color3 kBurstColors[] = {{255, 220, 60}, {255, 120, 160}, {120, 220, 255}, {160, 255, 120}};

std::uint8_t mul8(int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

pf::Color3 tint(pf::Color3 a, pf::Color3 b) { return {mul8(a.r, b.r), mul8(a.g, b.g), mul8(a.b, b.b)}; }

SDL_Color sdl(pf::Color3 c, std::uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }

SDL_Color faded(SDL_Color c, std::uint8_t opacity) { return {c.r, c.g, c.b, mul8(c.a, opacity)}; }

float axisScale(float a, float b) { return std::sqrt(a * a + b * b); }

struct Painted {
    pf::Color3 color;
    std::uint8_t opacity;
};

using Quad = std::array<pf::Vec2, 4>;

std::vector<pf::Vec2> corners(const pf::Rect& rc)
{
    // Top left first and round clockwise, the order SDL uses for its own quads.
    return {{rc.minX(), rc.maxY()}, {rc.maxX(), rc.maxY()}, {rc.maxX(), rc.minY()}, {rc.minX(), rc.minY()}};
}

Quad onOutput(const pf::Transform& t, const pf::Rect& rc)
{
    const std::vector<pf::Vec2> c = corners(rc);
    return {t.apply(c[0]), t.apply(c[1]), t.apply(c[2]), t.apply(c[3])};
}

SDL_FRect hull(const Quad& q)
{
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const pf::Vec2& p : q) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float cross(pf::Vec2 o, pf::Vec2 a, pf::Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool holds(const Quad& q, pf::Vec2 p)
{
    bool below = false, above = false;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const float c = cross(q[i], q[(i + 1) % q.size()], p);
        below = below || c < 0.0f;
        above = above || c > 0.0f;
    }
    return !(below && above);
}

float area(const Quad& q) { return std::fabs(cross(q[0], q[1], q[2])) + std::fabs(cross(q[0], q[2], q[3])); }

bool meets(const SDL_FRect& a, const SDL_FRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool covers(const SDL_FRect& outer, const SDL_FRect& inner)
{
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

SDL_FRect grown(const SDL_FRect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// Node space (y up) to texture space (v down).
auto texMap(const pf::Size& whole, bool flipX, bool flipY)
{
    return [=](pf::Vec2 p) {
        float u = whole.width > 0 ? p.x / whole.width : 0.0f;
        float v = whole.height > 0 ? 1.0f - p.y / whole.height : 0.0f;
        if (flipX) u = 1.0f - u;
        if (flipY) v = 1.0f - v;
        return pf::Vec2(u, v);
    };
}

// Where a name may break: after '_', '-' or a blank, before the '.' of its
// extension, and where a small letter meets a capital ("ClockTick").
std::vector<std::string> nameParts(const std::string& s)
{
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(s[i]);
        const unsigned char prev = i > 0 ? static_cast<unsigned char>(s[i - 1]) : 0;
        const bool breakBefore = i > 0 && !part.empty() &&
                                 (prev == '_' || prev == '-' || prev == ' ' || ch == '.' ||
                                  (std::islower(prev) && std::isupper(ch)));
        if (breakBefore) {
            parts.push_back(part);
            part.clear();
        }
        part += static_cast<char>(ch);
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// A sentence breaks only after its blanks.
std::vector<std::string> words(const std::string& s)
{
    std::vector<std::string> parts;
    std::string part;
    for (char ch : s) {
        part += ch;
        if (ch == ' ') {
            parts.push_back(part);
            part.clear();
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

struct Broken {
    std::string text;  // the lines joined by '\n'
    int widest = 0;
    int lines = 0;
};

// The parts filled greedily into lines of at most `room` pixels (a part wider than that gets a line of its own).
Broken breakLines(TTF_Font* f, const std::vector<std::string>& parts, int room)
{
    auto width = [f](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return w;
    };
    Broken b;
    std::string line;
    auto end = [&] {
        const std::string l = trimmed(line);
        line.clear();
        if (l.empty()) return;
        if (!b.text.empty()) b.text += '\n';
        b.text += l;
        b.widest = std::max(b.widest, width(l));
        ++b.lines;
    };
    for (const std::string& part : parts) {
        if (!trimmed(line).empty() && width(trimmed(line + part)) > room) end();
        line += part;
    }
    end();
    return b;
}

} // namespace

const std::string& systemFontPath()
{
    static const std::string path = [] {
        for (const char* p : kSystemFonts)
            if (::access(p, R_OK) == 0) return std::string(p);
        return std::string();
    }();
    return path;
}

pf::Color3 SceneRenderer::placeholderColor(const std::string& picture)
{
    // FNV-1a, so the same picture keeps its colour and neighbours differ.
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : picture) {
        h ^= ch;
        h *= 16777619u;
    }
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const float v = 0.92f, s = 0.55f;
    const float c = v * s;
    const float x = c * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    const float m = v - c;
    auto byte = [&](float f) { return static_cast<std::uint8_t>(std::lround((f + m) * 255.0f)); };
    return {byte(r), byte(g), byte(b)};
}

struct SceneRenderer::Impl {
    SDL_Renderer* r = nullptr;
    bool ttf = false;
    pf::Transform viewport;  // design units to output pixels
    SDL_Rect frameClip{};    // the design frame on the output

    std::string root;  // the asset folder the caches below were filled from
    std::unordered_map<std::string, std::string> paths;
    std::unordered_map<std::string, SDL_Texture*> pictures;  // null: missing
    std::set<std::string> unreadable;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;

    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t used = 0;
    };
    std::unordered_map<std::string, Text> texts;
    std::uint64_t frame = 0;

    // The frame is gathered first and drawn after its names are laid out.
    struct Op {
        SDL_Texture* tex = nullptr;
        int vertex = 0, vertices = 0, index = 0, indices = 0;
        int name = -1;  // else the op draws this name
        bool area = false;  // part of a hit area's outline
    };
    std::vector<Op> ops;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // What the frame shows, in drawing order, in output pixels.
    enum class Kind { Art, Placeholder, Fill, Outline };
    struct Shown {
        Quad quad;
        SDL_FRect box;
        Kind kind;
        std::uint8_t opacity;
        std::size_t op;  // the first op that draws it
    };
    std::vector<Shown> shown;
    // Names and outlines of ops before this one are left out (see backdrop()).
    std::size_t hiddenBefore = 0;
    bool drawingArea = false;  // the ops being added outline a hit area

    struct Name {
        std::string text;
        bool label = false;  // a hit area's, else a picture's
        bool whole = false;  // shown whole or not at all, never clipped
        std::uint8_t opacity = 255;
        SDL_FRect room{};    // the owner's box less its edges
        std::size_t op = 0;
        // Laid out:
        const Text* tx = nullptr;
        SDL_FRect plate{};
    };
    std::vector<Name> names;

    struct Fit {
        int pixels = 0;
        std::string lines;  // the text with '\n' where it breaks
    };
    std::unordered_map<std::string, std::optional<Fit>> fits;

    ~Impl()
    {
        dropCaches();
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        if (ttf) TTF_Quit();
    }

    void dropCaches()
    {
        for (auto& [name, tex] : pictures)
            if (tex) SDL_DestroyTexture(tex);
        pictures.clear();
        paths.clear();
        unreadable.clear();
        for (auto& [key, text] : texts) SDL_DestroyTexture(text.texture);
        texts.clear();
    }

    // --- files

    const std::string& pathOf(const std::string& name)
    {
        if (pf::Pictures::assetRoot() != root) {
            dropCaches();
            root = pf::Pictures::assetRoot();
        }
        auto it = paths.find(name);
        if (it == paths.end()) it = paths.emplace(name, pf::Pictures::pictureFile(name)).first;
        return it->second;
    }

    SDL_Texture* picture(const std::string& name)
    {
        if (name.empty()) return nullptr;
        const std::string& path = pathOf(name);
        if (auto it = pictures.find(name); it != pictures.end()) return it->second;
        SDL_Texture* tex = nullptr;
        if (!path.empty()) {
            // Read by the engine, so the PNG library's messages go to its log.
            pf::Pictures::Pixels px;
            std::string error;
            if (pf::Pictures::readPng(path, px, error)) {
                if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.data(), static_cast<int>(px.width),
                                                                        static_cast<int>(px.height), 32,
                                                                        static_cast<int>(px.width * 4),
                                                                        SDL_PIXELFORMAT_RGBA32)) {
                    tex = SDL_CreateTextureFromSurface(r, s);
                    SDL_FreeSurface(s);
                }
                if (!tex) error = path + ": " + SDL_GetError();
            }
            if (tex)
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            else if (unreadable.insert(name).second)
                pf::Log::write("cannot draw picture " + error);
        }
        pictures.emplace(name, tex);
        return tex;
    }

    TTF_Font* font(const std::string& path, int pixels)
    {
        if (!ttf || path.empty()) return nullptr;
        const auto key = std::make_pair(path, pixels);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
        if (!f && unreadable.insert(path).second) pf::Log::write("cannot open font " + path + ": " + TTF_GetError());
        fonts.emplace(key, f);
        return f;
    }

    // White text in a texture, to be tinted when drawn; null for empty text or
    // no font. Lines break at '\n' only, each line centred or at the left.
    const Text* text(const std::string& fontPath, int pixels, const std::string& str, bool centred = false)
    {
        if (str.empty()) return nullptr;
        std::string key = fontPath;
        key += '\x1f';
        key += std::to_string(pixels);
        key += centred ? "\x1f|" : "\x1f<";
        key += str;
        if (auto it = texts.find(key); it != texts.end()) {
            it->second.used = frame;
            return &it->second;
        }
        TTF_Font* f = font(fontPath, pixels);
        if (!f) return nullptr;
        TTF_SetFontWrappedAlign(f, centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Surface* s =
            TTF_RenderUTF8_Blended_Wrapped(f, str.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (!s) return nullptr;
        Text t;
        t.texture = SDL_CreateTextureFromSurface(r, s);
        t.w = s->w;
        t.h = s->h;
        t.used = frame;
        SDL_FreeSurface(s);
        if (!t.texture) return nullptr;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        return &texts.emplace(std::move(key), t).first->second;
    }

    void dropOldTexts()
    {
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.used > kTextLifetime) {
                SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    // --- geometry

    // A convex polygon in a node's space, as a fan around its first point,
    // added to the frame's ops. uv maps a point of the polygon to the texture
    // (ignored without one).
    template <class UV>
    void fan(const pf::Transform& t, const std::vector<pf::Vec2>& pts, SDL_Color color, SDL_Texture* tex, UV uv)
    {
        if (pts.size() < 3 || color.a == 0) return;
        Op op;
        op.tex = tex;
        op.vertex = static_cast<int>(vertices.size());
        op.index = static_cast<int>(indices.size());
        for (const pf::Vec2& p : pts) {
            const pf::Vec2 s = t.apply(p);
            const pf::Vec2 tc = tex ? uv(p) : pf::Vec2();
            // SDL refuses the whole call for a coordinate a rounding error outside the texture.
            vertices.push_back({{s.x, s.y}, color, {std::clamp(tc.x, 0.0f, 1.0f), std::clamp(tc.y, 0.0f, 1.0f)}});
        }
        for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
            indices.push_back(0);
            indices.push_back(i);
            indices.push_back(i + 1);
        }
        op.vertices = static_cast<int>(pts.size());
        op.area = drawingArea;
        op.indices = static_cast<int>(indices.size()) - op.index;
        ops.push_back(op);
    }

    void fill(const pf::Transform& t, const pf::Rect& rc, SDL_Color color)
    {
        fan(t, corners(rc), color, nullptr, [](pf::Vec2) { return pf::Vec2(); });
    }

    // The part rc of a picture whose whole covers `whole`, flipped as asked.
    void image(const pf::Transform& t, const pf::Rect& rc, const pf::Size& whole, SDL_Texture* tex, SDL_Color color,
               bool flipX, bool flipY)
    {
        fan(t, corners(rc), color, tex, texMap(whole, flipX, flipY));
    }

    // A frame `width` output pixels wide just inside rc, whatever the node's scale.
    void edges(const pf::Transform& t, const pf::Rect& rc, float width, SDL_Color color)
    {
        const float sx = axisScale(t.a, t.b), sy = axisScale(t.c, t.d);
        if (rc.empty() || sx <= 0.0f || sy <= 0.0f) return;
        const float bx = std::min(width / sx, rc.size.width / 2);
        const float by = std::min(width / sy, rc.size.height / 2);
        const float x0 = rc.minX(), y0 = rc.minY(), w = rc.size.width, h = rc.size.height;
        fill(t, {x0, y0, w, by}, color);
        fill(t, {x0, y0 + h - by, w, by}, color);
        fill(t, {x0, y0 + by, bx, h - 2 * by}, color);
        fill(t, {x0 + w - bx, y0 + by, bx, h - 2 * by}, color);
    }

    // The rectangle less `by` output pixels on each side, as a box on the output.
    SDL_FRect inner(const Quad& q, float by) const { return grown(hull(q), -by); }

    void see(const pf::Transform& t, const pf::Rect& rc, Kind kind, std::uint8_t opacity, std::size_t firstOp)
    {
        const Quad q = onOutput(t, rc);
        if (area(q) >= 1.0f) shown.push_back({q, hull(q), kind, opacity, firstOp});
    }

    void addName(const std::string& text, bool label, std::uint8_t opacity, const SDL_FRect& room, bool whole = false)
    {
        if (text.empty() || opacity == 0 || room.w < kSmallestRoom || room.h <= 0.0f) return;
        Op op;
        op.name = static_cast<int>(names.size());
        names.push_back({text, label, label || whole, opacity, room, ops.size()});
        ops.push_back(op);
    }

    // --- what each kind of node draws

    // A target a held tool works on (a spot of dirt or foam) shows how far it
    // has come: its fill rises from the bottom with its opacity, strong
    // enough to see, under a whole frame; full, it is filled. Clear, it is
    // not drawn at all.
    void placeholder(const pf::Transform& t, const pf::Rect& rc, const std::string& name, Painted look,
                     bool worked = false)
    {
        if (rc.empty() || area(onOutput(t, rc)) < 1.0f) return;
        const std::size_t first = ops.size();
        const pf::Color3 c = tint(SceneRenderer::placeholderColor(name), look.color);
        const std::uint8_t edge = worked && look.opacity > 0 ? 255 : look.opacity;
        if (worked) {
            const float level = rc.size.height * static_cast<float>(look.opacity) / 255.0f;
            fill(t, {rc.minX(), rc.minY(), rc.size.width, level}, sdl(c, SceneRenderer::kWorkedFillAlpha));
        } else {
            fill(t, rc, sdl(c, mul8(look.opacity, SceneRenderer::kPlaceholderFillAlpha)));
        }
        edges(t, rc, SceneRenderer::kPlaceholderFrame, sdl(c, edge));
        see(t, rc, Kind::Placeholder, look.opacity, first);
        // A clipped name would hide the fill of a small spot.
        addName(name, false, edge, inner(onOutput(t, rc), SceneRenderer::kPlaceholderFrame + kNameInset), worked);
    }

    // A plus of arms `arm` and thickness `thick` (output pixels) round an
    // output point, in `ink` inside a rim `rim` wide.
    void plus(pf::Vec2 c, float arm, float thick, SDL_Color ink, float rim, SDL_Color rimColor)
    {
        const pf::Transform id;
        const auto one = [&](float a, float w, SDL_Color color) {
            fill(id, {c.x - a, c.y - w / 2, 2 * a, w}, color);
            fill(id, {c.x - w / 2, c.y - a, w, a - w / 2}, color);
            fill(id, {c.x - w / 2, c.y + w / 2, w, a - w / 2}, color);
        };
        one(arm + rim, thick + 2 * rim, rimColor);
        one(arm, thick, ink);
    }

    // A missing marker: a small cross at its middle, drawn like an outline (a
    // view's backdrop hides it), never a box that looks like an object.
    void marker(const pf::Transform& t, const pf::Rect& rc, std::uint8_t opacity)
    {
        if (opacity == 0) return;
        const pf::Vec2 c = t.apply({rc.midX(), rc.midY()});
        drawingArea = true;
        plus(c, kMarkerArm, kMarkerThickness, faded(kMarkerInk, opacity), 1.0f, faded(kMarkerRim, opacity));
        drawingArea = false;
    }

    // Whether the top-most picture at an output point (colours and outlines
    // aside) is art, not a placeholder; false where no picture is.
    bool artAt(pf::Vec2 at) const
    {
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            if (it->kind == Kind::Fill || it->kind == Kind::Outline || !holds(it->quad, at)) continue;
            return it->kind == Kind::Art;
        }
        return false;
    }

    // A hit area's outline and label, unless art is shown there.
    void hitArea(const pf::Transform& t, const pf::Rect& rc, const std::string& label, bool checkArt)
    {
        const Quad q = onOutput(t, rc);
        if (rc.empty() || area(q) < 1.0f) return;
        if (checkArt && artAt(t.apply({rc.midX(), rc.midY()}))) return;
        drawingArea = true;
        see(t, rc, Kind::Outline, 255, ops.size());
        edges(t, rc, SceneRenderer::kHitAreaFrame, sdl(SceneRenderer::kHitAreaColor, 255));
        const float sx = axisScale(t.a, t.b), sy = axisScale(t.c, t.d);
        const float fx = std::min(SceneRenderer::kHitAreaFrame / sx, rc.size.width / 2);
        const float fy = std::min(SceneRenderer::kHitAreaFrame / sy, rc.size.height / 2);
        const pf::Rect inside{rc.minX() + fx, rc.minY() + fy, rc.size.width - 2 * fx, rc.size.height - 2 * fy};
        if (!inside.empty()) edges(t, inside, kHitAreaInnerWidth, kHitAreaInner);
        drawingArea = false;
        addName(label, true, 255, inner(q, SceneRenderer::kHitAreaFrame + kHitAreaInnerWidth + kNameInset));
    }

    void sprite(const pf::Sprite& s, const pf::Transform& t)
    {
        const pf::Size size = s.getContentSize();
        if (s.getPictureName().empty() || size.width <= 0 || size.height <= 0) return;
        const Painted look{s.getColor(), s.getOpacity()};
        const pf::Rect box{0, 0, size.width, size.height};
        if (SDL_Texture* tex = picture(s.getPictureName())) {
            const std::size_t first = ops.size();
            image(t, box, size, tex, sdl(look.color, look.opacity), s.isFlippedX(), s.isFlippedY());
            if (look.opacity > 0) see(t, box, Kind::Art, look.opacity, first);
            return;
        }
        if (pf::Pictures::isMarker(s.getPictureName()))
            marker(t, box, look.opacity);
        else
            placeholder(t, box, s.getPictureName(), look, pf::DragTests::get().isTarget(&s));
        if (!s.getOutlineLabel().empty()) hitArea(t, box, s.getOutlineLabel(), false);
    }

    void label(const pf::Label& l, const pf::Transform& t)
    {
        // Set at the output's size so the text stays sharp; node scaling stretches it.
        const float view = std::max(std::fabs(viewport.a), std::fabs(viewport.d));
        const int pixels = std::max(1, static_cast<int>(std::lround(l.getFontSize() * view)));
        std::string fontPath = pathOf(l.getFontFile());
        if (fontPath.empty()) fontPath = systemFontPath();
        const Text* tx = text(fontPath, pixels, l.getString());
        if (!tx) return;
        const float k = l.getFontSize() / static_cast<float>(pixels);
        const float w = static_cast<float>(tx->w) * k, h = static_cast<float>(tx->h) * k;
        // The measured box is an estimate: keep the anchor point where the game put it.
        const pf::Size box = l.getContentSize();
        const pf::Vec2 a = l.getAnchorPoint();
        const pf::Rect at{a.x * (box.width - w), a.y * (box.height - h), w, h};
        fan(t, corners(at), sdl(l.getColor(), l.getOpacity()), tx->texture, [&](pf::Vec2 p) {
            return pf::Vec2((p.x - at.minX()) / w, 1.0f - (p.y - at.minY()) / h);
        });
    }

    // The boundary point of [0,w]x[0,h] seen from m in direction d.
    static pf::Vec2 edgeFrom(pf::Vec2 m, pf::Vec2 d, pf::Size s)
    {
        float best = 1e30f;
        if (d.x > 1e-6f) best = std::min(best, (s.width - m.x) / d.x);
        if (d.x < -1e-6f) best = std::min(best, -m.x / d.x);
        if (d.y > 1e-6f) best = std::min(best, (s.height - m.y) / d.y);
        if (d.y < -1e-6f) best = std::min(best, -m.y / d.y);
        return m + d * std::max(0.0f, best);
    }

    // A radial bar: a sweep from twelve o'clock, clockwise (anticlockwise when reversed), round its midpoint.
    static std::vector<pf::Vec2> sweep(pf::Size s, pf::Vec2 mid, float fraction, bool reverse)
    {
        const float turn = 2.0f * static_cast<float>(M_PI);
        const float side = reverse ? -1.0f : 1.0f;
        const pf::Vec2 m{std::clamp(mid.x, 0.0f, 1.0f) * s.width, std::clamp(mid.y, 0.0f, 1.0f) * s.height};
        const float end = fraction * turn;
        std::vector<float> angles{0.0f, end};
        for (pf::Vec2 c : corners({0, 0, s.width, s.height})) {
            float a = std::atan2(side * (c.x - m.x), c.y - m.y);
            if (a < 0) a += turn;
            if (a > 0.0f && a < end) angles.push_back(a);
        }
        std::sort(angles.begin(), angles.end());
        std::vector<pf::Vec2> pts{m};
        for (float a : angles) pts.push_back(edgeFrom(m, {side * std::sin(a), std::cos(a)}, s));
        return pts;
    }

    void progressBar(const pf::ProgressBar& bar, const pf::Transform& t)
    {
        const pf::Sprite* s = bar.getSprite();
        const pf::Size size = bar.getContentSize();
        if (!s || s->getPictureName().empty() || size.width <= 0 || size.height <= 0) return;
        const Painted look{tint(bar.getColor(), s->getColor()), mul8(bar.getOpacity(), s->getOpacity())};
        SDL_Texture* tex = picture(s->getPictureName());
        const pf::Rect whole{0, 0, size.width, size.height};

        if (bar.getType() == pf::ProgressBar::Type::Bar) {
            const pf::Rect part = bar.shownRect();
            if (!tex) {
                placeholder(t, part, s->getPictureName(), look);
                return;
            }
            const std::size_t first = ops.size();
            image(t, part, size, tex, sdl(look.color, look.opacity), s->isFlippedX(), s->isFlippedY());
            if (look.opacity > 0 && !part.empty()) see(t, part, Kind::Art, look.opacity, first);
            return;
        }
        const float f = bar.getPercentage() / 100.0f;
        if (f <= 0.0f) return;
        if (f >= 1.0f) {
            if (!tex) {
                placeholder(t, whole, s->getPictureName(), look);
                return;
            }
            const std::size_t first = ops.size();
            image(t, whole, size, tex, sdl(look.color, look.opacity), s->isFlippedX(), s->isFlippedY());
            if (look.opacity > 0) see(t, whole, Kind::Art, look.opacity, first);
            return;
        }
        const std::vector<pf::Vec2> pts = sweep(size, bar.getMidpoint(), f, bar.isReverseDirection());
        if (tex) {
            fan(t, pts, sdl(look.color, look.opacity), tex, texMap(size, s->isFlippedX(), s->isFlippedY()));
        } else {
            const pf::Color3 c = tint(SceneRenderer::placeholderColor(s->getPictureName()), look.color);
            fan(t, pts, sdl(c, look.opacity), nullptr, [](pf::Vec2) { return pf::Vec2(); });
        }
    }

    void particles(const pf::ParticleSystem& p, const pf::Transform& t)
    {
        if (!p.isActive()) return;
        const float d = p.getDuration();
        const float progress = d > 0.0f ? std::clamp(p.getElapsed() / d, 0.0f, 1.0f) : std::fmod(p.getElapsed(), 1.0f);
        const std::uint8_t alpha = mul8(p.getOpacity(), static_cast<int>(std::lround(255.0f * (1.0f - progress))));
        if (alpha == 0) return;
        const pf::Size size = p.getContentSize();
        const pf::Vec2 a = p.getAnchorPoint();
        const pf::Vec2 centre{a.x * size.width, a.y * size.height};
        const float reach = kBurstInner + kBurstReach * progress;
        const float dot = kBurstDot * (1.0f - 0.5f * progress);
        for (int i = 0; i < kBurstDots; ++i) {
            const float ang = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / kBurstDots;
            const pf::Vec2 c = centre + pf::Vec2(std::cos(ang), std::sin(ang)) * reach;
            const pf::Color3 col = tint(kBurstColors[i % std::size(kBurstColors)], p.getColor());
            // A small diamond, like a star seen from afar.
            fan(t, {{c.x, c.y - dot}, {c.x + dot, c.y}, {c.x, c.y + dot}, {c.x - dot, c.y}}, sdl(col, alpha), nullptr,
                [](pf::Vec2) { return pf::Vec2(); });
        }
    }

    static bool drawsItself(const pf::Node& n)
    {
        return dynamic_cast<const pf::Sprite*>(&n) || dynamic_cast<const pf::Label*>(&n) ||
               dynamic_cast<const pf::ProgressBar*>(&n) || dynamic_cast<const pf::ParticleSystem*>(&n) ||
               dynamic_cast<const pf::LayerColor*>(&n);
    }

    // A node that only marks a hit area.
    static bool isHitArea(const pf::Node& n) { return !n.getOutlineLabel().empty() && !drawsItself(n); }

    void drawSelf(const pf::Node& n, const pf::Transform& t)
    {
        if (auto* s = dynamic_cast<const pf::Sprite*>(&n)) {
            sprite(*s, t);
        } else if (auto* l = dynamic_cast<const pf::Label*>(&n)) {
            label(*l, t);
        } else if (auto* b = dynamic_cast<const pf::ProgressBar*>(&n)) {
            progressBar(*b, t);
        } else if (auto* p = dynamic_cast<const pf::ParticleSystem*>(&n)) {
            particles(*p, t);
        } else if (dynamic_cast<const pf::LayerColor*>(&n)) {
            const pf::Size size = n.getContentSize();
            const std::size_t first = ops.size();
            fill(t, {0, 0, size.width, size.height}, sdl(n.getColor(), n.getOpacity()));
            if (n.getOpacity() > 0) see(t, {0, 0, size.width, size.height}, Kind::Fill, n.getOpacity(), first);
        } else if (!n.getOutlineLabel().empty()) {
            const pf::Size size = n.getContentSize();
            hitArea(t, {0, 0, size.width, size.height}, n.getOutlineLabel(), true);
        }
    }

    // Children below zero first, then the node, then those at zero, then the
    // hit areas held back from those two groups, then the rest; a hidden node
    // hides its children too.
    void visit(const pf::Node& n, const pf::Transform& parent)
    {
        if (!n.isVisible()) return;
        const pf::Transform t = parent * n.getNodeToParentTransform();
        const auto& kids = n.getChildren();
        std::vector<const pf::Node*> areas;
        auto visitOrHold = [&](const pf::Node* kid) {
            if (isHitArea(*kid))
                areas.push_back(kid);
            else
                visit(*kid, t);
        };
        std::size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visitOrHold(kids[i]);
        drawSelf(n, t);
        for (; i < kids.size() && kids[i]->getLocalZOrder() == 0; ++i) visitOrHold(kids[i]);
        for (const pf::Node* a : areas) visit(*a, t);
        for (; i < kids.size(); ++i) visit(*kids[i], t);
    }

    // A full-frame placeholder (or colour) at full opacity is a view's
    // backdrop: its art would hide all drawn before it. The boxes below still
    // show through the placeholder, but their names and outlines are left
    // out, as they belong to what the view covers.
    void backdrop()
    {
        hiddenBefore = 0;
        const SDL_FRect frameBox = grown({static_cast<float>(frameClip.x), static_cast<float>(frameClip.y),
                                          static_cast<float>(frameClip.w), static_cast<float>(frameClip.h)},
                                         -1.0f);
        for (auto s = shown.rbegin(); s != shown.rend(); ++s) {
            if ((s->kind == Kind::Placeholder || s->kind == Kind::Fill) && s->opacity == 255 &&
                covers(s->box, frameBox)) {
                hiddenBefore = s->op;
                return;
            }
        }
    }

    // --- the held tool's test boxes

    // Drawn only where the tool has no art: the top-most picture under the
    // finger (the tool follows it) is a placeholder, or nothing is there.
    bool showsHeldBoxes() const
    {
        const pf::DragTests& tests = pf::DragTests::get();
        if (!tests.isDragging() || tests.boxes().empty()) return false;
        return !artAt(viewport.apply(tests.finger()));
    }

    // Each box as a ring just outside its edges (a dark line either side for
    // contrast), so the smallest hit point stays open, over a plus at its
    // middle whose arms reach out of the smallest box.
    void heldBoxes()
    {
        const SDL_Color ink = sdl(SceneRenderer::kHeldBoxColor, 255);
        for (const pf::DragTests::Tested& tested : pf::DragTests::get().boxes()) {
            const pf::Transform t = viewport * tested.toWorld;
            const float sx = axisScale(t.a, t.b), sy = axisScale(t.c, t.d);
            if (!(sx > 0.0f) || !(sy > 0.0f)) continue;
            const auto around = [&](const pf::Rect& in, float px) {
                return pf::Rect{in.minX() - px / sx, in.minY() - px / sy, in.size.width + 2 * px / sx,
                                in.size.height + 2 * px / sy};
            };
            const pf::Rect box = tested.point ? around(tested.box, kFingerReach) : tested.box;
            const pf::Vec2 c = t.apply({box.midX(), box.midY()});
            plus(c, kHeldArm, kHeldRing, ink, kHeldRim, kHeldRimColor);
            edges(t, around(box, 2 * kHeldRim + kHeldRing), kHeldRim, kHeldRimColor);
            edges(t, around(box, kHeldRim + kHeldRing), kHeldRing, ink);
            edges(t, around(box, kHeldRim), kHeldRim, kHeldRimColor);
        }
    }

    // --- names

    // The size and line breaks that fit a name into its room, largest first;
    // at the smallest size a picture's name that still does not fit is clipped.
    std::optional<Fit> fit(const Name& n)
    {
        const int roomW = static_cast<int>(std::floor(n.room.w - 2 * kPlatePadX));
        const int roomH = static_cast<int>(std::floor(n.room.h - 2 * kPlatePadY));
        std::string key = n.text;
        for (int v : {roomW, roomH, n.label ? 1 : 0, n.whole ? 1 : 0}) {
            key += '\x1f';
            key += std::to_string(v);
        }
        if (auto it = fits.find(key); it != fits.end()) return it->second;
        if (fits.size() >= kFitMemory) fits.clear();

        std::optional<Fit> best;
        const int largest = n.label ? SceneRenderer::kLabelPixels : SceneRenderer::kNamePixels;
        const std::vector<std::string> parts = nameParts(n.text);
        for (int px = largest; px >= SceneRenderer::kSmallestName; --px) {
            TTF_Font* f = font(systemFontPath(), px);
            if (!f) break;
            const Broken b = breakLines(f, parts, roomW);
            if (b.widest <= roomW && b.lines * TTF_FontLineSkip(f) <= roomH) {
                best = Fit{px, b.text};
                break;
            }
            // A picture's name is clipped at the smallest size, provided one line shows whole
            // in height. A label cut short would say something else ("teet"), and a worked
            // spot's would hide its fill, so those are left out.
            if (!n.whole && px == SceneRenderer::kSmallestName && TTF_FontHeight(f) <= roomH) best = Fit{px, b.text};
        }
        fits.emplace(std::move(key), best);
        return best;
    }

    // Top-most first: each name takes the first free spot of its box, one no
    // later picture covers if there is such a spot (a picture that covers the
    // whole box does not count: there is no way round it).
    void layoutNames(bool clearHeldBoxes)
    {
        const float outlineWidth = SceneRenderer::kHitAreaFrame + kHitAreaInnerWidth;
        std::vector<SDL_FRect> taken;
        // No name over the held box and round it: that is where the person looks.
        if (clearHeldBoxes)
            for (const pf::DragTests::Tested& tested : pf::DragTests::get().boxes())
                taken.push_back(grown(hull(onOutput(viewport * tested.toWorld, tested.box)), kHeldClearance));
        for (auto n = names.rbegin(); n != names.rend(); ++n) {
            if (n->op < hiddenBefore) continue;
            const std::optional<Fit> f = fit(*n);
            if (!f) continue;
            const Text* tx = text(systemFontPath(), f->pixels, f->lines, true);
            if (!tx) continue;
            const SDL_FRect& room = n->room;
            const float w = std::min(static_cast<float>(tx->w) + 2 * kPlatePadX, room.w);
            const float h = std::min(static_cast<float>(tx->h) + 2 * kPlatePadY, room.h);
            const float xs[] = {room.x + (room.w - w) / 2, room.x, room.x + room.w - w};
            const float ys[] = {room.y + (room.h - h) / 2, room.y, room.y + room.h - h};
            constexpr int kSpots[][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}};
            std::optional<SDL_FRect> free, clear;
            for (const auto& spot : kSpots) {
                const SDL_FRect plate{xs[spot[0]], ys[spot[1]], w, h};
                const SDL_FRect spaced = grown(plate, kNameGap);
                if (std::any_of(taken.begin(), taken.end(), [&](const SDL_FRect& o) { return meets(o, spaced); }))
                    continue;
                if (!free) free = plate;
                const bool covered = std::any_of(shown.begin(), shown.end(), [&](const Shown& s) {
                    if (s.op <= n->op || !meets(s.box, plate) || covers(s.box, room)) return false;
                    // An outline is only its frame: a name well inside it is not covered.
                    return s.kind != Kind::Outline || !covers(grown(s.box, -outlineWidth), plate);
                });
                if (!covered) {
                    clear = plate;
                    break;
                }
            }
            const std::optional<SDL_FRect> at = clear ? clear : free;
            if (!at) continue;
            n->tx = tx;
            n->plate = *at;
            taken.push_back(*at);
        }
    }

    // --- drawing

    void quadNow(const SDL_FRect& rc, SDL_Color color, SDL_Texture* tex)
    {
        const SDL_Vertex v[4] = {
            {{rc.x, rc.y}, color, {0, 0}},
            {{rc.x + rc.w, rc.y}, color, {1, 0}},
            {{rc.x + rc.w, rc.y + rc.h}, color, {1, 1}},
            {{rc.x, rc.y + rc.h}, color, {0, 1}},
        };
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, tex, v, 4, idx, 6);
    }

    // The text centred on its plate; text wider than the plate starts at its left, so
    // the clip cuts the end of a name rather than both ends.
    void plateNow(const SDL_FRect& plate, const Text& tx, SDL_Color plateColor, SDL_Color ink, float padX)
    {
        quadNow(plate, plateColor, nullptr);
        const float w = static_cast<float>(tx.w), h = static_cast<float>(tx.h);
        const float x = w + 2 * padX > plate.w ? plate.x + padX : plate.x + (plate.w - w) / 2;
        quadNow({std::round(x), std::round(plate.y + (plate.h - h) / 2), w, h}, ink, tx.texture);
    }

    void drawName(const Name& n)
    {
        if (!n.tx) return;
        // No letter off its plate: that is where it would be unreadable.
        const SDL_Rect plate{static_cast<int>(std::floor(n.plate.x)), static_cast<int>(std::floor(n.plate.y)),
                             static_cast<int>(std::ceil(n.plate.w)), static_cast<int>(std::ceil(n.plate.h))};
        SDL_Rect clip;
        if (!SDL_IntersectRect(&plate, &frameClip, &clip)) return;
        SDL_RenderSetClipRect(r, &clip);
        if (n.label)
            plateNow(n.plate, *n.tx, faded(kLabelPlate, n.opacity), faded(kLabelInk, n.opacity), kPlatePadX);
        else
            plateNow(n.plate, *n.tx, faded(kNamePlate, n.opacity), faded(kNameInk, n.opacity), kPlatePadX);
        SDL_RenderSetClipRect(r, &frameClip);
    }

    void flush()
    {
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const Op& op = ops[i];
            if (i < hiddenBefore && op.area) continue;
            if (op.name >= 0) {
                drawName(names[static_cast<std::size_t>(op.name)]);
                continue;
            }
            SDL_RenderGeometry(r, op.tex, vertices.data() + op.vertex, op.vertices, indices.data() + op.index,
                               op.indices);
        }
        ops.clear();
        vertices.clear();
        indices.clear();
        names.clear();
        shown.clear();
        hiddenBefore = 0;
    }

    // Design units (y up) to output pixels (y down), and the design frame's place on the output.
    SDL_Rect setViewport(int outW, int outH)
    {
        const pf::View* v = pf::Director::get().getOpenGLView();
        const pf::Size design = v ? v->getDesignResolutionSize() : pf::kDefaultDesignSize;
        const pf::ResolutionPolicy policy = v ? v->getResolutionPolicy() : pf::ResolutionPolicy::ExactFit;
        const float W = static_cast<float>(outW), H = static_cast<float>(outH);
        float kx = W / design.width, ky = H / design.height;
        float ox = 0, oy = 0;
        if (policy != pf::ResolutionPolicy::ExactFit) {
            const float k = policy == pf::ResolutionPolicy::ShowAll ? std::min(kx, ky) : std::max(kx, ky);
            kx = ky = k;
            ox = (W - design.width * k) / 2;
            oy = (H - design.height * k) / 2;
        }
        viewport = {kx, 0, 0, -ky, ox, H - oy};
        return {static_cast<int>(std::lround(ox)), static_cast<int>(std::lround(oy)),
                static_cast<int>(std::lround(design.width * kx)), static_cast<int>(std::lround(design.height * ky))};
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>())
{
    impl_->r = renderer;
    impl_->ttf = TTF_Init() == 0;
    if (!impl_->ttf) pf::Log::write(std::string("no text drawing: ") + TTF_GetError());
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::drawFrame()
{
    Impl& m = *impl_;
    ++m.frame;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.r, &w, &h);
    m.frameClip = m.setViewport(w, h);

    SDL_RenderSetClipRect(m.r, nullptr);
    SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.r, 0, 0, 0, 255);
    SDL_RenderClear(m.r);
    SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(m.r, &m.frameClip);

    const pf::Director& d = pf::Director::get();
    if (const pf::Node* scene = d.getSceneShown()) m.visit(*scene, m.viewport);
    m.backdrop();
    const bool held = m.showsHeldBoxes();
    m.layoutNames(held);
    m.flush();
    if (held) {
        m.heldBoxes();
        m.flush();
    }
    if (const std::uint8_t cover = d.getFadeCover(); cover > 0) {
        const pf::Size design = d.getWinSize();
        m.fill(m.viewport, {0, 0, design.width, design.height}, SDL_Color{0, 0, 0, cover});
        m.flush();
    }
    SDL_RenderSetClipRect(m.r, nullptr);
    m.dropOldTexts();
}

void SceneRenderer::drawCaption(const std::string& text)
{
    Impl& m = *impl_;
    if (text.empty()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.r, &w, &h);
    const int pixels = std::max(kCaptionSmallest, static_cast<int>(std::lround(kCaptionPixels * h / 768.0)));
    const int wrap = std::max(1, static_cast<int>(static_cast<float>(w) * kCaptionWidthShare));
    TTF_Font* f = m.font(systemFontPath(), pixels);
    if (!f) return;
    const Impl::Text* tx = m.text(systemFontPath(), pixels, breakLines(f, words(text), wrap).text, true);
    if (!tx) return;
    const float pw = static_cast<float>(tx->w) + 2 * kCaptionPadX, ph = static_cast<float>(tx->h) + 2 * kCaptionPadY;
    const SDL_FRect plate{std::round((static_cast<float>(w) - pw) / 2),
                          std::round(static_cast<float>(h) * (1.0f - kCaptionMargin) - ph), pw, ph};
    SDL_RenderSetClipRect(m.r, nullptr);
    SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_BLEND);
    m.plateNow(plate, *tx, kCaptionPlate, kCaptionInk, kCaptionPadX);
}

} // namespace desktop
