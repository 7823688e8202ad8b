// The catalogue of findings: the one place where a kind's name, level and summary are set.
#include "finding_kinds.h"

#include <array>

namespace dovra::check {
namespace {

constexpr Level E = Level::kError, W = Level::kWarning, N = Level::kNote;

constexpr std::array kCatalogue = {
    KindInfo{Kind::kScriptMissing, "script-missing", E,
             "the folder has no dovra.ini the show may read: the show has no pages"},
    KindInfo{Kind::kScriptNotRegular, "script-not-regular", E,
             "dovra.ini is a folder, a device or a FIFO, which the player counts as missing"},
    KindInfo{Kind::kScriptReadOnly, "script-read-only", E,
             "dovra.ini can't be opened for writing, and the player counts it as missing"},
    KindInfo{Kind::kScriptCase, "script-case", N,
             "the script is found under a name that differs from dovra.ini in case"},
    KindInfo{Kind::kByteOrderMark, "byte-order-mark", N,
             "the script starts with a UTF-8 byte-order mark, which the player skips"},
    KindInfo{Kind::kCtrlZ, "ctrl-z", W, "a Ctrl-Z ends the script before its last line"},
    KindInfo{Kind::kSizeLimit, "size-limit", W, "the script is longer than the 16 MB read"},
    KindInfo{Kind::kInvalidCommand, "invalid-command", E,
             "a line starts with a word other than \"page\", which ends the reading"},
    KindInfo{Kind::kUnreadPage, "unread-page", W, "a page line after the end of the reading"},
    KindInfo{Kind::kTab, "tab", W, "a tab, which does not separate words"},
    KindInfo{Kind::kCommaLine, "comma-line", W, "a line starting with a comma, which is skipped"},
    KindInfo{Kind::kEmptyWord, "empty-word", W,
             "a space before a comma or two commas make an empty word and move the rest"},
    KindInfo{Kind::kLongLine, "long-line", W,
             "a line longer than 255 characters, whose rest is read as a line of its own"},
    KindInfo{Kind::kNul, "nul", W, "a NUL character, which ends the line's text"},
    KindInfo{Kind::kNumberLetters, "number-letters", W,
             "a number with other characters in it, read up to the first of them"},
    KindInfo{Kind::kNumberWraps, "number-wraps", W,
             "a number outside -32768..32767, which wraps around"},
    KindInfo{Kind::kExtraWords, "extra-words", W, "words after the sixth hotspot, ignored"},
    KindInfo{Kind::kPageNumber, "page-number", W, "a page number outside 0-49: the line is ignored"},
    KindInfo{Kind::kPageAgain, "page-again", W, "a page defined again later, which wins"},
    KindInfo{Kind::kNameCut, "name-cut", W, "a picture name longer than 12 characters, cut"},
    KindInfo{Kind::kPictureMissing, "picture-missing", E,
             "a page's picture is not in the folder, or can't be read: \"OpenFile() failed!\""},
    KindInfo{Kind::kPictureCase, "picture-case", N,
             "a picture found under a name that differs in case"},
    KindInfo{Kind::kNotBmp, "not-bmp", E, "a picture that is not a BMP: \"File is not a DIB!\""},
    KindInfo{Kind::kPictureUnread, "picture-unread", E,
             "a picture too large to read into memory: the page stays grey"},
    KindInfo{Kind::kHeaderSize, "header-size", E,
             "a BMP header of a size the player misreads (not 40 or 12 bytes)"},
    KindInfo{Kind::kPixelFormat, "pixel-format", E,
             "a BMP whose bits a pixel or compression the player does not draw: the page stays grey"},
    KindInfo{Kind::kBitFields, "bit-fields", W, "a BMP with bit fields, which the player ignores"},
    KindInfo{Kind::kBitsOffset, "bits-offset", W,
             "a BMP whose pixel bits are not right after its colour table: shifted"},
    KindInfo{Kind::kShortFile, "short-file", W, "a BMP shorter than its header says"},
    KindInfo{Kind::kPictureOutside, "picture-outside", W,
             "a picture placed wholly outside the window, or with no pixels"},
    KindInfo{Kind::kPictureCut, "picture-cut", W, "a picture reaching beyond the window"},
    KindInfo{Kind::kDeadHotspot, "dead-hotspot", W,
             "a hotspot after one whose left equals its right, which ends the list"},
    KindInfo{Kind::kInvertedHotspot, "inverted-hotspot", W,
             "a hotspot with left > right or top >= bottom, never hit"},
    KindInfo{Kind::kHotspotOutside, "hotspot-outside", W,
             "a hotspot wholly outside the window, never hit"},
    KindInfo{Kind::kHotspotCut, "hotspot-cut", N, "a hotspot reaching beyond the window"},
    KindInfo{Kind::kHotspotOffPicture, "hotspot-off-picture", W,
             "a hotspot wholly off its page's picture"},
    KindInfo{Kind::kCoveredHotspot, "covered-hotspot", W,
             "a hotspot wholly covered by one tried before it, never hit"},
    KindInfo{Kind::kOverlap, "overlap", N, "two hotspots overlap: the first one wins"},
    KindInfo{Kind::kSmallHotspot, "small-hotspot", N,
             "a hotspot under 24 x 24 show pixels, small for a finger"},
    KindInfo{Kind::kUndefinedTarget, "undefined-target", E,
             "a hotspot leading to a page that is not defined: \"OpenFile() failed!\""},
    KindInfo{Kind::kQuitTypo, "quit-typo", E, "a hotspot leading to 100 or 10000 beside 1000"},
    KindInfo{Kind::kTargetRange, "target-range", E,
             "a hotspot leading to neither a page (0-49) nor 1000"},
    KindInfo{Kind::kTitleTarget, "title-target", N, "a hotspot leading back to the title"},
    KindInfo{Kind::kNoStart, "no-start", E, "page 0, where the show starts, is not defined"},
    KindInfo{Kind::kUnreachable, "unreachable", W,
             "a page no hotspot path from page 0 reaches"},
    KindInfo{Kind::kNoHotspot, "no-hotspot", E,
             "a page with no hotspot a visitor can hit: only the operator's keys leave it"},
    KindInfo{Kind::kNoWayBack, "no-way-back", E,
             "a page with no hotspot path back to page 0 or the title"},
    KindInfo{Kind::kDoubleTap, "double-tap", N,
             "a hotspot leading to a page whose hotspot covers the same spot"},
    KindInfo{Kind::kNoQuit, "no-quit", N, "no hotspot leads to 1000, so a visitor can't end it"},
};

constexpr bool InOrder() {
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
    if (static_cast<std::size_t>(kCatalogue[i].kind) != i) return false;
  }
  return static_cast<std::size_t>(Kind::kNoQuit) + 1 == kCatalogue.size();
}
static_assert(InOrder(), "the catalogue lists every kind once, in the enum's order");

}  // namespace

std::span<const KindInfo> Catalogue() {
  return kCatalogue;
}

const KindInfo& InfoOf(Kind kind) {
  return kCatalogue[static_cast<std::size_t>(kind)];
}

std::optional<Kind> KindNamed(std::string_view name) {
  for (const KindInfo& info : kCatalogue) {
    if (info.name == name) return info.kind;
  }
  return std::nullopt;
}

}  // namespace dovra::check
