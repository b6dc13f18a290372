// Layer and Scene: window-sized nodes placed by their lower-left corner;
// they scale and turn about their anchor (the middle by default). A scene is
// the root that the director runs; screens are layers inside it.
#pragma once

#include "platform/Node.h"

namespace pf {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    Layer();
};

// A layer filled with one colour (a dimmed backdrop, a black cover).
class LayerColor : public Layer {
public:
    static LayerColor* create(Color3 color, std::uint8_t opacity);
    static LayerColor* create(Color3 color, std::uint8_t opacity, float width, float height);

    LayerColor() = default;
};

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    Scene();
};

} // namespace pf
