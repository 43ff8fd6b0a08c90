#pragma once

// Ends the program; in tests the scripted responder records the ending instead.
void pEndProgram(int exitCode);

// Takes every waiting cursor away, so a message is never shown under an hourglass.
void pDefaultCursor();
