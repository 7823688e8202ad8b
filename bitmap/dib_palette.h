// A DIB's colour table as a logical palette, selected into a paint.
#pragma once

#include "win16.h"

// Makes a palette from the colour table of the (unlocked) DIB block; 0 when the picture
// has no colour table, or, after telling the user, when it can't be made.
HPALETTE MakeDibPalette(HGLOBAL block);

// Makes the block's palette, selects it into dc as a foreground palette and realizes it.
// Returns the palette, which the caller deletes once dc has been given back, or 0 when
// none was selected.
HPALETTE UseDibPalette(HDC dc, HGLOBAL block);
