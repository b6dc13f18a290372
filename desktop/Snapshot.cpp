#include "desktop/Snapshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "desktop/Caption.h"
#include "desktop/SceneRenderer.h"
#include "platform/Director.h"

namespace desktop {

SDL_Surface* renderFrame(const SnapshotOptions& options)
{
    if (options.width <= 0 || options.height <= 0) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        SceneRenderer draw(r);
        draw.drawFrame();
        if (options.caption) draw.drawCaption(spokenCaption(pf::Director::get().getTime()));
        SDL_RenderFlush(r);
    }
    SDL_DestroyRenderer(r);
    return surface;
}

bool writeSnapshot(const std::string& pngFile, std::string& error, const SnapshotOptions& options)
{
    SDL_Surface* surface = renderFrame(options);
    if (!surface) {
        error = std::string("cannot draw the frame: ") + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, pngFile.c_str()) == 0;
    if (!ok) error = "cannot write " + pngFile + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace desktop
