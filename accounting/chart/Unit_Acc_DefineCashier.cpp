#include "chart/Unit_Acc_DefineCashier.h"

#include "chart/Unit_Acc_DefineCash.h"
#include "chart/Unit_Acc_DefineCashData.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_LogIn.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QStatusBar>

TForm_Acc_DefineCashier::TForm_Acc_DefineCashier(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineCashier"));
    setWindowTitle(QStringLiteral("تعريف صندوقدار"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("Tbl_Acc_DefineCashier");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 524);
    pSetRight(Verb::Edit, 525);
    pSetRight(Verb::Delete, 526);

    ADO_DefineCashier = new DataSet(this);
    MyEdit_NamePersona = new TMyEdit(this);
    MyEdit_NamePersona->installEventFilter(this);
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_EndDate = new TMyEdit(this);
    for (TMyEdit *edit : {MyEdit_StartDate, MyEdit_EndDate}) {
        edit->SetEditMode(edShamsiDate);
        edit->setMaxLength(10);
    }
    AclSelectPersona =
        fAddAction("AclSelectPersona", QStringLiteral("لیست اشخاص"), [this] { AclSelectPersonaExecute(); });
    MyDBGrid_ListCashier = fListGrid(ADO_DefineCashier,
                                     {{QStringLiteral("NoOrder"), QStringLiteral("ترتيب")},
                                      {QStringLiteral("vCodePersona"), QStringLiteral("کد صندوقدار")},
                                      {QStringLiteral("NamePersona"), QStringLiteral("نام صندوقدار")},
                                      {QStringLiteral("StartDate"), QStringLiteral("تاريخ شروع")},
                                      {QStringLiteral("EndDate"), QStringLiteral("تاريخ پايان")}},
                                     this);
    QHBoxLayout *personaRow = fPickerRow(this, MyEdit_NamePersona, AclSelectPersona);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام صندوقدار :"), personaRow);
    fields->addRow(QStringLiteral("تاريخ شروع :"), MyEdit_StartDate);
    fields->addRow(QStringLiteral("تاريخ پايان :"), MyEdit_EndDate);
    StatusBar = fLayChildWindow(
        this,
        QList<QAction *>{AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast}
            << fListPrintActions(
                   this, [] { return QStringLiteral("Rep_Acc_DefineCashier"); }, ADO_DefineCashier,
                   AclPrinting)
            << AclExit,
        fields, MyDBGrid_ListCashier);

    vFields.bindText(MyEdit_StartDate, QStringLiteral("StartDate"));
    vFields.bindText(MyEdit_EndDate, QStringLiteral("EndDate"));
    addEditControls(vFields.fControls() << MyEdit_NamePersona);
    addBrowseControls({MyDBGrid_ListCashier});
    connect(AclOk, &QAction::enabledChanged, AclSelectPersona, &QAction::setEnabled);
    AclSelectPersona->setEnabled(false);
    pSetCash(0, QString(), QString());
    setDataSet(ADO_DefineCashier);
    resize(600, 420);
}

TForm_Acc_DefineCashier::~TForm_Acc_DefineCashier()
{
    setDataSet(nullptr);
}

void TForm_Acc_DefineCashier::pSetCash(int refCash, const QString &nameCash, const QString &dateOpen)
{
    vRefCash = refCash;
    vDateOpen = dateOpen.trimmed();
    StatusBar->showMessage(QStringLiteral("نام صندوق : ") + nameCash);
    // Read afresh each time the window is shown, also for the box shown before (others change its rows).
    ADO_DefineCashier->close();
    const SqlStatement rows = fAccCashierRows(vRefCash);
    ADO_DefineCashier->setSql(rows.sql, rows.values);
    ADO_DefineCashier->open();
    AclSearchExecute();
}

void TForm_Acc_DefineCashier::pChoosePersona(int recNo, const QString &name, int group)
{
    vRNPersona = recNo;
    vGroup = group;
    MyEdit_NamePersona->setText(name);
}

bool TForm_Acc_DefineCashier::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MyEdit_NamePersona && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!fEditing() || MyEdit_NamePersona->isReadOnly()) return TFormBase::eventFilter(watched, event);
        if (key->key() == Qt::Key_Backspace) {
            pChoosePersona(0, QString());
            return true;
        }
        if (!key->text().isEmpty()) {
            AclSelectPersonaExecute();
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

void TForm_Acc_DefineCashier::AclSelectPersonaExecute()
{
    if (!fEditing() || MyEdit_NamePersona->isReadOnly()) return;
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {2};
    picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست اشخاص"), filter, false);
    fShowFormModal(picker);
    if (picker.vCodeFormal.isEmpty()) return;
    pChoosePersona(picker.vRNFormal.toInt(), picker.vNameFormal, picker.vRNGroupFormal.toInt());
}

void TForm_Acc_DefineCashier::AclFetchExecute()
{
    vRecNo = ADO_DefineCashier->value(QStringLiteral("RecNo")).toInt();
    vNoOrder = ADO_DefineCashier->value(QStringLiteral("NoOrder")).toInt();
    TFormBase::AclFetchExecute();
    MyEdit_EndDate->setText(fShownDate(MyEdit_EndDate->text()));
    pChoosePersona(ADO_DefineCashier->value(QStringLiteral("RNPersona")).toInt(),
                   ADO_DefineCashier->asString(QStringLiteral("NamePersona")),
                   ADO_DefineCashier->value(QStringLiteral("RNGroupFormal")).toInt());
}

void TForm_Acc_DefineCashier::AclClearExecute()
{
    vRecNo = 0;
    vNoOrder = 0;
    TFormBase::AclClearExecute();
    pChoosePersona(0, QString());
}

void TForm_Acc_DefineCashier::AclNewExecute()
{
    // The day after the last cashier's period; none while that period is open. A box's first cashier keeps
    // it from its opening (today for a box without one), not from tomorrow: the box is used the day it is
    // set up.
    bool hasCashier = false;
    const QString lastEnd = fAccLastCashierEnd(vRefCash, &hasCashier);
    QString start;
    if (!hasCashier) {
        start = fShownDate(fAccCashOpenDate(vRefCash));
        if (start.isEmpty()) start = Session.TodaySolar;
    } else if (!fShownDate(lastEnd).isEmpty()) {
        start = fDateAdd(lastEnd, QStringLiteral("Day"), QStringLiteral("+"), 1);
    }
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_StartDate->setText(start);
    fSetFocus(MyEdit_NamePersona);
}

void TForm_Acc_DefineCashier::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    // A cashier named by treasury documents keeps his person.
    const bool used = fErrorChange();
    MyEdit_NamePersona->setReadOnly(used);
    AclSelectPersona->setEnabled(!used);
    fSetFocus(MyEdit_StartDate);
}

