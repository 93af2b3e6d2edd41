// Dialogs on the desktop: a window of their own drawn with ImGui, controls
// at their template rectangles in the template's font. The loop keeps every
// other window's events from the game while the dialog is open.
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/dialog_state.h"
#include "platform/core/window_state.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_host.h"
#include "platform/system/fonts.h"

namespace plat {

namespace {

struct NativeDialog {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ImGuiContext* imgui = nullptr;
    ImGuiContext* previousImgui = nullptr;
    ImFont* font = nullptr;
    SDL_Window* owner = nullptr;
    Uint32 id = 0;
    bool focusEdit = true;
    std::vector<std::vector<char>> editBuffers;  // per item; empty for others
    std::vector<std::string> editShown;          // the text last put into each buffer
    // ImGui keeps the text of an edit being typed in; one the program sets
    // anew becomes a widget of its own.
    std::vector<int> editGeneration;
    std::vector<SDL_Texture*> icons;  // per item; null for others
};

NativeDialog* native(Dialog* d) { return static_cast<NativeDialog*>(d->native); }

// The template's font at the cell height its base units were measured
// with, so that the text fills the rectangles as it was laid out for.
ImFont* loadDialogFont(const Dialog* d) {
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
        font = sdlAddFont(file.c_str(), pixels, &config, io.Fonts->GetGlyphRangesDefault());
        if (font) sdlMergeJapanese(pixels);
    }
    return font;
}

SDL_Texture* iconTexture(SDL_Renderer* renderer, const char* name) {
    const Resource* icon = findResource(name, ResourceIcon);
    if (!icon) return nullptr;
    SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromConstMem(icon->data, int(icon->size)), 1);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    return t;
}

Uint32 windowOfEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
    }
}

// Keys already down when the dialog opens (fire held through the game's
// end, say) would type into it by their repeats: each is ignored, with the
// text it makes, until it has been let go.
struct HeldKeys {
    std::vector<bool> down;
    bool dropNextText = false;

    void takeFromKeyboard() {
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        down.assign(state, state + count);
    }
    // True when the event is to be dropped.
    bool drop(const SDL_Event& e) {
        bool text = e.type == SDL_TEXTINPUT;
        if (text && dropNextText) {
            dropNextText = false;
            return true;
        }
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
};

struct Borders {
    int top, left, bottom, right;
};

Borders bordersOf(SDL_Window* w) {
    Borders b{0, 0, 0, 0};
    SDL_GetWindowBordersSize(w, &b.top, &b.left, &b.bottom, &b.right);
    return b;
}

// The game places dialogs in its main window's pixels.
double scaleOf(const Dialog* d) { return d->owner && d->owner->pixelsPerUnit > 0 ? d->owner->pixelsPerUnit : 1.0; }

void readOuter(Dialog* d) {
    NativeDialog* n = native(d);
    int x, y, width, height;
    SDL_GetWindowPosition(n->window, &x, &y);
    SDL_GetWindowSize(n->window, &width, &height);
    Borders b = bordersOf(n->window);
    double s = scaleOf(d);
    d->outer = {sdlToPixels(s, x - b.left), sdlToPixels(s, y - b.top), sdlToPixels(s, x + width + b.right),
                sdlToPixels(s, y + height + b.bottom)};
}

// What the user did in one pass of the loop, carried out after the frame so
// that text typed just before Enter is in the edit box when it is read.
struct Action {
    enum Kind { ActionKey, ActionCloseBox, ActionClick, ActionChanged } kind;
    int value;
};

void drawControls(Dialog* d, std::vector<Action>& actions) {
    NativeDialog* n = native(d);
    float fontSize = ImGui::GetFontSize();
    for (size_t i = 0; i < d->items.size(); ++i) {
        DialogItem& item = d->items[i];
        const DialogControl& c = *item.control;
        float left = float(item.pixels.left), top = float(item.pixels.top);
        float width = float(item.pixels.right - item.pixels.left), height = float(item.pixels.bottom - item.pixels.top);
        ImGui::PushID(int(i));
        switch (c.kind) {
        case ControlStatic: {
            const char* text = item.text.c_str();
            float x = left;
            if (c.style & StyleCentre) {
                float textWidth = ImGui::CalcTextSize(text).x;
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
            ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, isDefault ? 2.0f : 1.0f);
            if (ImGui::Button(item.text.c_str(), ImVec2(width, height))) actions.push_back({Action::ActionClick, c.id});
            ImGui::PopStyleVar();
            break;
        }
        case ControlSlider: {
            int value = std::atoi(item.text.c_str());
            ImGui::SetCursorPos(ImVec2(left, top));
            ImGui::SetNextItemWidth(width);
            if (ImGui::SliderInt("##slider", &value, 0, c.textLimit > 0 ? c.textLimit : 100, "%d%%",
                                 ImGuiSliderFlags_AlwaysClamp)) {
                item.text = std::to_string(value);
                actions.push_back({Action::ActionChanged, c.id});
            }
            break;
        }
        case ControlEdit: {
            std::vector<char>& buffer = n->editBuffers[i];
            if (item.text != n->editShown[i]) {
                // The program set the text: it may be longer than typing allows.
                size_t size = (c.textLimit > 0 ? size_t(c.textLimit) : 255) + 1;
                if (item.text.size() + 1 > size) size = item.text.size() + 1;
                buffer.assign(size, 0);
                item.text.copy(buffer.data(), item.text.size());
                n->editShown[i] = item.text;
                n->editGeneration[i] += 1;
                if (d->focus == int(i)) n->focusEdit = true;
            }
            ImGui::PushID(n->editGeneration[i]);
            ImGui::SetCursorPos(ImVec2(left, top));
            ImGui::SetNextItemWidth(width);
            float padding = (height - fontSize) / 2;
            ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4.0f, padding > 0 ? padding : 0));
            ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, (c.style & StyleBorder) ? 1.0f : 0.0f);
            if (n->focusEdit && d->focus == int(i)) ImGui::SetKeyboardFocusHere();
            if (ImGui::InputText("##edit", buffer.data(), buffer.size())) {
                item.text = buffer.data();
                n->editShown[i] = item.text;
            }
            ImGui::PopStyleVar(2);
            ImGui::PopID();
            break;
        }
        }
        ImGui::PopID();
    }
    n->focusEdit = false;
}

