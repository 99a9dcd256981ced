#include "core/Component.h"

#include <algorithm>

Component::~Component() = default;

void Component::StartSequence(Sequence seq) {
    if (destroyed || !seq.Valid()) return;
    auto runner = std::make_unique<SequenceRunner>(std::move(seq));
    SequenceRunner* raw = runner.get();
    sequences.push_back(std::move(runner));
    raw->Begin();
    ReapSequences();
}

void Component::StopAllSequences() {
    for (auto& s : sequences) s->Stop();
    ReapSequences();
}

bool Component::HasRunningSequences() const {
    return std::any_of(sequences.begin(), sequences.end(), [](auto& s) { return !s->Done(); });
}

void Component::RunSequences(SequenceRunner::Phase phase) {
    // A resumed sequence may start new ones (appended, first run next pass) or stop them all.
    size_t count = sequences.size();
    for (size_t i = 0; i < count && i < sequences.size(); i++) sequences[i]->ResumeIfDue(phase);
    ReapSequences();
}

namespace {
// Set when a reap had to wait because a sequence was running; the end of the frame then does it.
bool reapDeferred = false;
}  // namespace

void Component::ReapSequences() {
    // Never free a frame while any sequence is running: it may be the one on the stack.
    if (seq_detail::ResumeDepth() > 0) {
        if (!sequences.empty()) reapDeferred = true;
        return;
    }
    std::erase_if(sequences, [](auto& s) { return s->Done(); });
}

bool Component::TakeDeferredReap() {
    bool was = reapDeferred;
    reapDeferred = false;
    return was;
}
