#include "chart/Unit_Acc_StockCash.h"

#include "chart/Unit_Acc_DefineCash.h"
#include "chart/Unit_Acc_DefineCashData.h"
#include "chart/Unit_Acc_FormalKinds.h"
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
#include "forms/Unit_MultiList.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QStatusBar>

namespace {
const QString NegativeStock = QStringLiteral("مقدار صندوق نمی تواند منفی باشد");
const QString StockMoved = QStringLiteral("برای این ارز در صندوق گردش ثبت شده است.");

Money fAmount(const TMyEdit *edit)
{
    return Money::fromText(edit->MainValue().trimmed()).value_or(Money());
}

Decimal fRate(const TMyEdit *edit)
{
    return Decimal::fromText(edit->MainValue().trimmed()).value_or(Decimal());
}
} // namespace

TForm_Acc_StockCash::TForm_Acc_StockCash(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_StockCash"));
    setWindowTitle(QStringLiteral("موجودي اوليه صندوق"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("Tbl_Acc_StockCash");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 528);
    pSetRight(Verb::Edit, 529);
    pSetRight(Verb::Delete, 530);

    ADO_StockCash = new DataSet(this);
    MyEdit_NameValuta = new TMyEdit(this);
    MyEdit_NameValuta->setReadOnly(true);
    MyEdit_Num = new TMyEdit(this);
    MyEdit_Num->SetEditMode(edReal);
    MyEdit_Num->setMaxLength(15);
    MyEdit_RateValuta = new TMyEdit(this);
    MyEdit_RateValuta->SetEditMode(edReal);
    MyEdit_RateValuta->setMaxLength(10);
    MyEdit_Rial = new TMyEdit(this);
    MyEdit_Rial->setReadOnly(true);
    for (TMyEdit *edit : {MyEdit_Num, MyEdit_RateValuta, MyEdit_Rial}) {
        edit->SetUseSaparator(true);
        edit->SetSaparator(u',');
    }
    CheckBox_Active = new QCheckBox(QStringLiteral("پيش فرض"), this);
    AclSelectValuta =
        fAddAction("AclSelectValuta", QStringLiteral("لیست ارزها"), [this] { AclSelectValutaExecute(); });
    MyDBGrid_ListStock = fListGrid(ADO_StockCash,
                                   {{QStringLiteral("CodeFormal"), QStringLiteral("کد ارز")},
                                    {QStringLiteral("NameValuta"), QStringLiteral("نام ارز")},
                                    {QStringLiteral("Num"), QStringLiteral("مبلغ / تعداد ارز")},
                                    {QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز")},
                                    {QStringLiteral("Rial"), QStringLiteral("ريال")}},
                                   this);
    QHBoxLayout *valutaRow = fPickerRow(this, MyEdit_NameValuta, AclSelectValuta);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نوع ارز :"), valutaRow);
    fields->addRow(QStringLiteral("مبلغ / تعداد ارز:"), MyEdit_Num);
    fields->addRow(QStringLiteral("نرخ ارز :"), MyEdit_RateValuta);
    fields->addRow(QStringLiteral("ريال :"), MyEdit_Rial);
    fields->addRow(QString(), CheckBox_Active);
    StatusBar = fLayChildWindow(
        this,
        QList<QAction *>{AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast}
            << fListPrintActions(
                   this, [] { return QStringLiteral("Rep_Acc_StockCash"); }, ADO_StockCash, AclPrinting)
            << AclExit,
        fields, MyDBGrid_ListStock);

    vFields.bindText(MyEdit_Num, QStringLiteral("Num"));
    vFields.bindText(MyEdit_RateValuta, QStringLiteral("RateValuta"));
    vFields.bindText(MyEdit_Rial, QStringLiteral("Rial"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), false);
    addEditControls({MyEdit_Num, MyEdit_RateValuta, CheckBox_Active});
    addBrowseControls({MyDBGrid_ListStock});
    connect(AclOk, &QAction::enabledChanged, AclSelectValuta, &QAction::setEnabled);
    AclSelectValuta->setEnabled(false);
    for (TMyEdit *edit : {MyEdit_Num, MyEdit_RateValuta})
        connect(edit, &QLineEdit::textEdited, this, [this] { pRial(); });
    pSetCash(0, QString());
    setDataSet(ADO_StockCash);
    resize(600, 420);
}

TForm_Acc_StockCash::~TForm_Acc_StockCash()
{
    setDataSet(nullptr);
}

void TForm_Acc_StockCash::pSetCash(int refCash, const QString &nameCash)
{
    vRefCash = refCash;
    StatusBar->showMessage(QStringLiteral("نام صندوق : ") + nameCash);
    // Read afresh each time the window is shown, also for the box shown before (others change its rows).
    ADO_StockCash->close();
    const SqlStatement rows = fAccStockCashRows(vRefCash);
    ADO_StockCash->setSql(rows.sql, rows.values);
    ADO_StockCash->open();
    AclSearchExecute();
}

void TForm_Acc_StockCash::pChooseValuta(int recNo, const QString &name, const QString &codeValuta)
{
    vRefValuta = recNo;
    MyEdit_NameValuta->setText(name);
    // The base currency is worth one rial.
    const bool base = codeValuta == QLatin1String("1");
    if (base && fEditing()) MyEdit_RateValuta->setText(QStringLiteral("1"));
    MyEdit_RateValuta->setReadOnly(base || !fEditing());
    pRial();
}

void TForm_Acc_StockCash::pRial()
{
    if (!fEditing()) return;
    const Money rial =
        (Exact(fAmount(MyEdit_Num)) * Exact(fRate(MyEdit_RateValuta))).convert(Money::Decimals);
    MyEdit_Rial->setText(rial.toString());
}

void TForm_Acc_StockCash::AclSelectValutaExecute()
{
    if (!fEditing()) return;
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Acc_DefineValuta"), QStringLiteral("لیست ارزها"),
                  QStringLiteral("NameValuta"), QStringLiteral("عنوان"), QStringLiteral("CodeFormal"),
                  QStringLiteral("کد"), fAccFreeValutaCondition(vRefCash, vNew ? 0 : vRecNo), false);
    if (fShowFormModal(list) != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pChooseValuta(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
                  list.ADO_MultiList->asString(QStringLiteral("NameValuta")),
                  list.ADO_MultiList->asString(QStringLiteral("CodeValuta")));
}

void TForm_Acc_StockCash::AclFetchExecute()
{
    vRecNo = ADO_StockCash->value(QStringLiteral("RecNo")).toInt();
    TFormBase::AclFetchExecute();
    pChooseValuta(ADO_StockCash->value(QStringLiteral("RefValuta")).toInt(),
                  ADO_StockCash->asString(QStringLiteral("NameValuta")),
                  ADO_StockCash->asString(QStringLiteral("CodeValuta")));
}

void TForm_Acc_StockCash::AclClearExecute()
{
    vRecNo = 0;
    TFormBase::AclClearExecute();
    pChooseValuta(0, QString(), QString());
}

void TForm_Acc_StockCash::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_RateValuta->setReadOnly(false);
    fSetFocus(MyEdit_NameValuta);
}

void TForm_Acc_StockCash::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    MyEdit_RateValuta->setReadOnly(ADO_StockCash->asString(QStringLiteral("CodeValuta")) ==
                                   QLatin1String("1"));
    fSetFocus(MyEdit_NameValuta);
}

