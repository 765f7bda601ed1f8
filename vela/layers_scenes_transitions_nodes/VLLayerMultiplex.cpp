/*
 * Keeps a list of layers and has the one at enabledLayer as its child. The list holds its own
 * reference to each layer, so a layer taken off the node survives until it is shown again or the
 * multiplex is destroyed. Both switch methods check the new index first, then remove the shown
 * layer and leave it to show to record the index and add the new one.
 */
#include "layers_scenes_transitions_nodes/VLLayerMultiplex.h"

#include "cocoa/VLArray.h"
#include "platform/VLCommon.h"

namespace vela {

VLLayerMultiplex::~VLLayerMultiplex()
{
    for (VLLayer*& layer : layers) {
        vlReleaseNull(layer);
    }
}

VLLayerMultiplex* VLLayerMultiplex::create()
{
    VLLayerMultiplex* multiplex = new VLLayerMultiplex();
    return vlAutoreleasedIfInit(multiplex, multiplex->VLLayer::init());
}

VLLayerMultiplex* VLLayerMultiplex::create(VLLayer* layer, ...)
{
    va_list rest;
    va_start(rest, layer);
    VLLayerMultiplex* multiplex = new VLLayerMultiplex();
    const bool initialised = multiplex->initWithLayers(layer, rest);
    va_end(rest);
    return vlAutoreleasedIfInit(multiplex, initialised);
}

VLLayerMultiplex* VLLayerMultiplex::createWithLayer(VLLayer* layer)
{
    return create(layer, nullptr);
}

VLLayerMultiplex* VLLayerMultiplex::createWithArray(VLArray* array)
{
    VLLayerMultiplex* multiplex = new VLLayerMultiplex();
    return vlAutoreleasedIfInit(multiplex, multiplex->initWithArray(array));
}

bool VLLayerMultiplex::initWithLayers(VLLayer* layer, va_list rest)
{
    if (!VLLayer::init()) {
        return false;
    }
    VL_RETURN_FALSE_IF(!layer, "a multiplex needs at least one layer");
    // There is no count: the arguments are read until a null, so the caller must end the list with
    // one.
    for (VLLayer* next = layer; next; next = va_arg(rest, VLLayer*)) {
        addLayer(next);
    }
    show(0);
    return true;
}

bool VLLayerMultiplex::initWithArray(VLArray* array)
{
    if (!VLLayer::init()) {
        return false;
    }
    VL_RETURN_FALSE_IF(!array || array->count() == 0, "a multiplex needs at least one layer");
    VL_RETURN_FALSE_IF(!array->holdsOnly<VLLayer>(), "a multiplex of layers only");
    for (VLObject* object : *array) {
        addLayer(static_cast<VLLayer*>(object));
    }
    show(0);
    return true;
}

bool VLLayerMultiplex::hasLayerAt(unsigned int index) const
{
    // False for an emptied slot as well as for an index past the end; show itself does not check.
    return index < layers.size() && layers[index];
}

void VLLayerMultiplex::show(unsigned int index)
{
    enabledLayer = index;
    addChild(layers[index]);
}

void VLLayerMultiplex::addLayer(VLLayer* layer)
{
    VL_RETURN_IF(!layer, , "refusing a null layer");
    layer->retain();
    layers.push_back(layer);
}

void VLLayerMultiplex::switchTo(unsigned int index)
{
    VL_RETURN_IF(!hasLayerAt(index), , "no layer at %u", index);
    if (hasLayerAt(enabledLayer)) {
        removeChild(layers[enabledLayer], true);
    }
    show(index);
}

void VLLayerMultiplex::switchToAndReleaseMe(unsigned int index)
{
    VL_RETURN_IF(!hasLayerAt(index), , "no layer at %u", index);
    if (hasLayerAt(enabledLayer)) {
        removeChild(layers[enabledLayer], true);
        // The slot is emptied and not erased, so the other layers keep their indexes: of three,
        // giving up 0 leaves 1 and 2 valid.
        vlReleaseNull(layers[enabledLayer]);
    }
    show(index);
}

}  // namespace vela
