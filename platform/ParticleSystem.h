// ParticleSystem: a particle effect described by a file. The effect runs for
// its duration (read from the file when it is there, else one second) and
// can remove itself when it has finished.
#pragma once

#include <string>

#include "platform/Node.h"

namespace pf {

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& descriptionFile);

    const std::string& getDescriptionFile() const { return file_; }
    void setDuration(float seconds) { duration_ = seconds; }  // negative: runs until stopped
    float getDuration() const { return duration_; }
    void setAutoRemoveOnFinish(bool r) { autoRemove_ = r; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    bool isActive() const { return active_; }
    float getElapsed() const { return elapsed_; }
    void stopSystem() { active_ = false; }
    void resetSystem() { active_ = true; elapsed_ = 0.0f; }

    void onEnter() override;
    void update(float dt) override;

    ParticleSystem() = default;

protected:
    std::string file_;
    float duration_ = 1.0f;
    float elapsed_ = 0.0f;
    bool active_ = true;
    bool autoRemove_ = false;
};

} // namespace pf
