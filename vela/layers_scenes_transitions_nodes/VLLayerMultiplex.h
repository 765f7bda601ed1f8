#pragma once

#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <cstdarg>
#include <vector>

namespace vela {

class VLArray;

// Holds several layers and shows one of them at a time as its only child.
// Switching removes the shown layer with cleanup (its actions and selectors
// stop) and adds the chosen one.
//
//     VLLayerMultiplex* pages = VLLayerMultiplex::create(first, second, nullptr);
//     pages->switchTo(1);
class VLLayerMultiplex : public VLLayer {
public:
    ~VLLayerMultiplex() override;

    // No layers yet.
    static VLLayerMultiplex* create();
    // The layers up to the first null argument; the first one is shown.
    static VLLayerMultiplex* create(VLLayer* layer, ...);
    static VLLayerMultiplex* createWithLayer(VLLayer* layer);
    static VLLayerMultiplex* createWithArray(VLArray* layers);

    virtual bool initWithLayers(VLLayer* layer, va_list rest);
    virtual bool initWithArray(VLArray* layers);

    // Appended, not shown.
    void addLayer(VLLayer* layer);
    // An index with no layer is refused with a log line.
    void switchTo(unsigned int index);
    // Also drops the shown layer from the list, releasing it.
    void switchToAndReleaseMe(unsigned int index);

    unsigned int getEnabledLayer() const { return enabledLayer; }

private:
    bool hasLayerAt(unsigned int index) const;
    void show(unsigned int index);

    unsigned int enabledLayer = 0;
    // Retained; a slot given up by switchToAndReleaseMe holds null.
    std::vector<VLLayer*> layers;
};

}  // namespace vela
