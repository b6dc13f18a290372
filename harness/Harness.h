// The test harness: a fresh engine per instance, driven by simulated time
// and touches in design units. Tests, acceptance suites and the headless
// runner use it to start a scene, step frames or seconds, tap, drag, rub and
// press back, find nodes by picture, and read what the game sent out (Java
// calls, sounds, stored values).
//
//   harness::Harness h;
//   h.start(MainScreen::createScene());
//   h.stepSeconds(1.0);
//   h.tap(683, 200);
//   EXPECT_EQ(h.argsOf("PlayTextToSpeech").size(), 1u);
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "harness/Script.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/JavaBridge.h"
#include "platform/Layer.h"
#include "platform/Node.h"
#include "platform/Store.h"
#include "platform/Types.h"

namespace harness {

class Harness {
public:
    // Resets the engine: no scene, empty store, no recorded calls, random
    // seeded with 1, local date fixed (2026, day 0), picture sizes from the
    // placeholder catalogue, log silent.
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // --- scenes and time
    void start(pf::Scene* scene);  // runs it as the first scene
    void stepFrames(int frames = 1);
    void stepSeconds(double seconds);  // whole frames, rounded to the nearest; none for a bad or negative time
    double now() const;
    pf::Scene* scene() const;
    // The first node of the running scene (depth first) of the given class.
    template <class T>
    T* find() const
    {
        return dynamic_cast<T*>(findIf([](const pf::Node* n) { return dynamic_cast<const T*>(n) != nullptr; }));
    }
    // The name the running scene goes by: its own name or its first child's class.
    std::string sceneName() const;
    static std::string nameOf(const pf::Scene* scene);

    // --- input (each event is delivered in one frame of its own)
    void touchDown(pf::Vec2 p, int id = 0);
    void touchMove(pf::Vec2 p, int id = 0);
    void touchUp(pf::Vec2 p, int id = 0);
    void touchCancel(pf::Vec2 p, int id = 0);
    void tap(pf::Vec2 p);
    void tap(float x, float y) { tap({x, y}); }
    // Press at the first point, move through the others (`movesPerLeg` moves along each leg), release at the last.
    void drag(const std::vector<pf::Vec2>& path, int movesPerLeg = 4);
    // Press at p, move n times back and forth by (dx, dy), release where it started.
    void rub(pf::Vec2 p, pf::Vec2 delta, int moves);
    void rub(const pf::Node* node, pf::Vec2 delta, int moves) { rub(centerOf(node), delta, moves); }
    void back();  // press and release the Android back key

    // --- nodes
    pf::Node* findByPicture(const std::string& picture) const;  // first in the running scene, or null
    std::vector<pf::Node*> findAllByPicture(const std::string& picture) const;
    static std::string pictureOf(const pf::Node* node);
    static pf::Rect worldBoxOf(const pf::Node* node);  // the box in design units
    static pf::Vec2 centerOf(const pf::Node* node);    // middle of the world box
    static bool shownOf(const pf::Node* node);         // it and every parent visible

    // --- what went out
    static const std::vector<pf::JavaCall>& bridgeCalls();
    static std::vector<std::string> argsOf(const std::string& method);  // arguments of each call of that method
    static int callsOf(const std::string& method);
    static const std::vector<pf::AudioCall>& audioCalls();
    static std::vector<std::string> effectsStarted();
    static pf::Store& store();
    // Every method of every well-formed class path exists and is recorded.
    static void acceptJavaCalls();

    // --- set-up
    static void setPictureSize(const std::string& picture, float width, float height);
    static void scriptRandom(std::vector<int> values);
    static void scriptRandom32(std::vector<std::uint32_t> values);
    static void setLocalDate(int yearsSince1900, int dayOfYear);

private:
    pf::Node* findIf(bool (*pred)(const pf::Node*)) const;
};

} // namespace harness