bool TForm_Acc_StockCash::fErrorInsert()
{
    QWidget *failed = MyEdit_NameValuta;
    if (vRefValuta <= 0) {
        pMsgEnter(QStringLiteral("نوع ارز"));
    } else if (!fAccValutaFree(vRefCash, vNew ? 0 : vRecNo, vRefValuta)) {
        pMsgInvalid(QStringLiteral("نوع ارز"));
    } else if (CheckBox_Active->isChecked() && fAccOtherDefaultValuta(vRefCash, vNew ? 0 : vRecNo)) {
        pMsgError(QStringLiteral("ارز پیش فرض مشخص شده است."));
        failed = CheckBox_Active;
    } else if (!vNew && vRefValuta != ADO_StockCash->value(QStringLiteral("RefValuta")).toInt() &&
               fKeptStock(false, vRefCash, ADO_StockCash->value(QStringLiteral("RefValuta")).toInt()).moved) {
        pMsgError(StockMoved);
    } else {
        return false;
    }
    fSetFocus(failed);
    return true;
}

void TForm_Acc_StockCash::pSave()
{
    if (vNew) vRecNo = fGeneratePK(vKeySchema, vKeyTable);
    const Money stock = fAccSaveStockCash(vRecNo, vNew, vRefCash, vRefValuta, fAmount(MyEdit_Num).toString(),
                                          fRate(MyEdit_RateValuta).toString(),
                                          fAmount(MyEdit_Rial).toString(), CheckBox_Active->isChecked());
    // Movements already paid out of the opening amount may not take the balance below zero.
    if (stock.isNegative()) {
        pMsgError(NegativeStock);
        throw ActionAborted();
    }
}

void TForm_Acc_StockCash::AclDeleteExecute()
{
    if (ADO_StockCash->isEmpty() || fEditing()) return;
    const KeptStock kept =
        fKeptStock(false, vRefCash, ADO_StockCash->value(QStringLiteral("RefValuta")).toInt());
    // Deleting the row would discard the treasury's movements held in its balance.
    if (kept.moved) {
        pMsgError(kept.movement.isNegative() ? NegativeStock : StockMoved);
        return;
    }
    TFormBase::AclDeleteExecute();
}

void TForm_Acc_StockCash::pDelete()
{
    if (!fAccDeleteStockCash(vRecNo)) {
        pMsgError(StockMoved);
        throw ActionAborted();
    }
}

void TForm_Acc_StockCash::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vRecNo, ADO_StockCash->asString(QStringLiteral("CodeFormal")),
                  MyEdit_NameValuta->text(), QString());
}

QVariantList TForm_Acc_StockCash::fSavedKey() const
{
    return {vRecNo};
}
