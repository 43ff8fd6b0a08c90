#include "master/Unit_Sal_DefineCustomer.h"

#include "Unit_DM_Sale.h"
#include "Unit_Sal_Settings.h"
#include "chart/Unit_Acc_DefinePersona.h"
#include "chart/Unit_Acc_ExchangeForms.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_BaseDataExchange.h"
#include "master/Unit_Sal_BaseInfo.h"
#include "master/Unit_Sal_CreditCustomer.h"
#include "master/Unit_Sal_CustomerAddress.h"
#include "master/Unit_Sal_GroupCustomer.h"
#include "master/Unit_Sal_OtherAddress.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>

namespace {
QComboBox *fList(const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

const QString PickerTitle = QStringLiteral("لیست اشخاص و شرکتها");
} // namespace

TForm_Sal_DefineCustomer::TForm_Sal_DefineCustomer(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_DefineCustomer"));
    setWindowTitle(QStringLiteral("مشتريان"));
    setLayoutDirection(Qt::RightToLeft);
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_DefineCustomer");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3011);
    pSetRight(Verb::Edit, 3012);
    pSetRight(Verb::Delete, 3013);

    ADO_DefineCustomer = new DataSet(this);
    pSetCustomerPaging(*ADO_DefineCustomer);

    MyEdit_CustomerCode = new TMyEdit(this);
    MyEdit_CustomerCode->setObjectName(QStringLiteral("MyEdit_CustomerCode"));
    MyEdit_CustomerName = new TMyEdit(this);
    MyEdit_CustomerName->setReadOnly(true);
    MyEdit_CustomerNameEN = new TMyEdit(this);
    MyEdit_CustomerNameEN->setReadOnly(true);
    MyEdit_NationalCode = new TMyEdit(this);
    MyEdit_NationalCode->setMaxLength(20);
    MyEdit_EconomicCode = new TMyEdit(this);
    MyEdit_EconomicCode->setMaxLength(20);
    ComboBox_Credit =
        fList({QStringLiteral("تفکيک ارزي و ريالي"), QStringLiteral("سرجمع ارزي و ريالي")}, this);
    ComboBox_Owner = fList({QStringLiteral("مالک"), QStringLiteral("استيجاري"), QStringLiteral("سرقفلي"),
                            QStringLiteral("نامعلوم")},
                           this);
    ComboBox_Owner->setVisible(false);
    ComboBox_State = fList({QStringLiteral("فروش مستقيم"), QStringLiteral("فروش غير مستقيم(مشتري بدهکار)"),
                            QStringLiteral("فروش غير مستقيم(واسط بدهکار)")},
                           this);
    ComboBox_Kind = fList({QStringLiteral("عادي"), QStringLiteral("متفرقه")}, this);
    ComboBox_Class =
        fList({QStringLiteral("داخلي"), QStringLiteral("خارجي"), QStringLiteral("داخلي/خارجي")}, this);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);

    MyDBGrid_DefineCustomer = fListGrid(ADO_DefineCustomer,
                                        {{QStringLiteral("CustomerCode"), QStringLiteral("کد")},
                                         {QStringLiteral("CustomerName"), QStringLiteral("عنوان")},
                                         {QStringLiteral("Kind"), QStringLiteral("نوع مشتري")},
                                         {QStringLiteral("Class"), QStringLiteral("کلاس مشتري")},
                                         {QStringLiteral("GroupName"), QStringLiteral("گروه اصلي")},
                                         {QStringLiteral("Active"), QStringLiteral("وضعيت")},
                                         {QStringLiteral("CreateDate"), QStringLiteral("تاریخ ایجاد")}},
                                        this);
    MyDBGrid_DefineCustomer->SetOptions(MyDBGrid_DefineCustomer->Options() | dgMultiSelect);

