#include "chart/Unit_Acc_Chart.h"

#include "chart/Unit_Acc_DefineTotal.h"
#include "data/Registry.h"
#include "forms/Unit_Application.h"

#include <QApplication>

namespace {
// The open Kol window, or a new one shown without waiting.
TForm_Acc_DefineTotal *fTotalForm(const QVariantList &arguments, qsizetype &first)
{
    first = 0;
    if (!arguments.isEmpty())
        if (auto *given = qobject_cast<TForm_Acc_DefineTotal *>(arguments.first().value<QObject *>())) {
            first = 1;
            return given;
        }
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *open = qobject_cast<TForm_Acc_DefineTotal *>(widget)) return open;
    auto *form = new TForm_Acc_DefineTotal;
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
}
} // namespace

void pRegisterChartForms()
{
    Registry::pRegisterFormClass<TForm_Acc_DefineTotal>("TForm_Acc_DefineTotal");
    // The group window and the codings tree open the Kols of one group: (code, title, group RecNo), after
    // the window itself when the menu passes it.
    Registry::pRegisterHook(
        QStringLiteral("TForm_Acc_DefineTotal.pManagerForm"), [](const QVariantList &arguments) {
            qsizetype first = 0;
            TForm_Acc_DefineTotal *form = fTotalForm(arguments, first);
            form->pManagerForm(arguments.value(first).toString(), arguments.value(first + 1).toString(),
                               arguments.value(first + 2).toInt());
            if (first == 0) form->show();
            return QVariant::fromValue<QObject *>(form);
        });
}
