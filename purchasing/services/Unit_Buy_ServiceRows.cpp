#include "services/Unit_Buy_ServiceRows.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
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
    DataSet &rows = window->Rows->ADO_Exportation;
    // Only while a document without a base kind is entered, on the reference cell of a row below another.
    if (!window->fEditing() || window->fBaseKind() != 1000 || rows.isEmpty() || rows.recNo() <= 1 ||
        window->MyDBGrid_Exportation->SelectedIndex() != tcAdvertNo)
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
