#include "platform/engine/World.h"

#include "platform/engine/DebugLog.h"
#include "platform/engine/Fatal.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/TypeName.h"

#include <cassert>
#include <unordered_map>

namespace plat {

namespace {

World* g_current = nullptr;

std::uint64_t key(SlotId id) {
    return (std::uint64_t(id.index) << 32) | id.generation;
}

using IdMap = World::CloneIdMap;

class RemapVisitor : public RefVisitor {
public:
    explicit RemapVisitor(const IdMap& ids) : ids_(ids) {}
    void visit(SlotId& id) override {
        auto it = ids_.find(key(id));
        if (it != ids_.end()) {
            id = it->second;
        }
    }

private:
    const IdMap& ids_;
};

} // namespace

World::World(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), activeScene_(std::make_unique<Scene>(*this, "")),
      persistentScene_(std::make_unique<Scene>(*this, "Persistent")) {
    assert(g_current == nullptr && "World: only one world may exist at a time");
    g_current = this;
    // Frames count from 0 again, and so do the stamps of captured log lines.
    DebugLog::instance().setFrame(0);
}

World::~World() {
    destroyAllIn(*activeScene_);
    destroyAllIn(*persistentScene_);
    flushDestroyed();
    // By index, each taken out of the table before it goes: a service's destructor may still
    // reach the world (and even make a default, which the table's own end then takes).
    for (std::size_t i = installOrder_.size(); i-- > 0;) {
        std::unique_ptr<WorldService> leaving = std::move(services_[installOrder_[i]]);
    }
    g_current = nullptr;
}

World& World::current() {
    assert(g_current != nullptr && "World::current: no world exists; create a plat::World first");
    return *g_current;
}

void World::failMissing(std::type_index service, std::string_view installedBy) {
    fatal("the service " + typeName(service) + " is not installed: " + std::string(installedBy) +
          " installs it");
}

void World::putService(std::size_t slot, std::unique_ptr<WorldService> service) {
    if (slot >= services_.size()) {
        services_.resize(slot + 1);
    }
    if (!services_[slot]) {
        installOrder_.push_back(slot);
    }
    services_[slot] = std::move(service);
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    if (parent != nullptr) {
        return parent->createChild(std::move(name));
    }
    return activeScene_->adoptRoot(std::make_unique<SceneObject>(std::move(name)));
}

void World::destroy(SceneObject& object) {
    Lifecycle::destroyObject(*this, object);
}

void World::destroy(Component& component) {
    Lifecycle::destroyComponent(*this, component);
}

std::unique_ptr<SceneObject> World::cloneTree(const SceneObject& source, CloneIdMap& ids) {
    // Built outside every scene, so nothing comes to life before the whole tree is remapped.
    auto copy = std::make_unique<SceneObject>(source.name());
    ids[key(source.handleId())] = copy->handleId();
    copy->activeSelf_ = source.activeSelf();
    copy->layer_ = source.layer();
    copy->transform().copyValuesFrom(source.transform());
    for (const auto& component : source.components()) {
        if (!component->isDoomed()) {
            std::unique_ptr<Component> c = component->clone();
            ids[key(component->handleId())] = c->handleId();
            copy->attach(std::move(c));
        }
    }
    for (const auto& child : source.children()) {
        if (!child->isDoomed()) {
            std::unique_ptr<SceneObject> childCopy = cloneTree(*child, ids);
            childCopy->parent_ = copy.get();
            copy->children_.push_back(std::move(childCopy));
        }
    }
    return copy;
}

SceneObject& World::createObject(std::string name, SceneObject* parent, const Configure& configure) {
    return bringToLife(SceneObject::makeTemplate(std::move(name)), parent, configure);
}

SceneObject& World::instantiate(const SceneObject& original, SceneObject* parent,
                                const Configure& configure) {
    CloneIdMap ids;
    std::unique_ptr<SceneObject> copy = cloneTree(original, ids);
    RemapVisitor remap(ids);
    copy->forEachInTree([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            c->visitRefs(remap);
        }
    });
    return bringToLife(std::move(copy), parent, configure);
}

SceneObject& World::bringToLife(std::unique_ptr<SceneObject> object, SceneObject* parent,
                                const Configure& configure) {
    // Configured while outside every scene, where nothing comes to life, so the first hook that
    // runs in the tree already sees the whole configuration.
    if (configure) {
        configure(*object);
    }
    assert(!object->isDoomed() && "World: an object was destroyed while it was being configured");
    SceneObject& placed = *object;
    if (parent != nullptr) {
        object->parent_ = parent;
        object->setSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(object));
    } else {
        activeScene_->adoptRoot(std::move(object));
    }
    Lifecycle::activateTree(placed);
    return placed;
}

void World::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool World::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        logLine("World: there is no scene named \"" + name + "\"");
        return false;
    }
    pendingScene_ = name;
    return true;
}

bool World::loadSceneNow(const std::string& name) {
    if (!hasScene(name)) {
        logLine("World: there is no scene named \"" + name + "\"");
        return false;
    }
    switchScene(name);
    return true;
}

