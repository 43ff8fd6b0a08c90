#pragma once

class QDialog;
class QDialogButtonBox;
class QString;
class QWidget;

// Ends the program; in tests the scripted responder records the ending instead.
void pEndProgram(int exitCode);

// Takes every waiting cursor away, so a message is never shown under an hourglass.
void pDefaultCursor();

// The application's count of requests to end the program (0, 1, 2), which the closing of the main window
// reads.
int fApplicationTag();
void pSetApplicationTag(int tag);

// Shows a form modally and returns its result. With the scripted responder running the form is recorded
// (kind "Form", its caption) and not shown, and the result is QDialog::Rejected.
int fShowFormModal(QDialog &form);
// Makes the form registered under formClass, shows it modally (as above) and deletes it; -1 when no module
// offers a window of that name.
int fShowFormModal(const QString &formClass, QWidget *owner);
// The «تایید» and «انصراف» buttons of a small modal dialog, accepting and rejecting it; the caller places them.
QDialogButtonBox *fConfirmButtons(QDialog &dialog);

// The application's style over the platform's: every drop-down list opens below its box, as a plain list
// with its current row drawn as selected, never laid over the box with the current entry under the pointer
// (where the same click took another row each time). Called once at start, before any window.
void pInstallListStyle();
