#pragma once
// The state machine of a wild animal's body: it walks while its roaming script walks,
// eats, swims and falls dead. On starting it gives the body its AnimalBody built (the
// child "Body") an Animator with the animals' shared states; every frame it sets the walk
// flag from the animal's roaming and plays the death once its status is dead (or once
// the status's own "isDead" trigger reaches the animal's own Animator).
// A carcass (`dead`) falls over as it appears and lies in the last pose of its death.
//
// Another object that drives the same body (a cut scene's walker) leaves `followRoaming` off.
// An animal with an Animator of its own (an ally whose AI sets its walk and run) gets the
// states on that Animator instead, and its body draws them.

#include "platform/core/core.h"

namespace apex {
class Animator;
}
namespace apex::combat {
class StatusC;
}
namespace apex::world {
class MyPatrollingAIScript;
}

namespace apex::content {

class AnimalStates final : public Component {
public:
    bool dead = false;           // lies dead from the start
    bool followRoaming = true;   // the walk flag follows MyPatrollingAIScript on this object

    void describe(FieldList& f) override {
        f.add("dead", dead);
        f.add("followRoaming", followRoaming);
    }
    void start() override;
    void update() override;

    // The body's Animator, once started; null when the animal has no built body.
    Animator* bodyAnimator() const { return animator_.get(); }

private:
    Handle<Animator> animator_;
    Handle<Animator> own_;  // the animal's own Animator, where its status sets "isDead"
    Handle<combat::StatusC> status_;
    Handle<world::MyPatrollingAIScript> roam_;
    bool deathShown_ = false;
    // The parameters by id, found again whenever an Animator's controller changes.
    const void* walkFor_ = nullptr;
    const void* deadFor_ = nullptr;
    int walkId_ = -1, deadId_ = -1;
};

}  // namespace apex::content
