#include "shop/Unit_Store_POS.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_RecordVersion.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "shop/Unit_Store_POSData.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QToolBar>

TForm_Store_POS::TForm_Store_POS(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Store_POS"));
    setWindowTitle(QStringLiteral("تعریف دستگاه کارت خوان(POS)"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Id")};
    vBalloonNew = 1;
    vBalloonChanged = 1;

    ADO_POS = new DataSet(this);
    const SqlStatement terminals = fStorePOSRows();
    ADO_POS->setSql(terminals.sql, terminals.values);
    ADO_POS->open();

    MyEdit_NameAccount = new TMyEdit(this);
    MyEdit_NameAccount->setReadOnly(true);
    MyEdit_NumberAccount = new TMyEdit(this);
    MyEdit_NumberAccount->setReadOnly(true);
    MyEdit_BankCardNumber = new TMyEdit(this);
    MyEdit_Serial = new TMyEdit(this);
    MyEdit_Terminal = new TMyEdit(this);
    MyEdit_Port = new TMyEdit(this);
    MyEdit_IP = new TMyEdit(this);
    for (TMyEdit *edit : {MyEdit_BankCardNumber, MyEdit_Serial, MyEdit_Terminal, MyEdit_Port, MyEdit_IP})
        edit->setMaxLength(50);

    MyDBGrid_POS = fListGrid(ADO_POS,
                             {{QStringLiteral("NameAccount"), QStringLiteral("نام حساب بانکی")},
                              {QStringLiteral("BankCardNumber"), QStringLiteral("شماره کارت")},
                              {QStringLiteral("POS_Serial"), QStringLiteral("سریال دستگاه")}},
                             this);

    AclChooseAccount =
        fAddAction("AclChooseAccount", QStringLiteral("..."), [this] { AclChooseAccountExecute(); });
    AclPrinting->setVisible(false);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});

    auto *accountRow = new QHBoxLayout;
    accountRow->addWidget(MyEdit_NameAccount, 1);
    auto *chooser = new QToolBar(this);
    chooser->addAction(AclChooseAccount);
    accountRow->addWidget(chooser);
    auto *account = new QGroupBox(QStringLiteral("مشخصات حساب"), this);
    auto *accountFields = new QFormLayout(account);
    accountFields->addRow(QStringLiteral("نام حسب بانکی:"), accountRow);
    accountFields->addRow(QStringLiteral("شماره حساب:"), MyEdit_NumberAccount);
    accountFields->addRow(QStringLiteral("شماره کارت:"), MyEdit_BankCardNumber);
    auto *device = new QGroupBox(QStringLiteral("مشخصات دستگاه pos"), this);
    auto *deviceFields = new QFormLayout(device);
    deviceFields->addRow(QStringLiteral("سریال دستگاه:"), MyEdit_Serial);
    deviceFields->addRow(QStringLiteral("شماره ترمینال:"), MyEdit_Terminal);
    deviceFields->addRow(QStringLiteral("پورت:"), MyEdit_Port);
    deviceFields->addRow(QStringLiteral("آدرس IP:"), MyEdit_IP);

    auto *groups = new QVBoxLayout;
    groups->addWidget(account);
    groups->addWidget(device);
    groups->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(MyDBGrid_POS, 3);
    body->addLayout(groups, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);

    vFields.bindText(MyEdit_BankCardNumber, QStringLiteral("BankCardNumber"));
    vFields.bindText(MyEdit_Serial, QStringLiteral("POS_Serial"));
    vFields.bindText(MyEdit_Terminal, QStringLiteral("POS_Terminal"));
    vFields.bindText(MyEdit_Port, QStringLiteral("POS_Port"));
    vFields.bindText(MyEdit_IP, QStringLiteral("POS_IP"));
    addEditControls(vFields.fControls() + QList<QWidget *>{chooser});
    addBrowseControls({MyDBGrid_POS});
    setDataSet(ADO_POS);
    AclSearchExecute();
    resize(860, 460);
}

TForm_Store_POS::~TForm_Store_POS()
{
    setDataSet(nullptr);
}

void TForm_Store_POS::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_POS);
}

int TForm_Store_POS::fId() const
{
    return ADO_POS->isEmpty() ? 0 : ADO_POS->value(QStringLiteral("Id")).toInt();
}

void TForm_Store_POS::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    pSetAccount(ADO_POS->value(QStringLiteral("RNAccountBank")).toInt(),
                ADO_POS->asString(QStringLiteral("NameAccount")),
                ADO_POS->asString(QStringLiteral("NumberAccount")));
}

void TForm_Store_POS::AclClearExecute()
{
    TFormBase::AclClearExecute();
    pSetAccount(0, QString(), QString());
}

void TForm_Store_POS::pSetAccount(int recNo, const QString &name, const QString &number)
{
    vRNAccountBank = recNo;
    MyEdit_NameAccount->setText(name);
    MyEdit_NumberAccount->setText(number);
}

void TForm_Store_POS::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (fEditing()) fSetFocus(MyEdit_NameAccount);
}

void TForm_Store_POS::AclEditExecute()
{
    if (ADO_POS->isEmpty() || fUsed(QStringLiteral("اصلاح"))) return;
    TFormBase::AclEditExecute();
}

bool TForm_Store_POS::fUsed(const QString &word) const
{
    if (fId() == 0 || !fStorePOSInUse(fId())) return false;
    pMsgNotAllowed(word);
    return true;
}

void TForm_Store_POS::AclDeleteExecute()
{
    if (ADO_POS->isEmpty() || fUsed(QStringLiteral("حذف"))) return;
    TFormBase::AclDeleteExecute();
}

void TForm_Store_POS::AclChooseAccountExecute()
{
    if (!fEditing()) return;
    TForm_MultiList list(this);
    try {
        list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست حساب های بانکی"),
                      QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                      QStringLiteral("عنوان"), fStorePOSBankAccountsTerm(), false);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (fShowFormModal(list) != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    const int recNo = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    QString title, number;
    if (fStoreBankAccount(recNo, &title, &number)) pSetAccount(recNo, title, number);
}

bool TForm_Store_POS::fErrorInsert()
{
    if (vRNAccountBank == 0 || MyEdit_NameAccount->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("نام حساب بانکی"));
        fSetFocus(MyEdit_NameAccount);
        return true;
    }
    if (fStorePOSSerialHeld(MyEdit_Serial->text().trimmed(), vNew ? 0 : fId())) {
        pMsgDuplicate(QStringLiteral("شماره سریال"));
        fSetFocus(MyEdit_Serial);
        return true;
    }
    return false;
}

void TForm_Store_POS::pSave()
{
    vSavedId = fStoreSavePOS({vNew ? 0 : fId(), vRNAccountBank, MyEdit_BankCardNumber->text().trimmed(),
                              MyEdit_Serial->text().trimmed(), MyEdit_Terminal->text().trimmed(),
                              MyEdit_Port->text().trimmed(), MyEdit_IP->text().trimmed(), fEditVersion()});
}

void TForm_Store_POS::pDelete()
{
    pStoreDeletePOS(fId(), ADO_POS->value(RecordVersionColumn));
}

QVariantList TForm_Store_POS::fSavedKey() const
{
    return {vSavedId};
}
