#pragma once

// Actions of windows that are not forms of the form base (tool windows, copy and order windows).

#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QWidget;

// An action named as the forms' actions are, with its key, added to owner so that the key works anywhere in
// the window.
QAction *fWindowAction(QWidget *owner, const char *name, const QString &caption, const QKeySequence &key,
                       const std::function<void()> &execute);
