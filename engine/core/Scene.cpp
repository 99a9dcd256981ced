#include "core/Scene.h"

#include <algorithm>

#include "automation/EventLog.h"
#include "core/Log.h"
#include "core/Registry.h"

Scene::Scene(std::string n) : name(std::move(n)) {}

Scene::~Scene() { Unload(); }

GameObject* Scene::CreateObject(std::string objectName) {
    roots.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(objectName), this, nullptr)));
    return roots.back().get();
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& r : roots) {
        if (r->pendingDestroy || r->name != head) continue;
        if (rest.empty()) return r.get();
        if (auto* found = r->Find(rest)) return found;
    }
    return nullptr;
}

// Started runs once, before the component's first FixedStep or Frame.
void Scene::EnsureStarted(Component& c) {
    if (c.started) return;
    c.started = true;
    c.Started();
}

bool Scene::Wants(Pass pass, const Component& c) {
    if (!c.enabled || c.destroyed || c.doomed) return false;
    switch (pass) {
        case Pass::FixedStep: return !c.started || !c.noFixedStep;
        case Pass::Frame: return !c.started || !c.noFrame;
        default: return !c.sequences.empty();
    }
}

bool Scene::Listed(const GameObject& obj) const { return obj.listedEpoch == epoch && listGeneration == generation; }

bool Scene::Current() const {
    if (listGeneration != generation || listSequenceGeneration != sequenceGeneration) return false;
    for (const PassList& l : lists)
        if (l.stale > 8 && l.stale * 4 > l.items.size()) return false;
    return true;
}

namespace {
bool IsWithin(const GameObject* obj, const GameObject* ancestor) {
    for (; obj; obj = obj->Parent())
        if (obj == ancestor) return true;
    return false;
}
}  // namespace

void Scene::Collect(GameObject& obj, const Component* after, size_t& resume, Pass resumePass) {
    auto& mine = lists[static_cast<int>(resumePass)].items;
    if (!obj.shownSelf || obj.pendingDestroy) {
        if (after && resume == SIZE_MAX && IsWithin(after->owner, &obj)) resume = mine.size();
        return;
    }
    obj.listedEpoch = epoch;
    for (auto& owned : obj.components) {
        Component* c = owned.get();
        if (!c->destroyed && !c->doomed) {
            // Listed whether or not enabled right now: hiding and showing again need no rebuild.
            if (!c->started || !c->noFixedStep) lists[static_cast<int>(Pass::FixedStep)].items.push_back(c);
            if (!c->started || !c->noFrame) lists[static_cast<int>(Pass::Frame)].items.push_back(c);
            c->inSequenceList = !c->sequences.empty();
            if (c->inSequenceList) lists[static_cast<int>(Pass::Sequences)].items.push_back(c);
        }
        if (c == after) resume = mine.size();
    }
    for (auto& child : obj.children) Collect(*child, after, resume, resumePass);
}

size_t Scene::Rebuild(Pass pass, const Component* after) {
    for (PassList& l : lists) {
        l.items.clear();
        l.stale = 0;
    }
    listGeneration = generation;
    listSequenceGeneration = sequenceGeneration;
    epoch++;
    rebuilds++;
    size_t resume = SIZE_MAX;
    for (auto& r : roots) Collect(*r, after, resume, pass);
    if (!after) return 0;
    return resume == SIZE_MAX ? lists[static_cast<int>(pass)].items.size() : resume;  // not found: it left
}

void Scene::Forget(const std::function<bool(const Component*)>& gone) {
    for (PassList& l : lists) std::erase_if(l.items, gone);
}

template <class Fn>
void Scene::RunPass(Pass pass, Fn&& fn) {
    if (!live) return;
    PassList& l = lists[static_cast<int>(pass)];
    if (!Current()) Rebuild(pass, nullptr);
    // Entries stay valid pointers: whatever frees a component takes it off the lists first.
    size_t i = 0, skipped = 0;
    while (i < l.items.size()) {
        Component* c = l.items[i++];
        if (!Wants(pass, *c)) {  // hidden, on its way out, or done with this pass
            skipped++;
            continue;
        }
        fn(*c);
        if (listGeneration != generation || listSequenceGeneration != sequenceGeneration) {
            i = Rebuild(pass, c);
            skipped = 0;
        }
    }
    l.stale = skipped;  // many entries to skip: the next pass rebuilds
}

void Scene::FixedStep() {
    RunPass(Pass::FixedStep, [](Component& c) {
        EnsureStarted(c);
        if (c.enabled) c.FixedStep();
    });
    RunPass(Pass::Sequences, [](Component& c) { c.RunSequences(SequenceRunner::Phase::FixedStep); });
}

void Scene::Frame() {
    RunPass(Pass::Frame, [](Component& c) {
        EnsureStarted(c);
        if (c.enabled) c.Frame();
    });
}

void Scene::FrameSequences() {
    RunPass(Pass::Sequences, [](Component& c) { c.RunSequences(SequenceRunner::Phase::Frame); });
}

void Scene::QueueDestroy(GameObject* obj, bool queue) {
    // Its subtree leaves the passes now; the lists lose the entries when the flush frees them.
    if (queue) destroyQueue.push_back(obj);
    std::function<void(GameObject&)> doom = [&](GameObject& o) {
        for (auto& c : o.components) c->doomed = true;
        for (auto& ch : o.children) doom(*ch);
    };
    doom(*obj);
}
void Scene::QueueDestroy(Component* c) { componentDestroyQueue.push_back(c); }

