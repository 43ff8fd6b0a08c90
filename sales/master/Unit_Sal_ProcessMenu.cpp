#include "master/Unit_Sal_ProcessMenu.h"

#include "data/Registry.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_DefineProcess.h"
#include "master/Unit_Sal_DefineProcessData.h"
#include "master/Unit_Sal_TableDocuments.h"
#include "shell/menus/Menus.h"

QList<SaleProcess> TSal_ProcessMenu::fViewableProcesses()
{
    QList<SaleProcess> processes;
    try {
        processes = fSalViewableProcesses();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    return processes;
}

void TSal_ProcessMenu::pOpenProcess(const QString &Caption, int Process, QWidget *owner)
{
    TForm_Sal_TableDocuments::pCreateForm(owner)->pManagerForm(Caption, Process);
}

void pRegisterSalProcessForms()
{
    static TSal_ProcessMenu menu;
    Registry::pRegisterService<ISalesProcessMenu>(&menu);
    // The log-in, once the user's rights are read, lists the user's processes in the sales bar.
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.pMenuProcess"), [](const QVariantList &) {
        pAddSalesProcessItems();
        return QVariant();
    });
    Registry::pRegisterFormClass<TForm_Sal_DefineProcess>("TForm_Sal_DefineProcess");
}
