/*
 * Builds layers and scenes that copy the director's window size in init(), so the director must
 * hold that size by then.
 */
#include "platform/Layer.h"

#include "platform/Director.h"

namespace pf {

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Layer* Layer::create() { return pf::create<Layer>(); }

bool Layer::init()
{
    setContentSize(Director::get().getWinSize());
    return true;
}

LayerColor* LayerColor::create(Color3 color, std::uint8_t opacity)
{
    const Size s = Director::get().getWinSize();
    return create(color, opacity, s.width, s.height);
}

LayerColor* LayerColor::create(Color3 color, std::uint8_t opacity, float width, float height)
{
    LayerColor* l = pf::create<LayerColor>();
    l->setColor(color);
    l->setOpacity(opacity);
    // Set after creation, so it replaces any window size that the inherited init() gave.
    l->setContentSize({width, height});
    return l;
}

Scene::Scene()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

Scene* Scene::create() { return pf::create<Scene>(); }

bool Scene::init()
{
    setContentSize(Director::get().getWinSize());
    return true;
}

} // namespace pf
