/*
 * Draws the director's current frame in memory and saves it as a PNG. writeSnapshot takes a
 * surface from renderFrame, packs its rows, encodes them and hands the bytes to writeWhole, so the
 * target file stays untouched until drawing and encoding have succeeded. Each step owns what it
 * made and releases it on its failure path.
 */
#include "desktop/Snapshot.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "desktop/Caption.h"
#include "desktop/SceneRenderer.h"
#include "platform/Director.h"
#include "platform/Files.h"
#include "platform/Pictures.h"

namespace desktop {

namespace {
// Writes the bytes in full, or leaves no file: a half picture on a full disk
// would pass for a snapshot.
bool writeWhole(const std::string& file, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    // errno is kept before close, which can overwrite it.
    int err = pf::Files::writeAll(fd, bytes.data(), bytes.size()) ? 0 : errno;
    // close can report a write error that came late; an earlier error takes precedence.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0) return true;
    ::unlink(file.c_str());
    error = "cannot write " + file + ": " + std::strerror(err);
    return false;
}
} // namespace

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
        // The block destroys draw, and so its textures, before the renderer they were made for.
        SceneRenderer draw(r);
        draw.drawFrame();
        if (options.caption) draw.drawCaption(spokenCaption(pf::Director::get().getTime()));
        // SDL batches draw commands, so they are flushed into the surface before anyone reads its
        // pixels.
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
    pf::Pictures::Pixels px;
    px.width = static_cast<unsigned>(surface->w);
    px.height = static_cast<unsigned>(surface->h);
    px.rgba.resize(std::size_t{px.width} * px.height * 4);
    const std::size_t row = std::size_t{px.width} * 4;
    SDL_LockSurface(surface);
    // Rows are copied one by one because the surface's pitch may exceed the packed row: 1366
    // pixels need 5464 bytes, and any padding after them is skipped.
    for (unsigned y = 0; y < px.height; ++y)
        std::memcpy(px.rgba.data() + y * row, static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch, row);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    std::vector<std::uint8_t> png;
    if (!pf::Pictures::encodePng(px, png, error)) {
        error = "cannot write " + pngFile + ": " + error;
        return false;
    }
    return writeWhole(pngFile, png, error);
}

} // namespace desktop
