/*
 * Writes lifecycle hooks as text into a log that several probes can share, so that one list shows
 * their order across components. The two step hooks only raise counters, which keeps the log
 * independent of the number of frames.
 */
#pragma once
// A component that records every lifecycle hook it receives, for lifecycle tests.
#include "platform/engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace kyrtest {

using HookLog = std::vector<std::string>;

class Probe : public plat::Clonable<Probe> {
public:
    // The log must not be null, since record() dereferences it unchecked.
    Probe(std::shared_ptr<HookLog> log, std::string tag = "") : log_(std::move(log)), tag_(std::move(tag)) {}

    int steps = 0;
    int lateSteps = 0;

protected:
    void onCreated() override { record("created"); }
    void onActivated() override { record("activated"); }
    void onFirstFrame() override { record("firstFrame"); }
    void onStep() override { ++steps; }
    void onLateStep() override { ++lateSteps; }
    void onDeactivated() override { record("deactivated"); }
    void onDestroyed() override { record("destroyed"); }
    void onAppPause(bool paused) override { record(paused ? "paused" : "resumed"); }

private:
    // With the tag "a" a creation is logged as "a:created", without a tag as "created".
    void record(const std::string& hook) { log_->push_back(tag_.empty() ? hook : tag_ + ":" + hook); }

    std::shared_ptr<HookLog> log_;
    std::string tag_;
};

} // namespace kyrtest
