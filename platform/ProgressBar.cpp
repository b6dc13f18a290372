/*
 * Turns a percentage into the rectangle of the sprite's content to show, holding its own reference
 * to the sprite from create() until the destructor.
 */
#include "platform/ProgressBar.h"

#include <algorithm>

#include "platform/Sprite.h"

namespace pf {

ProgressBar* ProgressBar::create(Sprite* sprite)
{
    ProgressBar* p = pf::create<ProgressBar>();
    p->setAnchorPoint({0.5f, 0.5f});
    if (sprite) {
        sprite->retain();
        p->sprite_ = sprite;
        p->setContentSize(sprite->getContentSize());
    }
    return p;
}

ProgressBar::~ProgressBar()
{
    if (sprite_) sprite_->release();
}

void ProgressBar::setPercentage(float p) { percent_ = std::clamp(p, 0.0f, 100.0f); }

Rect ProgressBar::shownRect() const
{
    const Size s = getContentSize();
    const float f = (reverse_ ? 100.0f - percent_ : percent_) / 100.0f;
    // Along an axis with rate 1 the bar grows from the midpoint; with rate 0 it is always whole.
    const float fx = 1.0f - rate_.x * (1.0f - f);
    const float fy = 1.0f - rate_.y * (1.0f - f);
    // For a 200 x 20 sprite at 25 percent, with rate (1, 0) and midpoint (0, 0.5), fx is 0.25 and
    // fy is 1, giving {0, 0, 50, 20}.
    const float w = s.width * fx, h = s.height * fy;
    const float x = (s.width - w) * std::clamp(midpoint_.x, 0.0f, 1.0f);
    const float y = (s.height - h) * std::clamp(midpoint_.y, 0.0f, 1.0f);
    return {x, y, w, h};
}

} // namespace pf
