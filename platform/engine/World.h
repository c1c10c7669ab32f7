#pragma once
// The world: scenes and their objects, the frame loop, time, routines and the per-world
// services. A component reaches it through its own object (Component::world()); services
// through require<T>() (see WorldService.h and docs/architecture.md).
#include "platform/engine/Clock.h"
#include "platform/engine/EngineSettings.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Random.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeSlot.h"
#include "platform/engine/WorldService.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace plat {

enum class FramePhase { Events, Animate, Render };

class World {
public:
    using CloneIdMap = std::unordered_map<std::uint64_t, SlotId>;
    using SceneBuilder = std::function<void(World&, Scene&)>;
    // Fills in an object (components, their collaborators, children) before it comes to life.
    using Configure = std::function<void(SceneObject&)>;

    explicit World(std::unique_ptr<Clock> clock = std::make_unique<FixedStepClock>());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this run, for code that has no scene object to ask (a free helper, the
    // framework's single-instance lookup); asserts that one exists. Components use world().
    static World& current();

    // --- objects ---
    SceneObject& createObject(std::string name = SceneObject::kDefaultName, SceneObject* parent = nullptr);
    // Builds an object with `configure`, then brings it to life: every creation hook in it sees
    // all that `configure` set, collaborators wired across the tree included. While `configure`
    // runs the object is outside every scene, as a template is, so nothing in it runs yet (and
    // the world does not find it, nor can it move to the persistent scene before it is placed).
    SceneObject& createObject(std::string name, SceneObject* parent, const Configure& configure);
    // Clones a template (or a live object) tree; Refs that point inside it are moved to the
    // clone, the others stay shared. `configure` then runs on the clone (outside every scene),
    // and the clone's components come to life once it is whole and configured.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                             const Configure& configure = {});
    void destroy(SceneObject& object);
    void destroy(Component& component);

    template <class T> T* findFirst(bool includeInactive = false) {
        T* found = nullptr;
        forEachLoadedObject([&](SceneObject& o) {
            if (found == nullptr && (includeInactive || o.activeInHierarchy())) {
                found = o.getComponent<T>();
            }
        });
        return found;
    }
    template <class T> std::vector<T*> findAll(bool includeInactive = false) {
        std::vector<T*> all;
        forEachLoadedObject([&](SceneObject& o) {
            if (includeInactive || o.activeInHierarchy()) {
                for (T* c : o.getComponents<T>()) {
                    all.push_back(c);
                }
            }
        });
        return all;
    }
    // Every object of the active scene, then of the persistent one, depth first. Destroyed
    // objects waiting for the end of the frame are not visited: destroyed counts as gone.
    template <class F> void forEachLoadedObject(F&& visit) {
        for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
            for (std::size_t i = 0; i < scene->roots().size(); ++i) {
                scene->roots()[i]->forEachInTree([&](SceneObject& o) {
                    if (!o.isDoomed()) {
                        visit(o);
                    }
                });
            }
        }
    }

    // --- scenes ---
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
    // Switches at the end of the current frame; false (and nothing happens) for an unknown name.
    bool loadScene(const std::string& name);
    // Switches at once; for start-up, outside the frame loop.
    bool loadSceneNow(const std::string& name);
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }

    // --- the frame ---
    void frame();
    const FrameTime& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale; }
    Clock& clock() { return *clock_; }
    void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    // Hooks of the platform modules (input pump, tweens, rendering) at fixed frame steps.
    int addFrameHook(FramePhase phase, std::function<void()> hook);
    void removeFrameHook(int id);
    // Rendering runs every frame in a window; headless only when a frame is asked for.
    void setRenderEveryFrame(bool every) { renderEveryFrame_ = every; }
    void requestRender() { renderRequested_ = true; }

    void setAppPaused(bool paused);
    bool appPaused() const { return paused_; }
    int addPauseListener(std::function<void(bool)> listener);
    void removePauseListener(int id);
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The one way to reach a service: an engine default is made on first use, any other one
    // must have been installed, else the run stops with a message naming the service and
    // where it is installed.
    template <class T> T& require() {
        static_assert(
            MadeOnDemand<T> != InstalledElsewhere<T>,
            "a world service is either an OnDemandService or names its kInstalledBy (see WorldService.h)");
        if (T* found = ifInstalled<T>()) {
            return *found;
        }
        if constexpr (MadeOnDemand<T>) {
            return installService(std::make_unique<T>(*this));
        } else {
            failMissing(typeid(T), T::kInstalledBy);
        }
    }
    // Only where "is it there?" is a real question: a service that some runs do without (the
    // renderer of a world that draws nothing, the reachability monitor of a window run). Null
    // also for an engine default not made yet: asking does not make it.
    template <class T> T* ifInstalled() const {
        static_assert(MadeOnDemand<T> || InstalledElsewhere<T>, "not a world service (see WorldService.h)");
        const std::size_t slot = TypeSlots<WorldService>::of<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
    }
    // Puts in a service that needs more than the world to be made (a store on a data
    // directory, the window's renderer), or replaces an engine default.
    template <class T> T& installService(std::unique_ptr<T> service) {
        static_assert(MadeOnDemand<T> || InstalledElsewhere<T>, "not a world service (see WorldService.h)");
        T& installed = *service;
        putService(TypeSlots<WorldService>::of<T>(), std::move(service));
        return installed;
    }

    RoutineScheduler& routines() { return routines_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    Random& random() { return random_; }
    EngineSettings& settings() { return settings_; }

private:
    friend class Lifecycle;

    [[noreturn]] static void failMissing(std::type_index service, std::string_view installedBy);
    void putService(std::size_t slot, std::unique_ptr<WorldService> service);
    static std::unique_ptr<SceneObject> cloneTree(const SceneObject& source, CloneIdMap& ids);
    SceneObject& bringToLife(std::unique_ptr<SceneObject> object, SceneObject* parent,
                             const Configure& configure);
    void runFirstFrameHooks();
    void runSteps(bool late);
    void runHooks(FramePhase phase);
    void eraseRemovedHooks();
    void flushDestroyed();
    void switchScene(const std::string& name);
    void destroyAllIn(Scene& scene);

    std::unique_ptr<Clock> clock_;
    FrameTime time_;
    RoutineScheduler routines_{time_};
    MainThreadQueue mainThread_;
    Random random_;
    EngineSettings settings_;

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::map<std::string, SceneBuilder> builders_;
    std::string pendingScene_;

    std::vector<Component*> live_;
    std::vector<Component*> firstFrameQueue_;
    std::vector<SceneObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> run;
        bool removed = false;
    };
    // Each hook in a place of its own, so one added while hooks run moves none of them, and one
    // removed while they run (itself, say) is only marked, and erased once none runs.
    std::vector<std::unique_ptr<Hook>> hooks_;
    int runningHooks_ = 0;
    // By the slot of each service's type (TypeSlots<WorldService>): a look-up is an index, made
    // on every frame by the components that reach a service. Torn down newest first.
    std::vector<std::unique_ptr<WorldService>> services_;
    std::vector<std::size_t> installOrder_;
    std::vector<std::pair<int, std::function<void(bool)>>> pauseListeners_;
    int nextHookId_ = 1;
    bool renderEveryFrame_ = true;
    bool renderRequested_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
};

} // namespace plat
