#pragma once

// Ends the program; in tests the scripted responder records the ending instead.
void pEndProgram(int exitCode);
