/*
 * Lets many particle systems share one atlas, and so one draw call, by giving each child a
 * contiguous run of quads. The children array and the runs keep the same order, so adding,
 * removing or reordering a child also shifts quads in the atlas and renumbers the runs. Growth
 * takes two steps: reserveQuads secures the capacity, then insertChild or resizeChildRun moves the
 * runs. When a run shrinks or leaves, the quads freed at the tail are blanked. initWithTexture
 * must have succeeded before children are added or anything is drawn, since it makes both the
 * atlas and the array.
 */
#include "particle_nodes/VLParticleBatchNode.h"

#include "cocoa/VLArray.h"
#include "math/VLGLMatrix.h"
#include "particle_nodes/VLParticleSystem.h"
#include "platform/VLCommon.h"
#include "platform/VLGL.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"
#include "textures/VLTextureCache.h"

namespace vela {

namespace {

// The cast relies on addChild, which lets nothing but particle systems into the array.
VLParticleSystem* systemAt(VLArray* children, unsigned int index)
{
    return static_cast<VLParticleSystem*>(children->objectAtIndex(index));
}

}  // namespace

VLParticleBatchNode::~VLParticleBatchNode()
{
    // Systems that outlive the node draw themselves again instead of
    // writing into its atlas.
    if (children) {
        for (VLObject* child : *children) {
            static_cast<VLParticleSystem*>(child)->setBatchNode(nullptr);
        }
    }
    vlReleaseNull(textureAtlas);
}

VLParticleBatchNode* VLParticleBatchNode::createWithTexture(VLTexture2D* texture, unsigned int capacity)
{
    auto* batch = new VLParticleBatchNode();
    return vlAutoreleasedIfInit(batch, batch->initWithTexture(texture, capacity));
}

VLParticleBatchNode* VLParticleBatchNode::create(const char* imageFile, unsigned int capacity)
{
    VL_RETURN_NULL_IF(!imageFile, "no file name");
    VLTexture2D* texture = VLTextureCache::sharedTextureCache()->addImage(imageFile);
    VL_RETURN_NULL_IF(!texture, "cannot load the image %s", imageFile);
    return createWithTexture(texture, capacity);
}

bool VLParticleBatchNode::initWithTexture(VLTexture2D* texture, unsigned int capacity)
{
    VL_RETURN_FALSE_IF(!texture, "no texture");
    // The new atlas is built before the old one is dropped, so a failure here leaves the node as
    // it was.
    auto* atlas = new VLTextureAtlas();
    if (!atlas->initWithTexture(texture, capacity)) {
        atlas->release();
        VLLog("initWithTexture: no atlas of %u quads", capacity);
        return false;
    }
    vlReleaseNull(textureAtlas);
    textureAtlas = atlas;
    if (!children) {
        children = new VLArray();
    }
    children->initWithCapacity(capacity);
    blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor));
    return true;
}

// ---- children ----

void VLParticleBatchNode::addChild(VLNode* child, int zOrder, int tag)
{
    VL_RETURN_IF(!child, , "refusing a null child");
    VL_RETURN_IF(child->getParent(), , "%s already has a parent", child->description().c_str());
    auto* system = dynamic_cast<VLParticleSystem*>(child);
    VL_RETURN_IF(!system, , "%s is not a particle system", child->description().c_str());
    // GL texture names are compared, not objects, so two texture objects with the same name match.
    // A system without a texture passes.
    VL_RETURN_IF(system->getTexture() && system->getTexture()->getName() != getTexture()->getName(), ,
                 "the particle system draws with another texture than the batch node");
    // Capacity is secured before the array changes, so a refusal leaves the children and their
    // runs untouched. insertChild moves quads without testing the capacity itself.
    VL_RETURN_IF(!reserveQuads(system->getTotalParticles()), , "the batch node cannot hold %u more quads",
                 system->getTotalParticles());
    // The first child decides the blending of the whole batch, as one draw has one blend function;
    // the blending of later children is not looked at.
    if (children->count() == 0) {
        setBlendFunc(system->getBlendFunc());
    }
    const unsigned int pos = addChildHelper(system, zOrder, tag);
    unsigned int index = 0;
    // The run starts where the previous child's run ends: after a child at atlas index 100 with 50
    // particles it starts at 150. The first child starts at 0.
    if (pos > 0) {
        VLParticleSystem* previous = systemAt(children, pos - 1);
        index = previous->getAtlasIndex() + previous->getTotalParticles();
    }
    insertChild(system, index);
    system->setBatchNode(this);
}

