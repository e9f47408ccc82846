#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace threefold {

class Application;

// The system's window: it draws the draw lists, and turns the system's events into input.
class Window {
public:
    // A size of zero is the largest portrait one that fits the display. An unseen window needs no display.
    Window(const std::string& title, Vec2i size, bool isSeen);
    Window(const Window&) = delete;
    ~Window();

    // The largest 9 : 16 window that fits a display's usable area, leaving room for a title bar.
    static Vec2i FittingSize(Vec2i usable);

    Vec2i Size() const;
    void SetIcon(Picture picture);
    void PollEvents(Application& app);
    // Returns when an event is pending, or after a tenth of a second so that a signal is seen.
    void WaitForEvents();
    // Also while minimised; not while hidden.
    bool IsShown() const;
    void Render(const DrawList& list);
    void Present();
    // What Render drew last; call it before Present.
    void Save(const std::filesystem::path& file);

private:
    void Close();
    void UpdateTextures();
    void OnTouch(const SDL_Event& event);
    Vec2 FromWindow(int x, int y) const;

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::vector<SDL_Texture*> mTextures;
    std::vector<Vec2> mFlipped;
    std::map<std::int64_t, int> mFingers;
};

}  // namespace threefold
