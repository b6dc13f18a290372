// The foam spots and water drops of the dish that the sandwich and the
// omelette dishes share (the same dish picture in the same sink).
#pragma once

#include "platform/Types.h"

namespace breakfast {

inline constexpr pf::Vec2 kDishSinkPoint{655, 340};
inline constexpr pf::Vec2 kDishFoam[] = {{563, 364}, {694, 366}, {802, 336}, {590, 323}, {702, 310}};
inline constexpr pf::Vec2 kDishDrops[] = {{600, 407}, {694, 406}, {551, 357}, {637, 345}, {753, 347},
                                          {683, 296}, {565, 297}, {791, 380}, {776, 304}, {695, 338}};

} // namespace breakfast
