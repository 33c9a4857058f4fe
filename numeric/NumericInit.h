#pragma once
// Puts the global engines of the numerical core into their start state.
// Called once by start-up after the core globals; tests call it again.
void InitNumericGlobals();
