// The flood fill done the plain way, a pixel at a time from a queue, and a page that makes a fill
// work hard: what the screen's scanline fill is checked and timed against.
#pragma once

#include "screen/picture.h"
#include "screen/screen.h"

// Every pixel reachable from (x, y) by horizontal and vertical steps without crossing the wall
// colour becomes the paint colour; nothing happens when (x, y) is itself a wall.
void fillBreadthFirst(PixelPage& page, int x, int y, int paint, int wall);

// 20000 scattered pixels of colours 3 and 5 on the drawing page: with 3 as the wall, a maze of
// small pockets and winding passages.
void scatterMaze(Screen& screen);
