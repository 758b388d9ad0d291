/*
 * Edits the text of an input field as UTF-8, so that limits and backspace work on whole
 * characters. Typing and backspace both go through setText(), which updates the labels before
 * telling listeners, while focus() and endEdit() leave the change of focus to the UiSystem.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace apex {
namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx.
bool continuation(const unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t characters(const std::string_view s) {
    std::size_t n = 0;
    for (const char c : s)
        if (!continuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

// The longest prefix of at most `limit` characters.
std::string_view firstCharacters(const std::string_view s, const std::size_t limit) {
    std::size_t n = 0;
    // Stops at the start of character limit + 1: for "aéb" with limit 2 that is byte 3, which
    // keeps both bytes of "é".
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!continuation(static_cast<unsigned char>(s[i])) && n++ == limit) return s.substr(0, i);
    return s;
}

}  // namespace

void InputField::setText(const std::string_view text) {
    if (text == text_) return;
    text_ = std::string(text);
    refreshLabels();
    onValueChanged.invoke(text_);
}

void InputField::appendText(const std::string_view typed) {
    std::string clean;
    bool ended = false;
    // A line break ends the edit and drops what follows it: "ab\ncd" adds "ab".
    for (const char c : typed) {
        if (c == '\n' || c == '\r') {
            ended = true;
            break;
        }
        // The unsigned cast lets through UTF-8 bytes from 0x80 up, which are negative where char
        // is signed.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
    }
    if (characterLimit > 0) {
        const std::size_t have = characters(text_);
        // setText() does not apply the limit, so the text may already exceed it; the unsigned
        // subtraction would then wrap to a huge room.
        const std::size_t room = have >= static_cast<std::size_t>(characterLimit) ? 0 : characterLimit - have;
        clean = std::string(firstCharacters(clean, room));
    }
    if (!clean.empty()) setText(text_ + clean);
    if (ended) endEdit();
}

void InputField::backspace() {
    if (text_.empty()) return;
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && continuation(static_cast<unsigned char>(text_[cut]))) --cut;
    setText(std::string_view(text_).substr(0, cut));
}

void InputField::focus() {
    if (focused_) return;
    Engine::current().system<UiSystem>().setFocus(this);
}

void InputField::endEdit() {
    if (!focused_) return;
    Engine::current().system<UiSystem>().setFocus(nullptr);
}

void InputField::onDisable() {
    if (focused_) endEdit();
}

void InputField::refreshLabels() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Text* p = placeholderComponent.get()) {
        p->text = placeholder;
        p->gameObject().setActive(text_.empty());
    }
}

}  // namespace apex
