/*
 * Walks the object tree to find which elements are shown, where and on which layer. The same walk
 * serves both the draw list and hit testing, so what is drawn last is what a touch finds first.
 * ProcessTouches keeps one Press per finger from Began to Ended; the release ends the drag, then
 * clicks a Button if it lands on the graphic the press began on.
 */
#include "ui/Widgets.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "input/Input.h"
#include "ui/Canvas.h"

bool Graphic::Contains(Vec2 canvasPoint) const {
    Affine2 inv;
    // A transform that cannot be inverted, such as one scaled to zero, covers no area and is never
    // hit.
    if (!gameObject()->WorldTransform().Invert(inv)) return false;
    Vec2 local = inv.Apply(canvasPoint);
    // The local origin sits at the pivot: size 100 x 100 with pivot 0.5, 0.5 spans -50 to 50 on
    // both axes.
    float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    if (!(local.x >= left && local.x <= left + size.x && local.y >= bottom && local.y <= bottom + size.y)) return false;
    auto* img = dynamic_cast<const Image*>(this);
    if (!img || !img->sprite || size.x <= 0 || size.y <= 0 || !img->sprite->Round()) return true;
    // Offsets from the centre as shares of the size turn the ellipse into a circle of radius 0.5.
    // A corner gives 0.5 and misses; the middle of an edge gives 0.25 and still counts.
    float dx = (local.x - left) / size.x - 0.5f, dy = (local.y - bottom) / size.y - 0.5f;
    return dx * dx + dy * dy <= 0.25f;
}

void Image::SetSprite(std::shared_ptr<const Sprite> s, bool nativeSize) {
    sprite = std::move(s);
    if (nativeSize) SetNativeSize();
}

