#include "insurance/Unit_Fee_DefineInsurance.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/FieldBinder.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "insurance/Unit_Fee_DefineArmInsurance.h"
#include "insurance/Unit_Fee_InsuranceTable.h"
#include "insurance/Unit_Fee_ItemsInsurance.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

void pFillCompanyAccounts(QComboBox *box, bool activeOnly)
{
    box->addItem(QString(), QVariant());
    for (const KeyName &account : fCompanyAccounts(activeOnly))
        box->addItem(account.name, account.key);
}

TForm_Fee_DefineInsurance::TForm_Fee_DefineInsurance(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_DefineInsurance"));
    setWindowTitle(QStringLiteral("تعريف بيمه و شماره کارگاهي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("CodeInsurance")};
    vKeyTable = QStringLiteral("Tbl_Fee_DefineInsurance");
    vBalloonChanged = 1;
    pSetRight(Verb::New, RightFeeInsuranceNew);
    pSetRight(Verb::Edit, RightFeeInsuranceEdit);
    pSetRight(Verb::Delete, RightFeeInsuranceDelete);

    ADO_List = new DataSet(this);
    pOpenInsuranceKinds(*ADO_List);

    MyEdit_NameInsurance = new TMyEdit(this);
    MyEdit_NameInsurance->setObjectName(QStringLiteral("MyEdit_NameInsurance"));
    MyEdit_NameInsurance->setMaxLength(30);
    MyEdit_WorkPlaceNO = new TMyEdit(this);
    MyEdit_WorkPlaceNO->setObjectName(QStringLiteral("MyEdit_WorkPlaceNO"));
    MyEdit_WorkPlaceNO->setMaxLength(20);
    // The insurers are the codes of the coding the settings name, under the coding type's title.
    const InsurerKinds insurers = fInsurerKinds();
    DBLookupComboBox_IndexKind = fCombo(this, "DBLookupComboBox_IndexKind", {});
    for (const KeyName &kind : insurers.codes)
        DBLookupComboBox_IndexKind->addItem(kind.name, kind.key);
    vInsurerTitle = insurers.title.isEmpty() ? QStringLiteral("نوع بيمه") : insurers.title;
    Label_IndexKind = new QLabel(vInsurerTitle + QStringLiteral(" :"), this);
    Label_IndexKind->setObjectName(QStringLiteral("Label_IndexKind"));
    AclSelectInsuranceType =
        fAddAction("AclSelectInsuranceType", QStringLiteral("..."), [this] { pSelectInsuranceType(); });
    auto *pick = new QToolButton(this);
    pick->setDefaultAction(AclSelectInsuranceType);
    ComboBox_TypeInsurance =
        fCombo(this, "ComboBox_TypeInsurance",
               {QString(), QStringLiteral("خدمات درماني"), QStringLiteral("تامين اجتماعي"),
                QStringLiteral("بيمه سلامت"), QStringLiteral("ساير"), QStringLiteral("ندارد")});
    vFields.bindText(MyEdit_NameInsurance, QStringLiteral("NameInsurance"));
    vFields.bindText(MyEdit_WorkPlaceNO, QStringLiteral("WorkPlaceNO"));
    vFields.bindLookup(DBLookupComboBox_IndexKind, QStringLiteral("IndexKind"));
    vFields.bindList(ComboBox_TypeInsurance, QStringLiteral("TypeInsurance"), 0, 0);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عـنــوان:"), MyEdit_NameInsurance);
    fields->addRow(QStringLiteral("شماره کارگاهي:"), MyEdit_WorkPlaceNO);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(DBLookupComboBox_IndexKind, 1);
    kindRow->addWidget(pick);
    fields->addRow(Label_IndexKind, kindRow);
    fields->addRow(QStringLiteral("بيمه درماني مرتبط :"), ComboBox_TypeInsurance);
    MyDBGrid_ListInsurance = fListGrid(ADO_List,
                                       {{QStringLiteral("NameInsurance"), QStringLiteral("عنوان")},
                                        {QStringLiteral("WorkPlaceNO"), QStringLiteral("شماره کارگاهي")},
                                        {QStringLiteral("NameKind"), QStringLiteral("نوع بيمه")}},
                                       this);
    MyDBGrid_ListInsurance->setObjectName(QStringLiteral("MyDBGrid_ListInsurance"));

    AclTable =
        fAddAction("AclTable", QStringLiteral("جدول بيمه"), [this] { pOpen<TForm_Fee_InsuranceTable>(); });
    AclDefineArm = fAddAction("AclDefineArm", QStringLiteral("شعب بيمه"),
                              [this] { pOpen<TForm_Fee_DefineArmInsurance>(); });
    AclBaseInfo = fAddAction("AclBaseInfo", QStringLiteral("اطلاعات پايه"), [this] { pShowItems(); });
    AclCancelCopy = fAddAction(
        "AclCancelCopy", QStringLiteral("لغو کپي"),
        [this] {
            Copy_Year.clear();
            Copy_InsuranceCode = 0;
            btn_Copy_Paste->setText(QStringLiteral("کپي جدول"));
        },
        QKeySequence(Qt::CTRL | Qt::Key_B));
    AclTable->setVisible(!fAccessDenied({}, RightInsuranceTable));
    AclDefineArm->setVisible(!fAccessDenied({}, RightInsuranceArms));
    btn_Copy_Paste = new QToolButton(this);
    btn_Copy_Paste->setObjectName(QStringLiteral("btn_Copy_Paste"));
    btn_Copy_Paste->setText(QStringLiteral("کپي جدول"));
    btn_Copy_Paste->setToolTip(QStringLiteral("کپي اطلاعات جدول بيمه"));
    connect(btn_Copy_Paste, &QToolButton::clicked, this, [this] { pCopyPaste(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addActions({AclTable, AclDefineArm, AclBaseInfo});
    toolBar->addWidget(btn_Copy_Paste);
    toolBar->addActions({AclCancelCopy, AclExit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListInsurance, 1);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_ListInsurance, btn_Copy_Paste});
    setDataSet(ADO_List);
    resize(760, 480);
}

TForm_Fee_DefineInsurance::~TForm_Fee_DefineInsurance()
{
    setDataSet(nullptr);
}

void TForm_Fee_DefineInsurance::AclFetchExecute()
{
    vCodeInsurance = ADO_List->value(QStringLiteral("CodeInsurance")).toInt();
    TFormBase::AclFetchExecute();
    const bool any = !ADO_List->isEmpty();
    AclTable->setEnabled(any);
    AclDefineArm->setEnabled(any);
    AclBaseInfo->setEnabled(any);
}

void TForm_Fee_DefineInsurance::AclClearExecute()
{
    vCodeInsurance = 0;
    TFormBase::AclClearExecute();
    AclTable->setEnabled(false);
    AclDefineArm->setEnabled(false);
    AclBaseInfo->setEnabled(false);
}

// A kind in use keeps its title and insurer kind: only its workshop number and health insurance change.
void TForm_Fee_DefineInsurance::AclEditExecute()
{
    if (ADO_List->isEmpty() || fVerbDenied(Verb::Edit)) return;
    QString use;
    try {
        use = fInsuranceUse(vCodeInsurance);
    } catch (const SqlError &e) {
        return pMsgServerRefusal(e);
    }
    if (!use.isEmpty()) pMsgError(use);
    TFormBase::AclEditExecute();
    MyEdit_NameInsurance->setReadOnly(!use.isEmpty());
    DBLookupComboBox_IndexKind->setEnabled(use.isEmpty());
    AclSelectInsuranceType->setEnabled(use.isEmpty());
}

// «لیست » and the coding type's title: the insurers of the list above, the one chosen shown in it.
void TForm_Fee_DefineInsurance::pSelectInsuranceType()
{
    if (!fEditing() || !DBLookupComboBox_IndexKind->isEnabled()) return;
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("dbo.Fun_Fee_InsuranceKinds(?)"), QStringLiteral("لیست ") + vInsurerTitle,
                  QStringLiteral("Code"), QStringLiteral("کد"), QStringLiteral("Title"),
                  QStringLiteral("عنوان"), QString(), QVariantList{Session.CompanyCode}, false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    FieldBinder::pSetLookupKey(DBLookupComboBox_IndexKind, list.ADO_MultiList->value(QStringLiteral("Code")));
}

bool TForm_Fee_DefineInsurance::fErrorInsert()
{
    const QString title = MyEdit_NameInsurance->text().trimmed();
    if (title.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان بیمه "));
        fSetFocus(MyEdit_NameInsurance);
        return true;
    }
    if (fInsuranceTitleTaken(title, vNew ? 0 : vCodeInsurance)) {
        pMsgDuplicate(QStringLiteral("عنوان بیمه "));
        fSetFocus(MyEdit_NameInsurance);
        return true;
    }
    return false;
}

bool TForm_Fee_DefineInsurance::fInUse()
{
    const QString use = fInsuranceUse(vCodeInsurance);
    if (use.isEmpty()) return false;
    pMsgError(use);
    return true;
}

void TForm_Fee_DefineInsurance::pSave()
{
    const InsuranceKindFields fields{
        .title = MyEdit_NameInsurance->text().trimmed(),
        .workPlace = MyEdit_WorkPlaceNO->text().trimmed(),
        .indexKind = std::max(0, FieldBinder::fLookupKey(DBLookupComboBox_IndexKind).toInt()),
        .healthInsurance = std::max(0, ComboBox_TypeInsurance->currentIndex())};
    if (vNew)
        vCodeInsurance = fNewInsuranceKind(fields);
    else
        pSaveInsuranceKind(vCodeInsurance, fields);
}

void TForm_Fee_DefineInsurance::pDelete()
{
    pDeleteInsuranceKind(vCodeInsurance);
}

QVariantList TForm_Fee_DefineInsurance::fSavedKey() const
{
    return {vCodeInsurance};
}

void TForm_Fee_DefineInsurance::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vCodeInsurance, QString::number(vCodeInsurance),
                  MyEdit_NameInsurance->text().trimmed(), QString());
}

template <class Window> void TForm_Fee_DefineInsurance::pOpen()
{
    if (ADO_List->isEmpty()) return;
    Window window(this);
    window.pSetInsurance(vCodeInsurance);
    window.exec();
}

// The items serve insurers other than the social-security organisation, whose files have fixed layouts;
// all kinds share one coding list of items, made on first use.
void TForm_Fee_DefineInsurance::pShowItems()
{
    if (ADO_List->isEmpty() || FieldBinder::fLookupKey(DBLookupComboBox_IndexKind).toInt() <=
                                   int(InsuranceIndexKind::SocialSecurity))
        return;
    if (fAccessDenied(QStringLiteral("اطلاعات پايه"), RightInsuranceItems)) return;
    const QString title = QStringLiteral("آیتمهای دیسکت بیمه");
    try {
        if (ADO_List->value(QStringLiteral("DisketListItems")).toInt() == 0) {
            if (fMsgYesNo(QStringLiteral(
                    "آیتمهای دیسکت بیمه انتخابی تعریف نشده است، مایل به تعریف آن هستید؟")) != mrYes)
                return;
        }
        pLinkInsuranceItems(vCodeInsurance, title);
    } catch (const SqlError &e) {
        return pMsgServerRefusal(e);
    }
    pReOpenDataSet(*ADO_List, QStringLiteral("@RecNo"));
    TForm_Fee_ItemsInsurance items(this);
    items.pSetInsurance(vCodeInsurance);
    items.exec();
}

// Copy remembers a kind's latest year; paste copies that year's table and rates to the kind shown, in
// one transaction, and stays ready to paste into other kinds until Ctrl+B.
void TForm_Fee_DefineInsurance::pCopyPaste()
{
    if (MyEdit_NameInsurance->text().trimmed().isEmpty()) return pMsgEnter(QStringLiteral("عنوان بیمه "));
    try {
        if (Copy_Year.isEmpty()) {
            const QString year = fLatestInsuranceYear(vCodeInsurance);
            if (year.isEmpty()) return pMsgError(QStringLiteral("جدول بیمه تعریف نشده است"));
            Copy_Year = year;
            Copy_InsuranceCode = vCodeInsurance;
            btn_Copy_Paste->setText(QStringLiteral("درج جدول"));
            return;
        }
        if (fInsuranceYearExists(vCodeInsurance, Copy_Year.toInt()))
            return pMsgError(QStringLiteral("برای سال ") + Copy_Year +
                             QStringLiteral(" جدول بیمه تعریف شده  است"));
        if (fAccessDenied(QStringLiteral("ايجاد"), RightInsuranceTableCopy)) return;
        pCopyInsuranceYear(Copy_InsuranceCode, vCodeInsurance, Copy_Year.toInt());
    } catch (const SqlError &e) {
        return pMsgServerRefusal(e);
    }
    pBalloonStatus(1);
}