    AclSelectFormal =
        fAddAction("AclSelectFormal", QStringLiteral("..."), [this] { pSelectFormalExecute(); });
    AclImportFromCompanyAndPersona =
        fAddAction("AclImportFromCompanyAndPersona", QStringLiteral("فراخواني گروهي از اشخاص و شرکتها"),
                   [this] { pImportExecute(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { pFilterExecute(); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclBaseInfo = fAddAction("AclBaseInfo", QStringLiteral("اطلاعات تکميلي"), [this] { pBaseInfoExecute(); });
    AclCreditCustomer =
        fAddAction("AclCreditCustomer", QStringLiteral("اعتبار مشتري"), [this] { pCreditCustomerExecute(); });
    // The customer's agents, a window of the agents' unit reached through its hook.
    QAction *AclSellerCustomer = fAddAction("AclSellerCustomer", QStringLiteral("واسط هاي فروش"), [this] {
        if (fEditing() || ADO_DefineCustomer->isEmpty() || vRecNo == 0) return;
        if (ComboBox_State->currentIndex() <= 0) {
            pMsgInfo(QStringLiteral("وضعیت فروش مشتری مستقیم می باشد."));
            return;
        }
        Registry::fCallHook(QStringLiteral("TForm_Sal_SellerCustomer.pManagerForm"),
                            {vRecNo, MyEdit_CustomerName->text(), QVariant::fromValue<QObject *>(this)});
    });
    AclSellerCustomer->setVisible(
        Registry::fHasHook(QStringLiteral("TForm_Sal_SellerCustomer.pManagerForm")));
    AclAddSellers =
        fAddAction("AclAddSellers", QStringLiteral("ارتباط تمام واسط های فروش به مشتریان "), [this] {
            if (fEditing() || ADO_DefineCustomer->isEmpty()) return;
            if (fMsgYesNo(QStringLiteral(
                    "برای مرتبط ساختن تمام واسط های فروش به مشتریان  دکمه بله را کلیک کنید!")) != mrYes)
                return;
            fAddSellers();
            pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد"));
        });
    // The customer's group of the main grouping, the groups' window opened for this customer.
    AclGroup = fAddAction("AclGroup", QStringLiteral("گروه اصلي مشتري"), [this] {
        if (fEditing() || ADO_DefineCustomer->isEmpty() || vRecNo == 0) return;
        const int recNo = vRecNo;
        TForm_Sal_GroupCustomer::pShowForCustomer(this, recNo);
        pReadList();
        ADO_DefineCustomer->locate({QStringLiteral("RecNo")}, {recNo});
        AclSearchExecute();
    });
    AclAttach = fAddAction("AclAttach", QStringLiteral("الصاق ضمائم"), [this] {
        if (fEditing() || ADO_DefineCustomer->isEmpty() || vRecNo == 0) return;
        if (fAccessDenied(QStringLiteral("ضمائم"), 3233)) return;
        TForm_Main_AttachFile files(this);
        files.pManagerForm(QStringLiteral("Sal"), QStringLiteral("Tbl_AttachFileDocument"),
                           QStringLiteral("RefCustomer"), vRecNo);
        fShowFormModal(files);
    });
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] { pConfPrint(1); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pConfPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pConfPrint(3); });
    if (const ExchangeKind *kind = fSalExchangeKind(QStringLiteral("DefineCustomer"))) {
        const auto open = [this, kind](bool send) {
            pOpenExchangeForm(this, *kind, send);
            pReadList();
            AclSearchExecute();
        };
        AclExportData = fAddAction("AclExportData", QStringLiteral("ارسال اطلاعات"), [open] { open(true); });
        AclImportData =
            fAddAction("AclImportData", QStringLiteral("دريافت اطلاعات"), [open] { open(false); });
        AclExportData->setVisible(fTransferMaster());
        AclImportData->setVisible(fTransferBranch());
    }

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addActions({AclBaseInfo, AclCreditCustomer});
    TradeWidgets::fMenuButton(toolBar, QStringLiteral("گروه و واسط ها"),
                              {AclGroup, AclSellerCustomer, AclAddSellers}, "ToolButton_Customer");
    toolBar->addActions({AclAttach, AclImportFromCompanyAndPersona, AclFilter});
    toolBar->addSeparator();
    QList<QAction *> outputs{AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo};
    if (AclExportData) outputs << AclExportData << AclImportData;
    TradeWidgets::fMenuButton(toolBar, QStringLiteral("چاپ و ارسال"), outputs, "ToolButton_Output");
    toolBar->addAction(AclExit);

    auto *fields = new QFormLayout;
    auto *code = new QHBoxLayout;
    code->addWidget(MyEdit_CustomerCode);
    auto *pick = new QToolBar(this);
    pick->addAction(AclSelectFormal);
    code->addWidget(pick);
    fields->addRow(QStringLiteral("کد مشتری :"), code);
    fields->addRow(QStringLiteral("عنوان :"), MyEdit_CustomerName);
    fields->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_CustomerNameEN);
    fields->addRow(QStringLiteral("کد ملی :"), MyEdit_NationalCode);
    fields->addRow(QStringLiteral("کد اقتصادی :"), MyEdit_EconomicCode);
    auto *lists = new QFormLayout;
    lists->addRow(QStringLiteral("کنترل اعتبار :"), ComboBox_Credit);
    lists->addRow(QStringLiteral("وضعيت فروش مشتري :"), ComboBox_State);
    lists->addRow(QStringLiteral("نوع مشتري :"), ComboBox_Kind);
    lists->addRow(QStringLiteral("کلاس مشتري :"), ComboBox_Class);
    lists->addRow(CheckBox_Active);
    auto *top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(lists, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(MyDBGrid_DefineCustomer, 1);

    vFields.bindText(MyEdit_CustomerCode, QStringLiteral("CustomerCode"));
    vFields.bindText(MyEdit_CustomerName, QStringLiteral("CustomerName"));
    vFields.bindText(MyEdit_CustomerNameEN, QStringLiteral("CustomerNameEN"));
    vFields.bindText(MyEdit_NationalCode, QStringLiteral("NationalCode"));
    vFields.bindText(MyEdit_EconomicCode, QStringLiteral("EconomicCode"));
    vFields.bindList(ComboBox_Credit, QStringLiteral("IndexCredit"), 1, 0);
    vFields.bindList(ComboBox_Owner, QStringLiteral("IndexOwner"), 1, 0);
    vFields.bindList(ComboBox_State, QStringLiteral("IndexState"), 1, 0);
    vFields.bindList(ComboBox_Kind, QStringLiteral("IndexKind"), 1, 0);
    vFields.bindList(ComboBox_Class, QStringLiteral("IndexClass"), 1, 0);
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("IsActive"), true);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_DefineCustomer});
    CADO_DefineCustomer();
    setDataSet(ADO_DefineCustomer);

    MyEdit_CustomerCode->setMaxLength(SalSession.SalLenCustomer);
    AclBaseInfo->setVisible(!fAccessDenied(QString(), 3014));
    AclCreditCustomer->setVisible(!fAccessDenied(QString(), 3030));
    AclNew->setVisible(true);
    resize(1000, 620);
}

