#pragma once

// Margins in whole pixels from margins computed in floating point. The screen values the
// placements start from are single-precision floats, so a margin that is whole on paper
// lands a hair below its integer (79.99993 for 80 on a 1080 x 2160 frame with an 80-pixel
// cut-out) and would lose a pixel to the cut toward zero, even when computed in double.
// A value within a thousandth of a pixel of an integer is therefore taken as that integer;
// any other value is cut toward zero. NaN gives 0 and values past an int its limits.
int webViewMarginPixels(double margin);