unsigned int VLParticleBatchNode::searchNewPositionInChildrenForZ(int z)
{
    const unsigned int count = children->count();
    // Equal z-orders do not stop the scan, so a child lands after its equals: with z-orders 0, 0,
    // 2 a new child of z 0 gets position 2. This needs the array to be sorted already.
    for (unsigned int i = 0; i < count; ++i) {
        if (systemAt(children, i)->getZOrder() > z) {
            return i;
        }
    }
    return count;
}

unsigned int VLParticleBatchNode::addChildHelper(VLParticleSystem* child, int z, int tag)
{
    const unsigned int pos = searchNewPositionInChildrenForZ(z);
    children->insertObject(child, pos);
    child->setTag(tag);
    child->_setZOrder(z);
    child->setParent(this);
    // This path does not go through VLNode::addChild, so a child joining a running node is told so
    // here.
    if (running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    return pos;
}

void VLParticleBatchNode::insertChild(VLParticleSystem* child, unsigned int index)
{
    // With runs of 100 and 50 quads, inserting 30 at index 100 moves the second run from 100 to
    // 130 and raises the total from 150 to 180. The move is made while the total still counts only
    // the old quads.
    child->setAtlasIndex(index);
    const unsigned int amount = child->getTotalParticles();
    const unsigned int total = textureAtlas->getTotalQuads();
    // Unless the child's run is the last one, the runs after it move up.
    if (index != total) {
        textureAtlas->moveQuadsFromIndex(index, index + amount);
    }
    textureAtlas->increaseTotalQuadsWith(amount);
    textureAtlas->setDirty(true);
    updateAllAtlasIndexes();
}

bool VLParticleBatchNode::reserveQuads(unsigned int amount)
{
    const unsigned long needed = static_cast<unsigned long>(textureAtlas->getTotalQuads()) + amount;
    const unsigned int capacity = textureAtlas->getCapacity();
    if (needed <= capacity) {
        return true;
    }
    if (needed > VLTextureAtlas::kMaxQuads || !textureAtlas->resizeCapacity(static_cast<unsigned int>(needed))) {
        return false;
    }
    // Only the quads beyond the old capacity are new and need blanking, which is why the capacity
    // was read before the resize. With 450 quads in use of 500, reserving 100 grows the atlas to
    // exactly 550 and blanks 500 to 549.
    textureAtlas->fillWithEmptyQuadsFromIndex(capacity, static_cast<unsigned int>(needed) - capacity);
    return true;
}

void VLParticleBatchNode::resizeChildRun(VLParticleSystem* child, unsigned int oldTotal)
{
    // The child's atlas index is still the old one here, while its particle count is already the
    // new one. Growing a run at 100 from 50 to 80 moves the quads from 150 on to 180; shrinking it
    // to 20 removes the 30 quads from 120 on.
    const unsigned int start = child->getAtlasIndex();
    const unsigned int newTotal = child->getTotalParticles();
    if (newTotal > oldTotal) {
        const unsigned int after = start + oldTotal;
        if (after < textureAtlas->getTotalQuads()) {
            textureAtlas->moveQuadsFromIndex(after, start + newTotal);
        }
        textureAtlas->increaseTotalQuadsWith(newTotal - oldTotal);
    } else if (newTotal < oldTotal) {
        textureAtlas->removeQuadsAtIndex(start + newTotal, oldTotal - newTotal);
        textureAtlas->fillWithEmptyQuadsFromIndex(textureAtlas->getTotalQuads(), oldTotal - newTotal);
    }
    // The whole run is blanked, even when the length did not change, so the system has to write
    // its live particles again.
    textureAtlas->fillWithEmptyQuadsFromIndex(start, newTotal);
    textureAtlas->setDirty(true);
    updateAllAtlasIndexes();
}

void VLParticleBatchNode::updateAllAtlasIndexes()
{
    unsigned int index = 0;
    for (VLObject* object : *children) {
        auto* system = static_cast<VLParticleSystem*>(object);
        system->setAtlasIndex(index);
        index += system->getTotalParticles();
    }
}

void VLParticleBatchNode::removeChild(VLNode* child, bool cleanup)
{
    if (!child || !children->containsObject(child)) {
        return;
    }
    auto* system = static_cast<VLParticleSystem*>(child);
    // Keeps the system alive after the base class lets go of it, since its count and atlas index
    // are still needed to free the run.
    system->retain();
    VLNode::removeChild(child, cleanup);
    const unsigned int amount = system->getTotalParticles();
    textureAtlas->removeQuadsAtIndex(system->getAtlasIndex(), amount);
    textureAtlas->fillWithEmptyQuadsFromIndex(textureAtlas->getTotalQuads(), amount);
    system->setBatchNode(nullptr);
    // The child has left the array by now, so the later children close up over its run.
    updateAllAtlasIndexes();
    system->release();
}

void VLParticleBatchNode::removeChildAtIndex(unsigned int index, bool cleanup)
{
    VL_RETURN_IF(index >= children->count(), , "no child at index %u", index);
    removeChild(systemAt(children, index), cleanup);
}

void VLParticleBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // The systems are detached while the array still lists them; afterwards there would be nothing
    // left to walk.
    for (VLObject* child : *children) {
        static_cast<VLParticleSystem*>(child)->setBatchNode(nullptr);
    }
    VLNode::removeAllChildrenWithCleanup(cleanup);
    textureAtlas->removeAllQuads();
}

