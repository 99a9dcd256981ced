#pragma once
// A scene: its root objects and the passes that run them. Scenes are built by name from the
// builders registered with the SceneManager; loading is asynchronous (the new scene replaces the
// current one at the start of a later frame) and reports a done flag.
//
// The passes do not walk the tree: each keeps a list, in hierarchy order, of the components it
// has to call (shown, enabled, and with that hook or with sequences). The lists are rebuilt when
// the tree changes (a component added, an object moved, an object shown that was hidden when they
// were built); a change in the middle of a pass rebuilds them and carries on after the component
// that made it, so a pass sees what a walk would have seen. Hiding an object or destroying one
// needs no rebuild: their components are skipped, and leave the lists when they are freed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/GameObject.h"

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

    // What the pass lists follow: the tree changed, or a component with no sequences started one.
    void StructureChanged() { generation++; }
    void SequencesChanged() { sequenceGeneration++; }
    // How many times the pass lists were rebuilt (benchmarks watch it).
    uint64_t Rebuilds() const { return rebuilds; }
    // True if OBJ's components were listed by the last rebuild (showing it again needs none).
    bool Listed(const GameObject& obj) const;

private:
    friend class GameObject;
    enum class Pass { FixedStep, Frame, Sequences, Count };
    struct PassList {
        std::vector<Component*> items;
        size_t stale = 0;  // entries the last pass skipped
    };
    static void EnsureStarted(Component& c);
    static bool Wants(Pass pass, const Component& c);
    bool Current() const;
    // Rebuilds the lists in one walk; returns the index in PASS's list just after AFTER (0 if
    // AFTER is null).
    size_t Rebuild(Pass pass, const Component* after);
    void Collect(GameObject& obj, const Component* after, size_t& resume, Pass resumePass);
    void Forget(const std::function<bool(const Component*)>& gone);
    template <class Fn>
    void RunPass(Pass pass, Fn&& fn);

    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    std::vector<GameObject*> flushObjects;
    std::vector<Component*> flushComponents;
    bool live = false;
    uint64_t generation = 0, sequenceGeneration = 0, rebuilds = 0;
    uint64_t listGeneration = ~0ull, listSequenceGeneration = ~0ull;
    uint64_t epoch = 0;  // of the last rebuild: objects it listed carry it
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

    SceneManager();
    ~SceneManager();

private:
    std::unordered_map<std::string, Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::shared_ptr<AsyncLoad> pending;
};
