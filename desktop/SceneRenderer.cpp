#include "desktop/SceneRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include "platform/Director.h"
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

// Placeholder names are set in this size, then shrunk to fit their frame.
constexpr int kNamePixels = 16;
// Below this height a name is not worth drawing.
constexpr float kSmallestName = 6.0f;
constexpr SDL_Color kNameColor{20, 20, 20, 255};
// A text texture unused for this many frames is dropped.
constexpr std::uint64_t kTextLifetime = 120;

// The placeholder burst: dots flying out from the system's place.
constexpr int kBurstDots = 12;
constexpr float kBurstInner = 20.0f;   // design units at the start
constexpr float kBurstReach = 140.0f;  // how much farther they get by the end
constexpr float kBurstDot = 10.0f;
constexpr pf::Color3 kBurstColors[] = {{255, 220, 60}, {255, 120, 160}, {120, 220, 255}, {160, 255, 120}};

std::uint8_t mul8(int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

pf::Color3 tint(pf::Color3 a, pf::Color3 b) { return {mul8(a.r, b.r), mul8(a.g, b.g), mul8(a.b, b.b)}; }

SDL_Color sdl(pf::Color3 c, std::uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }

float axisScale(float a, float b) { return std::sqrt(a * a + b * b); }

struct Painted {
    pf::Color3 color;
    std::uint8_t opacity;
};

std::vector<pf::Vec2> corners(const pf::Rect& rc)
{
    // Top left first and round clockwise, the order SDL uses for its own quads.
    return {{rc.minX(), rc.maxY()}, {rc.maxX(), rc.maxY()}, {rc.maxX(), rc.minY()}, {rc.minX(), rc.minY()}};
}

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

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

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
            if (SDL_Surface* s = IMG_Load(path.c_str())) {
                tex = SDL_CreateTextureFromSurface(r, s);
                SDL_FreeSurface(s);
            }
            if (tex)
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            else if (unreadable.insert(name).second)
                pf::Log::write("cannot draw picture " + path + ": " + SDL_GetError());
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

    // White text in a texture, to be tinted when drawn; null for empty text or no font.
    const Text* text(const std::string& fontPath, int pixels, const std::string& str)
    {
        if (str.empty()) return nullptr;
        std::string key = fontPath;
        key += '\x1f';
        key += std::to_string(pixels);
        key += '\x1f';
        key += str;
        if (auto it = texts.find(key); it != texts.end()) {
            it->second.used = frame;
            return &it->second;
        }
        TTF_Font* f = font(fontPath, pixels);
        if (!f) return nullptr;
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, str.c_str(), SDL_Color{255, 255, 255, 255}, 0);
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

    // A convex polygon in a node's space, as a fan around its first point.
    // uv maps a point of the polygon to the texture (ignored without one).
    template <class UV>
    void fan(const pf::Transform& t, const std::vector<pf::Vec2>& pts, SDL_Color color, SDL_Texture* tex, UV uv)
    {
        if (pts.size() < 3 || color.a == 0) return;
        vertices.clear();
        indices.clear();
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
        SDL_RenderGeometry(r, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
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

    // --- what each kind of node draws

    void placeholder(const pf::Transform& t, const pf::Rect& rc, const std::string& name, Painted look)
    {
        const float sx = axisScale(t.a, t.b), sy = axisScale(t.c, t.d);
        if (rc.empty() || sx <= 0.0f || sy <= 0.0f) return;
        const pf::Color3 c = tint(SceneRenderer::placeholderColor(name), look.color);
        fill(t, rc, sdl(c, mul8(look.opacity, SceneRenderer::kPlaceholderFillAlpha)));

        // The frame keeps its width on screen, however the node is scaled.
        const float bx = std::min(SceneRenderer::kPlaceholderFrame / sx, rc.size.width / 2);
        const float by = std::min(SceneRenderer::kPlaceholderFrame / sy, rc.size.height / 2);
        const SDL_Color edge = sdl(c, look.opacity);
        const float x0 = rc.minX(), y0 = rc.minY(), w = rc.size.width, h = rc.size.height;
        fill(t, {x0, y0, w, by}, edge);
        fill(t, {x0, y0 + h - by, w, by}, edge);
        fill(t, {x0, y0 + by, bx, h - 2 * by}, edge);
        fill(t, {x0 + w - bx, y0 + by, bx, h - 2 * by}, edge);

        const Text* label = text(systemFontPath(), kNamePixels, name);
        if (!label) return;
        const float room = std::min((w * sx - 4 * SceneRenderer::kPlaceholderFrame) / static_cast<float>(label->w),
                                    (h * sy - 2 * SceneRenderer::kPlaceholderFrame) / static_cast<float>(label->h));
        const float k = std::min(1.0f, room);
        if (k * static_cast<float>(label->h) < kSmallestName) return;
        const float lw = k * static_cast<float>(label->w) / sx, lh = k * static_cast<float>(label->h) / sy;
        const pf::Rect at{rc.midX() - lw / 2, rc.midY() - lh / 2, lw, lh};
        SDL_Color ink = kNameColor;
        ink.a = look.opacity;
        fan(t, corners(at), ink, label->texture, [&](pf::Vec2 p) {
            return pf::Vec2((p.x - at.minX()) / at.size.width, 1.0f - (p.y - at.minY()) / at.size.height);
        });
    }

    void sprite(const pf::Sprite& s, const pf::Transform& t)
    {
        const pf::Size size = s.getContentSize();
        if (s.getPictureName().empty() || size.width <= 0 || size.height <= 0) return;
        const Painted look{s.getColor(), s.getOpacity()};
        if (SDL_Texture* tex = picture(s.getPictureName()))
            image(t, {0, 0, size.width, size.height}, size, tex, sdl(look.color, look.opacity), s.isFlippedX(),
                  s.isFlippedY());
        else
            placeholder(t, {0, 0, size.width, size.height}, s.getPictureName(), look);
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

        if (bar.getType() == pf::ProgressBar::Type::Bar) {
            const pf::Rect shown = bar.shownRect();
            if (tex)
                image(t, shown, size, tex, sdl(look.color, look.opacity), s->isFlippedX(), s->isFlippedY());
            else
                placeholder(t, shown, s->getPictureName(), look);
            return;
        }
        const float f = bar.getPercentage() / 100.0f;
        if (f <= 0.0f) return;
        if (f >= 1.0f) {
            if (tex)
                image(t, {0, 0, size.width, size.height}, size, tex, sdl(look.color, look.opacity), s->isFlippedX(),
                      s->isFlippedY());
            else
                placeholder(t, {0, 0, size.width, size.height}, s->getPictureName(), look);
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
            fill(t, {0, 0, size.width, size.height}, sdl(n.getColor(), n.getOpacity()));
        }
    }

    // Children below zero first, then the node, then the rest; a hidden node hides its children too.
    void visit(const pf::Node& n, const pf::Transform& parent)
    {
        if (!n.isVisible()) return;
        const pf::Transform t = parent * n.getNodeToParentTransform();
        const auto& kids = n.getChildren();
        std::size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visit(*kids[i], t);
        drawSelf(n, t);
        for (; i < kids.size(); ++i) visit(*kids[i], t);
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
    IMG_Init(IMG_INIT_PNG);
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::drawFrame()
{
    Impl& m = *impl_;
    ++m.frame;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.r, &w, &h);
    const SDL_Rect frame = m.setViewport(w, h);

    SDL_RenderSetClipRect(m.r, nullptr);
    SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.r, 0, 0, 0, 255);
    SDL_RenderClear(m.r);
    SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(m.r, &frame);

    const pf::Director& d = pf::Director::get();
    if (const pf::Node* scene = d.getSceneShown()) m.visit(*scene, m.viewport);
    if (const std::uint8_t cover = d.getFadeCover(); cover > 0) {
        const pf::Size design = d.getWinSize();
        m.fill(m.viewport, {0, 0, design.width, design.height}, SDL_Color{0, 0, 0, cover});
    }
    SDL_RenderSetClipRect(m.r, nullptr);
    m.dropOldTexts();
}

} // namespace desktop
