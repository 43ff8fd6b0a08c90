#include "documents/Unit_Clr_BarcodeBox.h"

#include "text/Unit_Keyboard.h"

#include <QKeyEvent>

TClr_BarcodeBox::TClr_BarcodeBox(QWidget *parent) : TMyEdit(parent)
{
    SetEnterLanguage(TLanguage::EN);
    setPlaceholderText(QStringLiteral("بارکد کالا..."));
    setToolTip(QStringLiteral("بارکد کالا..."));
}

QString TClr_BarcodeBox::fCode() const
{
    return fLatinDigits(text().trimmed());
}

void TClr_BarcodeBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        TMyEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const QString code = fCode();
    if (code.isEmpty()) return;
    // Emptied before the code is handed on, so keystrokes of the next scan start a new code; the receiver
    // puts the text back when it cannot take the code.
    clear();
    Q_EMIT scanned(code);
}
