/*
 * Opens an SDL window with its renderer, turns SDL's events into engine input, and draws the
 * engine's batches. PollEvents converts places to pixels with y upward, and Render converts them
 * back to SDL's downward y. Render first brings mTextures in step with the atlas, whose indices
 * they share. Present then shows the frame, while Save reads it back and so belongs after Render
 * and before a Present.
 */
#include "engine/app/Window.h"

#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace threefold {
namespace {

using Kind = PointerInput::Kind;

constexpr Vec2i SMALLEST_WINDOW{270, 480};
constexpr int TALLEST_WINDOW = 1920;
// Leaves room for the title bar.
constexpr float SHARE_OF_DISPLAY = 0.92f;

Vec2i DisplayFittingSize() {
    // What remains if SDL cannot tell: no width and a height of 1080, from which FittingSize makes
    // 558 x 992.
    SDL_Rect usable{0, 0, 0, 1080};
    SDL_GetDisplayUsableBounds(0, &usable);
    return Window::FittingSize({usable.w, usable.h});
}

std::optional<Key> KeyOf(const SDL_Keysym& key) {
    constexpr std::pair<SDL_Keycode, Key> PLAIN[] = {{SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
                                                     {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},
                                                     {SDLK_HOME, Key::Home},           {SDLK_END, Key::End},
                                                     {SDLK_RETURN, Key::Enter},        {SDLK_KP_ENTER, Key::Enter},
                                                     {SDLK_ESCAPE, Key::Escape},       {SDLK_TAB, Key::Tab},
                                                     {SDLK_SPACE, Key::Space}};
    constexpr std::pair<SDL_Keycode, Key> WITH_CONTROL[] = {
        {SDLK_v, Key::Paste}, {SDLK_c, Key::Copy}, {SDLK_a, Key::SelectAll}};
    using Keys = std::span<const std::pair<SDL_Keycode, Key>>;
    // With Control held only the shortcuts count, so Control with Left gives no key at all. Typed
    // characters come as text events instead.
    for (const auto& [code, meaning] : key.mod& KMOD_CTRL ? Keys(WITH_CONTROL) : Keys(PLAIN))
        if (code == key.sym) return meaning;
    return std::nullopt;
}

// The surface borrows the pixels without copying them, so the picture must outlive it.
SDL_Surface* SurfaceOver(Picture& picture) {
    return SDL_CreateRGBSurfaceWithFormatFrom(picture.Pixels.data(), picture.Size.x, picture.Size.y, 32,
                                              picture.Size.x * 4, SDL_PIXELFORMAT_RGBA32);
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, Vec2i size) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    if (!texture) Log::Error("Cannot make a texture of {0} x {1}: {2}", size.x, size.y, SDL_GetError());
    return texture;
}

}  // namespace

