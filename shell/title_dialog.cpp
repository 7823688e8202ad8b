#include "shell/title_dialog.h"

#include "show/load_script.h"
#include "show/pages.h"

static BOOL titleConfirmsItself = FALSE;

void SetTitleConfirmsItself(BOOL confirms) {
  titleConfirmsItself = confirms;
}

BOOL TitleDlgProc(HWND hDlg, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  HWND parent = GetParent(hDlg);
  switch (message) {
    case WM_INITDIALOG:
      LoadScript();
      // Posted, so it comes before the dialog's first paint and the screen never shows it.
      if (titleConfirmsItself) PostMessage(hDlg, WM_COMMAND, IDOK, 0);
      return TRUE;  // the focus goes to the OK button
    case WM_COMMAND:
      // OK, Enter and Escape alike start the show.
      currentPage = 0;
      InvalidateRect(parent, NULL, TRUE);
      EndDialog(hDlg, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
