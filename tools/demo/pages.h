// The demo's pages, one drawing function each. Each returns the finished picture with its
// place in the window and its hotspots.
#pragma once

#include "demo/page_art.h"

namespace demo {

PageArt DrawMenuPage();    // page 0: the title picture and the menu of topics
PageArt DrawSunPage();     // our star, in true colour
PageArt DrawInnerPage();   // Mercury to Mars, run-length encoded
PageArt DrawEarthPage();   // Earth and the Moon, in 16 colours
PageArt DrawGiantsPage();  // Jupiter to Neptune, 256 colours
PageArt DrawOrbitsPage();  // a monochrome chart of the orbits, smaller than the window

}  // namespace demo
