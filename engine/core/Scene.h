#pragma once
// A scene: its root objects and the passes that run them. Scenes are built by name from the
// builders registered with the SceneManager; loading is asynchronous (the new scene replaces the
// current one at the start of a later frame) and reports a done flag.
//
// The passes do not walk the tree: each keeps a list, in hierarchy order, of the components it
// has to call (shown, enabled, and with that hook or with sequences). The lists are rebuilt when
// the tree's structure changes (a component added, an object moved); a change in the middle of a
// pass rebuilds them and carries on after the component that made it, so a pass sees what a walk
// would have seen. Showing and hiding patch the lists in place (every component carries its place
// in hierarchy order from the last rebuild, every object the span of its subtree), and so does a
// first sequence; destroyed components are skipped and leave the lists when they are freed.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/SceneClock.h"
#include "core/GameObject.h"
#include "core/Signal.h"

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& Name() const { return name; }

    GameObject* CreateObject(std::string objectName);
    GameObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    bool IsLive() const { return live; }

    // The passes of one frame, in the loop's order.
    void FixedStep();
    void Frame();
    void FrameSequences();
    // REAPSTOPPED also frees every sequence stopped from inside another one (a whole-tree walk:
    // the loop asks for it only when such a stop happened).
    void FlushDestroyed(bool reapStopped = true);

    // Goes live: enables every shown object, children first.
    void Activate();
    // Hands a root object over to another scene (used for objects kept across loads).
    std::unique_ptr<GameObject> Release(GameObject* root);
    void Adopt(std::unique_ptr<GameObject> root);
    // QUEUE false: OBJ only leaves the passes (an ancestor already queued takes it along).
    void QueueDestroy(GameObject* obj, bool queue = true);
    void QueueDestroy(Component* c);
    // Destroys everything now (the scene is being unloaded).
    void Unload();

    // The scene's own clock (core/SceneClock.h): every component runs on it unless an object above it
    // owns a clock or is in ProcessMode::Always. Pausing it holds the whole scene.
    SceneClock& GetClock() { return clock; }
    const SceneClock& GetClock() const { return clock; }
    // Objects' clocks, ticked with the scene's at the start of each fixed step.
    void AddClock(SceneClock* c) { clocks.push_back(c); }
    void ForgetClock(SceneClock* c) { std::erase(clocks, c); }

    // What the pass lists follow: a component added, an object moved or handed over.
    void StructureChanged() { generation++; }
    // Whether the pass lists are as the tree is now (no rebuild is due).
    bool PassListsCurrent() const { return Current(); }
    // How many times the pass lists were rebuilt (benchmarks watch it).
    uint64_t Rebuilds() const { return rebuilds; }
    // OBJ was shown or hidden: its subtree joins or leaves the lists in place.
    void ShownChanged(GameObject& obj);
    // C started its first sequence: it joins the sequence list in place (or the lists rebuild).
    void SequenceStarted(Component& c);

private:
    friend class GameObject;
    enum class Pass { FixedStep, Frame, Sequences, Count };
    struct PassList {
        std::vector<Component*> items;
        size_t* cursor = nullptr;  // the running pass's next index
    };
    static void EnsureStarted(Component& c);
    static bool Wants(Pass pass, const Component& c);
    static bool Lists(Pass pass, const Component& c);
    bool Current() const { return listGeneration == generation; }
    // Rebuilds the lists in one walk; returns the index in PASS's list just after AFTER (0 if
    // AFTER is null).
    size_t Rebuild(Pass pass, const Component* after);
    void Collect(GameObject& obj, bool listing, const Component* after, size_t& resume, Pass resumePass,
                 const SceneClock* clock);
    void Gather(GameObject& obj, const SceneClock* clock);
    // The clock OBJ's subtree runs on, given the one above it.
    static const SceneClock* ClockBelow(const GameObject& obj, const SceneClock* above);
    void Insert(Pass pass, Component* const* first, size_t count);
    void Forget(const std::function<bool(const Component*)>& gone);
    template <class Fn>
    void RunPass(Pass pass, Fn&& fn);

    std::string name;
    SceneClock clock;
    std::vector<SceneClock*> clocks;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    std::vector<GameObject*> flushObjects;
    std::vector<Component*> flushComponents;
    bool live = false;
    uint64_t generation = 0, rebuilds = 0, listGeneration = ~0ull;
    uint32_t nextOrder = 0;
    std::vector<Component*> gathered[static_cast<int>(Pass::Count)];  // kept for patching without allocating
    PassList lists[static_cast<int>(Pass::Count)];
};

class AsyncLoad {
public:
    bool isDone = false;
    std::string sceneName;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static SceneManager& GetInstance();

    void Register(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const { return builders.count(name) != 0; }
    // Starts loading NAME; the current scene is replaced at the start of the next frame.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    // Loads NAME now (start-up and tests).
    void LoadScene(const std::string& name);
    // Called by the loop at the start of a frame: finishes a pending load.
    void ProcessPendingLoad();

    Scene* Active() const { return active.get(); }
    Scene& Persistent() { return *persistent; }
    // Looks a path up in the active scene, then among the kept objects.
    GameObject* Find(std::string_view path) const;
    void ForEachScene(const std::function<void(Scene&)>& fn);
    void MarkKept(GameObject* root);
    void UnloadAll();

    // NAME has been built and goes live next (what its builder did comes before, what going
    // live does comes after). The event log listens from above.
    Signal<const std::string&> sceneBuilt;

    SceneManager();
    ~SceneManager();

private:
    std::unordered_map<std::string, Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::shared_ptr<AsyncLoad> pending;
    std::shared_ptr<AsyncLoad> spareLoad;  // a finished load nobody holds: the next request reuses it
};
