/*
 * Nodes of the scene graph: each object owns its children and components, and a change to the tree
 * or its clocks is reported to the scene and to SceneClock, which keep derived state. Showing,
 * hiding and destroying each walk the subtree, children first, and call the component hooks.
 * Destroy and DestroyComponent only mark and queue, and the hooks for that run later through
 * RunDestroyed. The hooks may call back into the object, so flags are set before a hook is called
 * and the walks go by index.
 */
#include "core/GameObject.h"

#include "core/Scene.h"

namespace {
ObjectIds<GameObject>& Ids() {
    static ObjectIds<GameObject> ids;
    return ids;
}
}  // namespace

GameObject::GameObject(std::string n, Scene* s, GameObject* p)
    : name(std::move(n)), id(Ids().Add(this)), scene(s), parent(p) {}

GameObject::~GameObject() {
    // The scene holds a raw pointer to the clock, so it has to forget it here, before the member
    // itself is freed after this body.
    if (clock) {
        SceneClock::HierarchyChanged();
        if (scene) scene->ForgetClock(clock.get());
    }
    Ids().Remove(id);
}

SceneClock& GameObject::OwnClock() {
    if (!clock) {
        clock = std::make_unique<SceneClock>();
        clock->owner = this;
        SceneClock::HierarchyChanged();
        if (scene) {
            scene->AddClock(clock.get());
            scene->StructureChanged();  // the pass lists note each component's clock
        }
    }
    return *clock;
}

void GameObject::SetProcessMode(ProcessMode mode) {
    if (mode == processMode) return;
    processMode = mode;
    SceneClock::HierarchyChanged();
    if (scene) scene->StructureChanged();
}

// Of gives null for the loop's own time, which counts as not paused.
bool GameObject::IsPaused() const {
    const SceneClock* c = SceneClock::Of(this);
    return c && !c->Running();
}

GameObject* GameObject::Find(ObjectId objectId) { return Ids().Get(objectId); }

GameObject* GameObject::CreateChild(std::string childName) {
    children.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(childName), scene, this)));
    return children.back().get();
}

GameObject* GameObject::Instantiate(const Template& tmpl, std::string childName) {
    GameObject* obj = CreateChild(std::move(childName));
    if (tmpl) tmpl(*obj);
    return obj;
}

// An empty path names this object. Siblings may share a name: for "a/b", if the first "a" has no
// "b", the loop goes on to the next "a". Objects queued for destruction are passed over, hidden
// ones are not.
GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) return const_cast<GameObject*>(this);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& c : children) {
        if (c->pendingDestroy || c->name != head) continue;
        if (rest.empty()) return c.get();
        if (auto* found = c->Find(rest)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const { return parent ? parent->Path() + "/" + name : name; }

bool GameObject::IsShown() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (!o->shownSelf) return false;
    return true;
}

void GameObject::SetShown(bool shown) {
    if (shown == shownSelf) return;
    // Under a hidden parent only the flag changes; the hooks wait until Activate comes down from
    // the ancestor that is shown again.
    bool parentShown = !parent || parent->IsShown();
    shownSelf = shown;
    if (scene && parentShown) scene->ShownChanged(*this);
    if (!parentShown || !scene || !scene->IsLive() || pendingDestroy) return;
    if (shown) Activate();
    else Deactivate();
}

Affine2 GameObject::WorldTransform() const {
    Affine2 local = LocalTransform();
    return parent ? parent->WorldTransform() * local : local;
}

void GameObject::SetWorldPosition(Vec2 world) {
    if (!parent) {
        localPosition = world;
        return;
    }
    Affine2 inv;
    // When the parent's transform cannot be inverted, the position stays as it was.
    if (parent->WorldTransform().Invert(inv)) localPosition = inv.Apply(world);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner = this;
    components.push_back(std::move(c));
    if (scene) scene->StructureChanged();
    raw->Created();
    // Tested after Created, since that hook may itself hide or destroy the object.
    if (scene && scene->IsLive() && IsShown() && !pendingDestroy && !raw->destroyed) {
        raw->enabled = true;
        raw->Enabled();
    }
}

void GameObject::Activate() {
    if (!shownSelf || pendingDestroy) return;
    // By index with the size read each turn: a hook may add children or components, which can
    // reallocate the vector and would invalidate iterators.
    for (size_t i = 0; i < children.size(); i++) children[i]->Activate();
    for (size_t i = 0; i < components.size(); i++) {
        Component* c = components[i].get();
        // Skips what Attach has already enabled during this walk, so Enabled is not called twice.
        if (c->enabled || c->destroyed) continue;
        c->enabled = true;
        c->Enabled();
    }
}

void GameObject::Deactivate() {
    for (size_t i = 0; i < children.size(); i++) children[i]->Deactivate();
    for (size_t i = 0; i < components.size(); i++) {
        Component* c = components[i].get();
        if (!c->enabled) continue;
        c->enabled = false;
        c->StopAllSequences();
        c->Disabled();
    }
}

void GameObject::RunDestroyed() {
    for (size_t i = 0; i < children.size(); i++) children[i]->RunDestroyed();
    for (size_t i = 0; i < components.size(); i++) {
        Component* c = components[i].get();
        if (c->enabled) {
            c->enabled = false;
            c->StopAllSequences();
            c->Disabled();
        }
        if (!c->destroyed) {
            // Set before the hook, so StartSequence refuses from here on. The stop that follows
            // ends any sequence that Disabled began, as the object may still count as shown.
            c->destroyed = true;
            c->StopAllSequences();
            c->Destroyed();
        }
    }
}

bool GameObject::DiesWithAncestor() const {
    for (const GameObject* p = parent; p; p = p->parent)
        if (p->pendingDestroy) return true;
    return false;
}

void GameObject::Destroy() {
    if (pendingDestroy) return;
    pendingDestroy = true;
    // Under an object already on its way out (a Destroyed hook may ask this), it goes with that
    // object: a queue entry of its own would outlive it.
    if (scene) scene->QueueDestroy(this, !DiesWithAncestor());
}

void GameObject::DestroyComponent(Component* c) {
    if (!c || c->owner != this || c->destroyed || c->destroyQueued) return;
    // Queued once; and on an object on its way out it goes with the object.
    c->destroyQueued = true;
    if (scene && !pendingDestroy && !DiesWithAncestor()) scene->QueueDestroy(c);
}

void GameObject::KeepAcrossScenes() {
    if (parent || keepAcrossScenes) return;
    keepAcrossScenes = true;
    SceneManager::GetInstance().MarkKept(this);
}

void GameObject::SetSceneRecursive(Scene* s) {
    if (!parent) SceneClock::HierarchyChanged();
    // Compares with the old scene, so it must come before the assignment below.
    if (clock && scene != s) {
        if (scene) scene->ForgetClock(clock.get());
        if (s) s->AddClock(clock.get());
    }
    scene = s;
    for (auto& c : children) c->SetSceneRecursive(s);
}

// Roots stay roots, and a null parent is ignored. The local position is kept, so the world
// position follows the new parent.
void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent || newParent == this || !parent || !newParent) return;
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
        if (it->get() != this) continue;
        // Ownership is taken out first; erasing the slot while it still held the pointer would
        // delete this object.
        auto self = std::move(*it);
        parent->children.erase(it);
        if (scene) scene->StructureChanged();
        SceneClock::HierarchyChanged();
        parent = newParent;
        newParent->children.push_back(std::move(self));
        return;
    }
}
