#pragma once

// Small pieces the asset windows build their fields from.

#include <QString>
#include <QVariant>

class QLineEdit;
class QWidget;
class TMyEdit;

// A read-only box that shows a chosen name.
QLineEdit *fAssShown(QWidget *parent);
// A solar date box "yyyy/mm/dd".
TMyEdit *fAssDateEdit(QWidget *parent);
// The value, or null for none (invalid, null or 0), as the server's save takes a choice not made.
QVariant fAssOrNull(const QVariant &value);
// The code of an active subsidiary account the user picks from the chart's list, empty when none.
QString fAssPickMoein(QWidget *owner);
