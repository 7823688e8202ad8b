// The show's error message box, shown at most once per text at a time.
//
// The box has no owner, so the page behind it still takes taps, and a hotspot that leads to
// a broken page (itself, say) paints it again while the box is up. Each such paint would
// stack one more identical box, each needing its own OK. While a box with a text is up, a
// second one with the same text is not shown: the paint that met the failure has already
// validated the window, which stays grey.
#include "bitmap/error_box.h"

#include <cstring>

#include "show/failure_witness.h"

// The texts of the boxes up now, innermost last. Boxes nest only with differing texts, and
// the show has five, so this never fills; were it full, a further box would go unshown
// rather than stack without bound.
static const int kMostBoxes = 8;
static LPCSTR openTexts[kMostBoxes];
static int openCount = 0;

static BOOL BoxIsUp(LPCSTR text) {
  for (int i = 0; i < openCount; i++) {
    if (std::strcmp(openTexts[i], text) == 0) return TRUE;
  }
  return FALSE;
}

// Handles are numbers here, so "no owner" is the null handle 0. Every box the show shows is
// about the picture being painted; the witness hears of each failure, a box shown or not.
void ShowErrorBox(LPCSTR text) {
  WitnessFailure(FAILURE_PICTURE, text);
  if (openCount == kMostBoxes || BoxIsUp(text)) return;
  openTexts[openCount++] = text;
  MessageBox(0, text, NULL, MB_OK);
  openCount--;
}
