#pragma once

// Note disclosure: an account formula's detail moved to a new page of its booklet, one row per account
// with its amount (the accounts at or below the formula's importance level in one "سایر" row), a sum of
// them all, and the disclosed value box turned into a note reference to that sum. Everything is written in
// one transaction, so a failure leaves the source box with its formula as it was.

#include <QString>

// The new page's key; 0 with the Persian reason in error when refused (not a single account formula, a
// note reference, a box not saved yet) or when the server refused a write.
int fDiscloseNote(int componentId, QString *error);
