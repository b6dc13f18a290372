// ProgressBar: shows part of a sprite's picture, by percentage. As a bar it
// grows from its midpoint along the change rate's axes (midpoint (0, 0.5) and
// rate (1, 0) fill from left to right).
#pragma once

#include "platform/Node.h"

namespace pf {

class Sprite;

class ProgressBar : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressBar* create(Sprite* sprite);

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    void setPercentage(float p);
    float getPercentage() const { return percent_; }
    void setReverseDirection(bool r) { reverse_ = r; }
    bool isReverseDirection() const { return reverse_; }
    Sprite* getSprite() const { return sprite_; }

    // The part of the content rectangle shown at the current percentage (bar type).
    Rect shownRect() const;

    ProgressBar() = default;
    ~ProgressBar() override;

protected:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.0f, 1.0f};
    float percent_ = 0.0f;
    bool reverse_ = false;
};

} // namespace pf
