// setting_penal: the heads-up panel every activity adds on top of itself
// (z 100). It carries the back button (which opens the exit pop-up), the
// level-complete pop-up with its two buttons (back to the list, play again),
// a progress bar parked above the screen for the park rides, and the sound
// helpers most scenes use.
//
//   panel = setting_penal::create();
//   addChild(panel, 100);
//   ...
//   panel->PlaySound("brush.mp3", 1.0);   // rub sound in bursts of 1 s
//   panel->fun_OpenCompletepopup();       // the activity's ending
#pragma once

#include <array>
#include <string>

#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"
#include "game/Navigation.h"  // adsCounter, isExitShow

class setting_penal : public pf::Layer {
public:
    setting_penal() = default;
    static setting_penal* create();
    bool init() override;

    // The activity's ending: covers the scene and grows the pop-up after 1 s.
    void fun_OpenCompletepopup();
    // True from the moment the level-complete pop-up starts to open.
    bool isCompletePopupOpened() const { return completeOpened; }
    // Level-complete pop-ups that have started to open in this process, on
    // any panel: the program's run checks count them per scene visit.
    static long completeOpenings();

    // "tap.mp3" once; needs no panel.
    static void TapSound();
    // Once; the id is not kept.
    void PlaySound(const std::string& name);
    // With the loop flag; the id is kept in soundId.
    void PlaySound(const std::string& name, bool loop);
    // Timed: ignored while the last timed sound plays; stopped `seconds` later.
    void PlaySound(const std::string& name, double seconds);
    void PlaySound(const std::string& name, int) = delete;  // say true/false or seconds as 1.0
    void stopSound(float dt = 0.0f);
    void stopAllSound();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);

    // Scheduled by the pop-up's buttons: back to the list, play again.
    void redirect_lvlscreen(float dt = 0.0f);
    void redirect_levels(float dt = 0.0f);
    // Scheduled by the back button: opens the exit pop-up.
    void Level_page(float dt = 0.0f);

    pf::Size winSize;
    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;

    pf::Sprite* backButton = nullptr;
    // Park rides move these two on screen, show them and set progressBar's percentage.
    pf::Sprite* progressFront = nullptr;
    pf::Sprite* progressBack = nullptr;
    pf::ProgressBar* progressBar = nullptr;

    unsigned soundId = 0;
    bool timedSoundFlag = false;

    pf::Layer* completePopup = nullptr;
    // [0] the left button (back to the list), [1] the right one (play again).
    std::array<pf::Sprite*, 2> completeButtons{};

private:
    bool isExitPopupShown() const;
    // The end of the timed sound `id`: it stops; the flag clears unless a newer timed sound plays.
    void endTimedSound(unsigned id);
    unsigned timedSoundId = 0;
    bool completeOpened = false;
    bool routeTaken = false;  // a pop-up button was tapped and its route is on its way
};
