// View and Application: the drawing surface the host gives the engine, and
// the base of the one application object, whose hooks the host calls.
#pragma once

#include <string>

#include "platform/Ref.h"
#include "platform/Types.h"

namespace pf {

// The landscape design frame the screens are laid out in.
inline constexpr Size kDefaultDesignSize{1366.0f, 768.0f};

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll };

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

class View : public Ref {
public:
    static View* create(const std::string& name);

    const std::string& getName() const { return name_; }
    // The real screen or window size in pixels.
    void setFrameSize(Size s) { frame_ = s; }
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Screen pixel (origin top left) to design units (origin lower left), by the policy.
    Vec2 screenToDesign(Vec2 pixel) const;

    static void setGLContextAttrs(const GLContextAttrs& attrs) { attrs_ = attrs; }
    static GLContextAttrs getGLContextAttrs() { return attrs_; }

protected:
    View() = default;
    std::string name_;
    Size frame_ = kDefaultDesignSize;
    Size design_ = kDefaultDesignSize;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    static inline GLContextAttrs attrs_{};
};

class Application {
public:
    virtual ~Application();
    static Application* getInstance() { return instance_; }

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The host's start: context attributes, then the launch hook.
    bool run();

protected:
    Application();

private:
    static inline Application* instance_ = nullptr;
};

} // namespace pf
