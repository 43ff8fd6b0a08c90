#include "master/Unit_Sal_ProcessMenu.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_DefineProcess.h"
#include "master/Unit_Sal_TableDocuments.h"
#include "shell/menus/Menus.h"

#include <QSqlQuery>

QList<SaleProcess> TSal_ProcessMenu::fViewableProcesses()
{
    QList<SaleProcess> processes;
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT RecNo, ProcessName, coalesce(ImageIndex, 0) FROM Sal.Tbl_DefineProcess"
                           " WHERE Company = ? AND RecNo <> ALL (Sal.Fun_HiddenProcesses())"
                           " ORDER BY ProcessCode, RecNo"),
            {Session.CompanyCode});
        while (q.next())
            processes << SaleProcess{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()};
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
