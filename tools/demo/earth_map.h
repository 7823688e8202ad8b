// A coarse map of the Earth, for drawing globes: which kind of ground lies at a latitude and
// longitude, and where a point of a globe's disc lies on the Earth.
#pragma once

namespace demo {

enum class Ground { kOcean, kLand, kForest, kDesert, kIce };

// The ground at (lat, lon), in degrees, north and east positive. Coastlines are a few
// degrees coarse: right for a globe a few hundred pixels across.
Ground GroundAt(double lat, double lon);

// The latitude and longitude seen at (u, v) of a globe's disc (each in [-1, 1], v downwards)
// when the globe's centre shows (lat0, lon0); false outside the disc.
bool GlobePoint(double u, double v, double lat0, double lon0, double* lat, double* lon);

}  // namespace demo