void World::destroyAllIn(Scene& scene) {
    // Hooks may add roots to the scene or move some out of it while it is torn down, so walk a
    // snapshot, and again while new roots have appeared. One moved out before its turn stays.
    std::vector<Ref<SceneObject>> live;
    for (;;) {
        live.clear();
        for (const auto& root : scene.roots()) {
            if (!root->isDoomed()) {
                live.emplace_back(*root);
            }
        }
        if (live.empty()) {
            return;
        }
        for (const Ref<SceneObject>& root : live) {
            if (SceneObject* object = root.get(); object != nullptr && object->scene() == &scene) {
                Lifecycle::destroyObject(*this, *object);
            }
        }
    }
}

void World::switchScene(const std::string& name) {
    destroyAllIn(*activeScene_);
    flushDestroyed();
    activeScene_ = std::make_unique<Scene>(*this, name);
    builders_.at(name)(*this, *activeScene_);
}

// ---------------------------------------------------------------------------------------
// One frame. The order is the contract every module relies on; keep it in this function.
// ---------------------------------------------------------------------------------------
void World::frame() {
    time_.advance(clock_->nextFrameStep());
    DebugLog::instance().setFrame(time_.frameCount);

    // 1. Platform events (input, pause/resume, quit), then work posted from other threads.
    runHooks(FramePhase::Events);
    mainThread_.drain();

    // 2. First-frame hooks of components that have not had theirs.
    runFirstFrameHooks();

    // 3. Per-frame steps, in the order components came to life.
    runSteps(false);

    // 4. Routines waiting for the next frame or for seconds.
    routines_.resumeFrameWaits();

    // 5. Tweens and animations.
    runHooks(FramePhase::Animate);

    // 6. Late steps.
    runSteps(true);

    // 7. Render (headless only when a frame was asked for); a run that is quitting shows
    //    nothing more.
    if ((renderEveryFrame_ || renderRequested_) && !quitRequested_) {
        runHooks(FramePhase::Render);
        renderRequested_ = false;
    }

    // 8. Routines waiting for the end of the frame.
    routines_.resumeEndOfFrameWaits();

    // 9. Deferred destruction, then a requested scene switch.
    flushDestroyed();
    if (!pendingScene_.empty()) {
        const std::string next = std::exchange(pendingScene_, {});
        switchScene(next);
    }
}

void World::runFirstFrameHooks() {
    std::vector<Component*> batch;
    batch.swap(firstFrameQueue_);
    for (Component* c : batch) {
        c->firstFrameQueued_ = false;
        if (c->isDoomed() || c->firstFrameDone_) {
            continue;
        }
        if (!c->isActive()) {
            continue; // queued again when it is next activated
        }
        c->firstFrameDone_ = true;
        c->onFirstFrame();
    }
}

void World::runSteps(bool late) {
    // Index loop over the size at entry: components added during the step start next frame.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (!c->active_ || c->isDoomed() || !c->firstFrameDone_) {
            continue;
        }
        if (late) {
            c->onLateStep();
        } else {
            c->onStep();
        }
    }
}

void World::runHooks(FramePhase phase) {
    ++runningHooks_;
    // By index over the growing list: a hook added meanwhile runs in this pass.
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        Hook& hook = *hooks_[i];
        if (hook.phase == phase && !hook.removed) {
            hook.run();
        }
    }
    --runningHooks_;
    eraseRemovedHooks();
}

void World::eraseRemovedHooks() {
    if (runningHooks_ == 0) {
        std::erase_if(hooks_, [](const std::unique_ptr<Hook>& h) { return h->removed; });
    }
}

int World::addFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back(std::make_unique<Hook>(Hook{nextHookId_, phase, std::move(hook)}));
    return nextHookId_++;
}

void World::removeFrameHook(int id) {
    for (const std::unique_ptr<Hook>& h : hooks_) {
        h->removed = h->removed || h->id == id;
    }
    eraseRemovedHooks();
}

void World::setAppPaused(bool paused) {
    paused_ = paused;
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c->isActive()) {
            c->onAppPause(paused);
        }
    }
    auto listeners = pauseListeners_;
    for (auto& [id, listener] : listeners) {
        listener(paused);
    }
}

int World::addPauseListener(std::function<void(bool)> listener) {
    pauseListeners_.emplace_back(nextHookId_, std::move(listener));
    return nextHookId_++;
}

void World::removePauseListener(int id) {
    std::erase_if(pauseListeners_, [id](const auto& entry) { return entry.first == id; });
}

void World::flushDestroyed() {
    if (doomedObjects_.empty() && doomedComponents_.empty()) {
        return;
    }
    auto gone = [](Component* c) { return c->isDoomed(); };
    std::erase_if(live_, gone);
    std::erase_if(firstFrameQueue_, gone);

    // Push order puts a descendant before any doomed ancestor, so each pointer is still valid.
    std::vector<Component*> components;
    components.swap(doomedComponents_);
    for (Component* c : components) {
        auto& list = c->object_->components_;
        std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
    }
    std::vector<SceneObject*> objects;
    objects.swap(doomedObjects_);
    for (SceneObject* o : objects) {
        if (o->parent_ != nullptr) {
            o->parent_->detachChild(*o);
        } else {
            o->scene_->releaseRoot(*o);
        }
    }
}

} // namespace plat
