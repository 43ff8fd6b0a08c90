#include "chart/Unit_Acc_DefineCash.h"

#include "chart/Unit_Acc_DefineCashData.h"
#include "chart/Unit_Acc_DefineCashier.h"
#include "chart/Unit_Acc_FormalKinds.h"
#include "chart/Unit_Acc_StockCash.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QToolBar>

namespace {
const QString BlankDate = QStringLiteral("    /  /  ");
} // namespace

QString fStoredDate(const QString &text)
{
    QString bare = text;
    bare.remove(u'/');
    return bare.trimmed().isEmpty() ? BlankDate : text.trimmed();
}

QString fShownDate(const QString &stored)
{
    return fStoredDate(stored) == BlankDate ? QString() : stored;
}

QHBoxLayout *fPickerRow(QWidget *owner, QLineEdit *field, QAction *pick)
{
    auto *row = new QHBoxLayout;
    row->addWidget(field);
    auto *picker = new QToolBar(owner);
    picker->addAction(pick);
    row->addWidget(picker);
    return row;
}

QStatusBar *fLayChildWindow(QWidget *window, const QList<QAction *> &actions, QLayout *fields, QWidget *list)
{
    auto *toolBar = new QToolBar(window);
    toolBar->addActions(actions);
    auto *statusBar = new QStatusBar(window);
    statusBar->setSizeGripEnabled(false);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(list);
    layout->addWidget(statusBar);
    return statusBar;
}

TForm_Acc_DefineCash::TForm_Acc_DefineCash(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineCash"));
    setWindowTitle(QStringLiteral("معرفی صندوق"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("View_Acc_ListFormal");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 327);
    pSetRight(Verb::Edit, 328);
    pSetRight(Verb::Delete, 329);

    ADO_DefineCash = new DataSet(this);
    const SqlStatement rows = fAccCashRows();
    ADO_DefineCash->setSql(rows.sql, rows.values);
    ADO_DefineCash->open();

    MyEdit_CodeCash = new TMyEdit(this);
    MyEdit_CodeCash->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), MyEdit_CodeCash));
    if (fKind(11).codeLength() > 0) MyEdit_CodeCash->setMaxLength(fKind(11).codeLength());
    MyEdit_NameCash = new TMyEdit(this);
    MyEdit_NameCashEN = new TMyEdit(this);
    for (TMyEdit *edit : {MyEdit_NameCash, MyEdit_NameCashEN})
        edit->setMaxLength(50);
    MyEdit_DateOpen = new TMyEdit(this);
    MyEdit_DateOpen->SetEditMode(edShamsiDate);
    MyEdit_DateOpen->setMaxLength(10);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);

    AclCashier = fAddAction("AclCashier", QStringLiteral("صندوق دار"), [this] { AclCashierExecute(); });
    AclStockPrimary =
        fAddAction("AclStockPrimary", QStringLiteral("موجودي اوليه"), [this] { AclStockPrimaryExecute(); });
    Acl_Allow_Edit_For_Supporters = fAddAction(
        "Acl_Allow_Edit_For_Supporters", QStringLiteral("ويرايش کد"),
        [this] { Acl_Allow_Edit_For_SupportersExecute(); }, QKeySequence(Qt::SHIFT | Qt::Key_F12));

    MyDBGrid_ListCash = fListGrid(ADO_DefineCash,
                                  {{QStringLiteral("CodeCash"), QStringLiteral("کد")},
                                   {QStringLiteral("NameCash"), QStringLiteral("عنوان")},
                                   {QStringLiteral("NameCashEN"), QStringLiteral("عنوان لاتين")},
                                   {QStringLiteral("DateOpen"), QStringLiteral("تاريخ افتتاح")},
                                   {QStringLiteral("SActive"), QStringLiteral("وضعيت")}},
                                  this);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclCashier, AclStockPrimary, AclFirst,
                         AclBack, AclNext, AclLast, AclExit});
    toolBar->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Acc_DefineCash"); }, ADO_DefineCash, AclPrinting));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کــــــــــــد :"), MyEdit_CodeCash);
    fields->addRow(QStringLiteral("عـنـــــــوان :"), MyEdit_NameCash);
    fields->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_NameCashEN);
    fields->addRow(QStringLiteral("تاريخ افتتاح :"), MyEdit_DateOpen);
    fields->addRow(QString(), CheckBox_Active);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListCash);

    vFields.bindText(MyEdit_CodeCash, QStringLiteral("CodeCash"));
    vFields.bindText(MyEdit_NameCash, QStringLiteral("NameCash"));
    vFields.bindText(MyEdit_NameCashEN, QStringLiteral("NameCashEN"));
    vFields.bindText(MyEdit_DateOpen, QStringLiteral("DateOpen"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_ListCash});

    // Created once with the window, each reads the current box when it is shown.
    Form_Acc_DefineCashier = new TForm_Acc_DefineCashier(this);
    Form_Acc_StockCash = new TForm_Acc_StockCash(this);
    setDataSet(ADO_DefineCash);
    resize(640, 520);
}

TForm_Acc_DefineCash::~TForm_Acc_DefineCash()
{
    setDataSet(nullptr);
}

void TForm_Acc_DefineCash::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    CheckBox_Active->setVisible(!fAccessDenied(QString(), 419));
    fSetFocus(MyDBGrid_ListCash);
}

