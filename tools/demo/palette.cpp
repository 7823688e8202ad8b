/*
 * Reduces a picture to a colour table and one byte per pixel, exactly or by approximation.
 * IndexExactly fails on the first colour the table lacks, whereas ChoosePalette builds a table
 * from the picture's own colours, to which IndexNearest can then map the pixels. When the colours
 * don't fit, ChoosePalette cuts them into boxes and gives the weighted mean of each box one slot.
 * Indices are stored as bytes, so a palette given to either index function must have no more than
 * 256 entries.
 */
#include "demo/palette.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>

namespace demo {
namespace {

struct Entry {
  Colour colour;
  std::uint64_t count;
};

using Box = std::vector<Entry>;

// Axis 0 reads bits 16 to 23, axis 1 bits 8 to 15 and axis 2 bits 0 to 7.
unsigned ChannelOf(Colour c, int axis) {
  return (c >> (16 - 8 * axis)) & 0xFF;
}

// The picture's colours and how often each is used, in a fixed order, leaving out `keep`.
std::vector<Entry> Histogram(const Surface& s, const std::vector<Colour>& keep) {
  std::unordered_map<Colour, std::uint64_t> counts;
  for (Colour c : s.pixels) ++counts[c];
  std::vector<Entry> entries;
  for (const auto& [colour, count] : counts) {
    if (std::find(keep.begin(), keep.end(), colour) == keep.end())
      entries.push_back({colour, count});
  }
  // The map's iteration order is unspecified; sorting by colour makes the same picture give the
  // same table.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.colour < b.colour; });
  return entries;
}

// The box must not be empty, since its total use is the divisor.
std::array<double, 3> Mean(const Box& box) {
  std::array<double, 3> sum{};
  double total = 0;
  for (const Entry& e : box) {
    for (int axis = 0; axis < 3; ++axis) sum[axis] += double(ChannelOf(e.colour, axis)) * e.count;
    total += double(e.count);
  }
  for (double& v : sum) v /= total;
  return sum;
}

// How far the box's pixels lie from its mean, along each channel, weighted by use.
std::array<double, 3> Spread(const Box& box) {
  const std::array<double, 3> mean = Mean(box);
  std::array<double, 3> spread{};
  for (const Entry& e : box) {
    for (int axis = 0; axis < 3; ++axis) {
      const double d = ChannelOf(e.colour, axis) - mean[axis];
      spread[axis] += d * d * double(e.count);
    }
  }
  return spread;
}

double Error(const Box& box) {
  const std::array<double, 3> spread = Spread(box);
  return spread[0] + spread[1] + spread[2];
}

// Splits the box along its widest channel where half its pixels lie on either side.
void Split(Box& box, Box* upper) {
  const std::array<double, 3> spread = Spread(box);
  const int axis = int(std::max_element(spread.begin(), spread.end()) - spread.begin());
  std::stable_sort(box.begin(), box.end(), [axis](const Entry& a, const Entry& b) {
    return ChannelOf(a.colour, axis) < ChannelOf(b.colour, axis);
  });
  std::uint64_t total = 0, running = 0;
  for (const Entry& e : box) total += e.count;
  // The cut stays between 1 and size - 1, so a box of two or more colours leaves neither half
  // empty. Use counts 1, 1, 1, 5 never reach half of 8 early, so the loop ends at cut 3 and the
  // last colour gets its own box.
  std::size_t cut = 1;
  for (; cut < box.size() - 1; ++cut) {
    running += box[cut - 1].count;
    if (running * 2 >= total) break;
  }
  upper->assign(box.begin() + long(cut), box.end());
  box.resize(cut);
}

// Splits whichever box has the largest total squared error, so common, widely spread colours get
// the most slots. One-colour boxes score -1 and are never split.
std::vector<Box> MedianCut(std::vector<Entry> entries, int boxes) {
  std::vector<Box> result{std::move(entries)};
  while (int(result.size()) < boxes) {
    std::size_t worst = 0;
    double worstError = -1;
    for (std::size_t i = 0; i < result.size(); ++i) {
      const double error = result[i].size() > 1 ? Error(result[i]) : -1;
      if (error > worstError) worst = i, worstError = error;
    }
    if (worstError <= 0) break;
    Box upper;
    Split(result[worst], &upper);
    result.push_back(std::move(upper));
  }
  return result;
}

// A squared distance weighted towards green: a difference of 10 costs 400 in green, 300 in red and
// 200 in blue.
unsigned Distance(Colour a, Colour b) {
  const int dr = int(Red(a)) - int(Red(b)), dg = int(Green(a)) - int(Green(b));
  const int db = int(Blue(a)) - int(Blue(b));
  return unsigned(3 * dr * dr + 4 * dg * dg + 2 * db * db);
}

}  // namespace

bool IndexExactly(const Surface& s, const std::vector<Colour>& palette,
                  std::vector<std::uint8_t>* indices, std::string* error) {
  indices->assign(s.pixels.size(), 0);
  for (std::size_t i = 0; i < s.pixels.size(); ++i) {
    const auto found = std::find(palette.begin(), palette.end(), s.pixels[i]);
    if (found == palette.end()) {
      char text[96];
      std::snprintf(text, sizeof text, "the pixel at (%d, %d) has colour %06X, not in the palette",
                    int(i % s.width), int(i / s.width), unsigned(s.pixels[i]));
      *error = text;
      return false;
    }
    (*indices)[i] = std::uint8_t(found - palette.begin());
  }
  return true;
}

std::vector<Colour> ChoosePalette(const Surface& s, const std::vector<Colour>& keep, int size) {
  std::vector<Colour> palette = keep;
  std::vector<Entry> entries = Histogram(s, keep);
  // With size 256 and 9 kept colours, 247 slots remain. The kept colours come first, so their
  // indices are their positions in `keep`.
  const int room = size - int(keep.size());
  if (int(entries.size()) <= room) {
    for (const Entry& e : entries) palette.push_back(e.colour);
    return palette;
  }
  for (const Box& box : MedianCut(std::move(entries), room)) {
    const std::array<double, 3> mean = Mean(box);
    palette.push_back(
        Rgb(unsigned(mean[0] + 0.5), unsigned(mean[1] + 0.5), unsigned(mean[2] + 0.5)));
  }
  return palette;
}

std::vector<std::uint8_t> IndexNearest(const Surface& s, const std::vector<Colour>& palette) {
  std::unordered_map<Colour, std::uint8_t> nearest;
  std::vector<std::uint8_t> indices(s.pixels.size());
  for (std::size_t i = 0; i < s.pixels.size(); ++i) {
    const Colour c = s.pixels[i];
    auto found = nearest.find(c);
    if (found == nearest.end()) {
      std::size_t best = 0;
      for (std::size_t k = 1; k < palette.size(); ++k) {
        // The strict comparison leaves a tie with the lower index, so a mean that repeats a kept
        // colour doesn't displace it.
        if (Distance(c, palette[k]) < Distance(c, palette[best])) best = k;
      }
      found = nearest.emplace(c, std::uint8_t(best)).first;
    }
    indices[i] = found->second;
  }
  return indices;
}

}  // namespace demo
