/*
 * Swaps the umpire between a standing and a signalling animation, with showingOut remembering
 * which is up so that Reset knows whether to swap back.
 */
#include "fielding/UmpireManager.h"

#include "animation/AnimationManager.h"
#include "art/FigureCatalogue.h"
#include "core/GameObject.h"
#include "match/BallProps.h"

void UmpireManager::Started() {
    using FigureCatalogue::kUmpire;
    // The umpire wears his own clothes: no team kit.
    if (!UmPireStand) UmPireStand = BallProps::MakeFigure(gameObject(), kUmpire[0], UmpirePos);
    if (!UmPireSignalOut) UmPireSignalOut = BallProps::MakeFigure(gameObject(), kUmpire[1], UmpirePos);
    if (UmPireStand) UmPireStand->PlayAnim(false);
    showingOut = false;
}

void UmpireManager::ShowOut() {
    showingOut = true;
    if (UmPireStand) UmPireStand->Reset();
    if (UmPireSignalOut) UmPireSignalOut->PlayAnim(false);
}

void UmpireManager::Reset() {
    // Without a signal showing, the standing animation is left running instead of being started
    // again at each reset.
    if (showingOut) {
        if (UmPireSignalOut) UmPireSignalOut->Reset();
        if (UmPireStand) UmPireStand->PlayAnim(false);
    }
    showingOut = false;
}