namespace {
bool RemoveFrom(std::vector<std::unique_ptr<GameObject>>& list, GameObject* obj) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == obj) {
            auto keep = std::move(*it);  // destroyed after leaving the list
            list.erase(it);
            return true;
        }
    return false;
}
}  // namespace

void Scene::FlushDestroyed(bool reapStopped) {
    // Destroyed hooks may queue more destruction: loop until the queues are empty.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        // Swapped with vectors kept for the purpose, so that no flush allocates once warm.
        auto& comps = flushComponents;
        comps.clear();
        comps.swap(componentDestroyQueue);
        for (Component* c : comps) {
            GameObject* owner = c->owner;
            bool alreadyGone = std::any_of(destroyQueue.begin(), destroyQueue.end(),
                                           [&](GameObject* o) { return o == owner; });
            if (alreadyGone || c->destroyed) continue;
            if (c->enabled) {
                c->enabled = false;
                c->StopAllSequences();
                c->Disabled();
            }
            c->destroyed = true;
            c->StopAllSequences();
            c->Destroyed();
            Forget([c](const Component* e) { return e == c; });
            std::erase_if(owner->components, [&](auto& p) { return p.get() == c; });
        }
        auto& objs = flushObjects;
        objs.clear();
        objs.swap(destroyQueue);
        for (GameObject* o : objs) {
            // Skip objects whose ancestor is also queued: the ancestor takes them along.
            bool ancestorQueued = false;
            for (GameObject* p = o->parent; p && !ancestorQueued; p = p->parent)
                ancestorQueued = std::find(objs.begin(), objs.end(), p) != objs.end();
            if (ancestorQueued) continue;
            o->RunDestroyed();
        }
        // Every component of the destroyed subtrees is marked destroyed now: off the lists first.
        if (!objs.empty()) Forget([](const Component* e) { return e->destroyed; });
        for (GameObject* o : objs) {
            bool ancestorQueued = false;
            for (GameObject* p = o->parent; p && !ancestorQueued; p = p->parent)
                ancestorQueued = std::find(objs.begin(), objs.end(), p) != objs.end();
            if (ancestorQueued) continue;
            if (o->parent) RemoveFrom(o->parent->children, o);
            else RemoveFrom(roots, o);
        }
    }
    // Sequences stopped from inside another are freed here, when none is running.
    if (reapStopped) Component::ReapDeferred();
}

void Scene::Activate() {
    live = true;
    StructureChanged();
    for (size_t i = 0; i < roots.size(); i++) roots[i]->Activate();
}

std::unique_ptr<GameObject> Scene::Release(GameObject* root) {
    for (auto it = roots.begin(); it != roots.end(); ++it)
        if (it->get() == root) {
            auto out = std::move(*it);
            roots.erase(it);
            StructureChanged();
            return out;
        }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
    root->SetSceneRecursive(this);
    bool wasLive = live;
    GameObject* raw = root.get();
    roots.push_back(std::move(root));
    StructureChanged();
    if (wasLive) raw->Activate();
}

void Scene::Unload() {
    StructureChanged();
    // By index: a Destroyed hook may make a root, which is destroyed in its turn.
    for (size_t i = 0; i < roots.size(); i++) roots[i]->RunDestroyed();
    roots.clear();
    destroyQueue.clear();
    componentDestroyQueue.clear();
    live = false;
}

SceneManager& SceneManager::GetInstance() { return Registry::Get<SceneManager>(); }

SceneManager::SceneManager() : persistent(std::make_unique<Scene>("Kept")) { persistent->Activate(); }

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::UnloadAll() {
    if (active) active->Unload();
    active.reset();
    if (persistent) persistent->Unload();
}

void SceneManager::Register(const std::string& name, Builder builder) { builders[name] = std::move(builder); }

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    op->sceneName = name;
    if (!HasScene(name)) {
        Log::Warn("scene '" + name + "' is not known; nothing loads");
        return op;  // never done, like a load that cannot finish
    }
    pending = op;
    return op;
}

void SceneManager::LoadScene(const std::string& name) {
    auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Warn("scene '" + name + "' is not known; nothing loads");
        return;
    }
    if (active) active->Unload();
    active = std::make_unique<Scene>(name);
    it->second(*active);
    EventLog::GetInstance().Emit("scene_loaded", {{"scene", name}});
    active->Activate();
}

void SceneManager::ProcessPendingLoad() {
    if (!pending) return;
    auto op = std::move(pending);
    pending.reset();
    LoadScene(op->sceneName);
    op->isDone = true;
}

GameObject* SceneManager::Find(std::string_view path) const {
    if (active)
        if (auto* o = active->Find(path)) return o;
    return persistent->Find(path);
}

void SceneManager::ForEachScene(const std::function<void(Scene&)>& fn) {
    fn(*persistent);
    if (active) fn(*active);
}

void SceneManager::MarkKept(GameObject* root) {
    Scene* from = root->GetScene();
    if (!from || from == persistent.get()) return;
    auto owned = from->Release(root);
    if (owned) persistent->Adopt(std::move(owned));
}
