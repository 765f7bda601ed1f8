#pragma once

#include "particle_nodes/VLParticleSystemQuad.h"

namespace vela {

struct VLParticlePresetSettings;

// The built-in soft spot texture, cached under "__firePngData" (decoded on
// first use); null when it cannot be made.
VLTexture2D* getDefaultTexture();

// Ready-made effects: gravity-mode emitters configured in code with the
// built-in spot texture, placed relative to the window (the GL view's
// design size, read once at initialisation).
//
//     layer->addChild(VLParticleFire::create());
//
// Each class's init() is initWithTotalParticles(its default total); the
// emission rate follows the total actually given.
class VLParticlePreset : public VLParticleSystemQuad {
public:
    bool init() override;
    bool initWithTotalParticles(unsigned int n) override;

protected:
    explicit VLParticlePreset(const VLParticlePresetSettings& settings) : settings(settings) {}

    template <typename T>
    static T* createPreset()
    {
        T* preset = new T();
        return autoreleasedIfInit(preset, preset->init());
    }

private:
    void applySettings(unsigned int n);

    const VLParticlePresetSettings& settings;
};

// 250 particles rising from 60 points above the bottom centre, additive.
class VLParticleFire : public VLParticlePreset {
public:
    VLParticleFire();
    static VLParticleFire* create() { return createPreset<VLParticleFire>(); }
};

// 1500 particles thrown up from the centre and falling back.
class VLParticleFireworks : public VLParticlePreset {
public:
    VLParticleFireworks();
    static VLParticleFireworks* create() { return createPreset<VLParticleFireworks>(); }
};

// 350 particles glowing out from the centre in every direction, additive.
class VLParticleSun : public VLParticlePreset {
public:
    VLParticleSun();
    static VLParticleSun* create() { return createPreset<VLParticleSun>(); }
};

// 200 particles swirling into the centre, additive.
class VLParticleGalaxy : public VLParticlePreset {
public:
    VLParticleGalaxy();
    static VLParticleGalaxy* create() { return createPreset<VLParticleGalaxy>(); }
};

// 250 particles curling out of the centre in petals, additive.
class VLParticleFlower : public VLParticlePreset {
public:
    VLParticleFlower();
    static VLParticleFlower* create() { return createPreset<VLParticleFlower>(); }
};

// 150 particles streaming away to the upper left, additive.
class VLParticleMeteor : public VLParticlePreset {
public:
    VLParticleMeteor();
    static VLParticleMeteor* create() { return createPreset<VLParticleMeteor>(); }
};

// 500 long-lived particles winding round the centre.
class VLParticleSpiral : public VLParticlePreset {
public:
    VLParticleSpiral();
    static VLParticleSpiral* create() { return createPreset<VLParticleSpiral>(); }
};

// 700 particles burst out of the centre within 0.1 s, fading to nothing.
class VLParticleExplosion : public VLParticlePreset {
public:
    VLParticleExplosion();
    static VLParticleExplosion* create() { return createPreset<VLParticleExplosion>(); }
};

// 200 grey particles rising slowly from the bottom centre.
class VLParticleSmoke : public VLParticlePreset {
public:
    VLParticleSmoke();
    static VLParticleSmoke* create() { return createPreset<VLParticleSmoke>(); }
};

// 700 flakes drifting down from just above the whole top edge.
class VLParticleSnow : public VLParticlePreset {
public:
    VLParticleSnow();
    static VLParticleSnow* create() { return createPreset<VLParticleSnow>(); }
};

// 1000 drops falling from the whole top edge.
class VLParticleRain : public VLParticlePreset {
public:
    VLParticleRain();
    static VLParticleRain* create() { return createPreset<VLParticleRain>(); }
};

}  // namespace vela
