#pragma once

// The notice a review window shows while its period, range or options have changed and its rows have not
// been read again: "محدوده اسناد تغيير کرده دکمه اعمال فيلتر را کليک کنيد." from pStart until pStop. Named
// Label_Warning, so that a window's tests find it.

#include <QLabel>

class QTimer;

class TPeriodWarning : public QLabel
{
    Q_OBJECT

public:
    enum TBlink
    {
        blSteady, // shown, without blinking
        blHide,   // shown and hidden every half second: what lies below it moves with it
        blBlank   // its text blanked every half second: it keeps its place
    };

    explicit TPeriodWarning(QWidget *parent, TBlink blink = blHide, const QString &color = QStringLiteral("red"));

    void pStart();
    void pStop();
    bool fOn() const { return vOn; }

private:
    TBlink vBlinkMode;
    QTimer *vBlink;
    bool vOn = false;
};
