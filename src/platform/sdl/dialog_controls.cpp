// A dialog's controls with ImGui: each at its template rectangle in the
// template's font, and the keys that answer the dialog.
#include "platform/sdl/dialog_controls.h"

#include <cstdlib>

#include "platform/resources.h"
#include "platform/sdl/sdl_host.h"
#include "platform/system/fonts.h"

namespace plat {

namespace {

// The template's font at the cell height its base units were measured
// with, so that the text fills the rectangles as it was laid out for.
ImFont* loadDialogFont(const Dialog* d) {
    // The template's own face is used only when the style bit is set and a face name is present;
    // anything else falls back to the system sans-serif. The result is null when no font file is
    // found.
    const DialogTemplate& t = *d->layout;
    bool own = (t.style & StyleSetFont) && t.fontFace && *t.fontFace;
    std::string file = findWindowFontFile(own ? t.fontFace : "sans-serif");
    ImGuiIO& io = ImGui::GetIO();
    ImFont* font = nullptr;
    if (!file.empty()) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.PixelSnapH = true;
        float cell = float(d->baseUnits.cy);
        // The system font's cell holds more leading than a TrueType face.
        float pixels = own ? cell : cell - 2.0f;
        // With a cell height of 16, a template's own face loads at 16 pixels and the fallback at
        // 14.
        font = sdlAddFont(file.c_str(), pixels, &config, io.Fonts->GetGlyphRangesDefault());
        if (font) sdlMergeJapanese(pixels);
    }
    return font;
}

SDL_Texture* iconTexture(SDL_Renderer* renderer, const char* name) {
    const Resource* icon = findResource(name, ResourceIcon);
    if (!icon) return nullptr;
    // The final 1 has SDL close the stream even when the load fails, so only the surface is left
    // to free here.
    SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromConstMem(icon->data, int(icon->size)), 1);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    // The texture holds its own copy of the pixels, so the surface can go at once. The caller owns
    // the texture, which may be null.
    SDL_FreeSurface(s);
    return t;
}

}  // namespace

void HeldKeys::takeFromKeyboard() {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // A copy indexed by scancode, because SDL's own array keeps changing while these entries must
    // last until each key's release is seen.
    down.assign(state, state + count);
}

// A repeat of a held key is dropped and arms dropNextText, which drops the text event that follows
// it. The key's release clears its entry and is dropped too, so the next press passes as a fresh
// one.
bool HeldKeys::drop(const SDL_Event& e) {
    bool text = e.type == SDL_TEXTINPUT;
    if (text && dropNextText) {
        dropNextText = false;
        return true;
    }
    // Any other event disarms the flag, so that text from a freshly pressed key is not swallowed
    // later.
    dropNextText = false;
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    size_t code = size_t(e.key.keysym.scancode);
    if (code >= down.size() || !down[code]) return false;
    if (e.type == SDL_KEYUP) {
        down[code] = false;
        return true;
    }
    dropNextText = true;
    return true;
}

void sdlMakeDialogControls(DialogControls& c, const Dialog* d, SDL_Renderer* renderer) {
    c.font = loadDialogFont(d);
    // These vectors run parallel to d->items and are read by the same index when drawing, so the
    // item count must not grow afterwards.
    c.editBuffers.resize(d->items.size());
    c.editShown.resize(d->items.size());
    c.editGeneration.resize(d->items.size(), 0);
    c.icons.resize(d->items.size(), nullptr);
    for (size_t i = 0; i < d->items.size(); ++i) {
        const DialogItem& item = d->items[i];
        if (item.control->kind == ControlIcon) c.icons[i] = iconTexture(renderer, item.text.c_str());
        // A different string, so that the first frame fills the buffer.
        if (item.control->kind == ControlEdit) c.editShown[i] = item.text + "\x01";
    }
}

void sdlFreeDialogControls(DialogControls& c) {
    // Call this while the renderer still exists, since destroying a renderer frees its textures as
    // well.
    for (SDL_Texture* t : c.icons)
        if (t) SDL_DestroyTexture(t);
    // The reset leaves no stale texture pointers, so a second call does nothing. The font is not
    // freed here because it belongs to ImGui's atlas.
    c = DialogControls{};
}

