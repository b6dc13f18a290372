// Watches every sprite of the scenes that run, frame by frame, and notes each
// change of picture that also changes the sprite's size. Frames of one
// animation must share one size, or the sprite jumps as it plays; a missing
// frame in the placeholder catalogue is the usual cause.
//
//   PictureSwaps swaps;            // from the next scene on (and the running one)
//   ... play ...
//   EXPECT_TRUE(swaps.resized.empty());
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

class PictureSwaps {
public:
    PictureSwaps()
    {
        pf::Director::get().setSceneObserver([this](pf::Scene* scene) { watch(scene); });
        if (pf::Scene* running = pf::Director::get().getRunningScene())
            watch(running);
    }
    ~PictureSwaps() { pf::Director::get().setSceneObserver({}); }
    PictureSwaps(const PictureSwaps&) = delete;
    PictureSwaps& operator=(const PictureSwaps&) = delete;

    // "from -> to" for each picture change that resized its sprite.
    std::set<std::string> resized;

private:
    struct Seen {
        std::string picture;
        pf::Size size;
    };

    // Added last, so the scene keeps its first child (its screen) and its name.
    class Watcher : public pf::Node {
    public:
        explicit Watcher(PictureSwaps* owner) : owner_(owner) {}
        void update(float) override
        {
            std::map<const pf::Node*, Seen> now;
            if (const pf::Scene* scene = getScene())
                walk(scene, now);
            owner_->seen_ = std::move(now);
        }

    private:
        void walk(const pf::Node* node, std::map<const pf::Node*, Seen>& now)
        {
            if (const auto* sprite = dynamic_cast<const pf::Sprite*>(node)) {
                const Seen seen{sprite->getPictureName(), sprite->getContentSize()};
                const auto last = owner_->seen_.find(node);
                if (last != owner_->seen_.end() && last->second.picture != seen.picture &&
                    (last->second.size.width != seen.size.width || last->second.size.height != seen.size.height))
                    owner_->resized.insert(last->second.picture + " -> " + seen.picture);
                now[node] = seen;
            }
            for (const pf::Node* child : node->getChildren())
                walk(child, now);
        }
        PictureSwaps* owner_;
    };

    void watch(pf::Scene* scene)
    {
        seen_.clear();
        auto* watcher = new Watcher(this);
        watcher->autorelease();
        scene->addChild(watcher);
        watcher->scheduleUpdate();
    }

    std::map<const pf::Node*, Seen> seen_;
};
