#include "chart/Unit_Acc_Chart.h"

#include "chart/Unit_Acc_DefineMoein.h"
#include "chart/Unit_Acc_DefineTotal.h"
#include "data/Registry.h"

#include <QApplication>

namespace {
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
            if (first == 0) form->show();
            return QVariant::fromValue<QObject *>(form);
        });
}
} // namespace

void pRegisterChartForms()
{
    Registry::pRegisterFormClass<TForm_Acc_DefineTotal>("TForm_Acc_DefineTotal");
    Registry::pRegisterFormClass<TForm_Acc_DefineMoein>("TForm_Acc_DefineMoein");
    pRegisterManagerHook<TForm_Acc_DefineTotal>("TForm_Acc_DefineTotal");
    pRegisterManagerHook<TForm_Acc_DefineMoein>("TForm_Acc_DefineMoein");
}
