/*
 * Keeps a sprite's content size in step with its picture name.
 */
#include "platform/Sprite.h"

#include "platform/Pictures.h"

namespace pf {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite* Sprite::create() { return pf::create<Sprite>(); }

Sprite* Sprite::create(const std::string& picture)
{
    Sprite* s = create();
    s->setTexture(picture);
    return s;
}

void Sprite::setTexture(const std::string& picture)
{
    picture_ = picture;
    // An empty name gives a zero size without asking Pictures.
    setContentSize(picture.empty() ? Size() : Pictures::sizeOf(picture));
}

} // namespace pf
