// What the game service client tells the game: the promoted games and the ad placement
// priorities of the configuration. Every fetch answers each section once, ad placements
// first, on the main thread. The client does not own its delegate.
#pragma once

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class VandoServiceDelegate {
public:
    // `list` holds CrossPromo records in ascending priority, possibly none; `superMode`
    // is the super cross-promotion mode of the last configuration.
    virtual void onCrossPromoResponse(engine::Array* list, bool superMode) = 0;
    // Placement tag to an Array of NetworkAdObj in document order; null when no usable
    // configuration exists, which means "use the built-in priorities".
    virtual void onAdMediationResponse(engine::Dictionary* placements) = 0;
    // The children's interstitial pacing of a document that carries "childrenAdPacing":
    // seconds before the first show, least seconds between two shows, most shows a
    // session; each value the document leaves out or gives out of range is negative.
    // Called before the ad placements; a delegate that has no use for it ignores it.
    virtual void onChildrenAdPacing(double /*firstSeconds*/, double /*gapSeconds*/, int /*mostPerSession*/) {}

protected:
    ~VandoServiceDelegate() = default;
};
