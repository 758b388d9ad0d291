/*
 * Turns each frame's mouse, touch and key input into hover, clicks and typing, and finds what lies
 * under a point. Stacking rests on drawOrder(), built back to front from the live root canvases:
 * hitAt() walks it backwards, so what is drawn last is hit first. The mouse and each finger keep
 * the control they pressed in a slot of their own, which the release compares with what it lands
 * on. Focus moves through setFocus(), except when a scene unloads, so that the old field's edit is
 * ended.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace apex {
namespace {

// Adds a parent before its children, which puts the children on top. An inactive object cuts off
// its whole branch, while one with a disabled or absent RectTransform is left out alone and its
// children are still visited.
void collect(GameObject& o, std::vector<RectTransform*>& out) {
    if (!o.activeInHierarchy()) return;
    if (RectTransform* r = o.getComponent<RectTransform>(); r && r->enabled()) out.push_back(r);
    for (GameObject* child : o.children()) collect(*child, out);
}

bool blocksPointer(const GameObject& o) {
    if (const Image* i = o.getComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
    if (const Text* t = o.getComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
    return false;
}

}  // namespace

// Made first, the input layer applies each frame's events before the UI reads them.
UiSystem::UiSystem() { Engine::current().system<InputSystem>(); }

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : live_)
        if (c->isRoot() && !(c->worldSpace && c->hiddenInWorld)) roots.push_back(c);
    // Creation order settles equal sort orders, so the result does not depend on the order in
    // which canvases were enabled, which is how live_ is kept.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->creationSerial() < b->creationSerial();
    });
    return roots;
}

void UiSystem::canvasLive(Canvas& canvas, const bool live) {
    // Removing first keeps a canvas that reports itself live twice from being listed twice. The
    // list holds plain pointers, so a canvas must be taken out before it is destroyed.
    std::erase(live_, &canvas);
    if (live) live_.push_back(&canvas);
}

std::vector<RectTransform*> UiSystem::drawOrder() const {
    std::vector<RectTransform*> out;
    for (Canvas* c : canvases()) collect(c->gameObject(), out);
    return out;
}

Selectable* UiSystem::hitTest(const glm::vec2 point) const { return hitAt(point).control; }

UiSystem::Hit UiSystem::hitAt(const glm::vec2 point) const {
    const auto elements = drawOrder();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const RectTransform& r = **it;
        GameObject& o = r.gameObject();
        Selectable* own = o.getComponent<Selectable>();
        // An enabled control takes the pointer over its whole rectangle even with no image. Other
        // objects need an enabled image or text with raycastTarget set, or the search goes on
        // below them.
        const bool takesPointer = (own && own->enabled()) || blocksPointer(o);
        if (!takesPointer || !r.screenRect().contains(point)) continue;
        // A caption or icon inside a button belongs to the button.
        if (Selectable* control = o.getComponentInParent<Selectable>()) {
            if (control->usable()) return {control, &control->gameObject()};
            continue;  // a greyed-out or switched-off control lets the press through
        }
        return {nullptr, &o};  // a panel
    }
    return {};
}

bool UiSystem::clickPath(const std::string_view path, std::string& error) {
    const std::string where(path);
    GameObject* o = Engine::current().findByPath(path);
    if (!o) {
        error = "there is no object at " + where + "; check the path (--dump-tree lists the scene)";
        return false;
    }
    if (!o->activeInHierarchy()) {
        const GameObject* hidden = o;
        // The walk goes on to the top and keeps the last inactive object it meets, so the message
        // names the outermost one: with A and B both off in A/B/C, it names A.
        for (const GameObject* p = o; p; p = p->parent())
            if (!p->activeSelf()) hidden = p;
        error = where + " is hidden (" + (hidden == o ? std::string("it is") : hidden->path() + " is") +
                " inactive); show it before clicking";
        return false;
    }
    Selectable* s = o->getComponent<Selectable>();
    if (!s) {
        error = where + " has no button to click";
        return false;
    }
    if (!s->enabled()) {
        error = where + " has its button switched off";
        return false;
    }
    if (!s->interactable) {
        error = where + " is not interactable right now";
        return false;
    }
    // The press lands where a pointer on the control's centre would: a dialog over it
    // takes it, as it would from a finger.
    if (const RectTransform* r = o->getComponent<RectTransform>()) {
        const Rect rect = r->screenRect();
        const glm::vec2 centre = rect.center();
        const bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x < static_cast<float>(Screen::width()) &&
                              centre.y < static_cast<float>(Screen::height());
        // A centre off the screen counts as hitting nothing, so the message says the control
        // cannot be reached instead of naming some object out there.
        const Hit hit = onScreen ? hitAt(centre) : Hit{};
        if (hit.control != s) {
            const std::string at = " at " + std::to_string(static_cast<int>(centre.x)) + "," +
                                   std::to_string(static_cast<int>(centre.y));
            if (hit.object)
                error = where + " is covered by " + hit.object->path() + ", which would take the click" + at;
            else
                error = where + " cannot be reached by a pointer" + at + " (it lies off the screen or has no size)";
            return false;
        }
    }
    // Clicking another control ends the current edit before activate() runs, as press() does for a
    // real pointer. Fields are left out, or clicking the one already focused would end its edit.
    if (!dynamic_cast<InputField*>(s)) setFocus(nullptr);
    s->activate();
    return true;
}

bool UiSystem::typeText(const std::string_view text) {
    InputField* field = focused_.get();
    if (!field) return false;
    field->appendText(text);
    return true;
}

InputField* UiSystem::focusedField() const { return focused_.get(); }
Selectable* UiSystem::hovered() const { return hovered_.get(); }

void UiSystem::setFocus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // The focus moves before the listeners run, so one that asks for focusedField() or calls
    // setFocus() itself sees the new state, and the old edit is not ended twice.
    focused_ = field;
    if (field) field->focused_ = true;
    if (old) {
        old->focused_ = false;
        old->onEndEdit.invoke(old->text());
    }
}

void UiSystem::setHovered(Selectable* s) {
    if (Selectable* old = hovered_.get(); old && old != s) old->hovered_ = false;
    hovered_ = s;
    if (s) s->hovered_ = true;
}

// The slot is overwritten even when nothing is hit, so a later release finds no control left from
// an earlier press.
void UiSystem::press(Handle<Selectable>& slot, const glm::vec2 at) {
    Selectable* target = hitTest(at);
    slot = target;
    if (target) target->pressed_ = true;
    // Pressing anywhere but the focused field leaves it.
    if (InputField* f = focused_.get(); f && target != f) setFocus(nullptr);
}

void UiSystem::release(Handle<Selectable>& slot, const glm::vec2 at) {
    Selectable* pressed = slot.get();
    // The slot and the pressed flag are cleared before the click, so they are settled whatever
    // activate() sets off. Pressing one button and letting go over its neighbour clicks neither.
    slot.reset();
    if (!pressed) return;
    pressed->pressed_ = false;
    if (hitTest(at) == pressed) pressed->activate();
}

void UiSystem::beginFrame() {
    InputSystem& in = Engine::current().system<InputSystem>();

    const glm::vec2 mouse = in.mousePosition();
    const bool mouseDown = in.keyDown("mouse0");
    const bool mouseUp = in.keyUp("mouse0");
    if (in.lastInputWasTouch() || !in.mousePresent()) setHovered(nullptr);
    else if (mouse != lastMouse_ || mouseDown || mouseUp) setHovered(hitTest(mouse));
    lastMouse_ = mouse;
    // Press comes before release, so a quick click with both in one frame still counts.
    if (mouseDown) press(mousePress_, mouse);
    if (mouseUp) release(mousePress_, mouse);

    for (const Touch& t : in.touches()) {
        if (t.phase == TouchPhase::Began) {
            // The entry is added first because press() fills the slot through a reference into the
            // list.
            fingerPress_.emplace_back(t.fingerId, Handle<Selectable>());
            press(fingerPress_.back().second, t.position);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            for (auto& [finger, slot] : fingerPress_) {
                if (finger != t.fingerId) continue;
                // A cancelled touch only loses its pressed look; it never clicks.
                if (t.phase == TouchPhase::Ended) release(slot, t.position);
                else if (Selectable* s = slot.get()) s->pressed_ = false;
                slot.reset();
                // Marks the entry for removal after the loop, since erasing here would upset the
                // iteration. No real finger may therefore have the id -1.
                finger = -1;
            }
        }
    }
    std::erase_if(fingerPress_, [](const auto& p) { return p.first == -1; });

    if (InputField* f = focused_.get()) {
        if (!f->isLive()) {
            setFocus(nullptr);
        } else {
            // Typing comes after the pointers, so a field focused by this frame's click gets this
            // frame's text. Characters go in before Return is looked at, so the ended edit
            // includes them.
            if (!in.typedText().empty()) f->appendText(in.typedText());
            if (in.keyDown("Backspace")) f->backspace();
            if (in.keyDown("Return") || in.keyDown("Enter") || in.keyDown("Keypad Enter")) f->endEdit();
        }
    }
}

void UiSystem::beginGui() {
    gui_.clear();
    inGui_ = passSeen_ = true;
}

void UiSystem::endGui() { inGui_ = false; }

void UiSystem::record(GuiCommand command) {
    // A system created by a draw in the middle of a pass has missed that pass's beginGui(), so
    // draws are accepted until the first one it sees. From then on a draw outside a pass is
    // dropped, and logged only the first time.
    if (!inGui_ && passSeen_) {
        if (!warnedOutsidePass_)
            logDebug("A GUI draw was asked outside the GUI pass and was dropped; draw from drawImmediateGui.");
        warnedOutsidePass_ = true;
        return;
    }
    gui_.push_back(std::move(command));
}

void UiSystem::sceneUnloaded() {
    mousePress_.reset();
    fingerPress_.clear();
    hovered_.reset();
    // Cleared directly and not through setFocus(), so no onEndEdit listener runs while the scene
    // goes away.
    focused_.reset();
}

}  // namespace apex
