/*
 * Lays out four rows of three toys and a question mark, with the fitting fourth toy waiting beside
 * the shelf. init draws the shown toys at random and nextOf works out the answer, so the sprites
 * can only be made once the values are known. The touch handlers drag an answer by its row number,
 * from 1, and placeAnswer swaps it for the question mark and opens the pop-up after the last row.
 * The rows can be solved in any order.
 */
#include "playtime/PlayTime_WhatComesNext.h"

#include <string>

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/PlayTimePopUp.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
constexpr int kRows = PlayTime_WhatComesNext::kRows;

constexpr Vec2 kMatAt{1147, 379};
constexpr Vec2 kBabyAt{1144, 560};
constexpr Vec2 kShelfAt{500, 422};

struct Row {
    // Picture numbers of the row's two toys. They must be consecutive, kindA first, because init
    // draws from the whole range between them.
    int kindA, kindB;
    Vec2 place[4];  // the fourth holds the question mark
    Vec2 waitsAt;
};

constexpr Row kRowTable[kRows] = {
    {1, 2, {{236, 601}, {402, 601}, {581, 601}, {755, 601}}, {961, 316}},
    {3, 4, {{233, 468}, {401, 468}, {578, 468}, {756, 468}}, {1038, 218}},
    {5, 6, {{233, 334}, {403, 334}, {578, 334}, {755, 334}}, {1183, 220}},
    {7, 8, {{232, 206}, {398, 206}, {580, 206}, {753, 206}}, {1305, 297}},
};

constexpr const char* kLine = "Guess the next toy";
constexpr float kLineWait = 0.5f;
constexpr float kPointerWait = 1.0f;

constexpr int kHeldZ = 5;
constexpr int kRestZ = 0;

std::string toyPicture(int value) { return kit::numbered("WhatComesNext_Obj_", static_cast<std::size_t>(value)); }

} // namespace

// other must be the row's kind that differs from first; the result is one of these two.
int PlayTime_WhatComesNext::nextOf(int first, int second, int third, int other)
{
    // [second is B][third is B]
    constexpr bool kNextIsB[2][2] = {{false, true}, {true, false}};
    // With A for first and B for other: A A A gives A, A A B gives B, A B A gives B, A B B gives
    // A. The finished row thus holds an even number of B.
    return kNextIsB[second != first][third != first] ? other : first;
}

pf::Scene* PlayTime_WhatComesNext::createScene() { return kit::createScene<PlayTime_WhatComesNext>(); }

PlayTime_WhatComesNext* PlayTime_WhatComesNext::create() { return kit::create<PlayTime_WhatComesNext>(); }

bool PlayTime_WhatComesNext::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::startPlayTimeGame(this, "PlaytimeWhatComesNext", {.mat = kMatAt, .baby = kBabyAt});
    shelf = kit::placeSprite(this, "WhatComesNext_Shelf.png", kShelfAt, 0, design);

    for (std::size_t k = 0; k < kRows; ++k) {
        const Row& row = kRowTable[k];
        auto& values = rowValues[k];
        for (std::size_t i = 0; i < kShown; ++i)
            values[i] = pf::Random::intInRange(row.kindA, row.kindB);
        // A is whatever came first, not always kindA. In the third row a draw of 6, 5, 6 makes
        // other 5, and nextOf returns 5 to continue the alternation.
        const int other = values[0] == row.kindA ? row.kindB : row.kindA;
        values[kShown] = nextOf(values[0], values[1], values[2], other);
    }
    for (std::size_t k = 0; k < kRows; ++k) {
        const Row& row = kRowTable[k];
        questions[k] = kit::placeSprite(this, "WhatComesNext_Question.png", row.place[kShown], 0, design);
        for (std::size_t i = 0; i < kShown; ++i)
            rowToys[k][i] = kit::placeSprite(this, toyPicture(rowValues[k][i]).c_str(), row.place[i], 0, design);
        answers[k] = kit::placeSprite(this, toyPicture(rowValues[k][kShown]).c_str(), row.waitsAt, 0, design);
        // Read back from the sprite, so it is already a screen position; a dropped answer returns
        // here.
        waitingPoints[k] = answers[k]->getPosition();
    }

    // The pointer shows a random row, drawn from its waiting answer to its question mark.
    const std::size_t u = static_cast<std::size_t>(pf::Random::intInRange(1, kRows) - 1);
    hint->OneWayHint(kPointerWait, waitingPoints[u], questions[u]->getPosition());
    kit::sayAfter(this, kLineWait, kLine);

    kit::listenForTouches(this);
    return true;
}

void PlayTime_WhatComesNext::onKeyReleased(int, pf::Event*) {}

void PlayTime_WhatComesNext::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    // Rows are tried from the top and the first answer that can be picked wins.
    for (int k = 1; k <= kRows; ++k) {
        pf::Sprite* a = answer(k);
        if (!drag.canPick(a, p))
            continue;
        hint->HideHandHint();
        drag.pick(k, a);
        a->setLocalZOrder(kHeldZ);
        setting_penal::TapSound();
        return;
    }
}

void PlayTime_WhatComesNext::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // held is the row number, and 0 means none; it must be excluded before held - 1 is used as an
    // index.
    if (kit::exitGuard() || !drag.dragging || drag.held == 0)
        return;
    pf::Sprite* a = answer(drag.held);
    kit::PlaceDrag::follow(a, kit::touchPoint(this, touches));
    // Only its own row's question mark takes it.
    if (kit::PlaceDrag::covers(a, questions[static_cast<std::size_t>(drag.held - 1)]->getPosition()))
        placeAnswer(drag.held);
}

void PlayTime_WhatComesNext::placeAnswer(int k)
{
    pf::Sprite* a = answer(k);
    pf::Sprite* question = questions[static_cast<std::size_t>(k - 1)];
    drag.place(a);
    // The question mark shrinks over the same time as the answer glides in. Its position does not
    // change with its scale, so it still serves as the glide's goal.
    question->runAction(pf::ScaleTo::create(kit::kPlayGlide, 0.0f));
    // The row stays held while it glides in: no other answer meanwhile.
    a->runAction(pf::Sequence::create(pf::MoveTo::create(kit::kPlayGlide, question->getPosition()),
                                      pf::CallFunc::create([this, a] {
                                          a->setLocalZOrder(kRestZ);
                                          drag.letGo();
                                      })));
    particle->showParticle(question->getPosition(), false, 0.0f);
    // The tag is checked without waiting for the glide, so the pop-up opens while the last answer
    // is still moving into place.
    for (const pf::Sprite* each : answers)
        if (each->getTag() != kit::kPlacedTag)
            return;
    kit::openContinuePopUp(this);
}

void PlayTime_WhatComesNext::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    // Also under the exit pop-up: a drag under way is ended and its answer sent back.
    if (drag.dragging && drag.held != 0) {
        pf::Sprite* a = answer(drag.held);
        // The answer keeps its raised order and the hold until it is home, so it passes over the
        // others and none of them can be picked meanwhile.
        drag.sendBack(a, waitingPoints[static_cast<std::size_t>(drag.held - 1)], [this, a] {
            a->setLocalZOrder(kRestZ);
            drag.letGo();
        });
    }
    // Cleared at once, unlike the hold, so further moves no longer pull at the returning answer.
    drag.dragging = false;
}
