#include "session/Unit_Rpt_CatalogColumns.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/MyFixKeyboard.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Rpt_CatalogColumnItems.h"
#include "session/Unit_Rpt_CatalogShowList.h"
#include "session/Unit_Rpt_CatalogTables.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QSqlQuery>
#include <QToolBar>

const QStringList TForm_Rpt_CatalogColumns::FilterNames = {QStringLiteral("هيچکدام"),
                                                           QStringLiteral("عددي"),
                                                           QStringLiteral("اعشاري"),
                                                           QStringLiteral("تاريخ"),
                                                           QStringLiteral("رشته اي"),
                                                           QStringLiteral("شي CheckBox"),
                                                           QStringLiteral("شي RadioButtom"),
                                                           QStringLiteral("انتخاب از ليست"),
                                                           QStringLiteral("منطقي"),
                                                           QStringLiteral("سال مالي"),
                                                           QStringLiteral("سال"),
                                                           QStringLiteral("ماه")};

TForm_Rpt_CatalogColumns::TForm_Rpt_CatalogColumns(QWidget *parent) : TForm_Rpt_Catalog(parent)
{
    setObjectName(QStringLiteral("Form_Rpt_CatalogColumns"));
    vKeyFields = {QStringLiteral("DRecNo")};
    setWindowTitle(QStringLiteral("ليست ستونها"));
    setLayoutDirection(Qt::RightToLeft);

    // The search basis's name is computed by the server from the value; others show empty.
    QString names;
    for (int i = 0; i < FilterNames.size(); ++i)
        names += QStringLiteral(" WHEN %1 THEN %2").arg(i).arg(fQuoted(FilterNames[i]));
    ADO_CatalogColumns = new DataSet(this);
    ADO_CatalogColumns->setSql(
        QStringLiteral("SELECT c.*, CASE IndexFilter%1 END AS Filter "
                       "FROM Rpt.Tbl_CatalogColumns c WHERE RefRecNo = ? ORDER BY Ordinal")
            .arg(names),
        {0});
    ComboBox_ColumnNameEN = new QComboBox(this);
    ComboBox_ColumnNameEN->setLayoutDirection(Qt::LeftToRight);
    MyEdit_ColumnNameFA = new TMyEdit(this);
    MyEdit_ColumnNameFA->setMaxLength(200);
    ComboBox_Filter = new QComboBox(this);
    ComboBox_Filter->addItems(FilterNames);
    AclInfoComplete = new QAction(QStringLiteral("اطلاعات تکميلي"), this);
    AclInfoComplete->setObjectName(QStringLiteral("AclInfoComplete"));
    connect(AclInfoComplete, &QAction::triggered, this, &TForm_Rpt_CatalogColumns::AclInfoCompleteExecute);

    ADO_CatalogColumns->open();
    MyDBGrid_ListCatalogColumns =
        fListGrid(ADO_CatalogColumns,
                  {{QStringLiteral("Ordinal"), QStringLiteral("اولويت")},
                   {QStringLiteral("ColumnNameEN"), QStringLiteral("عنوان ستون(لاتين)")},
                   {QStringLiteral("ColumnNameFA"), QStringLiteral("عنوان ستون(فارسي)")},
                   {QStringLiteral("Filter"), QStringLiteral("مبناي جستجو")}},
                  this);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclInfoComplete, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عنوان ستون(لاتين) :"), ComboBox_ColumnNameEN);
    fields->addRow(QStringLiteral("عنوان ستون(فارسي) :"), MyEdit_ColumnNameFA);
    fields->addRow(QStringLiteral("مبناي جستجو :"), ComboBox_Filter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListCatalogColumns);
    (new TMyFixKeyboard(this))->UseEnter = true;

    addEditControls({ComboBox_ColumnNameEN, MyEdit_ColumnNameFA, ComboBox_Filter});
    addBrowseControls({MyDBGrid_ListCatalogColumns});
    setDataSet(ADO_CatalogColumns);
    resize(700, 500);
}

TForm_Rpt_CatalogColumns::~TForm_Rpt_CatalogColumns()
{
    setDataSet(nullptr);
}

int TForm_Rpt_CatalogColumns::exec()
{
    if (DataDictionary::fDenied(DataDictionary::RightView)) return Rejected;
    return TFormBase::exec();
}

void TForm_Rpt_CatalogColumns::pManagerForm(int vRecNo, const QString &vSchema, const QString &vTable)
{
    vRefRecNo = vRecNo;
    vTableSchema = vSchema;
    vTableName = vTable;
    CADO_CatalogTables();
    AclSearchExecute();
}

void TForm_Rpt_CatalogColumns::CADO_CatalogTables()
{
    ADO_CatalogColumns->setSql(ADO_CatalogColumns->sql(), {vRefRecNo});
    pReOpenDataSet(*ADO_CatalogColumns, QStringLiteral("DRecNo"));
    pUniqueTable(*ADO_CatalogColumns, QStringLiteral("Rpt.Tbl_CatalogColumns"));
    pUpdateCriteriaKey(*ADO_CatalogColumns);
}

