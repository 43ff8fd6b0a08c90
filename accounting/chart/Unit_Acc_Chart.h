#pragma once

#include "data/Registry.h"

#include <QApplication>
#include <QString>
#include <QVariantList>
#include <QWidget>

// Offers the windows of the chart of accounts (groups, general and subsidiary accounts, detail accounts
// and their kinds) to the other modules, under their class names.
void pRegisterChartForms();

// Shows the one non-modal window of a chart class (TForm_Acc_DefineTotal, TForm_Acc_DefineMoein), made
// when none is open, limited through its "<class>.pManagerForm" hook to (code, name, parent RecNo).
// Nothing happens while no module offers the class.
void pOpenChartForm(const QString &formClass, const QVariantList &managerArguments);

// pManagerForm of a single-instance window: (code, title, parent RecNo), after the window itself when the
// menu passes it; otherwise the open window, or a new one, shown without waiting.
template <typename Form> void pRegisterManagerHook(const char *className)
{
    Registry::pRegisterHook(
        QLatin1String(className) + QStringLiteral(".pManagerForm"), [](const QVariantList &arguments) {
            qsizetype first = 0;
            Form *form = nullptr;
            if (!arguments.isEmpty()) form = qobject_cast<Form *>(arguments.first().value<QObject *>());
            if (form) first = 1;
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (!form) form = qobject_cast<Form *>(widget);
            if (!form) {
                form = new Form;
                form->setAttribute(Qt::WA_DeleteOnClose);
            }
            form->pManagerForm(arguments.value(first).toString(), arguments.value(first + 1).toString(),
                               arguments.value(first + 2).toInt());
            if (first == 0) {
                // A window already open behind its caller comes to the front for the new choice.
                form->show();
                form->raise();
                form->activateWindow();
            }
            return QVariant::fromValue<QObject *>(form);
        });
}
