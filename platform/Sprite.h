// Sprite: a node that shows one picture, by name. Creating a sprite never
// fails: when the picture is absent its size comes from Pictures (the
// placeholder catalogue or a default). The sprite remembers its picture name.
#pragma once

#include <string>

#include "platform/Node.h"

namespace pf {

class Sprite : public Node {
public:
    static Sprite* create();  // empty, no size until given a picture
    static Sprite* create(const std::string& picture);

    // Shows another picture; the content size becomes that picture's size.
    void setTexture(const std::string& picture);
    const std::string& getPictureName() const { return picture_; }

    void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedY() const { return flippedY_; }

    Sprite();

protected:
    std::string picture_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace pf