void TForm_Acc_DefineCash::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    const bool browse = !fEditing();
    AclCashier->setEnabled(browse && !ADO_DefineCash->isEmpty());
    AclStockPrimary->setEnabled(AclCashier->isEnabled());
    if (!Session.CompanyIsPrimary) {
        AclNew->setEnabled(false);
        AclDelete->setEnabled(false);
    }
}

void TForm_Acc_DefineCash::AclFetchExecute()
{
    vRecNo = ADO_DefineCash->value(QStringLiteral("RecNo")).toInt();
    TFormBase::AclFetchExecute();
    MyEdit_DateOpen->setText(fShownDate(MyEdit_DateOpen->text()));
}

void TForm_Acc_DefineCash::AclClearExecute()
{
    vRecNo = 0;
    TFormBase::AclClearExecute();
}

void TForm_Acc_DefineCash::AclNewExecute()
{
    if (!Session.CompanyIsPrimary) return;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclCashier->setEnabled(false);
    AclStockPrimary->setEnabled(false);
    fSetFocus(MyEdit_CodeCash);
}

void TForm_Acc_DefineCash::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    AclCashier->setEnabled(false);
    AclStockPrimary->setEnabled(false);
    MyEdit_CodeCash->setReadOnly(fErrorDelete(false) != 0);
    if (!MyEdit_CodeCash->isReadOnly()) fSetFocus(MyEdit_CodeCash);
}

void TForm_Acc_DefineCash::AclDeleteExecute()
{
    if (!Session.CompanyIsPrimary) return;
    TFormBase::AclDeleteExecute();
}

// Unlocks the code of a box in use, for a user who holds the edit right.
void TForm_Acc_DefineCash::Acl_Allow_Edit_For_SupportersExecute()
{
    if (!fEditing() || vNew) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), 328)) return;
    MyEdit_CodeCash->setReadOnly(false);
    fSetFocus(MyEdit_CodeCash);
}

int TForm_Acc_DefineCash::fErrorDelete(bool tell) const
{
    if (vRecNo <= 0) return 0;
    const int state = fAccCashUse(vRecNo);
    if (tell && state == 1) pMsgError(QStringLiteral("صندوق در عملیات صندوق شرکت کرده است."));
    if (tell && state == 2) pMsgError(QStringLiteral("برای صندوق صندوق دار معرفی شده است"));
    if (tell && state == 3) pMsgError(QStringLiteral("برای صندوق موجودی تعریف  شده است"));
    return state;
}

bool TForm_Acc_DefineCash::fInUse()
{
    return fErrorDelete(true) != 0;
}

bool TForm_Acc_DefineCash::fErrorInsert()
{
    const QString code = MyEdit_CodeCash->text().trimmed();
    const QString name = MyEdit_NameCash->text().trimmed();
    const int length = fKind(11).codeLength();
    TMyEdit *failed = MyEdit_CodeCash;
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد تفضیلی"));
    } else if (code.length() != length) {
        pMsgDigitFormat(QStringLiteral("کد تفضیلی ") + QString::number(length));
    } else if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان تفضیلی"));
        failed = MyEdit_NameCash;
    } else if (fFormalCodeUsed(fKind(11), code, vNew ? 0 : vRecNo)) {
        pMsgDuplicate(QStringLiteral("کد تفضیلی"));
    } else if (fFormalNameUsed(name, vNew ? 0 : vRecNo)) {
        pMsgDuplicate(QStringLiteral("نام تفضیلی"));
        failed = MyEdit_NameCash;
    } else {
        return false;
    }
    fSetFocus(failed);
    return true;
}

void TForm_Acc_DefineCash::pSave()
{
    const AccCash cash{.code = MyEdit_CodeCash->text().trimmed(),
                       .name = MyEdit_NameCash->text().trimmed(),
                       .nameEN = MyEdit_NameCashEN->text().trimmed(),
                       .dateOpen = fStoredDate(MyEdit_DateOpen->text()),
                       .active = CheckBox_Active->isChecked() ? 1 : 0};
    if (vNew) {
        vRecNo = fGeneratePK(vKeySchema, vKeyTable);
        // A new box keeps the company's home currency, so that its first cash receipt is taken; others
        // come through «موجودي اوليه».
        pAccInsertCash(vRecNo, cash);
    } else {
        // The box as the list read it (fEditVersion): the server refuses one changed since.
        pAccUpdateCash(vRecNo, cash, fEditVersion());
    }
}

void TForm_Acc_DefineCash::pDelete()
{
    pAccDeleteCash(vRecNo);
}

void TForm_Acc_DefineCash::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vRecNo, MyEdit_CodeCash->text().trimmed(),
                  MyEdit_NameCash->text().trimmed(), QString());
}

QVariantList TForm_Acc_DefineCash::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Acc_DefineCash::AclCashierExecute()
{
    if (ADO_DefineCash->isEmpty() || fEditing()) return;
    Form_Acc_DefineCashier->pSetCash(vRecNo, MyEdit_NameCash->text(), MyEdit_DateOpen->text());
    fShowFormModal(*Form_Acc_DefineCashier);
}

void TForm_Acc_DefineCash::AclStockPrimaryExecute()
{
    if (ADO_DefineCash->isEmpty() || fEditing()) return;
    Form_Acc_StockCash->pSetCash(vRecNo, MyEdit_NameCash->text());
    fShowFormModal(*Form_Acc_StockCash);
}
