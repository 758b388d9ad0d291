// The snow world's storm, on a bare stage: the gusts that come and go with the white-out,
// and the snow the wind blows.

#include <gtest/gtest.h>

#include "../GameWorldTest.h"

#include <algorithm>
#include <cmath>

#include "content/SnowStorm.h"
#include "platform/core/core.h"
#include "platform/kit/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"

namespace apex::content {
namespace {

class SnowStormTest : public test::GameWorldTest {
protected:
    void SetUp() override {
        openWorld(1);
        GameObject& stage = engine->createObject("Storm");
        GameObject& flakes = engine->createObject("Snowfall");
        flakes.setParent(&stage, false);
        flakes.transform().localPosition = {0.0f, 10.0f, 0.0f};
        ParticleEmitter& e = flakes.addComponent<ParticleEmitter>();
        e.maxParticles = 400;
        e.rate = 60.0f;
        e.radius = 4.0f;
        e.lifeMin = e.lifeMax = 4.0f;
        snow = &e;
        storm = &stage.addComponent<SnowStorm>();
        storm->snow = {Handle<GameObject>(flakes)};
        storm->windYaw = 90.0f;  // toward +x
        storm->wind = 3.0f;
        storm->gustWind = 9.0f;
        storm->fallSpeed = 2.0f;
        storm->calmMin = storm->calmMax = 4.0f;
        storm->gustMin = storm->gustMax = 3.0f;
        storm->rise = storm->fade = 1.0f;
        storm->gustSnow = 2.0f;
        storm->fogStart = 20.0f;
        storm->fogEnd = 120.0f;
        storm->gustFogStart = 5.0f;
        storm->gustFogEnd = 50.0f;
    }
    // Runs whole seconds of frames and reports the gust and the fog's far end at each frame.
    template <class F>
    void seconds(const float s, F&& each) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) {
            engine->runFrames(1);
            each(storm->gust(), RenderSettings::of(*engine).fogEnd);
        }
    }

    SnowStorm* storm = nullptr;
    ParticleEmitter* snow = nullptr;
};

TEST_F(SnowStormTest, GustsComeAndGoClosingTheWhiteOutInAndOpeningItAgain) {
    int gusts = 0;
    bool blowing = false;
    float nearest = 1e9f, farthest = 0.0f;
    seconds(3.5f, [&](const float gust, const float fogEnd) {
        EXPECT_EQ(gust, 0.0f) << "calm for the first seconds";
        EXPECT_FLOAT_EQ(fogEnd, 120.0f);
    });
    seconds(30.0f, [&](const float gust, const float fogEnd) {
        EXPECT_GE(gust, 0.0f);
        EXPECT_LE(gust, 1.0f);
        if (gust > 0.0f && !blowing) ++gusts;
        blowing = gust > 0.0f;
        nearest = std::min(nearest, fogEnd);
        farthest = std::max(farthest, fogEnd);
    });
    // A cycle is 4 s calm, 1 s building, 3 s blowing, 1 s dying away: three gusts in 30 s.
    EXPECT_GE(gusts, 3);
    EXPECT_NEAR(nearest, 50.0f, 0.01f) << "the white-out closes in to the gust's fog";
    EXPECT_NEAR(farthest, 120.0f, 0.01f) << "and opens again between gusts";
    EXPECT_TRUE(RenderSettings::of(*engine).fog);
}

TEST_F(SnowStormTest, TheSnowFliesWithTheWindAndThickensInAGust) {
    seconds(2.0f, [](float, float) {});
    // Calm: sideways with the wind as it sinks, from upwind of the storm's centre.
    EXPECT_GT(snow->direction.x, 0.5f);
    EXPECT_LT(snow->direction.y, 0.0f);
    EXPECT_NEAR(snow->direction.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(snow->rate, 60.0f);
    EXPECT_FLOAT_EQ(snow->gravity, 0.0f);
    const float calmSpeed = 0.5f * (snow->speedMin + snow->speedMax);
    EXPECT_NEAR(calmSpeed, std::sqrt(3.0f * 3.0f + 2.0f * 2.0f), 0.01f);
    EXPECT_LT(snow->gameObject().transform().position().x, -1.0f) << "thrown from upwind";

    // At a gust's height: faster, flatter and twice as thick.
    seconds(3.5f, [](float, float) {});
    ASSERT_FLOAT_EQ(storm->gust(), 1.0f);
    EXPECT_NEAR(0.5f * (snow->speedMin + snow->speedMax), std::sqrt(12.0f * 12.0f + 2.0f * 2.0f), 0.01f);
    EXPECT_GT(snow->direction.x, 0.95f);
    EXPECT_FLOAT_EQ(snow->rate, 120.0f);
    // The flakes in the air have flown downwind of where they were thrown.
    ASSERT_GT(snow->liveCount(), 20);
    float meanX = 0.0f;
    for (const ParticleVertex& p : snow->particles) meanX += p.position.x;
    meanX /= static_cast<float>(snow->liveCount());
    EXPECT_GT(meanX, snow->gameObject().transform().position().x + 5.0f);

    // Its snow gone, the storm blows on over nothing.
    engine->destroy(snow->gameObject());
    seconds(1.0f, [](float, float) {});
    EXPECT_GT(RenderSettings::of(*engine).fogEnd, 0.0f);
}

}  // namespace
}  // namespace apex::content