void sdlDrawDialogControls(DialogControls& controls, Dialog* d, std::vector<DialogAction>& actions) {
    DialogControls* n = &controls;
    float fontSize = ImGui::GetFontSize();
    for (size_t i = 0; i < d->items.size(); ++i) {
        DialogItem& item = d->items[i];
        const DialogControl& c = *item.control;
        float left = float(item.pixels.left), top = float(item.pixels.top);
        float width = float(item.pixels.right - item.pixels.left), height = float(item.pixels.bottom - item.pixels.top);
        // The index keeps items apart that share a label, such as two sliders both named
        // "##slider".
        ImGui::PushID(int(i));
        switch (c.kind) {
        case ControlStatic: {
            const char* text = item.text.c_str();
            float x = left;
            if (c.style & StyleCentre) {
                float textWidth = ImGui::CalcTextSize(text).x;
                // With left 10, width 100 and text 40 wide, the text starts at 10 + 30 = 40.
                x = left + (width - textWidth) / 2;
            }
            ImGui::SetCursorPos(ImVec2(x, top));
            ImGui::PushTextWrapPos(left + width);
            ImGui::TextUnformatted(text);
            ImGui::PopTextWrapPos();
            break;
        }
        case ControlIcon:
            // An icon keeps its own size, whatever the rectangle says.
            if (SDL_Texture* t = n->icons[i]) {
                int w = 32, h = 32;
                SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
                ImGui::SetCursorPos(ImVec2(left, top));
                ImGui::Image(reinterpret_cast<ImTextureID>(t), ImVec2(float(w), float(h)));
            }
            break;
        case ControlButton: {
            bool isDefault = (c.style & StyleDefaultButton) != 0;
            ImGui::SetCursorPos(ImVec2(left, top));
            // Only the border marks the default button; Enter reaches the dialog as an ActionKey
            // from sdlDialogTakesEvent, not through this button.
            ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, isDefault ? 2.0f : 1.0f);
            if (ImGui::Button(item.text.c_str(), ImVec2(width, height)))
                actions.push_back({DialogAction::ActionClick, c.id});
            ImGui::PopStyleVar();
            break;
        }
        case ControlSlider: {
            // The slider's position lives in the item's text as a decimal number; empty or
            // non-numeric text reads as 0.
            int value = std::atoi(item.text.c_str());
            ImGui::SetCursorPos(ImVec2(left, top));
            ImGui::SetNextItemWidth(width);
            // The range ends at the text limit, or at 100 when none is set. AlwaysClamp also holds
            // numbers typed into the slider within it.
            if (ImGui::SliderInt("##slider", &value, 0, c.textLimit > 0 ? c.textLimit : 100, "%d%%",
                                 ImGuiSliderFlags_AlwaysClamp)) {
                item.text = std::to_string(value);
                actions.push_back({DialogAction::ActionChanged, c.id});
            }
            break;
        }
        case ControlEdit: {
            std::vector<char>& buffer = n->editBuffers[i];
            // Typing updates both strings together below, so a difference means the text was set
            // from elsewhere or this is the first frame.
            if (item.text != n->editShown[i]) {
                // The program set the text: it may be longer than typing allows.
                size_t size = (c.textLimit > 0 ? size_t(c.textLimit) : 255) + 1;
                // A limit of 20 gives 21 bytes with the terminator; a set text of 30 characters
                // raises that to 31.
                if (item.text.size() + 1 > size) size = item.text.size() + 1;
                // Zero filling supplies the terminator, which std::string::copy does not write.
                buffer.assign(size, 0);
                item.text.copy(buffer.data(), item.text.size());
                n->editShown[i] = item.text;
                n->editGeneration[i] += 1;
                // The new generation changes the widget's ID and so loses the keyboard; the
                // focused item has to ask for it again.
                if (d->focus == int(i)) n->focusEdit = true;
            }
            ImGui::PushID(n->editGeneration[i]);
            ImGui::SetCursorPos(ImVec2(left, top));
            ImGui::SetNextItemWidth(width);
            // Splits the spare height above and below the text: a height of 24 with a 14 pixel
            // font gives 5 on each side.
            float padding = (height - fontSize) / 2;
            ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4.0f, padding > 0 ? padding : 0));
            ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, (c.style & StyleBorder) ? 1.0f : 0.0f);
            // Applies to the next widget submitted, so it must stay directly before InputText.
            if (n->focusEdit && d->focus == int(i)) ImGui::SetKeyboardFocusHere();
            if (ImGui::InputText("##edit", buffer.data(), buffer.size())) {
                item.text = buffer.data();
                // Without this, the next frame would take the typing for a text set by the program
                // and rebuild the widget. Typing queues no action.
                n->editShown[i] = item.text;
            }
            ImGui::PopStyleVar(2);
            ImGui::PopID();
            break;
        }
        }
        ImGui::PopID();
    }
    // The request lasts one frame; left set, it would pull the keyboard back to the edit every
    // frame.
    n->focusEdit = false;
}

bool sdlDialogTakesEvent(Dialog* d, HeldKeys& held, const SDL_Event& e, std::vector<DialogAction>& actions) {
    // A pad button may be what the dialog waits for.
    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        dialogKeyCapture(d, sdlKeyOfPadButton(e.cbutton.button));
        return true;
    }
    // Held keys go first, so that one still down from before the dialog cannot be captured as an
    // answer.
    if (held.drop(e)) return true;
    if (e.type == SDL_KEYDOWN && !e.key.repeat && dialogKeyCapture(d, sdlVirtualKey(e.key.keysym))) return true;
    if (e.type != SDL_KEYDOWN) return false;
    SDL_Keycode k = e.key.keysym.sym;
    // Kept from ImGui: its edit box would take Enter as leaving the box and
    // Escape as undoing the typing.
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
        actions.push_back({DialogAction::ActionKey, KeyReturn});
        return true;
    }
    if (k == SDLK_ESCAPE) {
        actions.push_back({DialogAction::ActionKey, KeyEscape});
        return true;
    }
    return false;
}

// Runs the actions in the order they were queued. The value is a key code for ActionKey and a
// control id for clicks and changes.
void sdlApplyDialogActions(Dialog* d, const std::vector<DialogAction>& actions) {
    for (const DialogAction& a : actions) {
        // An action may end the dialog, and those queued behind it are then discarded.
        if (d->ended) break;
        switch (a.kind) {
        case DialogAction::ActionKey: dialogKeyDown(d, a.value); break;
        case DialogAction::ActionCloseBox: dialogCloseBox(d); break;
        case DialogAction::ActionClick: dialogClick(d, a.value); break;
        case DialogAction::ActionChanged: dialogItemChanged(d, a.value); break;
        }
    }
}

}  // namespace plat
