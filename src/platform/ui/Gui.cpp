/*
 * Turns immediate-mode calls into GuiCommands and hands them to the UiSystem's record() instead of
 * drawing at once. Text is copied into the command, so the caller's view need not outlive the
 * call. The calls differ in kind and in which fields they fill; the rest keep their defaults.
 */
#include "platform/ui/Gui.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace apex {

void Gui::drawTexture(const Rect& pixels, const TextureRef& texture) {
    if (!texture) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Texture;
    c.rect = pixels;
    c.texture = texture;
    Engine::current().system<UiSystem>().record(std::move(c));
}

void Gui::label(const Rect& pixels, const std::string_view text, const GuiStyle& style) {
    GuiCommand c;
    c.kind = GuiCommand::Kind::Label;
    c.rect = pixels;
    c.text = std::string(text);
    c.style = style;
    Engine::current().system<UiSystem>().record(std::move(c));
}

void Gui::box(const Rect& pixels, const std::string_view text, const GuiStyle& style) {
    GuiCommand c;
    c.kind = GuiCommand::Kind::Box;
    c.rect = pixels;
    c.text = std::string(text);
    c.style = style;
    Engine::current().system<UiSystem>().record(std::move(c));
}

}  // namespace apex