void renderFrame(Dialog* d, std::vector<Action>& actions) {
    NativeDialog* n = native(d);
    ImGui::SetCurrentContext(n->imgui);
    sdlImGuiNewFrame(n->window);
    if (n->font) ImGui::PushFont(n->font);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##dialog", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    drawControls(d, actions);
    ImGui::End();
    ImGui::PopStyleVar();
    if (n->font) ImGui::PopFont();
    sdlPresentImGui(n->renderer);
}

}  // namespace

namespace backend {

bool createNativeDialog(Dialog* d) {
    if (!sdlVideoReady()) return false;
    // The menu whose item opened the dialog is closed by now: show it so.
    sdlRepaintWindow(d->owner);
    NativeDialog* n = new NativeDialog;
    n->owner = sdlWindowOf(d->owner);
    double s = scaleOf(d);
    n->window = SDL_CreateWindow(d->caption.c_str(), sdlToUnits(s, d->outer.left), sdlToUnits(s, d->outer.top),
                                 d->client.cx > 0 ? d->client.cx : 1, d->client.cy > 0 ? d->client.cy : 1,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    n->renderer = n->window ? SDL_CreateRenderer(n->window, -1, 0) : nullptr;
    if (!n->renderer) {
        if (n->window) SDL_DestroyWindow(n->window);
        delete n;
        return false;
    }
    n->id = SDL_GetWindowID(n->window);
    sdlMakeDialogWindow(n->window, n->owner);
    n->previousImgui = ImGui::GetCurrentContext();
    n->imgui = sdlCreateImGuiContext(n->window, n->renderer, false);
    n->font = loadDialogFont(d);
    n->editBuffers.resize(d->items.size());
    n->editShown.resize(d->items.size());
    n->editGeneration.resize(d->items.size(), 0);
    n->icons.resize(d->items.size(), nullptr);
    for (size_t i = 0; i < d->items.size(); ++i) {
        const DialogItem& item = d->items[i];
        if (item.control->kind == ControlIcon) n->icons[i] = iconTexture(n->renderer, item.text.c_str());
        // A different string, so that the first frame fills the buffer.
        if (item.control->kind == ControlEdit) n->editShown[i] = item.text + "\x01";
    }
    d->native = n;
    readOuter(d);
    return true;
}

void moveNativeDialog(Dialog* d) {
    NativeDialog* n = native(d);
    if (!n) return;
    Borders b = bordersOf(n->window);
    double s = scaleOf(d);
    Rect outer{sdlToUnits(s, d->outer.left), sdlToUnits(s, d->outer.top), sdlToUnits(s, d->outer.right),
               sdlToUnits(s, d->outer.bottom)};
    int width = outer.right - outer.left - b.left - b.right;
    int height = outer.bottom - outer.top - b.top - b.bottom;
    SDL_SetWindowPosition(n->window, outer.left + b.left, outer.top + b.top);
    SDL_SetWindowSize(n->window, width > 1 ? width : 1, height > 1 ? height : 1);
    readOuter(d);
}

void showNativeDialog(Dialog* d) {
    NativeDialog* n = native(d);
    if (!n) return;
    if (n->owner) SDL_SetWindowModalFor(n->window, n->owner);
    SDL_ShowWindow(n->window);
    SDL_RaiseWindow(n->window);
    SDL_SetWindowInputFocus(n->window);
}

void runNativeDialog(Dialog* d) {
    NativeDialog* n = native(d);
    if (!n) {
        endDialog(d, -1);
        return;
    }
    // The owner loses the keyboard to the dialog; its held keys are let go.
    clearKeys();
    HeldKeys held;
    held.takeFromKeyboard();
    bool quitAsked = false;
    std::vector<Action> actions;
    while (!d->ended) {
        actions.clear();
        SDL_Event e;
        // A key that may end the dialog ends the pass: what was typed after
        // it stays queued for whoever has the keyboard next.
        while (actions.empty() && SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                quitAsked = true;
                continue;
            }
            // A pad button may be what the dialog waits for; plugging a pad
            // in or out is the host's.
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                dialogKeyCapture(d, sdlKeyOfPadButton(e.cbutton.button));
                continue;
            }
            if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED) {
                sdlGamepadTakesEvent(d->owner, e);
                continue;
            }
            if (windowOfEvent(e) != n->id) continue;  // modal: the owner waits
            if (held.drop(e)) continue;
            if (e.type == SDL_KEYDOWN && !e.key.repeat && dialogKeyCapture(d, sdlVirtualKey(e.key.keysym))) continue;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
                actions.push_back({Action::ActionCloseBox, 0});
                continue;
            }
            if (e.type == SDL_KEYDOWN) {
                SDL_Keycode k = e.key.keysym.sym;
                // Kept from ImGui: its edit box would take Enter as leaving
                // the box and Escape as undoing the typing.
                if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                    actions.push_back({Action::ActionKey, KeyReturn});
                    continue;
                }
                if (k == SDLK_ESCAPE) {
                    actions.push_back({Action::ActionKey, KeyEscape});
                    continue;
                }
            }
            ImGui::SetCurrentContext(n->imgui);
            ImGui_ImplSDL2_ProcessEvent(&e);
        }
        renderFrame(d, actions);
        for (const Action& a : actions) {
            if (d->ended) break;
            switch (a.kind) {
            case Action::ActionKey: dialogKeyDown(d, a.value); break;
            case Action::ActionCloseBox: dialogCloseBox(d); break;
            case Action::ActionClick: dialogClick(d, a.value); break;
            case Action::ActionChanged: dialogItemChanged(d, a.value); break;
            }
        }
        // A dialog must not keep the program from ending: it is closed as
        // by its close box, and given up if it will not close.
        if (quitAsked && !d->ended) {
            dialogCloseBox(d);
            endDialog(d, -1);
        }
        if (!d->ended) SDL_WaitEventTimeout(nullptr, 16);
    }
    // The game's loop sees the quit once the dialog is gone.
    if (quitAsked) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

void destroyNativeDialog(Dialog* d) {
    NativeDialog* n = native(d);
    if (!n) return;
    for (SDL_Texture* t : n->icons)
        if (t) SDL_DestroyTexture(t);
    sdlDestroyImGuiContext(n->imgui);
    ImGui::SetCurrentContext(n->previousImgui);
    sdlHandFocusBack(n->owner);
    SDL_DestroyRenderer(n->renderer);
    SDL_DestroyWindow(n->window);
    if (d->owner) d->owner->invalid = true;
    delete n;
    d->native = nullptr;
}

}  // namespace backend
}  // namespace plat
