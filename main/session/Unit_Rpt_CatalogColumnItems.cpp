#include "session/Unit_Rpt_CatalogColumnItems.h"

#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Rpt_CatalogTables.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QSet>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>

namespace {
enum Column
{
    IndexItem,
    NameItem
};
constexpr int ItemRecNoRole = Qt::UserRole + 1;
} // namespace

TForm_Rpt_CatalogColumnItems::TForm_Rpt_CatalogColumnItems(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Rpt_CatalogColumnItems"));
    setWindowTitle(QStringLiteral("ليست گزينه نمايشي"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_TempItems = new QStandardItemModel(0, 2, this);
    ADO_TempItems->setHorizontalHeaderLabels({QStringLiteral("شماره آيتم"), QStringLiteral("عنوان آيتم")});
    MyDBGrid_TempItems = new QTableView(this);
    MyDBGrid_TempItems->setModel(ADO_TempItems);
    MyDBGrid_TempItems->horizontalHeader()->setStretchLastSection(true);
    AclInsert = new QAction(QStringLiteral("درج رکورد جديد"), this);
    AclInsert->setObjectName(QStringLiteral("AclInsert"));
    connect(AclInsert, &QAction::triggered, this, &TForm_Rpt_CatalogColumnItems::AclInsertExecute);
    AclDel = new QAction(QStringLiteral("حذف سطر جاري"), this);
    AclDel->setObjectName(QStringLiteral("AclDel"));
    connect(AclDel, &QAction::triggered, this, &TForm_Rpt_CatalogColumnItems::AclDelExecute);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclDelete, AclOk, AclUndo, AclInsert, AclDel, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_TempItems);
    resize(387, 357);
    pLockItems(true);
}

int TForm_Rpt_CatalogColumnItems::exec()
{
    if (DataDictionary::fDenied(DataDictionary::RightView)) return Rejected;
    return TFormBase::exec();
}

void TForm_Rpt_CatalogColumnItems::pManagerForm(int vRecNo)
{
    vRefRecNo = vRecNo;
    try {
        AclSearchExecute();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Rpt_CatalogColumnItems::AclSearchExecute()
{
    ADO_TempItems->setRowCount(0);
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, IndexItem, NameItem FROM Rpt.Tbl_CatalogColumnItems "
                                  "WHERE RefRecNo = ? ORDER BY IndexItem"),
                   {vRefRecNo});
    while (q.next()) {
        auto *code = new QStandardItem(q.value(1).toString());
        code->setData(q.value(0).toInt(), ItemRecNoRole);
        ADO_TempItems->appendRow({code, new QStandardItem(q.value(2).toString())});
    }
    vHasItems = ADO_TempItems->rowCount() > 0;
    pLockItems(true);
}

void TForm_Rpt_CatalogColumnItems::pLockItems(bool browse)
{
    pLock(browse);
    AclNew->setEnabled(false);
    AclEdit->setEnabled(browse);
    AclDelete->setEnabled(browse && vHasItems);
    AclInsert->setEnabled(!browse);
    AclDel->setEnabled(!browse);
    MyDBGrid_TempItems->setEditTriggers(browse ? QAbstractItemView::NoEditTriggers
                                               : QAbstractItemView::AllEditTriggers);
}

void TForm_Rpt_CatalogColumnItems::AclEditExecute()
{
    if (DataDictionary::fDenied(DataDictionary::RightChange)) return;
    pLockItems(false);
    if (ADO_TempItems->rowCount() == 0) AclInsertExecute();
    fSetFocus(MyDBGrid_TempItems);
}

void TForm_Rpt_CatalogColumnItems::AclInsertExecute()
{
    auto *code = new QStandardItem;
    code->setData(0, ItemRecNoRole);
    ADO_TempItems->appendRow({code, new QStandardItem});
    MyDBGrid_TempItems->setCurrentIndex(ADO_TempItems->index(ADO_TempItems->rowCount() - 1, IndexItem));
}

void TForm_Rpt_CatalogColumnItems::AclDelExecute()
{
    const int row = MyDBGrid_TempItems->currentIndex().row();
    if (row >= 0) ADO_TempItems->removeRow(row);
    if (ADO_TempItems->rowCount() == 0) AclInsertExecute();
}

QString TForm_Rpt_CatalogColumnItems::fCell(int row, int column) const
{
    return ADO_TempItems->item(row, column)->text().trimmed();
}

bool TForm_Rpt_CatalogColumnItems::fRepeated(int column)
{
    QSet<QString> seen;
    for (int row = 0; row < ADO_TempItems->rowCount(); ++row) {
        QString value = fCell(row, column);
        if (column == IndexItem) value = QString::number(value.toInt());
        if (seen.contains(value)) return true;
        seen.insert(value);
    }
    return false;
}

bool TForm_Rpt_CatalogColumnItems::fErrorValue()
{
    if (fRepeated(IndexItem)) {
        pMsgError(QStringLiteral("شماره آیتم تکراری وجود دارد."));
        return true;
    }
    if (fRepeated(NameItem)) {
        pMsgError(QStringLiteral("عنوان آیتم تکراری وجود دارد."));
        return true;
    }
    // Every row is checked, not only the current one: an empty row would otherwise be stored.
    for (int row = 0; row < ADO_TempItems->rowCount(); ++row) {
        bool number = false;
        fCell(row, IndexItem).toInt(&number);
        const QString message = !number ? QStringLiteral("شماره آیتم را وارد کنید.")
                                : fCell(row, NameItem).isEmpty() ? QStringLiteral("عنوان آیتم را وارد کنید.")
                                                                 : QString();
        if (!message.isEmpty()) {
            pMsgError(message);
            MyDBGrid_TempItems->setCurrentIndex(ADO_TempItems->index(row, number ? NameItem : IndexItem));
            return true;
        }
    }
    return false;
}

void TForm_Rpt_CatalogColumnItems::AclOkExecute()
{
    if (DataDictionary::fDenied(DataDictionary::RightChange)) return;
    MyDBGrid_TempItems->setCurrentIndex({}); // commits an open cell editor
    if (fErrorValue() || !fInTransaction([this] { pSave(); })) return;
    pLockItems(true);
    accept();
}

void TForm_Rpt_CatalogColumnItems::pSave()
{
    QList<int> kept;
    for (int row = 0; row < ADO_TempItems->rowCount(); ++row) {
        int recNo = ADO_TempItems->item(row, IndexItem)->data(ItemRecNoRole).toInt();
        const QVariantList values = {fCell(row, IndexItem).toInt(), fCell(row, NameItem).left(100)};
        if (recNo != 0 &&
            fOpenQuery(QStringLiteral("UPDATE Rpt.Tbl_CatalogColumnItems SET IndexItem = ?, "
                                      "NameItem = ? WHERE RecNo = ? AND RefRecNo = ? RETURNING 1"),
                       values + QVariantList{recNo, vRefRecNo})
                .next()) {
            kept << recNo;
            continue;
        }
        recNo = DataDictionary::fRecNo(QStringLiteral("Rpt.Tbl_CatalogColumnItems"), QStringLiteral("RecNo"));
        pExecSQL(
            QStringLiteral("INSERT INTO Rpt.Tbl_CatalogColumnItems (IndexItem, NameItem, RecNo, RefRecNo) "
                           "VALUES (?, ?, ?, ?)"),
            values + QVariantList{recNo, vRefRecNo});
        kept << recNo;
    }
    QStringList keys;
    for (int recNo : kept)
        keys << QString::number(recNo);
    pExecSQL(QStringLiteral("DELETE FROM Rpt.Tbl_CatalogColumnItems WHERE RefRecNo = ? AND NOT (RecNo = ANY "
                            "(?::int[]))"),
             {vRefRecNo, QString(u'{' + keys.join(u',') + u'}')});
}

void TForm_Rpt_CatalogColumnItems::AclDeleteExecute()
{
    if (DataDictionary::fDenied(DataDictionary::RightChange)) return;
    if (fMsgDelete() != mrYes || !fInTransaction([this] { pDelete(); })) return;
    AclSearchExecute();
    pBalloonStatus(8);
}

void TForm_Rpt_CatalogColumnItems::pDelete()
{
    pExecSQL(QStringLiteral(" Delete From  Rpt.Tbl_CatalogColumnItems Where RefRecNo=?"), {vRefRecNo});
}
