#include "tax/Unit_Fee_CentTax.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"
#include "tax/Unit_Fee_TaxCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Fee_CentTax::TForm_Fee_CentTax(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_CentTax"));
    setWindowTitle(QStringLiteral("ماليات درصدي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Year"), QStringLiteral("OrderCode")};
    vBalloonChanged = 1;
    pSetRight(Verb::New, 622);
    pSetRight(Verb::Edit, 623);
    pSetRight(Verb::Delete, 624);
    const TaxEmployeeType type = fTaxEmployeeType(parent);
    vEmployeeCode = type.code;
    vEmployeeName = type.name;

    ADO_CentTax = new DataSet(this);
    MyEdit_Cent = new TMyEdit(this);
    MyEdit_Cent->setObjectName(QStringLiteral("MyEdit_Cent"));
    MyEdit_Cent->SetEditMode(edDigit);
    MyEdit_Cent->setMaxLength(3);
    MyEdit_Year = new TMyEdit(this);
    MyEdit_Year->setObjectName(QStringLiteral("MyEdit_Year"));
    MyEdit_Year->SetEditMode(edDigit);
    MyEdit_Year->setMaxLength(4);
    ComboBox_TaxType = fCombo(this, "ComboBox_TaxType");
    CheckBox_AllYears = new QCheckBox(QStringLiteral("جداول همه سالها"), this);
    CheckBox_AllYears->setObjectName(QStringLiteral("CheckBox_AllYears"));
    connect(CheckBox_AllYears, &QCheckBox::toggled, this, [this] { pReadRows(); });
    try {
        ComboBox_TaxType->addItem(QString(), QVariant());
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT c.cCode, c.cTitle FROM Main.Tbl_Codings c"
                                      " JOIN Main.Tbl_SystemManager s ON s.Company = c.Company"
                                      " AND c.cType = s.FeeTaxCode WHERE c.Company = ? ORDER BY c.cCode"),
                       {Session.CompanyCode});
        while (q.next())
            ComboBox_TaxType->addItem(q.value(1).toString(), q.value(0));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    vFields.bindText(MyEdit_Cent, QStringLiteral("Cent"));
    vFields.bindText(MyEdit_Year, QStringLiteral("Year"));
    vFields.bindLookup(ComboBox_TaxType, QStringLiteral("TaxTypeCoding"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نوع استخدامي :"), new QLabel(vEmployeeName, this));
    fields->addRow(QStringLiteral("درصد ماليات:"), MyEdit_Cent);
    fields->addRow(QStringLiteral("سال موثر :"), MyEdit_Year);
    fields->addRow(QStringLiteral("گروه مالياتي :"), ComboBox_TaxType);
    fields->addRow(QString(), CheckBox_AllYears);
    MyDBGrid_List = fListGrid(ADO_CentTax,
                              {{QStringLiteral("OrderCode"), QStringLiteral("اولويت")},
                               {QStringLiteral("cTitle"), QStringLiteral("گروه مالياتي")},
                               {QStringLiteral("Cent"), QStringLiteral("درصد مالياتي")},
                               {QStringLiteral("Year"), QStringLiteral("سال موثر")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo});
    toolBar->addActions(fTaxPrintActions(
        this, QStringLiteral("Rep_Fee_CentTax"), ADO_CentTax,
        [this](bool design) { return design || fTaxPrintHasRows(*ADO_CentTax); }, AclPrinting));
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast, AclExit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_List, 1);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_List, CheckBox_AllYears});
    pReadRows();
    setDataSet(ADO_CentTax);
    resize(680, 480);
}

TForm_Fee_CentTax::~TForm_Fee_CentTax()
{
    setDataSet(nullptr);
}

