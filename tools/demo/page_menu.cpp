// The title and menu: the Sun rising in the corner with the planets on their orbits around
// it, and a panel of buttons, one for each topic, with Quit below.
#include <cmath>
#include <string>

#include "demo/lettering.h"
#include "demo/pages.h"
#include "demo/planets.h"
#include "demo/style.h"

namespace demo {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The centre lies left of the window and 60 pixels below its bottom edge, so just the upper right
// part of the disc shows, reaching about column 146 in the last row.
constexpr double kSunX = -40, kSunY = 540, kSunRadius = 196;
constexpr int kTitleBaseline = 56;
constexpr int kRuleRow = 100;
constexpr Rect kPanel = {388, 116, 616, 400};
constexpr Colour kPanelFace = Rgb(12, 16, 40);
constexpr Colour kOrbit = Rgb(40, 52, 96);

struct OrbitingBody {
  Body body;
  double orbit;    // distance from the Sun's centre, pixels
  // Rows grow downwards, so negative angles lift a body above the Sun's centre: Mercury at -30
  // lands near (161, 424).
  double degrees;  // where on the orbit, clockwise from the right
  double radius;
};

// Orbits start outside the Sun's radius of 196. The sizes are not to scale: Jupiter is drawn
// little more than twice as wide as Earth.
constexpr OrbitingBody kBodies[] = {
    {Body::kMercury, 232, -30, 4}, {Body::kVenus, 262, -58, 7},    {Body::kEarth, 294, -22, 7.5},
    {Body::kMars, 324, -70, 5},    {Body::kJupiter, 370, -38, 17}, {Body::kSaturn, 420, -62, 13},
    {Body::kUranus, 460, -28, 9},  {Body::kNeptune, 492, -50, 9},
};

// Light on a body at (x, y) comes from the Sun's centre.
Light LightTowardsSun(double x, double y) {
  // The depth of 120 is fixed while the distance across the picture grows, so outer planets are
  // lit more from the side.
  return LightFrom(kSunX - x, kSunY - y, 120);
}

// Paints from back to front: glow, orbit lines, Sun, then the bodies. All orbits are stroked
// before any body, so that no line crosses a planet.
void DrawSunAndOrbits(Surface& s) {
  Glow(s, kSunX, kSunY, kSunRadius, kSunRadius + 110, Rgb(255, 128, 36), 0.5);
  for (const OrbitingBody& b : kBodies) {
    StrokeEllipse(s, kSunX, kSunY, b.orbit, b.orbit, kOrbit, 1.0, true);
  }
  DrawBody(s, Body::kSun, kSunX, kSunY, kSunRadius, SunToTheLeft(), true);
  for (const OrbitingBody& b : kBodies) {
    const double x = kSunX + b.orbit * std::cos(b.degrees * kPi / 180);
    const double y = kSunY + b.orbit * std::sin(b.degrees * kPi / 180);
    FillDisc(s, x, y, b.radius + 3, kSpace, true);  // a gap in the orbit line around the body
    DrawBody(s, b.body, x, y, b.radius, LightTowardsSun(x, y), true);
  }
}

// Tries sizes from 36 pixels downwards, one at a time, until the title fits between the margins.
// It stops at 24 even if the title is still wider.
void DrawTitle(Surface& s) {
  const std::string title = "A Walk Through the Solar System";
  // As large as fits between the margins.
  Heading big{36, true};
  while (big.pixels > 24 && HeadingWidth(title, big) > kWindowWidth - 2 * kMargin) --big.pixels;
  HeadingText(s, kMargin, kTitleBaseline, title, kGold, big);
  Text(s, kMargin, kTitleBaseline + 12, "The Hall of the Planets  \xB7  touch a topic to begin",
       kSoftText);
  Fill(s, {kMargin, kRuleRow, kWindowWidth - kMargin, kRuleRow + 1}, kRule);
}

// The returned function captures `body` by value, so it stays valid after this call ends.
ButtonIcon BodyIcon(Body body) {
  return [body](Surface& s, const Rect& box) {
    const double r = box.width() / 2.0;
    // On a 40-pixel button AddButton passes a 24-pixel box, giving r = 12 and a disc of radius
    // 11.5, which leaves half a pixel for the blended edge.
    DrawBody(s, body, box.left + r, box.top + r, r - 0.5, SunToTheLeft(), true);
  };
}

void DrawOrbitsIcon(Surface& s, const Rect& box) {
  const double cx = box.left + box.width() / 2.0, cy = box.top + box.height() / 2.0;
  for (double rx : {5.0, 8.5, 12.0}) StrokeEllipse(s, cx, cy, rx, rx * 0.45, Rgb(0, 0, 0), 1, true);
  FillDisc(s, cx, cy, 2.5, Rgb(200, 120, 0), true);
  // The planet sits at the right-hand end of the middle orbit, whose half-width is 8.5.
  FillDisc(s, cx + 8.5, cy, 1.8, Rgb(0, 0, 0), true);
}

void AddTopicButtons(PageArt& page) {
  struct Topic {
    const char* label;
    int target;
    ButtonIcon icon;
  };
  // Array order is both the order down the panel and the order of the hotspots. These five and
  // Quit make six, which is all that kMaxHotspots allows, so another topic would not fit on the
  // page line.
  const Topic topics[] = {{"The Sun", kSunPage, BodyIcon(Body::kSun)},
                          {"The inner planets", kInnerPage, BodyIcon(Body::kMars)},
                          {"Earth and Moon", kEarthPage, BodyIcon(Body::kEarth)},
                          {"The giant planets", kGiantsPage, BodyIcon(Body::kJupiter)},
                          {"Map of the orbits", kOrbitsPage, DrawOrbitsIcon}};
  constexpr int kHeight = 40, kGap = 10, kInset = 12;
  // The buttons start at row 152 and end at 152 + 5 * 40 + 4 * 10 = 392, inside the panel's bottom
  // at 400. A change of height, gap or count has to keep that sum within the panel.
  int top = kPanel.top + 36;
  for (const Topic& t : topics) {
    AddButton(page, {kPanel.left + kInset, top, kPanel.right - kInset, top + kHeight}, t.label,
              t.target, ClassicButton(), t.icon);
    top += kHeight + kGap;
  }
}

void DrawPanel(Surface& s) {
  Fill(s, kPanel, kPanelFace);
  Frame(s, kPanel, kRule);
  TextCentred(s, (kPanel.left + kPanel.right) / 2, kPanel.top + 12, "Choose a topic", kSoftText);
}

}  // namespace

PageArt DrawMenuPage() {
  PageArt page;
  page.picture = Surface(kWindowWidth, kWindowHeight, kSpace);
  page.palette = SharedColours();
  Surface& s = page.picture;
  // Copied before the first drawing call, so that Stars receives the picture as it was when empty.
  const Surface sky = s;
  DrawSunAndOrbits(s);
  // The orbits of Uranus and Neptune climb to about rows 80 and 48, so this band is cleared after
  // they are drawn and before the title goes on.
  Fill(s, {0, 0, kWindowWidth, kRuleRow + 8}, kSpace);  // the orbits pass under the heading
  DrawTitle(s);
  DrawPanel(s);
  Stars(s, sky, s.bounds(), 520, 3, StarShades());
  // Comes after DrawPanel, whose fill would otherwise cover the buttons.
  AddTopicButtons(page);
  const int width = ButtonWidth("Quit", 136);
  AddButton(page,
            {kWindowWidth - kMargin - width, kButtonTop, kWindowWidth - kMargin,
             kButtonTop + kButtonHeight},
            "Quit", kQuit, ClassicButton());
  return page;
}

}  // namespace demo
