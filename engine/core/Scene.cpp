#include "core/Scene.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Registry.h"
#include "core/Time.h"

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

// What a rebuild lists for PASS (enabled or not: a component shown in the same frame is enabled
// only after its object joins the lists).
bool Scene::Lists(Pass pass, const Component& c) {
    if (c.destroyed || c.doomed) return false;
    switch (pass) {
        case Pass::FixedStep: return !c.started || !c.noFixedStep;
        case Pass::Frame: return !c.started || !c.noFrame;
        default: return !c.sequences.empty();
    }
}

// Every object is numbered, shown or not, so that showing it later finds its place; only shown
// subtrees are listed.
const SceneClock* Scene::ClockBelow(const GameObject& obj, const SceneClock* above) {
    if (obj.clock) return obj.clock.get();
    return obj.processMode == ProcessMode::Always ? nullptr : above;
}

void Scene::Collect(GameObject& obj, bool listing, const Component* after, size_t& resume, Pass resumePass,
                    const SceneClock* clock) {
    auto& mine = lists[static_cast<int>(resumePass)].items;
    listing = listing && obj.shownSelf && !obj.pendingDestroy;
    obj.orderFirst = nextOrder;
    clock = ClockBelow(obj, clock);
    for (auto& owned : obj.components) {
        Component* c = owned.get();
        c->order = nextOrder++;
        c->clock = clock;
        c->inSequenceList = listing && Lists(Pass::Sequences, *c);
        if (listing)
            for (int p = 0; p < static_cast<int>(Pass::Count); p++)
                if (Lists(static_cast<Pass>(p), *c)) lists[p].items.push_back(c);
        if (c == after) resume = mine.size();
    }
    for (auto& child : obj.children) Collect(*child, listing, after, resume, resumePass, clock);
    obj.orderEnd = nextOrder;
}

size_t Scene::Rebuild(Pass pass, const Component* after) {
    for (PassList& l : lists) l.items.clear();
    listGeneration = generation;
    nextOrder = 0;
    rebuilds++;
    size_t resume = SIZE_MAX;
    for (auto& r : roots) Collect(*r, true, after, resume, pass, &clock);
    // Room for every component the scene has, so showing objects and starting sequences later
    // patch the lists without growing them.
    for (PassList& l : lists) l.items.reserve(nextOrder);
    for (auto& g : gathered) g.reserve(nextOrder);
    if (!after) return 0;
    return resume == SIZE_MAX ? lists[static_cast<int>(pass)].items.size() : resume;  // not found: it left
}

// The components a shown subtree lists, in order (hidden parts left out).
void Scene::Gather(GameObject& obj, const SceneClock* clock) {
    if (!obj.shownSelf || obj.pendingDestroy) return;
    clock = ClockBelow(obj, clock);
    for (auto& owned : obj.components) {
        owned->clock = clock;
        for (int p = 0; p < static_cast<int>(Pass::Count); p++)
            if (Lists(static_cast<Pass>(p), *owned)) gathered[p].push_back(owned.get());
    }
    for (auto& child : obj.children) Gather(*child, clock);
}

void Scene::Insert(Pass pass, Component* const* first, size_t count) {
    if (count == 0) return;
    PassList& l = lists[static_cast<int>(pass)];
    auto at = std::lower_bound(l.items.begin(), l.items.end(), first[0]->order,
                               [](const Component* e, uint32_t order) { return e->order < order; });
    const size_t index = static_cast<size_t>(at - l.items.begin());
    l.items.insert(at, first, first + count);
    if (l.cursor && index < *l.cursor) *l.cursor += count;  // before the running one: not this pass
}