TForm_Sal_DefineCustomer::~TForm_Sal_DefineCustomer()
{
    MyDBGrid_DefineCustomer->SetDataSource(nullptr);
    setDataSet(nullptr);
}

bool TForm_Sal_DefineCustomer::CADO_DefineCustomer(const FilterClause &filter)
{
    vFilter = filter;
    const SqlStatement rows = fSalCustomerRows(filter);
    try {
        ADO_DefineCustomer->close();
        ADO_DefineCustomer->setSql(rows.sql, rows.values);
        ADO_DefineCustomer->setUniqueTable(QStringLiteral("Sal.Tbl_DefineCustomer"));
        ADO_DefineCustomer->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}

void TForm_Sal_DefineCustomer::pReadList()
{
    CADO_DefineCustomer(vFilter);
}

void TForm_Sal_DefineCustomer::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    AclNew->setEnabled(AclNew->isEnabled() && Session.CompanyIsPrimary);
    AclDelete->setEnabled(AclDelete->isEnabled() && Session.CompanyIsPrimary);
    AclImportFromCompanyAndPersona->setEnabled(Session.CompanyIsPrimary);
    AclSelectFormal->setEnabled(false);
}

void TForm_Sal_DefineCustomer::AclDeleteExecute()
{
    if (!Session.CompanyIsPrimary) return;
    TFormBase::AclDeleteExecute();
}