void Image::SetNativeSize() {
    if (sprite) size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

void Button::Click() {
    if (!interactable) return;
    // Listeners may add listeners or destroy us: run a copy (on the stack when there are few,
    // so a tap allocates nothing).
    constexpr size_t kFew = 4;
    if (onClick.size() <= kFew) {
        std::function<void()> few[kFew];
        const size_t n = onClick.size();
        std::copy(onClick.begin(), onClick.end(), few);
        for (size_t i = 0; i < n; i++)
            if (few[i]) few[i]();
        return;
    }
    auto listeners = onClick;
    for (auto& fn : listeners)
        if (fn) fn();
}

void Button::ShowState() {
    // Stops when the look already matches, so a repeated call can neither darken the colour twice
    // nor save a greyed colour as the kept one.
    if (greyed == !interactable || !gameObject()) return;
    auto* g = gameObject()->GetComponent<Graphic>();
    if (!g) return;
    if (!interactable) {
        kept = g->color;
        g->color = {kept.r * 0.78f, kept.g * 0.78f, kept.b * 0.78f, kept.a * 0.5f};
    } else {
        g->color = kept;
    }
    greyed = !interactable;
}


namespace {
// In hierarchy order; FN(graphic, world, layer).
template <class Fn>
void VisitGraphics(GameObject& obj, const Affine2& parentWorld, DrawLayer parentLayer, Fn& fn) {
    // A hidden object takes its whole subtree with it.
    if (!obj.IsShownSelf() || obj.IsDestroyed()) return;
    Affine2 world = parentWorld * obj.LocalTransform();
    const DrawLayer layer = obj.NamesDrawLayer() ? obj.DrawLayerSelf() : parentLayer;
    for (auto& c : obj.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActive()) fn(*g, world, layer);
    for (auto& ch : obj.Children()) VisitGraphics(*ch, world, layer, fn);
}

template <class Fn>
void VisitAllGraphics(Fn& fn) {
    auto& sm = SceneManager::GetInstance();
    if (Scene* s = sm.Active())
        for (auto& r : s->Roots()) VisitGraphics(*r, Affine2{}, DrawLayer::Ground, fn);
    for (auto& r : sm.Persistent().Roots()) VisitGraphics(*r, Affine2{}, DrawLayer::Ground, fn);
}
}  // namespace


void CollectShownGraphics(std::vector<GraphicAt>& out, std::vector<GraphicAt>& scratch) {
    // Hierarchy order first, then a counting sort by layer (stable, and nothing allocated once
    // the vectors have grown).
    scratch.clear();
    size_t counts[kDrawLayerCount] = {};
    auto add = [&](Graphic& g, const Affine2& world, DrawLayer layer) {
        scratch.push_back({&g, world, layer});
        counts[static_cast<int>(layer)]++;
    };
    VisitAllGraphics(add);
    size_t next[kDrawLayerCount];
    // Each layer starts after the items of the layers before it: counts 2, 0, 3 give starts 0, 2,
    // 2.
    for (size_t i = 0, at = 0; i < kDrawLayerCount; i++) {
        next[i] = at;
        at += counts[i];
    }
    out.resize(scratch.size());
    for (auto& item : scratch) out[next[static_cast<int>(item.layer)]++] = item;
}

UiEvents& UiEvents::GetInstance() { return Registry::Get<UiEvents>(); }

// Presses under way are dropped without onEndDrag; their fingers are ignored until they begin
// again.
void UiEvents::Reset() { presses.clear(); }

Graphic* UiEvents::HitTest(Vec2 canvasPoint) const {
    // The last in draw order: the highest layer, and the last in hierarchy order within it.
    Graphic* top = nullptr;
    DrawLayer topLayer = DrawLayer::Ground;
    auto hit = [&](Graphic& g, const Affine2&, DrawLayer layer) {
        // With >= a later element on the same layer wins over an earlier one.
        if ((!top || layer >= topLayer) && g.raycastTarget && g.Contains(canvasPoint)) {
            top = &g;
            topLayer = layer;
        }
    };
    VisitAllGraphics(hit);
    return top;
}

namespace {
template <class T>
T* FindUp(GameObject* obj) {
    // Starts at the object itself, so a touch on a child graphic reaches the nearest handler or
    // button above it.
    for (; obj; obj = obj->Parent())
        if (auto* t = obj->GetComponent<T>()) return t;
    return nullptr;
}
}  // namespace

void UiEvents::ProcessTouches() {
    auto& input = Input::GetInstance();
    for (int i = 0; i < input.TouchCount(); i++) {
        const Touch& t = input.GetTouch(i);
        Vec2 canvas = Canvas::WindowToCanvas(t.position);
        auto press = std::find_if(presses.begin(), presses.end(), [&](const Press& p) { return p.finger == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            if (press != presses.end()) presses.erase(press);
            Graphic* hit = HitTest(canvas);
            DragHandler* drag = hit ? FindUp<DragHandler>(hit->gameObject()) : nullptr;
            presses.push_back({t.fingerId, hit, drag});
            if (drag && drag->IsActive() && drag->onBeginDrag) drag->onBeginDrag(t.position);
            continue;
        }
        if (press == presses.end()) continue;
        if (t.phase == TouchPhase::Moved)
            if (auto* d = press->drag.Get(); d && d->IsActive() && d->onDrag) d->onDrag(t.position);
        if (t.phase == TouchPhase::Ended) {
            // Copied and erased before any callback runs, since a callback may call Reset or
            // otherwise change presses and leave the iterator dangling.
            Press p = *press;
            presses.erase(press);
            if (auto* d = p.drag.Get(); d && d->onEndDrag) d->onEndDrag(t.position);
            // Tested afresh after onEndDrag, which may have moved or removed elements. The handle
            // gives null for a target that is gone, so no click follows.
            Graphic* hit = HitTest(canvas);
            if (hit && hit == p.target.Get())
                if (auto* b = FindUp<Button>(hit->gameObject()); b && b->IsActive()) b->Click();
        }
    }
}
