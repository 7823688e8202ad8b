// Every kind of finding the checker knows, in one table: its name (what `--ignore` takes and
// the output ends with, in brackets), its level and a one-line summary for the manual.
//
// The levels follow one rule. What leaves a visitor stuck, or shows the visitor an error, is
// an error; what is dead or would surprise the author is a warning; what an author may well
// have meant is a note.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace dovra::check {

enum class Level { kNote, kWarning, kError };

// In the catalogue's order, which is the order of the manual: the script file, its lines,
// the pictures, the hotspots, the show as a whole.
enum class Kind {
  kScriptMissing, kScriptNotRegular, kScriptReadOnly, kScriptCase, kByteOrderMark, kCtrlZ,
  kSizeLimit, kInvalidCommand, kUnreadPage, kTab, kCommaLine, kEmptyWord, kLongLine, kNul,
  kNumberLetters, kNumberWraps, kExtraWords, kPageNumber, kPageAgain, kNameCut,
  kPictureMissing, kPictureCase, kNotBmp, kPictureUnread, kHeaderSize, kPixelFormat, kBitFields,
  kBitsOffset,
  kShortFile, kPictureOutside, kPictureCut,
  kDeadHotspot, kInvertedHotspot, kHotspotOutside, kHotspotCut, kHotspotOffPicture,
  kCoveredHotspot, kOverlap, kSmallHotspot, kUndefinedTarget, kQuitTypo, kTargetRange, kTitleTarget,
  kNoStart, kUnreachable, kNoHotspot, kNoWayBack, kDoubleTap, kNoQuit,
};

struct KindInfo {
  Kind kind;
  std::string_view name;
  Level level;
  std::string_view summary;
};

// The whole catalogue, in the order above.
std::span<const KindInfo> Catalogue();
const KindInfo& InfoOf(Kind kind);
// The kind by its name, as an author writes it after --ignore.
std::optional<Kind> KindNamed(std::string_view name);

}  // namespace dovra::check