void TForm_Sal_DefineCustomer::AclFetchExecute()
{
    vRecNo = ADO_DefineCustomer->value(QStringLiteral("RecNo")).toInt();
    vRefFormal = ADO_DefineCustomer->value(QStringLiteral("RefFormal")).toInt();
    vStateFormal = ADO_DefineCustomer->value(QStringLiteral("StateFormal")).toInt();
    vLockNational = ADO_DefineCustomer->value(QStringLiteral("LockNational")).toInt() == 1;
    vLockEconomic = ADO_DefineCustomer->value(QStringLiteral("LockEconomic")).toInt() == 1;
    TFormBase::AclFetchExecute();
    pCodeCustomerLen();
}

void TForm_Sal_DefineCustomer::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    vRefFormal = 0;
    vStateFormal = 0;
    vLockNational = true;
    vLockEconomic = true;
    vInUse = false;
}

void TForm_Sal_DefineCustomer::AclNewExecute()
{
    if (!Session.CompanyIsPrimary) return;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    pLockIdentifiers();
    AclSelectFormal->setEnabled(true);
    MyEdit_CustomerCode->setFocus();
}

void TForm_Sal_DefineCustomer::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    // A used customer keeps its code and detail account; everything else may change.
    try {
        vInUse = !fSalCustomerUse(vRecNo).isEmpty();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        vInUse = true;
    }
    MyEdit_CustomerCode->setReadOnly(vInUse);
    AclSelectFormal->setEnabled(!vInUse);
    pFetchInfo(true);
    pLockIdentifiers();
}

void TForm_Sal_DefineCustomer::pLockIdentifiers()
{
    MyEdit_NationalCode->setReadOnly(vLockNational);
    MyEdit_EconomicCode->setReadOnly(vLockEconomic);
    MyEdit_CustomerName->setReadOnly(true);
    MyEdit_CustomerNameEN->setReadOnly(true);
}

void TForm_Sal_DefineCustomer::pCodeCustomerLen()
{
    MyEdit_CustomerCode->setMaxLength(vStateFormal == 3 ? SalSession.SalLenCustomerCompany
                                                        : SalSession.SalLenCustomer);
}

void TForm_Sal_DefineCustomer::pSelectFormalExecute()
{
    if (!fEditing()) return;
    TForm_MultiList list(this);
    pSetCustomerPaging(*list.ADO_MultiList);
    list.pPopupForm(QStringLiteral("Acc_DefinePersona"), RightNewPersona);
    // A new company has no person: where one is made, and by whom.
    list.pSetEmptyReason(
        QStringLiteral("شخص یا شرکتی نیست که مشتری دیگری نباشد: ") +
        TForm_MultiList::fWhereMade(QStringLiteral("«سرفصل حسابها» → «تفضيلي»"), RightNewPersona));
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), PickerTitle, QStringLiteral("CodeFormal"),
                  QStringLiteral("کد"), QStringLiteral("NameFormal"), QStringLiteral("عنوان"),
                  fSalFreeFormalsTerm(false), QVariantList{vNew ? 0 : vRefFormal}, false);
    const int before = fLastCustomer();
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) {
        pShowCustomersMadeMeanwhile(before);
        return;
    }
    list.ADO_MultiList->setRecNo(chosen.first());
    pTakeFormal(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
}

int TForm_Sal_DefineCustomer::fLastCustomer()
{
    return fSalLastCustomer();
}

