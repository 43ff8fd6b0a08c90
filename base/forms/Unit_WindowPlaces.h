#pragma once

// Where the program's windows open, and how a child window behaves beside the main window.
//
// A form (a top-level window with an object name, other than the main window and the message, file and
// other standard boxes) opens where its user last left it, remembered per form name in the user's defaults;
// the first time it opens centred on the main window. A modal window opened from another form (a chooser)
// keeps clear of that form's toolbar, so the buttons it was opened for stay in sight. Every modal window is
// made a box without a minimise button as it is shown (pMakeModalBox), and one minimised all the same is
// restored at once, with the windows it was opened over.

#include <QPoint>
#include <QString>
#include <optional>

class QDialog;
class QWidget;

// Watches every window of the application from now on; mainWindow is the window the others are centred on
// (and never placed itself).
void pInstallWindowPlaces(QWidget *mainWindow);

// The name a form's place is remembered under (its object name; empty: not remembered), and the place
// remembered under it, none before the form was first closed.
QString fWindowPlaceKey(const QWidget *window);
std::optional<QPoint> fRememberedWindowPlace(const QString &key);

// Places a message box (before it is shown) centred on the window it answers: the active modal window, else
// the active window, else the main window, kept on that window's screen; the box is made that window's
// transient, so the window manager keeps it above its caller.
void pCentreOnCaller(QWidget *box);

// Makes a form that is shown without blocking (before it is first shown) a window of its own: it is
// minimised, maximised and restored by itself, never with the whole program.
void pMakeChildWindow(QWidget *form);
// Makes a modal form (before it is mapped) a box that cannot be minimised: a minimised modal box would leave
// the program blocked with nothing to answer. A box that chose its own buttons is left as it is.
void pMakeModalBox(QDialog *form);
