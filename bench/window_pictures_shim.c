/* Preloaded into the window build by bench/window_step_back.sh: after every update of the window,
 * appends a line "NANOSECONDS HASH" to the file named by WINDOW_PICTURES_FILE, the wall-clock time
 * and a hash of the whole window surface, so that a bench can tell when a given picture came. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;
/* The start of SDL2's SDL_Surface, whose layout is part of its ABI. */
typedef struct {
    uint32_t flags;
    void* format;
    int w, h;
    int pitch;
    void* pixels;
} SurfaceStart;

static void* sdlSymbol(const char* name) {
    /* The program opens SDL with its window module, whose libraries are not global. */
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return dlsym(sdl ? sdl : RTLD_NEXT, name);
}

static void notePicture(SDL_Window* window) {
    static SurfaceStart* (*surfaceOf)(SDL_Window*) = NULL;
    if (!surfaceOf) surfaceOf = (SurfaceStart * (*)(SDL_Window*)) sdlSymbol("SDL_GetWindowSurface");
    const SurfaceStart* surface = surfaceOf(window);
    uint64_t hash = 1469598103934665603ULL;
    for (int y = 0; surface && y < surface->h; ++y) {
        const uint32_t* row = (const uint32_t*)((const char*)surface->pixels + (size_t)y * (size_t)surface->pitch);
        for (int x = 0; x < surface->w; ++x) hash = (hash ^ (row[x] & 0xffffffu)) * 1099511628211ULL;
    }
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    static FILE* file = NULL;
    if (!file) {
        const char* path = getenv("WINDOW_PICTURES_FILE");
        file = path ? fopen(path, "a") : NULL;
    }
    if (!file) return;
    fprintf(file, "%lld %016llx\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, (unsigned long long)hash);
    fflush(file);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*update)(SDL_Window*) = NULL;
    if (!update) update = (int (*)(SDL_Window*))sdlSymbol("SDL_UpdateWindowSurface");
    const int status = update(window);
    notePicture(window);
    return status;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static int (*update)(SDL_Window*, const SDL_Rect*, int) = NULL;
    if (!update) update = (int (*)(SDL_Window*, const SDL_Rect*, int))sdlSymbol("SDL_UpdateWindowSurfaceRects");
    const int status = update(window, rects, count);
    notePicture(window);
    return status;
}
