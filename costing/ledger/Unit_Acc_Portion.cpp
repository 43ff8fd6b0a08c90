#include "ledger/Unit_Acc_Portion.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Acc_Portion::TForm_Acc_Portion(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_Portion"));
    setWindowTitle(QStringLiteral("محرک بها"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vInUseBlocksEdit = true;
    pSetRight(Verb::New, 555, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 556, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 557, QStringLiteral("حذف"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    MyEdit_NamePortion = new TMyEdit(this);
    MyEdit_NamePortion->setObjectName(QStringLiteral("MyEdit_NamePortion"));
    MyEdit_NamePortion->setMaxLength(50);
    ComboBox_TypePortion = new QComboBox(this);
    ComboBox_TypePortion->setObjectName(QStringLiteral("ComboBox_TypePortion"));
    ComboBox_TypePortion->addItems(
        {QStringLiteral("تعداد محصول توليد شده"), QStringLiteral("تعداد نيمه ساخته توليد شده(واحد اصلی)"),
         QStringLiteral("ساعت کاري"), QStringLiteral("تعداد نفرات"), QStringLiteral("مقدار فروش"),
         QStringLiteral("مواد مصرفي"), QStringLiteral("ساير موارد"), QStringLiteral("تقسيم 100 درصدي"),
         QStringLiteral("تخصيص و کنترل"), QStringLiteral("پیش بینی تعداد تولید ایستگاه"),
         QStringLiteral("ظرفیت دستمزد سالانه"), QStringLiteral("ظرفیت سربار سالانه"),
         QStringLiteral("تعداد نيمه ساخته توليد شده(واحد فرعی)")});
    vFields.bindText(MyEdit_NamePortion, QStringLiteral("Name_Portion"));
    vFields.bindList(ComboBox_TypePortion, QStringLiteral("TypePortion"), 0, 0);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام محرک بها :"), MyEdit_NamePortion);
    fields->addRow(QStringLiteral("نوع محرک بها :"), ComboBox_TypePortion);
    ADO_DefinePortion.setSql(QStringLiteral("SELECT RecNo, Company, Name_Portion, TypePortion FROM "
                                            "Tbl_Acc_DefinePortion WHERE Company = ? ORDER BY RecNo"),
                             {Session.CompanyCode});
    ADO_DefinePortion.setUniqueTable(QStringLiteral("Tbl_Acc_DefinePortion"));
    ADO_DefinePortion.open();
    MyDBGrid_ListPortion = fListGrid(&ADO_DefinePortion,
                                     {{QStringLiteral("RecNo"), QStringLiteral("کد")},
                                      {QStringLiteral("Name_Portion"), QStringLiteral("شرح محرک بها")}},
                                     this);
    MyDBGrid_ListPortion->setObjectName(QStringLiteral("MyDBGrid_ListPortion"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListPortion);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_ListPortion});
    setDataSet(&ADO_DefinePortion);
    resize(520, 460);
}

TForm_Acc_Portion::~TForm_Acc_Portion()
{
    setDataSet(nullptr);
}

void TForm_Acc_Portion::AclEditExecute()
{
    vRefusedVerb = QStringLiteral("اصلاح");
    TFormBase::AclEditExecute();
}

void TForm_Acc_Portion::AclDeleteExecute()
{
    vRefusedVerb = QStringLiteral("حذف");
    TFormBase::AclDeleteExecute();
}

bool TForm_Acc_Portion::fErrorInsert()
{
    MyEdit_NamePortion->setText(MyEdit_NamePortion->text().trimmed());
    if (!MyEdit_NamePortion->text().isEmpty()) return false;
    pMsgEnter(QStringLiteral("نام محرک بها"));
    fSetFocus(MyEdit_NamePortion);
    return true;
}

// Told before the server refuses it: a driver of a stored allocation line.
bool TForm_Acc_Portion::fInUse()
{
    const QString used =
        fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DetailCostPortion WHERE Company = ? AND "
                                 "RecPortion = ?"),
                  {Session.CompanyCode, ADO_DefinePortion.value(QStringLiteral("RecNo"))});
    if (used.toInt() == 0) return false;
    pMsgError(QStringLiteral("اين رکورد قابل ") + vRefusedVerb + QStringLiteral(" نمي باشد."));
    return true;
}

void TForm_Acc_Portion::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), ADO_DefinePortion.value(QStringLiteral("RecNo")).toInt(),
                  ADO_DefinePortion.asString(QStringLiteral("RecNo")), MyEdit_NamePortion->text(),
                  windowTitle());
}
