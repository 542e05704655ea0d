/* Preloaded into the window build by bench/window_first_picture.sh: writes the wall-clock time of
 * the first picture the window shows, in nanoseconds, to the file named by FIRST_PICTURE_FILE. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*update)(SDL_Window*) = NULL;
    static int shown = 0;
    if (!update) {
        /* The program opens SDL with its window module, whose libraries are not global. */
        void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
        update = (int (*)(SDL_Window*))dlsym(sdl ? sdl : RTLD_NEXT, "SDL_UpdateWindowSurface");
    }
    const int status = update(window);
    if (!shown) {
        shown = 1;
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        const char* path = getenv("FIRST_PICTURE_FILE");
        FILE* file = path ? fopen(path, "w") : NULL;
        if (file) {
            fprintf(file, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
            fclose(file);
        }
    }
    return status;
}
