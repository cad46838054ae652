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

protected:
    ~VandoServiceDelegate() = default;
};
