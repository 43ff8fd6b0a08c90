#include "controls/Unit_PeriodWarning.h"

#include <QTimer>

namespace {
const QString WarningText = QStringLiteral("محدوده اسناد تغيير کرده دکمه اعمال فيلتر را کليک کنيد.");
} // namespace

TPeriodWarning::TPeriodWarning(QWidget *parent, TBlink blink, const QString &color)
    : QLabel(WarningText, parent), vBlinkMode(blink)
{
    setObjectName(QStringLiteral("Label_Warning"));
    setStyleSheet(QStringLiteral("color: ") + color);
    vBlink = new QTimer(this);
    vBlink->setInterval(500);
    connect(vBlink, &QTimer::timeout, this, [this] {
        if (vBlinkMode == blBlank)
            setText(text().isEmpty() ? WarningText : QString());
        else
            setVisible(isHidden());
    });
    hide();
}

void TPeriodWarning::pStart()
{
    vOn = true;
    setText(WarningText);
    show();
    if (vBlinkMode != blSteady) vBlink->start();
}

void TPeriodWarning::pStop()
{
    vOn = false;
    vBlink->stop();
    hide();
}