void TForm_Rpt_CatalogColumns::pAddColumn(int vRefColumn)
{
    ComboBox_ColumnNameEN->clear();
    QSqlQuery q = fOpenQuery(
        QStringLiteral(" Select column_name From  Information_Schema.Columns c "
                       "WHERE lower(table_schema) = lower(?) AND lower(table_name) = lower(?) "
                       "AND NOT EXISTS (SELECT 1 FROM Rpt.Tbl_CatalogColumns k WHERE k.RefRecNo = ? "
                       "AND lower(k.ColumnNameEN) = lower(c.column_name) AND k.DRecNo <> ?) "
                       "ORDER BY Ordinal_Position"),
        {vTableSchema, vTableName, vRefRecNo, vRefColumn});
    while (q.next())
        ComboBox_ColumnNameEN->addItem(q.value(0).toString());
}

int TForm_Rpt_CatalogColumns::fOrdinal()
{
    return fSqlValue(
               QStringLiteral(" Select Max(Ordinal) Ordinal From  Rpt.Tbl_CatalogColumns Where RefRecNo=?"),
               {vRefRecNo})
               .toInt() +
           1;
}

void TForm_Rpt_CatalogColumns::AclFetchExecute()
{
    vDRecNo = ADO_CatalogColumns->value(QStringLiteral("DRecNo")).toInt();
    pAddColumn(vDRecNo);
    ComboBox_ColumnNameEN->setCurrentIndex(
        fComboIndex(ComboBox_ColumnNameEN, ADO_CatalogColumns->asString(QStringLiteral("ColumnNameEN"))));
    MyEdit_ColumnNameFA->setText(ADO_CatalogColumns->asString(QStringLiteral("ColumnNameFA")));
    const int filter = ADO_CatalogColumns->value(QStringLiteral("IndexFilter")).toInt();
    ComboBox_Filter->setCurrentIndex(filter < FilterNames.size() ? filter : -1);
}

void TForm_Rpt_CatalogColumns::AclClearExecute()
{
    pAddColumn(0);
    vDRecNo = 0;
    ComboBox_ColumnNameEN->setCurrentIndex(-1);
    ComboBox_Filter->setCurrentIndex(-1);
    MyEdit_ColumnNameFA->clear();
}

bool TForm_Rpt_CatalogColumns::fErrorInsert()
{
    if (ComboBox_ColumnNameEN->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("عنوان ستون(لاتين)"));
        fSetFocus(ComboBox_ColumnNameEN);
        return true;
    }
    if (MyEdit_ColumnNameFA->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان ستون(فارسي)"));
        fSetFocus(MyEdit_ColumnNameFA);
        return true;
    }
    return false;
}

bool TForm_Rpt_CatalogColumns::fInUse()
{
    bool used;
    try {
        used = fOpenQuery(QStringLiteral("SELECT 1 FROM Rpt.Tbl_CatalogColumns c WHERE c.DRecNo = ? AND "
                                         "(COALESCE(c.RefFilterTable, 0) <> 0 OR EXISTS (SELECT 1 FROM "
                                         "Rpt.Tbl_CatalogColumnItems i WHERE i.RefRecNo = c.DRecNo))"),
                          {vDRecNo})
                   .next();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return true;
    }
    if (used) pMsgError(QStringLiteral("برای ستون انتخابی اطلاعات تکمیلی وارد شده است."));
    return used;
}

void TForm_Rpt_CatalogColumns::pSave()
{
    const QVariantList values = {ComboBox_ColumnNameEN->currentText(), MyEdit_ColumnNameFA->text(),
                                 ComboBox_Filter->currentIndex()};
    if (vNew) {
        vDRecNo = DataDictionary::fRecNo(QStringLiteral("Rpt.Tbl_CatalogColumns"), QStringLiteral("DRecNo"));
        pExecSQL(
            QStringLiteral("INSERT INTO Rpt.Tbl_CatalogColumns (ColumnNameEN, ColumnNameFA, IndexFilter, "
                           "DRecNo, Ordinal, RefRecNo) VALUES (?, ?, ?, ?, ?, ?)"),
            values + QVariantList{vDRecNo, fOrdinal(), vRefRecNo});
    } else {
        pExecSQL(QStringLiteral("UPDATE Rpt.Tbl_CatalogColumns SET ColumnNameEN = ?, ColumnNameFA = ?, "
                                "IndexFilter = ? WHERE DRecNo = ?"),
                 values + QVariantList{vDRecNo});
    }
}

void TForm_Rpt_CatalogColumns::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Rpt.Tbl_CatalogColumns WHERE DRecNo = ?"), {vDRecNo});
}

void TForm_Rpt_CatalogColumns::AclInfoCompleteExecute()
{
    // A column not stored yet has nothing to hang the values on.
    if (vDRecNo == 0) return;
    const int filter = ComboBox_Filter->currentIndex();
    if (filter == 5 || filter == 6) {
        TForm_Rpt_CatalogColumnItems form(this);
        form.pManagerForm(vDRecNo);
        form.exec();
    } else if (filter == 7) {
        TForm_Rpt_CatalogShowList form(this);
        form.pManagerForm(vDRecNo);
        form.exec();
        CADO_CatalogTables();
    }
}