// A person made from the picker's «افزودن آيتم جديد به ليست» and ticked there as a customer is a customer
// already, so the picker no longer offers him: the new entry gives way to him in the list, and the user is
// told, instead of an empty list that says no one is left.
void TForm_Sal_DefineCustomer::pShowCustomersMadeMeanwhile(int before)
{
    const int last = fLastCustomer();
    if (last <= before) return;
    const QString name = fSalCustomerFormalName(last);
    AclSearchExecute();
    pReadList();
    ADO_DefineCustomer->locate({QStringLiteral("RecNo")}, {last});
    AclSearchExecute();
    pMsgInfo(QStringLiteral("«%1» در «معرفي اشخاص» به عنوان مشتری معرفی شد و اکنون در فهرست مشتریان است.")
                 .arg(name));
}

void TForm_Sal_DefineCustomer::pTakeFormal(int recNo)
{
    SalCustomerFormal account;
    if (!fSalCustomerFormal(recNo, &account)) return;
    vRefFormal = recNo;
    vStateFormal = account.state;
    pCodeCustomerLen();
    MyEdit_CustomerCode->setText(account.code);
    MyEdit_CustomerName->setText(account.name);
    MyEdit_CustomerNameEN->setText(account.nameEn);
    pFetchInfo();
}

void TForm_Sal_DefineCustomer::pFetchInfo(bool keepOpen)
{
    if (vRefFormal == 0) return;
    QString national;
    QString economic;
    pSalFormalIdentifiers(vStateFormal, vRefFormal, &national, &economic);
    if (vStateFormal == 2) {
        vLockNational = !national.isEmpty();
        vLockEconomic = false;
    } else {
        vLockNational = true;
        vLockEconomic = !economic.isEmpty();
    }
    // A locked box shows the account's identifier; an open one keeps what it holds, unless asked not to.
    if (vLockNational || !keepOpen || MyEdit_NationalCode->text().trimmed().isEmpty())
        MyEdit_NationalCode->setText(national);
    if (vLockEconomic || !keepOpen || MyEdit_EconomicCode->text().trimmed().isEmpty())
        MyEdit_EconomicCode->setText(economic);
    if (fEditing()) pLockIdentifiers();
}

bool TForm_Sal_DefineCustomer::fErrorInsert()
{
    // Several rows take only the five lists: nothing else is checked.
    if (!vNew && MyDBGrid_DefineCustomer->SelectedRows().size() > 1) return false;
    const QString code = MyEdit_CustomerCode->text().trimmed();
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد مشتری"));
        fSetFocus(MyEdit_CustomerCode);
        return true;
    }
    if (vRefFormal == 0 || (vStateFormal != 2 && vStateFormal != 3)) {
        pMsgError(
            QStringLiteral("مشتری را انتخاب کنید: شخص یا شرکت مشتری را با «...» کنار «کد مشتری» از «%1» "
                           "بردارید؛ شخص یا شرکت تازه در «سرفصل حسابها» → «تفضيلي» تعریف می شود.")
                .arg(PickerTitle));
        return true;
    }
    const QString error =
        fSalCustomerCodeError(code, vStateFormal, vNew ? QVariant() : QVariant(vRecNo));
    if (!error.isEmpty()) {
        pMsgError(error);
        fSetFocus(MyEdit_CustomerCode);
        return true;
    }
    return false;
}

bool TForm_Sal_DefineCustomer::fInUse()
{
    const QString use = fSalCustomerUse(vRecNo);
    if (use.isEmpty()) return false;
    pMsgError(use);
    return true;
}