void TForm_Fee_CentTax::pReadRows()
{
    ADO_CentTax->setSql(
        QStringLiteral("SELECT t.Year, t.OrderCode, t.EmployeeCode, trunc(t.Cent)::text AS Cent,"
                       " t.TaxTypeCoding, c.cTitle, ?::text AS Title FROM Tbl_Fee_CentTax t"
                       " JOIN Main.Tbl_SystemManager s ON s.Company = t.Company"
                       " JOIN Main.Tbl_Codings c ON c.Company = t.Company AND c.cType = s.FeeTaxCode"
                       "  AND c.cCode = t.TaxTypeCoding"
                       " WHERE t.Company = ? AND t.EmployeeCode = ? AND (? OR t.Year::text IN (?, ?))"
                       " ORDER BY t.Year, t.OrderCode"),
        {QString(QStringLiteral("مالیات درصدی نوع استخدامی ") + vEmployeeName), Session.CompanyCode,
         vEmployeeCode, CheckBox_AllYears->isChecked(), Session.FiscalYearStart.left(4),
         Session.FiscalYearEnd.left(4)});
    pReOpenDataSet(*ADO_CentTax, QString());
    AclSearchExecute();
}

void TForm_Fee_CentTax::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vYear = ADO_CentTax->value(QStringLiteral("Year")).toInt();
    vOrderCode = ADO_CentTax->value(QStringLiteral("OrderCode")).toInt();
}

bool TForm_Fee_CentTax::fErrorInsert()
{
    const int cent = MyEdit_Cent->text().trimmed().toInt();
    const QString year = MyEdit_Year->text().trimmed();
    if (cent < 1 || cent > 100) {
        pMsgEnter(QStringLiteral("درصد مالیات "));
        fSetFocus(MyEdit_Cent);
        return true;
    }
    if (year.isEmpty()) {
        pMsgEnter(QStringLiteral("سال "));
        fSetFocus(MyEdit_Year);
        return true;
    }
    if (year.toInt() < 1370 || year.toInt() > 9999) {
        pMsgError(QStringLiteral("سال وارد شده نامعتبر میباشد ."));
        fSetFocus(MyEdit_Year);
        return true;
    }
    if (ComboBox_TaxType->currentData().isNull()) {
        pMsgInfo(QStringLiteral("عنوان گروه را وارد کنید ."));
        fSetFocus(ComboBox_TaxType);
        return true;
    }
    if (!fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Fee_CentTax WHERE Company = ? AND EmployeeCode = ? AND Year = ?"
                           " AND Cent = ? AND NOT (? AND Year = ? AND OrderCode = ?)"),
            {Session.CompanyCode, vEmployeeCode, year.toInt(), cent, !vNew, vYear, vOrderCode})) {
        pMsgError(QStringLiteral("برای سال ") + year + QStringLiteral(" با نوع استخدامی ") + vEmployeeName +
                  QStringLiteral(" قبلاً با ") + QString::number(cent) +
                  QStringLiteral(" درصد مالیاتی تعریف شده است."));
        fSetFocus(MyEdit_Year);
        return true;
    }
    return false;
}

void TForm_Fee_CentTax::pSave()
{
    const int cent = MyEdit_Cent->text().trimmed().toInt();
    const int year = MyEdit_Year->text().trimmed().toInt();
    if (vNew) {
        vOrderCode =
            fSqlValue(QStringLiteral("INSERT INTO Tbl_Fee_CentTax (Company, EmployeeCode, Cent, Year,"
                                     " TaxTypeCoding) VALUES (?, ?, ?, ?, ?) RETURNING OrderCode"),
                      {Session.CompanyCode, vEmployeeCode, cent, year, ComboBox_TaxType->currentData()})
                .toInt();
        vYear = year;
        return;
    }
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Fee_CentTax SET Cent = ?, TaxTypeCoding = ? WHERE Company = ? AND Year = ?"
                       " AND OrderCode = ?"),
        {cent, ComboBox_TaxType->currentData(), Session.CompanyCode, vYear, vOrderCode});
}

void TForm_Fee_CentTax::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_CentTax WHERE Company = ? AND Year = ? AND OrderCode = ?"),
             {Session.CompanyCode, vYear, vOrderCode});
}

QVariantList TForm_Fee_CentTax::fSavedKey() const
{
    return {vYear, vOrderCode};
}
