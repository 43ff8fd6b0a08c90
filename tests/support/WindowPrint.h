#pragma once

// A window's print ("AclPrinting") run to the PDF file the scripted responder answers, read back
// (PdfText.h): the folded text, "!" and the reason when the window has no print that may run.

#include "PdfText.h"

#include <QAction>
#include <QWidget>

inline QString fWindowPrintText(QWidget *window, const QString &pdf)
{
    auto *action = window->findChild<QAction *>(QStringLiteral("AclPrinting"));
    if (!action) return QStringLiteral("!no print");
    if (!action->isEnabled()) return QStringLiteral("!print disabled");
    action->trigger();
    return fPdfText(pdf).simplified();
}
