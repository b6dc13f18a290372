/*
 * Converts screen pixels to design units under a resolution policy, and keeps the most recently
 * built Application as the shared instance.
 */
#include "platform/View.h"

#include <algorithm>

namespace pf {

View* View::create(const std::string& name)
{
    auto* v = new View();
    v->name_ = name;
    v->autorelease();
    return v;
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0.0f || height <= 0.0f) return;
    design_ = {width, height};
    policy_ = policy;
}

Vec2 View::screenToDesign(Vec2 pixel) const
{
    const float fy = frame_.height - pixel.y;  // screen y grows downwards
    float sx = design_.width / frame_.width;
    float sy = design_.height / frame_.height;
    float ox = 0.0f, oy = 0.0f;
    if (policy_ != ResolutionPolicy::ExactFit) {
        // The factors are design units per pixel, so ShowAll needs the larger one. A 2732 by 2048
        // frame gives 0.5 and 0.375: s is 0.5 and oy is (1024 - 768) / 2 = 128, the bar below the
        // design.
        const float s = policy_ == ResolutionPolicy::ShowAll ? std::max(sx, sy) : std::min(sx, sy);
        ox = (frame_.width * s - design_.width) / 2.0f;
        oy = (frame_.height * s - design_.height) / 2.0f;
        sx = sy = s;
    }
    return {pixel.x * sx - ox, fy * sy - oy};
}

Application::Application() { instance_ = this; }

Application::~Application()
{
    if (instance_ == this) instance_ = nullptr;
}

bool Application::run()
{
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

} // namespace pf