bool TForm_Acc_DefineCashier::fErrorChange() const
{
    return vRecNo > 0 && fAccCashierUsed(vRecNo);
}

bool TForm_Acc_DefineCashier::fErrorInsert()
{
    const QString start = MyEdit_StartDate->text().trimmed();
    const QString end = fShownDate(MyEdit_EndDate->text()).trimmed();
    const int recNo = vNew ? 0 : vRecNo;
    QWidget *failed = MyEdit_StartDate;
    if (vRNPersona <= 0) {
        pMsgEnter(QStringLiteral("نام صندوقدار"));
        failed = MyEdit_NamePersona;
    } else if (start.isEmpty()) {
        pMsgEnter(QStringLiteral("تاریخ شروع"));
    } else if (!fValidSolarDate(start)) {
        pMsgInvalid(QStringLiteral("تاریخ شروع"));
    } else if (!fShownDate(vDateOpen).isEmpty() && start < vDateOpen) {
        pMsgError(QStringLiteral("تاریخ شروع نمی توانید زودتر از تاریخ افتتاح صندوق باشد."));
    } else if (!end.isEmpty() && start > end) {
        pMsgError(QStringLiteral("تاریخ پایان باید بعد از تاریخ شروع باشد."));
        failed = MyEdit_EndDate;
    } else if (!end.isEmpty() && !fValidSolarDate(end)) {
        pMsgInvalid(QStringLiteral("تاریخ پایان"));
        failed = MyEdit_EndDate;
    } else if (fAccCashierPersonHeld(vRefCash, vRNPersona, recNo)) {
        pMsgError(QStringLiteral("صندوق دار تکراری می باشد"));
        failed = MyEdit_NamePersona;
    } else if (fAccCashierPeriodHeld(vRefCash, recNo, start, end)) {
        // Two cashiers on one day would leave the box's documents without one owner.
        pMsgError(QStringLiteral("دوره صندوقدار با دوره صندوقدار دیگری از این صندوق هم پوشانی دارد."));
    } else {
        return false;
    }
    fSetFocus(failed);
    return true;
}

void TForm_Acc_DefineCashier::pSave()
{
    // One save per box at a time, so the next position is taken once.
    pAccLockCash(vRefCash);
    const AccCashier cashier{.persona = vRNPersona,
                             .start = MyEdit_StartDate->text().trimmed(),
                             .end = fStoredDate(MyEdit_EndDate->text()),
                             .group = vGroup > 0 ? QVariant(vGroup) : QVariant(QMetaType(QMetaType::Int))};
    if (vNew) {
        vRecNo = fGeneratePK(vKeySchema, vKeyTable);
        pAccInsertCashier(vRecNo, vRefCash, cashier);
    } else {
        pAccUpdateCashier(vRecNo, cashier);
    }
    // The session's user made its own person a cashier: its treasury windows find the box at once, not
    // after the next log-in.
    const QString code = fAccPersonaCode(vRNPersona);
    if (Session.UserPersonaCode != 0 && code.toInt() == Session.UserPersonaCode)
        pSessionPersona(code, Session.UserFullName);
}

bool TForm_Acc_DefineCashier::fInUse()
{
    if (fErrorChange()) {
        pMsgError(QStringLiteral(".صندوقدار در اسناد استفاده شده است"));
        return true;
    }
    if (fAccCashierFollowed(vRefCash, vNoOrder)) {
        pMsgError(QStringLiteral("بعد از صندوقدار انتخابی صندوقدار دیگری تعریف شده است."));
        return true;
    }
    return false;
}

void TForm_Acc_DefineCashier::pDelete()
{
    pAccDeleteCashier(vRecNo);
}

void TForm_Acc_DefineCashier::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vRecNo,
                  ADO_DefineCashier->asString(QStringLiteral("vCodePersona")), MyEdit_NamePersona->text(),
                  QString());
}

QVariantList TForm_Acc_DefineCashier::fSavedKey() const
{
    return {vRecNo};
}
