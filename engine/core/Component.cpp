#include "core/Component.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Scene.h"

namespace {
// Components whose reap had to wait because a sequence was running; the end of the frame frees
// them. A component leaves the list when it is deleted.
struct DeferredReaps {
    std::vector<Component*> list;
    std::vector<Component*> working;  // swapped with the list: reaping allocates nothing once warm
    bool any = false;
};
DeferredReaps& Deferred() {
    static DeferredReaps d;
    return d;
}

ObjectIds<Component>& Ids() {
    static ObjectIds<Component> ids;
    return ids;
}
}  // namespace

Component::Component() : id(Ids().Add(this)) {}

Component::~Component() {
    Ids().Remove(id);
    if (reapQueued) std::erase(Deferred().list, this);
}

Component* Component::Find(ObjectId id) { return Ids().Get(id); }

const SceneClock* Component::RunsOn() const {
    // The pass lists note it at each rebuild; between a change and the rebuild, look it up.
    Scene* scene = owner ? owner->GetScene() : nullptr;
    if (scene && scene->PassListsCurrent()) return clock;
    return SceneClock::Of(owner);
}

void Component::StartSequence(Sequence seq) {
    if (destroyed || !seq.Valid()) return;
    auto runner = std::make_unique<SequenceRunner>(std::move(seq));
    SequenceRunner* raw = runner.get();
    // Room for the few a component runs at once from its first one, so later ones do not grow it.
    if (sequences.capacity() == 0) sequences.reserve(8);
    sequences.push_back(std::move(runner));
    // The scene's sequence pass only visits the components it has listed.
    if (!inSequenceList && owner && owner->GetScene()) owner->GetScene()->SequenceStarted(*this);
    raw->SetClock(SceneClock::Of(owner));
    raw->Begin();
    // Sequences end when the object is hidden, so one begun on a hidden object ends here too.
    if (owner && !owner->IsShown()) raw->Stop();
    ReapSequences();
}

void Component::StopAllSequences() {
    for (auto& s : sequences) s->Stop();
    ReapSequences();
}

bool Component::HasRunningSequences() const {
    return std::any_of(sequences.begin(), sequences.end(), [](auto& s) { return !s->Done(); });
}

void Component::RunSequences(SequenceRunner::Phase phase, uint64_t now) {
    // A resumed sequence may start new ones (appended, first run next pass) or stop them all.
    size_t count = sequences.size();
    // The passes call this with the pass lists current, so the clock noted at their rebuild holds.
    for (size_t i = 0; i < count && i < sequences.size(); i++) {
        sequences[i]->SetClock(clock);
        sequences[i]->ResumeIfDue(phase, now);
    }
    ReapSequences();
}

void Component::ReapSequences() {
    if (sequences.empty()) return;
    // Never free a frame while any sequence is running: it may be the one on the stack.
    if (seq_detail::ResumeDepth() > 0) {
        auto& d = Deferred();
        d.any = true;
        if (!reapQueued) {
            reapQueued = true;
            d.list.push_back(this);
        }
        return;
    }
    std::erase_if(sequences, [](auto& s) { return s->Done(); });
}

bool Component::TakeDeferredReap() {
    bool was = Deferred().any;
    Deferred().any = false;
    return was;
}

void Component::ReapDeferred() {
    auto& d = Deferred();
    d.any = false;
    // A freed frame's locals may start or stop sequences elsewhere: work on the other list.
    auto& list = d.working;
    list.clear();
    list.swap(d.list);
    for (Component* c : list) c->reapQueued = false;
    for (Component* c : list) c->ReapSequences();
    list.clear();
}

void Component::ResetDeferredReaps() {
    auto& d = Deferred();
    for (Component* c : d.list) c->reapQueued = false;
    d.list.clear();
    d.any = false;
}
