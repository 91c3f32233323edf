#pragma once

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/headless/HeadlessServices.h"
#include "tests/support/HeaderOnlyPictures.h"

namespace tests {

// Rows of the tests' tables print as their names in failure messages. Each test file brings
// this into its anonymous namespace with `using tests::PrintTo;`: the rows are declared there,
// and argument-dependent lookup searches only the rows' own namespace.
template <class Row>
requires requires(const Row& row) { std::string(row.name); }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The frame interval the game runs at: the float nearest 1/60, 0.016666668 s.
inline constexpr float kFrameInterval = 1.0f / 60.0f;
inline constexpr engine::Size kWindow{1024.0f, 768.0f};

inline constexpr PictureFile kWide{"Wide.png", {200.0f, 90.0f}};
inline constexpr PictureFile kSquare{"Square.png", {64.0f, 64.0f}};
inline constexpr PictureFile kBackdrop{"Backdrop.png", {1024.0f, 768.0f}};

// What happened, and on which frame of `clock`: the thread through a test's call-backs.
struct Journal {
    struct Entry {
        std::string what;
        std::uint64_t frame = 0;
    };

    void note(std::string what) { entries.push_back({std::move(what), clock != nullptr ? clock->frameCount() : 0}); }
    // The frames on which `what` was noted, in order.
    std::vector<std::uint64_t> framesOf(const std::string& what) const {
        std::vector<std::uint64_t> frames;
        for (const Entry& entry : entries) {
            if (entry.what == what) {
                frames.push_back(entry.frame);
            }
        }
        return frames;
    }
    std::vector<std::string> whats() const {
        std::vector<std::string> all;
        for (const Entry& entry : entries) {
            all.push_back(entry.what);
        }
        return all;
    }
    int count(const std::string& what) const { return static_cast<int>(framesOf(what).size()); }

    std::vector<Entry> entries;
    // The engine whose frames the entries count (the fixture's); 0 is noted without one.
    const engine::Engine* clock = nullptr;
};

// A node with methods to schedule. Each call notes "<name>.tick" or "<name>.tock" in the
// journal (then runs the hook, if any); its end notes "<name>.gone".
class Probe : public engine::Node {
public:
    static engine::Ptr<Probe> create(engine::Engine& engine, Journal& journal, std::string name) {
        engine::Ptr<Probe> probe(new Probe(journal, std::move(name)));
        probe->setEngine(engine);
        return probe;
    }

    void tick() {
        journal_.note(name_ + ".tick");
        if (onTick) {
            onTick();
        }
    }
    void tock() {
        journal_.note(name_ + ".tock");
        if (onTock) {
            onTock();
        }
    }

    std::function<void()> onTick;
    std::function<void()> onTock;

protected:
    Probe(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    ~Probe() override { journal_.note(name_ + ".gone"); }

private:
    Journal& journal_;
    std::string name_;
};

// The engine on headless services, as a host sets it up: a 1024 x 768 view with an exact fit,
// a frame interval of 1/60 s and a running scene. Its asset folder holds header-only pictures
// of known sizes (kWide, kSquare, kBackdrop). Everything is undone when the test ends.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture()
        : folder({kWide, kSquare, kBackdrop}), backends(folder.path()), engine(backends.services(20240611u)) {
        engine.createView(kWindow);
        engine.setDesignSize(kWindow, engine::Fit::Exact);
        engine.setFrameInterval(kFrameInterval);
        engine.runFirstScene(engine::Scene::create(engine));
        journal.clock = &engine;
    }

    engine::Scene& scene() const { return *engine.runningScene(); }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.frame();
        }
    }

    // Runs frames until `done` holds after a frame; the number of that frame, or 0 when it did
    // not hold within `limit` frames.
    std::uint64_t runUntil(const std::function<bool()>& done, int limit = 100000) {
        for (int i = 0; i < limit; ++i) {
            engine.frame();
            if (done()) {
                return engine.frameCount();
            }
        }
        return 0;
    }

    // What a host does for `count` turns of its loop: run a frame only while the loop runs.
    void hostTurns(int count) {
        for (int i = 0; i < count; ++i) {
            if (engine.loopRunning()) {
                engine.frame();
            }
        }
    }

    // Adds a node to `parent` (the running scene by default) and hands back a plain pointer;
    // the parent owns it.
    template <class T>
    T* add(engine::Ptr<T> node, int zOrder = 0, engine::Node* parent = nullptr) {
        (parent != nullptr ? parent : &scene())->addChild(node.get(), zOrder);
        return node.get();
    }
    engine::Sprite* addSprite(const PictureFile& picture, engine::Point position, int zOrder = 0,
                              engine::Node* parent = nullptr) {
        engine::Sprite* sprite = add(engine::Sprite::create(engine, picture.name), zOrder, parent);
        sprite->setPosition(position);
        return sprite;
    }
    Probe* addProbe(const std::string& name, engine::Node* parent = nullptr) {
        return add(Probe::create(engine, journal, name), 0, parent);
    }

    // Declared before the engine, so that it outlives every node the engine lets go.
    Journal journal;
    PictureFolder folder;
    engine::headless::HeadlessServices backends;
    engine::headless::CapturedLog& log = backends.log();
    engine::Engine engine;
};

}  // namespace tests
