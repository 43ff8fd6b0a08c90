#include "services/Unit_Buy_ServiceRows.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "trade/Unit_Sal_TradeRowRules.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>

void BuyServiceRowActions::pAttach(TForm_Buy_BuyDocuments *window)
{
    auto *copy = new QAction(window);
    copy->setObjectName(QStringLiteral("AclCopy"));
    copy->setShortcut(QKeySequence(Qt::Key_F4));
    copy->setShortcutContext(Qt::WindowShortcut);
    window->addAction(copy);
    QObject::connect(copy, &QAction::triggered, window, [window] { AclCopyExecute(window); });
}

void BuyServiceRowActions::AclCopyExecute(TForm_Buy_BuyDocuments *window)
{
    pCopyAdvertAbove(window->Rows, window->fEditing(), window->fBaseKind());
}

void BuyServiceRowActions::pCopyAdvertAbove(TSal_TradeRows *trade, bool entered, int baseKind)
{
    DataSet &rows = trade->ADO_Exportation;
    // Only while a document without a base kind is entered, on the reference cell of a row below another.
    if (!entered || baseKind != 1000 || !rows.isOpen() || rows.isEmpty() || rows.recNo() <= 1 ||
        trade->MyDBGrid_Exportation->SelectedIndex() != tcAdvertNo)
        return;
    try {
        rows.edit();
        rows.setValue(QStringLiteral("AdvertNo"), rows.valueAt(rows.recNo() - 2, QStringLiteral("AdvertNo")));
        rows.post();
    } catch (const SqlError &error) {
        rows.cancel();
        pMsgSqlError(error);
    }
}
