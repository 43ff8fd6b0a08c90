#include "Unit_Application.h"

#include "ScriptedResponder.h"

#include <QApplication>

#include <cstdlib>

void pEndProgram(int exitCode)
{
    if (ScriptedResponder::active()) {
        ShownDialog exit;
        exit.kind = QStringLiteral("Exit");
        exit.text = QString::number(exitCode);
        ScriptedResponder::note(exit);
        return;
    }
    // At once: the caller must not go on working with a server that no longer answers.
    std::exit(exitCode);
}

void pDefaultCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
