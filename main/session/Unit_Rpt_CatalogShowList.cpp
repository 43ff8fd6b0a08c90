#include "session/Unit_Rpt_CatalogShowList.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Rpt_CatalogTables.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QToolBar>

TForm_Rpt_CatalogShowList::TForm_Rpt_CatalogShowList(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Rpt_CatalogShowList"));
    setWindowTitle(QStringLiteral("نمايش ليست"));
    setLayoutDirection(Qt::RightToLeft);
    ComboBox_TableNameFA = new QComboBox(this);
    ComboBox_TableNameEN = new QComboBox(this);
    ComboBox_ColumnNameFA = new QComboBox(this);
    ComboBox_ColumnNameEN = new QComboBox(this);
    CheckListBox_ShowColumnFA = new QListWidget(this);
    CheckListBox_ShowColumnEN = new QListWidget(this);
    MyEdit_Condition = new TMyEdit(this);
    MyEdit_Condition->setLayoutDirection(Qt::LeftToRight);
    MyEdit_Condition->setToolTip(QStringLiteral("Example : FiscalYear='1390/01/01'"));
    for (QWidget *en :
         {static_cast<QWidget *>(ComboBox_TableNameEN), static_cast<QWidget *>(ComboBox_ColumnNameEN),
          static_cast<QWidget *>(CheckListBox_ShowColumnEN)})
        en->setLayoutDirection(Qt::LeftToRight);

    // Each pair shows the same position.
    for (auto [a, b] : {std::pair{ComboBox_TableNameFA, ComboBox_TableNameEN},
                        std::pair{ComboBox_TableNameEN, ComboBox_TableNameFA}})
        connect(a, &QComboBox::activated, this, [this, b](int index) {
            b->setCurrentIndex(index);
            pAddColumn();
        });
    for (auto [a, b] : {std::pair{ComboBox_ColumnNameFA, ComboBox_ColumnNameEN},
                        std::pair{ComboBox_ColumnNameEN, ComboBox_ColumnNameFA}})
        connect(a, &QComboBox::activated, b, &QComboBox::setCurrentIndex);
    connect(CheckListBox_ShowColumnFA, &QListWidget::itemChanged, this,
            [this] { pSyncShowList(CheckListBox_ShowColumnFA, CheckListBox_ShowColumnEN); });
    connect(CheckListBox_ShowColumnEN, &QListWidget::itemChanged, this,
            [this] { pSyncShowList(CheckListBox_ShowColumnEN, CheckListBox_ShowColumnFA); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclDelete, AclOk, AclUndo, AclExit});
    auto *pairs = new QFormLayout;
    auto pair = [](QWidget *fa, QWidget *en) {
        auto *row = new QHBoxLayout;
        row->addWidget(fa);
        row->addWidget(en);
        return row;
    };
    pairs->addRow(QStringLiteral("عنوان جدول :"), pair(ComboBox_TableNameFA, ComboBox_TableNameEN));
    pairs->addRow(QStringLiteral("ستون ارتباطي :"), pair(ComboBox_ColumnNameFA, ComboBox_ColumnNameEN));
    pairs->addRow(QStringLiteral("ستون نمايشي :"),
                  pair(CheckListBox_ShowColumnFA, CheckListBox_ShowColumnEN));
    pairs->addRow(QStringLiteral("شرط ثابت :"), MyEdit_Condition);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(pairs);
    resize(441, 219);
    pLockList(true);
}

int TForm_Rpt_CatalogShowList::exec()
{
    if (DataDictionary::fDenied(DataDictionary::RightView)) return Rejected;
    return TFormBase::exec();
}