void VLParticleBatchNode::getCurrentIndex(unsigned int* oldIndex, unsigned int* newIndex, VLNode* child, int z)
{
    *oldIndex = children->indexOfObject(child);
    *newIndex = searchNewPositionInChildrenForZ(z);
    // The search still counts the child at its old place, so a move towards the end comes out one
    // too high. With z-orders 0, 1, 2, giving the first child z 1 finds position 2, which is 1
    // once the child is taken out.
    if (*oldIndex < *newIndex) {
        --*newIndex;
    }
}

void VLParticleBatchNode::reorderChild(VLNode* child, int zOrder)
{
    VL_RETURN_IF(!child || !children->containsObject(child), , "not a child of the batch node");
    if (zOrder == child->getZOrder()) {
        return;
    }
    if (children->count() > 1) {
        unsigned int oldIndex = 0;
        unsigned int newIndex = 0;
        getCurrentIndex(&oldIndex, &newIndex, child, zOrder);
        if (oldIndex != newIndex) {
            auto* system = static_cast<VLParticleSystem*>(child);
            system->retain();
            children->removeObjectAtIndex(oldIndex);
            children->insertObject(system, newIndex);
            system->release();
            // The old index must be read before the renumbering overwrites it, because the quad
            // move needs both ends. With runs of 100 and 50, moving the first child last takes its
            // 100 quads from index 0 to 50.
            const unsigned int oldAtlasIndex = system->getAtlasIndex();
            updateAllAtlasIndexes();
            textureAtlas->moveQuadsFromIndex(oldAtlasIndex, system->getTotalParticles(), system->getAtlasIndex());
            system->updateWithNoTime();
        }
    }
    // The z-order is stored even when the position stays the same, as later searches compare
    // against it.
    child->_setZOrder(zOrder);
}

// ---- drawing ----

void VLParticleBatchNode::disableParticle(unsigned int index)
{
    // The index counts from the start of the atlas, not of a system's run, and is not checked.
    // With all corners at one point the quad covers no pixels.
    vlV3F_C4B_T2F_Quad& quad = textureAtlas->getQuads()[index];
    quad.tl.vertices.x = quad.tl.vertices.y = 0;
    quad.bl.vertices.x = quad.bl.vertices.y = 0;
    quad.tr.vertices.x = quad.tr.vertices.y = 0;
    quad.br.vertices.x = quad.br.vertices.y = 0;
}

void VLParticleBatchNode::visit()
{
    if (!visible) {
        return;
    }
    kmGLPushMatrix();
    // The capture brackets the transform and the draw, and both sit inside the matrix push and
    // pop, so the node's transform does not leak to its siblings.
    VLGridBase* capturing = beginGridCapture(true);
    transform();
    draw();
    endGridCapture(capturing);
    kmGLPopMatrix();
    // As every visited node: the arrival order counts from 0 again.
    orderOfArrival = 0;
}

void VLParticleBatchNode::draw()
{
    if (textureAtlas->getTotalQuads() == 0) {
        return;
    }
    vlGLEnable(static_cast<vlGLServerState>(glServerState));
    // The program must be current before its uniforms are set, since GL writes uniforms to the
    // program in use.
    shaderProgram->use();
    shaderProgram->setUniformsForBuiltins();
    vlGLBlendFunc(blendFunc.src, blendFunc.dst);
    textureAtlas->drawQuads();
}

VLTexture2D* VLParticleBatchNode::getTexture()
{
    return textureAtlas->getTexture();
}

void VLParticleBatchNode::setTexture(VLTexture2D* texture)
{
    textureAtlas->setTexture(texture);
    // Only the premultiplied default pair is replaced; any other blending is kept. A null texture
    // is passed to the atlas but skips this test.
    if (texture && !texture->hasPremultipliedAlpha() && blendFunc.src == GL_ONE &&
        blendFunc.dst == GL_ONE_MINUS_SRC_ALPHA) {
        blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

}  // namespace vela
