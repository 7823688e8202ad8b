// The one witness a program may set, held for the show's parts that meet failures.
#include "show/failure_witness.h"

static FailureWitness witness = NULL;

void SetFailureWitness(FailureWitness w) {
  witness = w;
}

BOOL FailureWitnessed() {
  return witness != NULL;
}

void WitnessFailure(FailureSubject subject, LPCSTR reason) {
  if (witness != NULL) witness(subject, reason);
}
