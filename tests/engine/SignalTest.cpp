// Events between components, handles that outlive what they name, the registry's one-per-run
// components, and draw layers.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/GameObject.h"
#include "core/Handle.h"
#include "core/Signal.h"
#include "render/Renderer.h"
#include "ui/Widgets.h"

namespace {

class Listener : public Component {};

struct Landed {
    float x;
};

}  // namespace

TEST_F(EngineTest, ASignalStopsCallingAListenerOnceItsComponentIsDestroyed) {
    Signal<const Landed&> landed;
    std::vector<std::string> heard;
    GameObject* a = scene().CreateObject("A");
    GameObject* b = scene().CreateObject("B");
    landed.Connect(*a->AddComponent<Listener>(), [&](const Landed& e) { heard.push_back(std::string("a").append(std::to_string(int(e.x)))); });
    landed.Connect(*b->AddComponent<Listener>(), [&](const Landed& e) { heard.push_back(std::string("b").append(std::to_string(int(e.x)))); });
    landed.Emit({1});
    a->Destroy();
    RunFrames(1);  // destruction is deferred to the end of the frame
    // A new component may take the freed slot: it is not the old listener.
    scene().CreateObject("C")->AddComponent<Listener>();
    landed.Emit({2});
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(landed.ListenerCount(), 1u);
}

TEST_F(EngineTest, ASignalConnectedOrEmittedFromAListenerKeepsItsOrder) {
    Signal<int> signal;
    std::vector<int> heard;
    auto* owner = scene().CreateObject("A")->AddComponent<Listener>();
    signal.Connect(*owner, [&](int v) {
        heard.push_back(v);
        // Many connections at once: the list grows while this listener runs.
        if (v == 1)
            for (int i = 0; i < 20; i++) signal.Connect(*owner, [&heard, i](int w) { heard.push_back(100 * w + i); });
        if (v == 1) signal.Emit(2);  // nested: heard by every listener, the new ones too
    });
    signal.Emit(1);
    ASSERT_EQ(heard.size(), 22u);
    EXPECT_EQ(heard[0], 1);
    EXPECT_EQ(heard[1], 2);
    EXPECT_EQ(heard[2], 200);   // the new ones hear the nested emit, in connection order
    EXPECT_EQ(heard[21], 219);  // and not the emit that was running when they connected
}

TEST_F(EngineTest, AHandleNeverAnswersForAnObjectOrComponentThatTookTheFreedSlot) {
    GameObject* first = scene().CreateObject("First");
    Handle<GameObject> object = first;
    Handle<Listener> component = first->AddComponent<Listener>();
    EXPECT_EQ(object.Get(), first);
    EXPECT_EQ(component->gameObject(), first);
    first->Destroy();
    RunFrames(1);
    GameObject* next = scene().CreateObject("Next");  // likely in the same slots, maybe the same memory
    next->AddComponent<Listener>();
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_FALSE(Handle<Listener>(nullptr));
    EXPECT_EQ(Handle<GameObject>(next).Get(), next);
}

namespace {
class OnlyOnce : public Component {
protected:
    void Created() override { Registry::Claim(this, "OnlyOnce"); }
    void Destroyed() override { Registry::Release(this); }
};
}  // namespace

TEST_F(EngineTest, TheRegistryNamesTheClaimingComponentAndForgetsItWhenDestroyed) {
    GameObject* a = scene().CreateObject("A");
    auto* first = a->AddComponent<OnlyOnce>();
    GameObject* b = scene().CreateObject("B");
    b->AddComponent<OnlyOnce>();  // a second copy removes itself
    RunFrames(1);
    EXPECT_EQ(Registry::Instance<OnlyOnce>(), first);
    EXPECT_EQ(b->GetComponent<OnlyOnce>(), nullptr);
    a->Destroy();
    RunFrames(1);
    EXPECT_EQ(Registry::Instance<OnlyOnce>(), nullptr);
}

TEST_F(EngineTest, DrawLayersOrderTheDrawListAndTheTopmostTouchTarget) {
    // Made in the opposite order of their layers: the layer decides, not creation.
    GameObject* popup = scene().CreateObject("Popup");
    popup->SetDrawLayer(DrawLayer::Popups);
    auto* window = popup->AddComponent<Image>();
    GameObject* field = scene().CreateObject("Field");
    field->SetDrawLayer(DrawLayer::Ground);
    auto* grass = field->AddComponent<Image>();
    GameObject* batsman = field->CreateChild("Batsman");
    batsman->SetDrawLayer(DrawLayer::Figures);
    auto* figure = batsman->AddComponent<Image>();
    auto* shadow = field->CreateChild("Shadow")->AddComponent<Image>();  // takes the field's layer
    RunFrames(1);

    DrawList list;
    list.Collect();
    std::vector<const Graphic*> order;
    for (auto& item : list.Items()) order.push_back(item.graphic);
    EXPECT_EQ(order, (std::vector<const Graphic*>{grass, shadow, figure, window}));
    EXPECT_EQ(UiEvents::GetInstance().HitTest({0, 0}), window);
    popup->SetShown(false);
    EXPECT_EQ(UiEvents::GetInstance().HitTest({0, 0}), figure);
}
