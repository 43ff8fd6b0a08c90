#pragma once

// The scanner box of the warehouse document window. A keyboard-wedge scanner types a code as fast
// keystrokes ending in Enter; the box takes them as one code, hands it on (scanned) and empties itself for
// the next, so scans may follow each other without a pause. Enter stays in the box: it never reaches the
// window's default button. The keyboard is switched to English on entry, and digits a Persian layout
// types become 0-9.

#include "controls/MyEdit.h"

class TClr_BarcodeBox : public TMyEdit
{
    Q_OBJECT

public:
    explicit TClr_BarcodeBox(QWidget *parent = nullptr);

    // The code as the box would hand it on: trimmed, in Latin digits.
    QString fCode() const;

Q_SIGNALS:
    void scanned(const QString &code);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
