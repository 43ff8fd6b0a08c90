#include "holding/Unit_Fin_Inspectors.h"
#include "holding/Unit_Fin_InspectorsData.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

TForm_Fin_Inspectors::TForm_Fin_Inspectors(QWidget *parent)
    : TForm_Fin_Record("Form_Fin_Inspectors", QStringLiteral("گزارش حسابرس و بازرس قانوني"),
                       QStringLiteral("Fin.Tbl_HeadInspector"), 5035, 5036, 5037, parent)
{
    const auto edit = [this](const char *name) {
        auto *e = new TMyEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    ComboBox_Company = new QComboBox(this);
    ComboBox_Company->setObjectName(QStringLiteral("ComboBox_Company"));
    MyEdit_FiscalYear = edit("MyEdit_FiscalYear");
    MyEdit_FiscalYear->SetEditMode(edDigit);
    MyEdit_FiscalYear->setMaxLength(4);
    MyEdit_HeldDate = edit("MyEdit_HeldDate");
    MyEdit_HeldDate->setInputMask(QStringLiteral("9999/99/99"));
    ComboBox_Period = new QComboBox(this);
    ComboBox_Period->setObjectName(QStringLiteral("ComboBox_Period"));
    ComboBox_Type = new QComboBox(this);
    ComboBox_Type->setObjectName(QStringLiteral("ComboBox_Type"));
    auto *types = new QToolButton(this);
    types->setText(QStringLiteral("..."));
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(ComboBox_Type, 1);
    typeRow->addWidget(types);
    MyEdit_ResultDes = edit("MyEdit_ResultDes");
    MyEdit_ResultDes->setMaxLength(800);
    Label_Count = new QLabel(this);
    vFieldsLayout->addRow(QStringLiteral("شرکت :"), ComboBox_Company);
    vFieldsLayout->addRow(QStringLiteral("سال مالي :"), MyEdit_FiscalYear);
    vFieldsLayout->addRow(QStringLiteral("زمان برگزاري مجمع :"), MyEdit_HeldDate);
    vFieldsLayout->addRow(QStringLiteral("دوره صورت مالي"), ComboBox_Period);
    vFieldsLayout->addRow(QStringLiteral("نوع اظهار نظر:"), typeRow);
    vFieldsLayout->addRow(QStringLiteral("ملاحظات :"), MyEdit_ResultDes);
    vFieldsLayout->addRow(Label_Count);
    vFields.bindText(MyEdit_FiscalYear, QStringLiteral("FiscalYear"));
    vFields.bindText(MyEdit_HeldDate, QStringLiteral("HeldDate"));
    vFields.bindText(MyEdit_ResultDes, QStringLiteral("ResultDes"));
    vKeptFields = {ComboBox_Company, ComboBox_Period, MyEdit_FiscalYear, MyEdit_HeldDate};
    connect(types, &QToolButton::clicked, this, [this] {
        if (fAccessDenied(QStringLiteral("انواع اظهار نظر حسابرس/بازرس"), RightInspectorTypes)) return;
        TForm_Fin_InspectorTypes::showForm();
        pReadTypes();
    });
    AclDetails = fAddAction("AclDetails", QStringLiteral("بندهاي حسابرس و بازرس"), [this] {
        if (fEditing() || ADO_List->isEmpty()) return;
        if (fAccessDenied(QStringLiteral("بندهاي حسابرس و بازرس"), RightInspectorClauses)) return;
        TForm_Fin_InspectorDetails::ShowForm(fRecNo(), ADO_List->asString(QStringLiteral("FiscalYear")),
                                             ADO_List->asString(QStringLiteral("CompanyName")));
        pCount();
    });
    vToolBar->insertAction(AclExit, AclDetails);
    pFinFillCompanies(ComboBox_Company, true);
    pReadTypes();
    connect(ComboBox_Company, &QComboBox::activated, this, [this] { pReadPeriods(); });
    connect(MyEdit_FiscalYear, &QLineEdit::editingFinished, this, [this] { pReadPeriods(); });
    pAddListPrint(QStringLiteral("Rep_Fin_Inspectors"), &ADO_PrintHead, &ADO_PrintClauses);
    pReadList();
    pAddGrid({{QStringLiteral("CompanyName"), QStringLiteral("نام شرکت")},
              {QStringLiteral("FiscalYear"), QStringLiteral("سال مالي")}});
    addEditControls({ComboBox_Company, ComboBox_Period, ComboBox_Type});
    AclSearchExecute();
}

void TForm_Fin_Inspectors::ShowForm()
{
    TForm_Fin_Inspectors form;
    fShowFormModal(form);
}

void TForm_Fin_Inspectors::pReadTypes()
{
    const QVariant kept = ComboBox_Type->currentData();
    ComboBox_Type->clear();
    for (const IdName &t : fFinInspectorTypes())
        ComboBox_Type->addItem(t.name, t.key);
    ComboBox_Type->setCurrentIndex(ComboBox_Type->findData(kept));
}

void TForm_Fin_Inspectors::pReadPeriods(const QVariant &chosen)
{
    ComboBox_Period->clear();
    if (ComboBox_Company->currentIndex() < 0) return;
    const QString typed = fFinNoSpaces(MyEdit_FiscalYear->text());
    const int year = (typed.isEmpty() ? Session.FiscalYearName.left(4) : typed).toInt();
    for (const IdName &p : fFinInspectorPeriods(fFinChosenKey(ComboBox_Company), year))
        ComboBox_Period->addItem(p.name, p.key);
    ComboBox_Period->setCurrentIndex(ComboBox_Period->findData(chosen));
}

void TForm_Fin_Inspectors::pReadList()
{
    pFinOpenList(fFinInspectorList());
}

void TForm_Fin_Inspectors::AclFetchExecute()
{
    TForm_Fin_Record::AclFetchExecute();
    ComboBox_Company->setCurrentIndex(
        ComboBox_Company->findData(ADO_List->value(QStringLiteral("RefMainCompany"))));
    ComboBox_Type->setCurrentIndex(
        ComboBox_Type->findData(ADO_List->value(QStringLiteral("RefInspectorType"))));
    pReadPeriods(ADO_List->value(QStringLiteral("RefReport")));
    pCount();
}

void TForm_Fin_Inspectors::pReadPrintRows()
{
    // A report whose statement or kind is gone prints nothing.
    ADO_PrintHead.close();
    ADO_PrintClauses.close();
    const SqlStatement head = fFinInspectorPrintHead(fRecNo());
    ADO_PrintHead.setSql(head.sql, head.values);
    const SqlStatement clauses = fFinInspectorPrintClauses(fRecNo());
    ADO_PrintClauses.setSql(clauses.sql, clauses.values);
    try {
        ADO_PrintHead.open();
        ADO_PrintClauses.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Fin_Inspectors::pCount()
{
    if (ADO_List->isEmpty()) {
        Label_Count->clear();
        return;
    }
    Label_Count->setText(fFinInspectorClauseCounts(fRecNo()));
}

void TForm_Fin_Inspectors::AclSearchExecute()
{
    TForm_Fin_Record::AclSearchExecute();
    AclDetails->setEnabled(!fEditing() && !ADO_List->isEmpty());
}

void TForm_Fin_Inspectors::AclEditExecute()
{
    TForm_Fin_Record::AclEditExecute();
    if (fEditing()) ComboBox_Type->setEnabled(true);
}

bool TForm_Fin_Inspectors::fErrorInsert()
{
    if (ComboBox_Company->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("نام شرکت"));
        fSetFocus(ComboBox_Company);
        return true;
    }
    if (ComboBox_Period->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("نام دوره"));
        fSetFocus(ComboBox_Period);
        return true;
    }
    if (fFinInspectorTaken(fFinChosenKey(ComboBox_Company), MyEdit_FiscalYear->text().toInt(),
                           ComboBox_Period->currentData(), vNew ? 0 : fRecNo())) {
        pMsgDuplicate(QStringLiteral("اطلاعات"));
        return true;
    }
    if (ComboBox_Type->currentIndex() < 0) {
        pMsgInfo(QStringLiteral("نوع اظهارنظر را انتخاب کنید ."));
        fSetFocus(ComboBox_Type);
        return true;
    }
    const int year = MyEdit_FiscalYear->text().toInt();
    if (year < 1300 || year > 9999) {
        pMsgInfo(QStringLiteral("سال مالی به درستی وارد نشده است"));
        fSetFocus(MyEdit_FiscalYear);
        return true;
    }
    if (!fValidSolarDate(MyEdit_HeldDate->text())) {
        pMsgInfo(QStringLiteral("تاریخ برگزاری مجمع به درستی وارد نشده است"));
        fSetFocus(MyEdit_HeldDate);
        return true;
    }
    return false;
}

bool TForm_Fin_Inspectors::fUsed() const
{
    return fFinInspectorHasClauses(fRecNo());
}

bool TForm_Fin_Inspectors::fInUse()
{
    if (!fUsed()) return false;
    pMsgNotAllowed(QStringLiteral("حذف"));
    return true;
}

void TForm_Fin_Inspectors::pSave()
{
    if (vNew) {
        ADO_List->append();
        pNewRow(*ADO_List);
    }
    vFields.pPost(*ADO_List);
    ADO_List->setValue(QStringLiteral("RefMainCompany"), fFinChosenKey(ComboBox_Company));
    ADO_List->setValue(QStringLiteral("RefReport"), ComboBox_Period->currentData());
    ADO_List->setValue(QStringLiteral("RefInspectorType"), ComboBox_Type->currentData());
    ADO_List->post();
}

TForm_Fin_InspectorDetails::TForm_Fin_InspectorDetails(int RefHeadInspector, const QString &FiscalYear,
                                                       const QString &MainCompanyName, QWidget *parent)
    : TForm_Fin_Record("Form_Fin_InspectorDetails",
                       QStringLiteral("بندهاي حسابرس/بازرس") + QStringLiteral(" سال ") + FiscalYear +
                           QStringLiteral(" شرکت \" ") + MainCompanyName + QStringLiteral(" \" "),
                       QStringLiteral("Fin.Tbl_DetailInspector"), 5070, 5071, 5072, parent),
      vRefRecNo(RefHeadInspector)
{
    TabBar_Kind = new QTabBar(this);
    TabBar_Kind->setObjectName(QStringLiteral("TabBar_Kind"));
    TabBar_Kind->addTab(QStringLiteral("بازرس قانوني"));
    TabBar_Kind->addTab(QStringLiteral("   حسابرس   "));
    MyEdit_Description = new TMyEdit(this);
    MyEdit_Description->setObjectName(QStringLiteral("MyEdit_Description"));
    MyEdit_Description->setMaxLength(2000);
    CheckBox_IsImportant = new QCheckBox(QStringLiteral("با اهميت"), this);
    vFieldsLayout->addRow(TabBar_Kind);
    vFieldsLayout->addRow(QStringLiteral("شرح :"), MyEdit_Description);
    vFieldsLayout->addRow(CheckBox_IsImportant);
    vFields.bindText(MyEdit_Description, QStringLiteral("Description"));
    vFields.bindSwitch(CheckBox_IsImportant, QStringLiteral("IsImportant"));
    pReadList();
    pAddGrid({{QStringLiteral("Description"), QStringLiteral("شرح")},
              {QStringLiteral("ImportantText"), QStringLiteral("با اهميت")}});
    addBrowseControls({TabBar_Kind});
    connect(TabBar_Kind, &QTabBar::currentChanged, this, [this] {
        pReadList();
        AclSearchExecute();
    });
    AclSearchExecute();
}

void TForm_Fin_InspectorDetails::ShowForm(int RefHeadInspector, const QString &FiscalYear,
                                          const QString &MainCompanyName)
{
    TForm_Fin_InspectorDetails form(RefHeadInspector, FiscalYear, MainCompanyName);
    fShowFormModal(form);
}

InspectorType TForm_Fin_InspectorDetails::fCode() const
{
    // The inspector's tab comes first.
    return TabBar_Kind->currentIndex() == 0 ? InspectorType::Inspector : InspectorType::Auditor;
}

void TForm_Fin_InspectorDetails::pReadList()
{
    pFinOpenList(fFinInspectorClauseList(vRefRecNo, fCode()));
}

bool TForm_Fin_InspectorDetails::fErrorInsert()
{
    if (MyEdit_Description->text().trimmed().isEmpty()) {
        pMsgInfo(QStringLiteral("شرح بند را وارد کنید ."));
        fSetFocus(MyEdit_Description);
        return true;
    }
    if (fFinInspectorClauseTaken(vRefRecNo, fCode(), MyEdit_Description->text(), vNew ? 0 : fRecNo())) {
        pMsgDuplicate(QStringLiteral("شرح بند "));
        fSetFocus(MyEdit_Description);
        return true;
    }
    return false;
}

void TForm_Fin_InspectorDetails::pNewRow(DataSet &row)
{
    TForm_Fin_Record::pNewRow(row);
    row.setValue(QStringLiteral("RefRecNo"), vRefRecNo);
    row.setValue(QStringLiteral("RefInspectorType"), int(fCode()));
}

TForm_Fin_InspectorTypes::TForm_Fin_InspectorTypes(QWidget *parent)
    : TForm_Fin_Record("Form_Fin_InspectorTypes",
                       QStringLiteral("تعريف انواع اظهارنظرهاي حسابرس/بازرس قانوني"),
                       QStringLiteral("Fin.Tbl_InspectorTypes"), 5074, 5075, 5076, parent)
{
    MyEdit_Title = new TMyEdit(this);
    MyEdit_Title->setObjectName(QStringLiteral("MyEdit_Title"));
    MyEdit_Title->setMaxLength(30);
    vFieldsLayout->addRow(QStringLiteral("عـنــوان:"), MyEdit_Title);
    vFields.bindText(MyEdit_Title, QStringLiteral("Title"));
    pReadList();
    pAddGrid({{QStringLiteral("Title"), QStringLiteral("عنوان نوع اظهارنظر")}});
    AclSearchExecute();
}

void TForm_Fin_InspectorTypes::showForm()
{
    TForm_Fin_InspectorTypes form;
    fShowFormModal(form);
}

void TForm_Fin_InspectorTypes::pReadList()
{
    pFinOpenList(fFinInspectorTypeList());
}

bool TForm_Fin_InspectorTypes::fErrorInsert()
{
    if (MyEdit_Title->text().trimmed().isEmpty()) {
        pMsgInfo(QStringLiteral("عنوان اظهارنظر را وارد کنید ."));
        fSetFocus(MyEdit_Title);
        return true;
    }
    if (fFinInspectorTypeTaken(MyEdit_Title->text(), vNew ? 0 : fRecNo())) {
        pMsgDuplicate(QStringLiteral("عنوان اظهارنظر "));
        fSetFocus(MyEdit_Title);
        return true;
    }
    return false;
}

bool TForm_Fin_InspectorTypes::fInUse()
{
    if (!fFinInspectorTypeUsed(fRecNo())) return false;
    pMsgError(QStringLiteral("امکان حذف نوع اظهارنظر وجود ندارد ."));
    return true;
}

void TForm_Fin_InspectorTypes::pSave()
{
    if (vNew) {
        ADO_List->append();
        pNewRow(*ADO_List);
    }
    ADO_List->setValue(QStringLiteral("InspType"), 0);
    ADO_List->setValue(QStringLiteral("Title"), MyEdit_Title->text().trimmed());
    ADO_List->post();
}
