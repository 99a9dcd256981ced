#pragma once
// A node of the scene graph: a name, a parent and children, a shown flag (shown in the hierarchy
// only if every parent is shown), a local position, scale and z rotation, and components.
// Destroy() is deferred to the end of the frame, so nothing dies under a caller's feet.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneClock.h"
#include "core/Component.h"
#include "core/DrawLayer.h"
#include "core/Math.h"

class Scene;

class GameObject {
public:
    using Template = std::function<void(GameObject&)>;

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name; }
    // What to keep across frames instead of a pointer (see core/Handle.h): Find gives the object
    // back while it lives, and null after.
    ObjectId Id() const { return id; }
    static GameObject* Find(ObjectId id);
    GameObject* Parent() const { return parent; }
    Scene* GetScene() const { return scene; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }

    // Makes a child (at the end of the child list, drawn after its siblings).
    GameObject* CreateChild(std::string childName);
    // Makes a child and fills it from a template (the template adds components and children).
    GameObject* Instantiate(const Template& tmpl, std::string childName);
    // Finds a descendant by a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;
    std::string Path() const;

    // The layer it and its subtree draw in (core/DrawLayer.h), unless a descendant names another.
    void SetDrawLayer(DrawLayer layer) { drawLayer = static_cast<int8_t>(layer); }
    bool NamesDrawLayer() const { return drawLayer >= 0; }
    DrawLayer DrawLayerSelf() const { return static_cast<DrawLayer>(drawLayer < 0 ? 0 : drawLayer); }

    // The subtree's clock (core/SceneClock.h): made on first call, kept for the object's life. Its
    // pause and time scale hold for every component at or below this object, down to an object
    // with a clock of its own or in ProcessMode::Always.
    SceneClock& OwnClock();
    bool OwnsClock() const { return clock != nullptr; }
    void SetProcessMode(ProcessMode mode);
    ProcessMode GetProcessMode() const { return processMode; }
    // Whether the clock it runs on is paused (the loop's own time never is).
    bool IsPaused() const;

    bool IsShownSelf() const { return shownSelf; }
    bool IsShown() const;  // in the hierarchy
    void SetShown(bool shown);

    Vec2 localPosition;
    Vec2 localScale{1, 1};
    float localRotation = 0;  // degrees, counter-clockwise
    Affine2 LocalTransform() const { return Affine2::Compose(localPosition, localRotation, localScale); }
    Affine2 WorldTransform() const;
    Vec2 WorldPosition() const { return WorldTransform().Apply({0, 0}); }
    void SetWorldPosition(Vec2 world);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (!c->destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Deferred: the object (and its children) leave at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return pendingDestroy; }
    // Destroys one component (deferred like objects).
    void DestroyComponent(Component* c);

    // Objects that survive scene loads (only root objects can).
    void KeepAcrossScenes();
    bool KeptAcrossScenes() const { return keepAcrossScenes; }

    // Moves this object under NEWPARENT (at the end of its children).
    void SetParent(GameObject* newParent);

private:
    friend class Scene;
    friend class SceneClock;
    GameObject(std::string name, Scene* scene, GameObject* parent);
    void Attach(std::unique_ptr<Component> c);
    void Activate();    // enables the subtree that is shown, children first
    void Deactivate();  // disables the subtree, children first
    void RunDestroyed();
    bool DiesWithAncestor() const;
    void SetSceneRecursive(Scene* s);

    std::string name;
    ObjectId id;
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool shownSelf = true;
    int8_t drawLayer = -1;
    bool pendingDestroy = false;
    uint32_t orderFirst = 0, orderEnd = 0;  // its subtree's components' places in the pass lists' order
    bool keepAcrossScenes = false;
    ProcessMode processMode = ProcessMode::Inherit;
    std::unique_ptr<SceneClock> clock;
};
