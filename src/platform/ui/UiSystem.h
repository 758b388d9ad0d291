#pragma once
// The UI's share of the frame. As a frame begins (after the input layer has applied this
// frame's events) it moves the pointers over the UI: the control under the mouse gets
// the hover look, a press and a release on the same control click it. Mouse clicks and
// finger taps are told apart: a tap is never also a click. Around the drawImmediateGui hooks it
// records the immediate-mode draw commands.
//
// What lies on top: canvases by sort order (then creation order), and inside a canvas
// later siblings over earlier ones, children over their parent.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/GuiCommand.h"

namespace apex {

class Canvas;
class InputField;
class RectTransform;
class Selectable;

class UiSystem final : public EngineSystem {
public:
    UiSystem();

    // The control a press at this screen point would reach: the topmost usable one,
    // skipping controls that are hidden, switched off or not interactable. A panel's
    // raycast-target image stops the search (nullptr), like a finger on the panel.
    Selectable* hitTest(glm::vec2 screenPoint) const;
    // What takes a press at this point: the control, and the object that caught it (the
    // control's own object, or a panel's that stops the press); both null when nothing does.
    struct Hit {
        Selectable* control = nullptr;
        GameObject* object = nullptr;
    };
    Hit hitAt(glm::vec2 screenPoint) const;

    // Clicks the control at "Canvas/Panel/Button" the way a test script does: as a
    // pointer on the control's centre would. Returns false and says what is wrong when
    // there is no such object, it is hidden, it has no control, the control is not
    // interactable, or something else (a dialog on top) would take the press there.
    bool clickPath(std::string_view path, std::string& error);
    // Types into the focused field; false when no field has focus.
    bool typeText(std::string_view text);
    InputField* focusedField() const;
    // Moves the focus (ending the edit of the field that had it); nullptr clears it.
    void setFocus(InputField* field);
    Selectable* hovered() const;

    // Root canvases, back to front.
    std::vector<Canvas*> canvases() const;
    // Kept by the canvases themselves as they are enabled and disabled.
    void canvasLive(Canvas& canvas, bool live);
    // Shown elements of all canvases, back to front: the order the renderer draws.
    std::vector<RectTransform*> drawOrder() const;

    // The immediate-mode GUI of the last pass, in call order.
    const std::vector<GuiCommand>& guiCommands() const { return gui_; }
    bool inGuiPass() const { return inGui_; }
    void record(GuiCommand command);

    void beginFrame() override;
    void beginGui() override;
    void endGui() override;
    void sceneUnloaded() override;

private:
    void press(Handle<Selectable>& slot, glm::vec2 at);
    void release(Handle<Selectable>& slot, glm::vec2 at);
    void setHovered(Selectable* s);

    Handle<Selectable> mousePress_;
    std::vector<std::pair<int, Handle<Selectable>>> fingerPress_;
    Handle<Selectable> hovered_;
    Handle<InputField> focused_;
    glm::vec2 lastMouse_{-1.0f};
    std::vector<GuiCommand> gui_;
    std::vector<Canvas*> live_;
    bool inGui_ = false;
    bool passSeen_ = false;  // made by a first Gui call inside a pass, it takes that pass's draws
    bool warnedOutsidePass_ = false;
};

}  // namespace apex
