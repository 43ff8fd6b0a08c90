#include "holding/Unit_Fin_MainCompany.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "holding/Unit_Fin_AllowanceMember.h"

#include <QAction>
#include <QFormLayout>
#include <QToolBar>

TForm_Fin_MainCompany::TForm_Fin_MainCompany(QWidget *parent)
    : TForm_Fin_Record("Form_Fin_MainCompany", QStringLiteral(" شرکتهای فرعی"),
                       QStringLiteral("Fin.Tbl_MainCompanies"), 5006, 5007, 5008, parent)
{
    ComboBox_MainCompany = new QComboBox(this);
    ComboBox_MainCompany->setObjectName(QStringLiteral("ComboBox_MainCompany"));
    MyEdit_CompanyName = new TMyEdit(this);
    MyEdit_CompanyName->setObjectName(QStringLiteral("MyEdit_CompanyName"));
    MyEdit_CompanyName->setMaxLength(200);
    ComboBox_Month = new QComboBox(this);
    ComboBox_Month->setObjectName(QStringLiteral("ComboBox_Month"));
    ComboBox_Month->addItems(fFinMonthNames());
    vFieldsLayout->addRow(QStringLiteral("شرکت اصلي :"), ComboBox_MainCompany);
    vFieldsLayout->addRow(QStringLiteral("نام شرکت :"), MyEdit_CompanyName);
    vFieldsLayout->addRow(QStringLiteral("ماه شروع سال مالي"), ComboBox_Month);
    vFields.bindText(MyEdit_CompanyName, QStringLiteral("CompanyName"));
    vFields.bindList(ComboBox_Month, QStringLiteral("StartFiscalYearMonth"), 1, QVariant());
    vKeptFields = {MyEdit_CompanyName};
    AclShareHolders =
        fAddAction("AclShareHolders", QStringLiteral("سهامداران"), [this] { AclShareHoldersExecute(); });
    vToolBar->insertAction(AclExit, AclShareHolders);
    pAddListPrint(QStringLiteral("Rep_Fin_FullAllowanceMember"), &ADO_Print);
    pOpenCompanies();
    pAddGrid({{QStringLiteral("CompanyName"), QStringLiteral("نام شرکت")}});
    addBrowseControls({ComboBox_MainCompany});
    connect(ComboBox_MainCompany, &QComboBox::currentIndexChanged, this, [this] {
        if (fEditing()) return;
        pReadList();
        AclSearchExecute();
    });
    ComboBox_Month->setCurrentIndex(0);
    AclSearchExecute();
}

void TForm_Fin_MainCompany::ShowForm()
{
    TForm_Fin_MainCompany form;
    fShowFormModal(form);
}

void TForm_Fin_MainCompany::pOpenCompanies()
{
    const QVariant kept = ComboBox_MainCompany->currentData();
    QSignalBlocker block(ComboBox_MainCompany);
    ComboBox_MainCompany->clear();
    for (const IdName &c : fFinMainCompanies())
        ComboBox_MainCompany->addItem(c.name, c.key);
    const int at = ComboBox_MainCompany->findData(kept);
    ComboBox_MainCompany->setCurrentIndex(at >= 0 ? at : (ComboBox_MainCompany->count() ? 0 : -1));
    pReadList();
}

void TForm_Fin_MainCompany::pReadList()
{
    pFinOpenList(fFinSubsidiaryList(fFinChosenKey(ComboBox_MainCompany)));
}

void TForm_Fin_MainCompany::pReadPrintRows()
{
    ADO_Print.close();
    ADO_Print.setSql(fFullAllowanceMemberSql(),
                     {ComboBox_MainCompany->currentText(), fFinChosenKey(ComboBox_MainCompany)});
    try {
        ADO_Print.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Fin_MainCompany::AclSearchExecute()
{
    TForm_Fin_Record::AclSearchExecute();
    AclShareHolders->setEnabled(!fEditing() && !ADO_List->isEmpty());
}

void TForm_Fin_MainCompany::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    if (ComboBox_MainCompany->currentIndex() < 0) {
        pMsgError(QStringLiteral("لطفاً شرکت اصلی را تعیین نمایید"));
        fSetFocus(ComboBox_MainCompany);
        return;
    }
    TForm_Fin_Record::AclNewExecute();
}

bool TForm_Fin_MainCompany::fErrorInsert()
{
    return fMissing(MyEdit_CompanyName, QStringLiteral("نام شرکت")) ||
           fDuplicateName(MyEdit_CompanyName, QStringLiteral("CompanyName"), QStringLiteral("نام شرکت"));
}

bool TForm_Fin_MainCompany::fUsed() const
{
    return fFinSubsidiaryUsed(fRecNo());
}

bool TForm_Fin_MainCompany::fInUse()
{
    if (!fUsed()) return false;
    pMsgNotAllowed(QStringLiteral("حذف"));
    return true;
}

void TForm_Fin_MainCompany::pNewRow(DataSet &row)
{
    TForm_Fin_Record::pNewRow(row);
    row.setValue(QStringLiteral("RefParentCompany"), fFinChosenKey(ComboBox_MainCompany));
}

void TForm_Fin_MainCompany::AclShareHoldersExecute()
{
    if (fEditing() || ADO_List->isEmpty()) return;
    if (fAccessDenied(QStringLiteral("انتصاب سهامداران برای"), RightShareHolders)) return;
    TForm_Fin_AllowanceMember::ShowForm(fRecNo(), ADO_List->asString(QStringLiteral("CompanyName")));
}