Window::Window(const std::string& title, Vec2i size, bool isSeen) {
    // The hints come before SDL_InitSubSystem, which picks the video driver by them.
    if (!isSeen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Leaves SIGINT and SIGTERM to the handlers that Application::Run installs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches are read from the finger events; mouse events made from them would count each touch
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(Format("cannot open the display: {0}", SDL_GetError()));

    // Where it finds no display, SDL falls back to drawing unseen, which would look like a hang.
    if (isSeen && !SDL_GetHint(SDL_HINT_VIDEODRIVER) && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen")
        Log::Warning("There is no display: the game runs without a visible window.");

    // Nothing here needs a depth buffer, and a software renderer is slower with one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    if (size == Vec2i()) size = DisplayFittingSize();
    const Uint32 flags = isSeen ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (mWindow) mRenderer = SDL_CreateRenderer(mWindow, -1, isSeen ? SDL_RENDERER_PRESENTVSYNC : 0);
    // Covers a window that could not be made as well, since it gets no renderer.
    if (!mRenderer) {
        // Copied before Close, whose SDL calls may replace the message. Close is called by hand
        // because the destructor does not run after a throw here.
        const std::string reason = SDL_GetError();
        Close();
        throw std::runtime_error("cannot open a window: " + reason);
    }
    SDL_SetWindowMinimumSize(mWindow, SMALLEST_WINDOW.x, SMALLEST_WINDOW.y);
    // SDL may begin with text input switched on; it should be on only while a field has the
    // keyboard.
    SDL_StopTextInput();
}

// Gives the largest 9 : 16 size in whole steps of 9 by 16. A usable 1920 x 1040 allows a height of
// 956, which is 59 steps or 531 x 944; at a width of 400 only 44 steps fit, giving 396 x 704. The
// lower bounds leave at least 30 steps, which is SMALLEST_WINDOW.
Vec2i Window::FittingSize(Vec2i usable) {
    const int tall = std::clamp(static_cast<int>(usable.y * SHARE_OF_DISPLAY), SMALLEST_WINDOW.y, TALLEST_WINDOW);
    // A display narrower than 9 : 16 limits the width, as a taller one limits the height. A width that the display
    // does not report limits nothing.
    const int wide = usable.x > 0 ? std::max(usable.x, SMALLEST_WINDOW.x) : tall;
    const int steps = std::min(tall / 16, wide / 9);
    return {steps * 9, steps * 16};
}

Window::~Window() {
    Close();
}

// Also cleans up after a constructor that got only halfway, hence the checks. The renderer goes
// before the window it draws to. SDL counts the starts of a subsystem, so each Close answers one
// SDL_InitSubSystem.
void Window::Close() {
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2i Window::Size() const {
    Vec2i size;
    SDL_GetRendererOutputSize(mRenderer, &size.x, &size.y);
    // Never below 1 x 1, so that callers can divide by it or make a surface of it.
    return glm::max(size, 1);
}

void Window::SetIcon(Picture picture) {
    SDL_Surface* surface = SurfaceOver(picture);
    SDL_SetWindowIcon(mWindow, surface);
    // SDL has made its own copy of the icon, so the surface and the picture may go now.
    SDL_FreeSurface(surface);
}

void Window::PollEvents(Application& app) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT:
                app.Quit();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.SetFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.SetFocus(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
                // The left button acts as finger 0 and the right as finger 1; motion is reported
                // for finger 0 alone.
                Input::Push(PointerInput{event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                                         event.button.button == SDL_BUTTON_LEFT ? 0 : 1,
                                         FromWindow(event.button.x, event.button.y)});
                break;
            case SDL_MOUSEMOTION:
                Input::Push(PointerInput{Kind::Move, 0, FromWindow(event.motion.x, event.motion.y)});
                break;
            case SDL_MOUSEWHEEL:
                Input::Push(WheelInput{{event.wheel.preciseX, event.wheel.preciseY},
                                       FromWindow(event.wheel.mouseX, event.wheel.mouseY)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                OnTouch(event);
                break;
            case SDL_TEXTINPUT:
                Input::Push(TextInput{event.text.text});
                break;
            case SDL_TEXTEDITING:
                Input::Push(TextInput{event.edit.text, true});
                break;
            case SDL_KEYDOWN:
                if (const auto key = KeyOf(event.key.keysym)) Input::Push(KeyInput{*key});
                break;
            default:
                break;
        }
    }
    // Comes after the whole queue, so that a resize in it already counts for the frame that
    // follows.
    app.SetScreenSize(Size());
}

void Window::WaitForEvents() {
    constexpr int SIGNAL_CHECK_MS = 100;
    // Given no event to fill, SDL leaves the one that came in the queue for PollEvents. The
    // timeout lets Run notice a signal, which need not wake SDL.
    SDL_WaitEventTimeout(nullptr, SIGNAL_CHECK_MS);
}

bool Window::IsShown() const {
    return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_SHOWN) != 0;
}

// A new touch takes the lowest free finger number.
void Window::OnTouch(const SDL_Event& event) {
    const auto& touch = event.tfinger;
    // Leaves out touchpads, whose fingers do not point at places on the screen.
    if (SDL_GetTouchDeviceType(touch.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    if (event.type == SDL_FINGERDOWN) {
        // With fingers 0 and 1 down, lifting 0 frees its number, and the next touch becomes 0
        // rather than 2.
        int finger = 0;
        while (std::ranges::any_of(mFingers, [finger](const auto& entry) { return entry.second == finger; })) ++finger;
        mFingers[touch.fingerId] = finger;
    }
    const auto known = mFingers.find(touch.fingerId);
    // A motion or lift whose beginning was not taken in has no number and is dropped.
    if (known == mFingers.end()) return;
    const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down : event.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
    // SDL gives shares of the window from its top left: 0.25, 0.25 on 540 x 960 becomes 135, 720.
    Input::Push(PointerInput{kind, known->second, Vec2(touch.x, 1 - touch.y) * Vec2(Size())});
    if (kind == Kind::Up) mFingers.erase(known);
}

Vec2 Window::FromWindow(int x, int y) const {
    Vec2i points;
    SDL_GetWindowSize(mWindow, &points.x, &points.y);
    // Takes the middle of the point, flips y and scales points to pixels. In a window of 270 x 480
    // points with 540 x 960 pixels, the top left point 0, 0 becomes 1, 959.
    return Vec2(x + 0.5f, points.y - y - 0.5f) * Vec2(Size()) / Vec2(glm::max(points, 1));
}

void Window::UpdateTextures() {
    auto& atlas = Atlas::Instance();
    const auto& sizes = atlas.TextureSizes();
    // Never shrinks, so that the loop below still reaches and frees textures beyond the atlas's
    // present count.
    mTextures.resize(std::max(mTextures.size(), sizes.size()));
    // All that have gone are freed before any is made, which keeps the peak of memory low.
    for (std::size_t id = 0; id < mTextures.size(); ++id) {
        if (!mTextures[id]) continue;
        Vec2i size;
        SDL_QueryTexture(mTextures[id], nullptr, nullptr, &size.x, &size.y);
        if (id >= sizes.size() || size != sizes[id]) SDL_DestroyTexture(std::exchange(mTextures[id], nullptr));
    }
    for (auto& upload : atlas.TakeUploads()) {
        // Taken out, so that its memory is free before the next texture is made.
        const auto [texture, at, picture] = std::move(upload);
        if (!mTextures[texture]) mTextures[texture] = MakeTexture(mRenderer, sizes[texture]);
        const SDL_Rect place{at.x, at.y, picture.Size.x, picture.Size.y};
        SDL_UpdateTexture(mTextures[texture], &place, picture.Pixels.data(), picture.Size.x * 4);
    }
}

void Window::Render(const DrawList& list) {
    UpdateTextures();
    const Rgba background = ToRgba(list.Background);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawColor(mRenderer, background.R, background.G, background.B, 255);
    SDL_RenderClear(mRenderer);

    const int height = Size().y;
    mFlipped.clear();
    // Only positions need a flipped copy; it keeps the vertices' order, so one index serves both
    // lists.
    for (const Vertex& vertex : list.Vertices()) mFlipped.emplace_back(vertex.Position.x, height - vertex.Position.y);
    for (const auto& batch : list.Batches()) {
        SDL_Rect clip{};
        if (batch.Clip) {
            const Vec2i min = glm::round(batch.Clip->Min), max = glm::round(batch.Clip->Max);
            // SDL wants the top edge: at a height of 960, a clip from y 100 to 300 starts at 660
            // and is 200 high.
            clip = {min.x, height - max.y, max.x - min.x, max.y - min.y};
            if (SDL_RectEmpty(&clip)) continue;
        }
        SDL_RenderSetClipRect(mRenderer, batch.Clip ? &clip : nullptr);
        const SDL_BlendMode blending = batch.Blending == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // Without a texture the plain tints are drawn, and SDL then takes the blending from the
        // renderer instead of the texture.
        SDL_Texture* texture = batch.Texture == NO_TEXTURE ? nullptr : mTextures[batch.Texture];
        if (texture)
            SDL_SetTextureBlendMode(texture, blending);
        else
            SDL_SetRenderDrawBlendMode(mRenderer, blending);
        const Vertex& first = list.Vertices()[batch.FirstVertex];
        // The arrays start at the batch's first vertex, so its indices count from there. Tints and
        // texture coordinates are read in place, a whole Vertex apart, which needs Tint to have
        // the byte layout of SDL_Color.
        SDL_RenderGeometryRaw(mRenderer, texture, &mFlipped[batch.FirstVertex].x, sizeof(Vec2),
                              reinterpret_cast<const SDL_Color*>(&first.Tint), sizeof(Vertex), &first.Uv.x,
                              sizeof(Vertex), batch.VertexCount, &list.Indices()[batch.FirstIndex], batch.IndexCount,
                              sizeof(int));
    }
}

void Window::Present() {
    // Without a display nothing asks for the pixels, and unfinished frames would pile up in the driver.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        const SDL_Rect corner{0, 0, 1, 1};
        Rgba pixel;
        // Reading back even one pixel waits until the frame is drawn.
        SDL_RenderReadPixels(mRenderer, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    }
    SDL_RenderPresent(mRenderer);
}

void Window::Save(const std::filesystem::path& file) {
    const Vec2i size = Size();
    // Has no alpha, so the picture is opaque whatever the blending left behind.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface ||
        SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0 ||
        IMG_SavePNG(surface, file.c_str()) != 0)
        Log::Error("Cannot save {0}: {1}", file.string(), SDL_GetError());
    // Accepts null, so a surface that could not be made needs no case of its own.
    SDL_FreeSurface(surface);
}

}  // namespace threefold