void TForm_Sal_DefineCustomer::pSave()
{
    const SalCustomerLists lists{ComboBox_Credit->currentIndex() + 1, ComboBox_Owner->currentIndex() + 1,
                                 ComboBox_Kind->currentIndex() + 1, ComboBox_Class->currentIndex() + 1,
                                 ComboBox_State->currentIndex() + 1};
    const QStringList chosen = MyDBGrid_DefineCustomer->fChosenValues(QStringLiteral("RecNo"));
    if (!vNew && chosen.size() > 1) {
        QList<int> keys;
        for (const QString &key : chosen)
            keys << key.toInt();
        pSalSetCustomersLists(keys, lists);
        vSavedRecNo = vRecNo;
        return;
    }
    if (!vNew) pFetchInfo(true);
    const auto text = [](const TMyEdit *edit) {
        const QString value = edit->text().trimmed();
        return value.isEmpty() ? QVariant() : QVariant(value);
    };
    const SalCustomer customer{vLockNational ? 1 : 0,
                               vLockEconomic ? 1 : 0,
                               vRefFormal,
                               MyEdit_CustomerCode->text().trimmed(),
                               text(MyEdit_NationalCode),
                               text(MyEdit_EconomicCode),
                               lists,
                               CheckBox_Active->isChecked() ? 1 : 0};
    if (vNew) {
        // The account's address data go with the new customer, or neither stays.
        vSavedRecNo = fSalInsertCustomer(customer, vStateFormal);
    } else {
        vSavedRecNo = vRecNo;
        pSalUpdateCustomer(vRecNo, customer, fEditVersion());
    }
}

void TForm_Sal_DefineCustomer::pDelete()
{
    pSalDeleteCustomer(vRecNo);
}

QVariantList TForm_Sal_DefineCustomer::fSavedKey() const
{
    return {vSavedRecNo};
}

QList<CustomerRefusal> TForm_Sal_DefineCustomer::fCreateCustomers(const QList<int> &formals)
{
    int last = 0;
    const QList<CustomerRefusal> refused = fSalCreateCustomers(formals, &last);
    CADO_DefineCustomer(vFilter);
    if (last != 0) ADO_DefineCustomer->locate({QStringLiteral("RecNo")}, {last});
    return refused;
}

void TForm_Sal_DefineCustomer::pImportExecute()
{
    if (fEditing() || fAccessDenied(QStringLiteral("ايجاد"), 3011)) return;
    TForm_MultiList list(this);
    pSetCustomerPaging(*list.ADO_MultiList);
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), PickerTitle, QStringLiteral("CodeFormal"),
                  QStringLiteral("کد"), QStringLiteral("NameFormal"), QStringLiteral("عنوان"),
                  fSalFreeFormalsTerm(true), QVariantList{0}, true);
    fShowFormModal(list);
    QList<int> formals;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        formals << list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    }
    pImportFormals(formals);
}

