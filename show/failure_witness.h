// Who else hears of the show's failures. The show tells its operator of most in a message box
// and of some not at all (a picture too large for memory); a program that keeps a log (the
// kiosk, whose log is the journal) sets a witness to hear of each as it is met. The player
// sets none, and the show does the same either way.
#pragma once

#include "win16.h"

// What failed: the script, or the picture of the page being painted, which is always the
// current page's.
enum FailureSubject { FAILURE_SCRIPT, FAILURE_PICTURE };

typedef void (*FailureWitness)(FailureSubject subject, LPCSTR reason);

// Null for none, as at start.
void SetFailureWitness(FailureWitness witness);
BOOL FailureWitnessed();

// Tells the witness, if there is one, of a failure and why: the text of the box the operator
// is shown, or what went wrong without one.
void WitnessFailure(FailureSubject subject, LPCSTR reason);
