#pragma once
// A one-line text field (the player's name). A click focuses it; while focused, typed
// characters go into it, Backspace removes the last one, Return ends the edit.
// The limit holds typing back; a text put in whole (a name read from the save) is kept as
// it is, so opening the field never shortens what the player already has. The limit
// counts characters, not bytes, so an accented name is not cut in half.

#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace apex {

class Text;

class InputField final : public Selectable {
public:
    std::string placeholder;
    int characterLimit = 0;  // typed characters at most; 0: no limit
    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onEndEdit;
    // Labels that show the text and, while it is empty, the placeholder.
    Handle<Text> textComponent;
    Handle<Text> placeholderComponent;

    void describe(FieldList& f) override {
        Selectable::describe(f);
        f.add("placeholder", placeholder);
        f.add("characterLimit", characterLimit);
        f.add("textComponent", textComponent);
        f.add("placeholderComponent", placeholderComponent);
        f.add("text", text_);
    }

    const std::string& text() const { return text_; }
    // The whole text, past the limit too; calls onValueChanged when the text changes.
    void setText(std::string_view text);
    // Adds what fits under the limit; a line break ends the edit instead.
    void appendText(std::string_view typed);
    void backspace();

    bool isFocused() const { return focused_; }
    void focus();
    // Leaves the field and calls onEndEdit with the text.
    void endEdit();

    void activate() override { focus(); }
    void start() override { refreshLabels(); }
    void onDisable() override;

private:
    friend class UiSystem;
    void refreshLabels();
    std::string text_;
    bool focused_ = false;
};

}  // namespace apex
