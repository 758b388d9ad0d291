#pragma once
// The minimap switch: "M" (or the map's own button, which sends "OnOffCamera") turns the
// minimap camera off and on; the map panel shows a picture only while its camera runs.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace apex::missions {

class MinimapOnOffC final : public Component {
public:
    Handle<GameObject> minimapCam;

    void describe(FieldList& fields) override;
    void awake() override;
    void update() override;

    void OnOffCamera();
};

}  // namespace apex::missions