void TForm_Rpt_CatalogShowList::pManagerForm(int vColumn)
{
    vDRecNo = vColumn;
    try {
        AclSearchExecute();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Rpt_CatalogShowList::pLockList(bool browse)
{
    pLock(browse);
    AclNew->setEnabled(false);
    AclEdit->setEnabled(browse);
    AclDelete->setEnabled(browse && vHasList);
    for (QWidget *list :
         {static_cast<QWidget *>(ComboBox_TableNameFA), static_cast<QWidget *>(ComboBox_TableNameEN),
          static_cast<QWidget *>(ComboBox_ColumnNameFA), static_cast<QWidget *>(ComboBox_ColumnNameEN),
          static_cast<QWidget *>(CheckListBox_ShowColumnFA),
          static_cast<QWidget *>(CheckListBox_ShowColumnEN)})
        list->setEnabled(!browse);
}

void TForm_Rpt_CatalogShowList::AclSearchExecute()
{
    vTables.clear();
    ComboBox_TableNameFA->clear();
    ComboBox_TableNameEN->clear();
    QSqlQuery tables = fOpenQuery(
        QStringLiteral(" Select RecNo, TableNameFA, TableNameEN From Rpt.Tbl_CatalogTables Order By "
                       "TableNameEN"));
    while (tables.next()) {
        vTables << tables.value(0).toInt();
        ComboBox_TableNameFA->addItem(tables.value(1).toString());
        ComboBox_TableNameEN->addItem(tables.value(2).toString());
    }
    QSqlQuery row =
        fOpenQuery(QStringLiteral("SELECT COALESCE(RefFilterTable, 0), RefFilterColumn, ListShowColumn, "
                                  "Condition FROM Rpt.Tbl_CatalogColumns WHERE DRecNo = ?"),
                   {vDRecNo});
    const bool found = row.next();
    const int table = found ? row.value(0).toInt() : 0;
    vHasList = table > 0;
    ComboBox_TableNameFA->setCurrentIndex(vTables.indexOf(table));
    ComboBox_TableNameEN->setCurrentIndex(vTables.indexOf(table));
    pAddColumn();
    if (vHasList) {
        const int link = vColumns.indexOf(row.value(1).toInt());
        ComboBox_ColumnNameFA->setCurrentIndex(link);
        ComboBox_ColumnNameEN->setCurrentIndex(link);
        for (const QString &shown : row.value(2).toString().split(u',', Qt::SkipEmptyParts))
            if (const int i = vColumns.indexOf(shown.toInt()); i >= 0)
                CheckListBox_ShowColumnEN->item(i)->setCheckState(Qt::Checked);
    }
    MyEdit_Condition->setText(found ? row.value(3).toString() : QString());
    pLockList(true);
}

void TForm_Rpt_CatalogShowList::pAddColumn()
{
    vColumns.clear();
    for (QComboBox *list : {ComboBox_ColumnNameFA, ComboBox_ColumnNameEN})
        list->clear();
    for (QListWidget *list : {CheckListBox_ShowColumnFA, CheckListBox_ShowColumnEN})
        list->clear();
    const int position = ComboBox_TableNameEN->currentIndex();
    if (position < 0) return;
    QSqlQuery q =
        fOpenQuery(QStringLiteral(" Select DRecNo, ColumnNameFA, ColumnNameEN From Rpt.Tbl_CatalogColumns "
                                  "Where RefRecNo =? Order By Ordinal"),
                   {vTables[position]});
    while (q.next()) {
        vColumns << q.value(0).toInt();
        ComboBox_ColumnNameFA->addItem(q.value(1).toString());
        ComboBox_ColumnNameEN->addItem(q.value(2).toString());
        for (auto [list, text] : {std::pair{CheckListBox_ShowColumnFA, q.value(1).toString()},
                                  std::pair{CheckListBox_ShowColumnEN, q.value(2).toString()}}) {
            const QSignalBlocker quiet(list);
            auto *item = new QListWidgetItem(text, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    ComboBox_ColumnNameFA->setCurrentIndex(-1);
    ComboBox_ColumnNameEN->setCurrentIndex(-1);
}

void TForm_Rpt_CatalogShowList::pSyncShowList(QListWidget *from, QListWidget *to)
{
    const QSignalBlocker quiet(to);
    for (int i = 0; i < from->count() && i < to->count(); ++i)
        to->item(i)->setCheckState(from->item(i)->checkState());
}

QString TForm_Rpt_CatalogShowList::fFetchList() const
{
    QStringList shown;
    for (int i = 0; i < CheckListBox_ShowColumnEN->count(); ++i)
        if (CheckListBox_ShowColumnEN->item(i)->checkState() == Qt::Checked)
            shown << QString::number(vColumns[i]);
    return shown.join(u',');
}

bool TForm_Rpt_CatalogShowList::fErrorValue()
{
    const QString message =
        ComboBox_TableNameEN->currentIndex() < 0 ? QStringLiteral("عنوان جدول را انتخاب کنید.")
        : ComboBox_ColumnNameEN->currentIndex() < 0 ? QStringLiteral("ستون ارتباطی را انتخاب کنید.")
        : fFetchList().isEmpty() ? QStringLiteral("ستون نمایشی را انتخاب کنید.")
                                 : QString();
    if (message.isEmpty()) return false;
    pMsgError(message);
    return true;
}

void TForm_Rpt_CatalogShowList::AclEditExecute()
{
    if (DataDictionary::fDenied(DataDictionary::RightChange)) return;
    pLockList(false);
}

void TForm_Rpt_CatalogShowList::AclOkExecute()
{
    if (DataDictionary::fDenied(DataDictionary::RightChange) || fErrorValue() ||
        !fInTransaction([this] { pSave(); }))
        return;
    pLockList(true);
    accept();
}

void TForm_Rpt_CatalogShowList::pSave()
{
    pExecSQL(QStringLiteral("UPDATE Rpt.Tbl_CatalogColumns SET RefFilterTable = ?, RefFilterColumn = ?, "
                            "ListShowColumn = ?, Condition = ? WHERE DRecNo = ?"),
             {vTables[ComboBox_TableNameEN->currentIndex()], vColumns[ComboBox_ColumnNameEN->currentIndex()],
              fFetchList(), MyEdit_Condition->text(), vDRecNo});
}

void TForm_Rpt_CatalogShowList::AclDeleteExecute()
{
    if (DataDictionary::fDenied(DataDictionary::RightChange)) return;
    if (fMsgDelete() != mrYes || !fInTransaction([this] { pDelete(); })) return;
    AclSearchExecute();
    pBalloonStatus(8);
}

void TForm_Rpt_CatalogShowList::pDelete()
{
    pExecSQL(
        QStringLiteral("UPDATE Rpt.Tbl_CatalogColumns SET RefFilterTable = NULL, RefFilterColumn = NULL, "
                       "ListShowColumn = NULL, Condition = NULL WHERE DRecNo = ?"),
        {vDRecNo});
}
