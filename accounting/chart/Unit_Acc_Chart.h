#pragma once

#include <QString>
#include <QVariantList>

// Offers the windows of the chart of accounts (groups, general and subsidiary accounts, detail accounts
// and their kinds) to the other modules, under their class names.
void pRegisterChartForms();

// Shows the one non-modal window of a chart class (TForm_Acc_DefineTotal, TForm_Acc_DefineMoein), made
// when none is open, limited through its "<class>.pManagerForm" hook to (code, name, parent RecNo).
// Nothing happens while no module offers the class.
void pOpenChartForm(const QString &formClass, const QVariantList &managerArguments);