void Scene::ShownChanged(GameObject& obj) {
    if (!Current()) return;  // a rebuild is due anyway
    for (GameObject* o = &obj; o; o = o->parent)
        if (o->pendingDestroy) return;  // its components are skipped until freed
    if (obj.shownSelf) {
        for (auto& g : gathered) g.clear();
        Gather(obj, obj.parent ? SceneClock::Of(obj.parent) : &clock);
        for (int p = 0; p < static_cast<int>(Pass::Count); p++)
            Insert(static_cast<Pass>(p), gathered[p].data(), gathered[p].size());
        for (Component* c : gathered[static_cast<int>(Pass::Sequences)]) c->inSequenceList = true;
        return;
    }
    for (PassList& l : lists) {
        auto byOrder = [](const Component* e, uint32_t order) { return e->order < order; };
        auto from = std::lower_bound(l.items.begin(), l.items.end(), obj.orderFirst, byOrder);
        auto to = std::lower_bound(from, l.items.end(), obj.orderEnd, byOrder);
        const size_t index = static_cast<size_t>(from - l.items.begin()), count = static_cast<size_t>(to - from);
        if (&l == &lists[static_cast<int>(Pass::Sequences)])
            for (auto it = from; it != to; ++it) (*it)->inSequenceList = false;
        l.items.erase(from, to);
        if (l.cursor && index < *l.cursor) *l.cursor -= std::min(count, *l.cursor - index);
    }
}

void Scene::SequenceStarted(Component& c) {
    for (GameObject* o = c.owner; o; o = o->parent)
        if (!o->shownSelf || o->pendingDestroy) return;  // showing it lists it; destroying, never
    if (!Current()) return;  // the coming rebuild lists it
    Component* one = &c;
    c.clock = SceneClock::Of(c.owner);
    Insert(Pass::Sequences, &one, 1);
    c.inSequenceList = true;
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
    l.cursor = &i;  // showing and hiding during the pass move it
    while (i < l.items.size()) {
        Component* c = l.items[i++];
        if (!Wants(pass, *c)) {  // on its way out, or done with this pass
            skipped++;
            continue;
        }
        fn(*c);
        if (!Current()) i = Rebuild(pass, c);
    }
    l.cursor = nullptr;
    if (skipped == 0) return;
    // What is done with the pass leaves it; what is on its way out goes when it is freed.
    std::erase_if(l.items, [pass](Component* c) {
        if (Wants(pass, *c) || c->destroyed || c->doomed) return false;
        if (pass == Pass::Sequences) c->inSequenceList = false;
        return true;
    });
}

void Scene::FixedStep() {
    if (!live) return;
    const uint64_t now = Time::FixedStepCount();
    clock.TickTo(now);
    for (SceneClock* c : clocks) c->TickTo(now);
    // A component whose clock takes no step now is passed over (Started still comes on time).
    RunPass(Pass::FixedStep, [now](Component& c) {
        EnsureStarted(c);
        if (c.enabled && (!c.clock || c.clock->SteppedAt(now))) c.FixedStep();
    });
    RunPass(Pass::Sequences, [now](Component& c) { c.RunSequences(SequenceRunner::Phase::FixedStep, now); });
}

void Scene::Frame() {
    const uint64_t now = Time::FixedStepCount();
    RunPass(Pass::Frame, [now](Component& c) {
        EnsureStarted(c);
        if (c.enabled && (!c.clock || c.clock->RunningAt(now))) c.Frame();
    });
}

void Scene::FrameSequences() {
    const uint64_t now = Time::FixedStepCount();
    RunPass(Pass::Sequences, [now](Component& c) { c.RunSequences(SequenceRunner::Phase::Frame, now); });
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
    // A match's end asks for the next scene: a finished load nobody holds is reused for it.
    std::shared_ptr<AsyncLoad> op = spareLoad && spareLoad.use_count() == 1 ? std::move(spareLoad) : std::make_shared<AsyncLoad>();
    spareLoad.reset();
    op->isDone = false;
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
    sceneBuilt.Emit(name);
    active->Activate();
}

void SceneManager::ProcessPendingLoad() {
    if (!pending) return;
    auto op = std::move(pending);
    pending.reset();
    LoadScene(op->sceneName);
    op->isDone = true;
    if (op.use_count() == 1) spareLoad = std::move(op);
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
