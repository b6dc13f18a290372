// RideFrame: the frame the park's rides share (swing, scooter,
// merry-go-round, seesaw, slide). A ride runs in three states: the first
// character is dragged onto a round target, then the second onto the ride's
// seat (a hand loop shows each drag); then the ride stands loaded, and each
// tap on its push button plays the ride's frames once and counts a push on a
// target panel and on the panel's progress bar. The last push fills the bar,
// makes the level burst and opens the level-complete pop-up.
//
// A ride is a class of its own that derives from RideFrame and builds itself
// from a table of values:
//
//   bool ParkMinigame_Hichko::init() { return build(kSwing); }
//
// The slide keeps the backdrop, the hand loop, the target panel and the count
// but has its own touches (one character that goes round again and again).
//
// One touch, one advance: a character on its way (going home, being seated,
// coming in) takes no pick; the push button takes a tap only at opacity 255,
// which it has again only once the push before is counted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/SceneSkeleton.h"
#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Types.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Label;
class Sprite;
} // namespace pf

namespace kit {

inline constexpr std::uint8_t kLive = 255;
inline constexpr std::uint8_t kInactive = 254;

struct RideCharacter {
    const char* picture;
    float scale;          // times the mean factor s, or plain (scaleIsPlain)
    bool scaleIsPlain;
    pf::Vec2 start;       // where it stands at start (design units)
    pf::Vec2 startShift;  // screen units added after scaling (child 2 waits off the screen)
    pf::Vec2 home;        // where the hand loop starts and a release leads back
    pf::Vec2 seat;
    std::uint8_t opacity;
};

struct RideValues {
    const char* screenName;
    pf::Vec2 barAt;  // progressFront and progressBack
    const char* ride;
    pf::Vec2 rideAt;
    const char* loadedRide;  // the ride's picture once loaded
    std::vector<std::string> frames;  // 0.5 s each
    const char* rideSound;   // looped while the frames run; nullptr for none
    int pushes;
    const char* labelFormat;
    float fontSize;
    float labelDx;           // from the panel's centre, times sx
    double barStep;
    const char* pushButton;
    pf::Vec2 buttonAt;
    float refadeWait;        // after a count, before the button fades back in
    float pulseDelay;        // after a count, before the button pulses again
    RideCharacter first;
    RideCharacter second;
    // The seesaw: two children, the mother standing aside, the drop by the
    // child's own box, the second child coming in from the right and the
    // button pulsing before the first push.
    bool seesaw = false;
};

class RideFrame : public pf::Layer {
public:
    enum State { FirstToSeat = 1, SecondToSeat = 2, Loaded = 3 };

    virtual void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    virtual void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    virtual void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    // The hand loop from `from` to `to` (screen units), for ever.
    void ShowHand(pf::Vec2 to, pf::Vec2 from);
    // The push button's pulse while pushes are left.
    void EnablePushButton(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    pf::Sprite* sky = nullptr;
    pf::Sprite* foreground = nullptr;
    pf::Sprite* hitPoint = nullptr;
    pf::Sprite* mother = nullptr;      // the first character, or standing aside on the seesaw and slide
    pf::Sprite* motherEyes = nullptr;
    pf::Sprite* firstChar = nullptr;   // the mother, or child 1 on the seesaw, or the slide's child
    pf::Sprite* secondChar = nullptr;  // the baby, or child 2 on the seesaw
    pf::Sprite* roundTarget = nullptr;
    pf::Sprite* ride = nullptr;
    pf::Sprite* pushButton = nullptr;
    pf::Sprite* targetPanel = nullptr;
    pf::Label* countLabel = nullptr;
    pf::Sprite* hand = nullptr;

    // Stored already multiplied by the design factors.
    pf::Vec2 firstHome, firstSeat, secondHome, secondSeat;

    int state = FirstToSeat;
    bool dragging = false;
    int pushCount = 0;
    float barPercent = 0.0f;

    const RideValues* values() const { return values_; }

protected:
    // The whole start of a two-character ride.
    bool build(const RideValues& v);
    // The pieces the slide uses too.
    bool beginRide(const char* screenName, pf::Vec2 barAt);
    void addBackdrop();
    pf::Sprite* addHitPoint(const char* picture);
    pf::Sprite* addStandingMother(pf::Vec2 at);  // 0.6 x s, blinking, never dragged
    void addBlink(pf::Sprite* who);
    pf::Sprite* addRoundTarget(pf::Vec2 at);
    void addTargetPanel(float fontSize, float labelDx, const std::string& text);
    pf::Sprite* addHand();
    // The push count's label, the bar and the end: true when this was the last push.
    bool countOne(int of, const char* format, double barStep);
    void endRide(pf::Vec2 burstAt);
    void placeHitPoint(pf::Vec2 p);

    // The ride's frames, then the count (ShowSwingAnimation or ShowUpDownAnimation).
    virtual void startAnimation() = 0;
    void playRide();

    pf::Sprite* add(const char* picture, pf::Vec2 designAt, float sx, float sy, int z = 0);
    pf::Vec2 at(pf::Vec2 design) const { return design_.at(design.x, design.y); }
    const DesignFactors& design() const { return design_; }

private:
    pf::Sprite* addCharacter(const RideCharacter& c);
    void pick(pf::Sprite* who);
    void drop(pf::Sprite* who);
    void firstSeated();
    void secondSeated();
    void push();
    void count();
    pf::Sprite* dragged() const;

    DesignFactors design_;
    const RideValues* values_ = nullptr;
};

} // namespace kit