void TForm_Sal_DefineCustomer::pImportFormals(const QList<int> &formals)
{
    if (!Session.CompanyIsPrimary) return;
    if (formals.isEmpty()) {
        pMsgInfo(QStringLiteral("هيچ حساب تفضيلي انتخاب نشده است؛ مشتري ايجاد نشد."));
        return;
    }
    QList<CustomerRefusal> refused;
    try {
        refused = fCreateCustomers(formals);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    AclSearchExecute();
    const int made = formals.size() - refused.size();
    if (refused.isEmpty()) {
        pBalloonStatus(1);
        return;
    }
    QStringList lines{QStringLiteral("%1 مشتري ايجاد شد. حساب هاي زير ايجاد نشدند:").arg(made)};
    for (const CustomerRefusal &r : refused)
        lines << QStringLiteral("%1 - %2 : %3").arg(r.code, r.name, r.reason);
    pMsgError(lines.join(u'\n'));
}

void TForm_Sal_DefineCustomer::pFilterExecute()
{
    if (fEditing()) return;
    fShowFormModal(fFilterDialog());
}

TForm_Main_Filter &TForm_Sal_DefineCustomer::fFilterDialog()
{
    if (!Form_Filter) {
        Form_Filter = new TForm_Main_Filter(this);
        Form_Filter->pClearItems();
        Form_Filter->pAddItemInt(QStringLiteral("c.CustomerCode"), QStringLiteral("کد مشتری"));
        const QList<QPair<const char *, const char *>> texts{{"c.CustomerName", "عنوان مشتری"},
                                                             {"c.CustomerNameEN", "عنوان لاتین"},
                                                             {"c.NationalCode", "کد ملی"},
                                                             {"c.EconomicCode", "کد اقتصادی"}};
        for (const auto &[field, caption] : texts)
            Form_Filter->pAddItemStr(QLatin1String(field), QString::fromUtf8(caption));
        Form_Filter->pAddItemCheck(QStringLiteral("c.IndexCredit"), QStringLiteral("کنترل اعتبار"),
                                   QStringLiteral("تفکيک ارزي و ريالي,سرجمع ارزي و ريالي"),
                                   QStringLiteral("1,2"));
        Form_Filter->pAddItemCheck(QStringLiteral("c.IndexClass"), QStringLiteral("کلاس مشتری"),
                                   QStringLiteral("داخلی,خارجی,داخلی/خارجی"), QStringLiteral("1,2,3"));
        Form_Filter->pAddItemCheck(
            QStringLiteral("c.IndexState"), QStringLiteral("وضعیت فروش مشتری"),
            QStringLiteral("فروش مستقيم,فروش غير مستقيم(مشتري بدهکار),فروش غير مستقيم(واسط بدهکار)"),
            QStringLiteral("1,2,3"));
        pAddInfoFilterItems(*Form_Filter, true);
        Form_Filter->pAddItemDBGrid(QStringLiteral("g.RefGroup;RecNo"), QStringLiteral("گروه اصلی"),
                                    QStringLiteral("Sal.Tbl_GroupCustomer"),
                                    fSalCustomerMainGroupsTerm(),
                                    QStringLiteral("RecNo,GroupCode,GroupName"),
                                    QStringLiteral("کد,کد,عنوان"), QStringLiteral("0,80,200"));
        Form_Filter->pSetProcedure([this] {
            CADO_DefineCustomer(Form_Filter->fSQLTerm());
            AclSearchExecute();
            Form_Filter->accept();
        });
    }
    return *Form_Filter;
}

void TForm_Sal_DefineCustomer::pBaseInfoExecute()
{
    if (fEditing() || ADO_DefineCustomer->isEmpty() || vRecNo == 0) return;
    if (!Form_InfoCustomer) Form_InfoCustomer = new TForm_Sal_BaseInfo(this);
    Form_InfoCustomer->pManagerForm(vRecNo, vStateFormal, vRefFormal, MyEdit_CustomerCode->text(),
                                    MyEdit_CustomerName->text());
    fShowFormModal(*Form_InfoCustomer);
}

void TForm_Sal_DefineCustomer::pCreditCustomerExecute()
{
    if (fEditing() || ADO_DefineCustomer->isEmpty() || vRecNo == 0) return;
    TForm_Sal_CreditCustomer credit(this);
    credit.pSetCustomer(vRecNo, MyEdit_CustomerCode->text(), MyEdit_CustomerName->text());
    fShowFormModal(credit);
}

QString TForm_Sal_DefineCustomer::fSqlExport(QVariantList &values) const
{
    const SqlStatement rows = fSalCustomerExport(vFilter);
    values = rows.values;
    return rows.sql;
}

void TForm_Sal_DefineCustomer::pConfPrint(int mode)
{
    if (fEditing()) return;
    QVariantList values;
    const QString sql = fSqlExport(values);
    pReportRows(this, mode, QStringLiteral("Rep_Sal_DefineCustomer"), windowTitle(), sql, values);
}

int TForm_Sal_DefineCustomer::fAddSellers()
{
    QList<int> rows = MyDBGrid_DefineCustomer->SelectedRows();
    if (rows.isEmpty() && ADO_DefineCustomer->recNo() > 0) rows << ADO_DefineCustomer->recNo() - 1;
    int linked = 0;
    for (int row : rows) {
        try {
            linked += fSalLinkAllSellers(ADO_DefineCustomer->valueAt(row, QStringLiteral("RecNo")));
        } catch (const SqlError &e) {
            pMsgServerRefusal(e);
        }
    }
    return linked;
}

void TForm_Sal_DefineCustomer::AclExportToExecute()
{
    const QString title = QStringLiteral("لیست مشتریان");
    if (fEditing() || !fExcelExportAllowed(this, title)) return;
    DataSet rows;
    QVariantList values;
    try {
        rows.setSql(fSqlExport(values), values);
        rows.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    TMyDBGrid grid;
    const QList<QPair<const char *, const char *>> columns{{"CustomerCode", "کد"},
                                                           {"CustomerName", "عنوان"},
                                                           {"CustomerNameEN", "عنوان لاتین"},
                                                           {"RouterName", "گروه اصلی"},
                                                           {"Credit", "کنترل اعتبار"},
                                                           {"Kind", "نوع مشتری"},
                                                           {"Class", "کلاس مشتری"},
                                                           {"State", "وضعیت فروش مشتری"},
                                                           {"Owner", "نوع مالکیت"},
                                                           {"NationalCode", "کد ملی"},
                                                           {"EconomicCode", "کد اقتصادی"},
                                                           {"Active", "وضعیت"},
                                                           {"MailBox", "صندوق پستی"},
                                                           {"PostalCode", "کد پستی"},
                                                           {"Email", "پست الکترونیکی"},
                                                           {"Code", "کد شهرستان"},
                                                           {"Tel", "تلفن"},
                                                           {"Fax", "دورنگار"},
                                                           {"Mobile", "تلفن همراه"},
                                                           {"Tableau", "تابلو"},
                                                           {"Address", "آدرس"},
                                                           {"City", "شهر"},
                                                           {"Province", "استان"}};
    for (const auto &[field, caption] : columns)
        TForm_Main_ExportTo::pAddColumn(&grid, QLatin1String(field), QString::fromUtf8(caption), false,
                                        QString(), 0);
    TForm_Main_ExportTo window(this);
    window.AddFieldToLisBox(&rows, &grid, title, title);
    fShowFormModal(window);
}

namespace {
// The buyer of the sale document a warehouse row was taken from (saleRow: the sale row's key), to look
// at: an ordinary customer's addresses, only the one for transport when there is one, else on the
// document's own; a miscellaneous customer's one-off buyer.
void pShowSaleRowBuyer(QWidget *parent, int saleRow)
{
    SalSaleRowBuyer buyer;
    try {
        if (!fSalSaleRowBuyer(saleRow, &buyer)) return;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (fAccessDenied(QStringLiteral("ويرايش"), 3183, buyer.document, true,
                      QStringLiteral("[Sal].[Tbl_HeadDocument]")))
        return;
    if (buyer.kind != 1) {
        TForm_Sal_OtherAddress other(parent);
        other.pManageForm(buyer.document, false);
        other.pFetchAddress();
        fShowFormModal(other);
        return;
    }
    TForm_Sal_CustomerAddress addresses(parent);
    addresses.ManageForm(buyer.customer, buyer.code, buyer.name, true);
    if (!addresses.CADO_BaseInfo()) return;
    DataSet &rows = *addresses.ADO_BaseInfo;
    const int transport = rows.fieldIndex(QStringLiteral("Transport"));
    bool forTransport = false;
    for (int row = 0; row < rows.recordCount() && !forTransport; ++row)
        forTransport = rows.valueAt(row, QStringLiteral("Transport")).toInt() == 1;
    if (forTransport)
        rows.setFilter([transport](const QVariantList &row) { return row.value(transport).toInt() == 1; });
    else
        addresses.vRefAddress = buyer.address;
    fShowFormModal(addresses);
}
} // namespace

void pRegisterSalCustomerForms()
{
    Registry::pRegisterHook(
        QStringLiteral("TForm_Sal_CustomerAddress.pShowForSaleRow"), [](const QVariantList &a) {
            pShowSaleRowBuyer(qobject_cast<QWidget *>(a.value(0).value<QObject *>()), a.value(1).toInt());
            return QVariant();
        });
    Registry::pRegisterFormClass<TForm_Sal_DefineCustomer>("TForm_Sal_DefineCustomer");
    Registry::pRegisterFormClass<TForm_Sal_BaseInfo>("TForm_Sal_BaseInfo");
    Registry::pRegisterFormClass<TForm_Sal_CustomerAddress>("TForm_Sal_CustomerAddress");
    Registry::pRegisterFormClass<TForm_Sal_OtherAddress>("TForm_Sal_OtherAddress");
}
