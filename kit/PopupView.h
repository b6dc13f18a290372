// A pop-up view: a close-up sub-view of a scene (mirror, sink, toy, tyre ...)
// built at scale 0, opened by a scale to 1 after a tap on its object and
// closed by a scale back to 0. It counts as open exactly while its scale is 1
// and it is still; while it grows or shrinks it is neither open nor closed,
// and nothing in it answers.
//
//   if (kit::PopupView::open(mirrorView, {.seconds = 0.5f}, [this] { viewOpened(); }))
//       hideHint();   // the first tap opened it; a second tap while it grows does nothing
#pragma once

#include <functional>

namespace pf {
class Node;
}

namespace kit {

struct PopupMotion {
    float seconds = 0.5f;
    float delay = 0.0f;   // before the scale starts
    bool backOut = false;  // back-out ease on the way open
    bool backIn = false;   // back-in ease on the way closed
    bool backOutClosing = false;  // back-out ease on the way closed instead (the kids' room)
    float scale = 1.0f;    // the open scale (a few views open to the design factor s)
};

namespace PopupView {

// Scale equals `openScale` and the view runs no action.
bool isOpen(const pf::Node* view, float openScale = 1.0f);
// Scale 0 and the view runs no action.
bool isClosed(const pf::Node* view);
// Growing or shrinking (or waiting to).
bool isMoving(const pf::Node* view);

// Opens a closed view; `after` runs once it is open. False (and nothing
// happens) when the view was not closed: an opening runs once.
bool open(pf::Node* view, const PopupMotion& motion = {}, std::function<void()> after = {});
// Closes an open view; `after` runs once it is closed. False when it was not open.
bool close(pf::Node* view, const PopupMotion& motion = {}, std::function<void()> after = {});

} // namespace PopupView

} // namespace kit
