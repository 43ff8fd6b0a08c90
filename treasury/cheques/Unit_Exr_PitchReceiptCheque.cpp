#include "cheques/Unit_Exr_PitchReceiptCheque.h"
#include "cheques/Unit_Exr_PitchReceiptChequeData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "core/Unit_Exr_Functions.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QToolBar>

namespace {
const QString UsedLater = QStringLiteral("چک در عملیات بعدی استفاده شده است.");

TMyEdit *fField(QWidget *parent, const char *name, TEditMode mode = edNone, int length = 0)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMode(mode);
    if (length > 0) edit->setMaxLength(length);
    return edit;
}

void pFillLookup(QComboBox *box, const SqlStatement &choices)
{
    QSqlQuery q = fOpenQuery(choices.sql, choices.values);
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0));
}

double fNumber(const TMyEdit *edit)
{
    return edit->MainValue().toDouble();
}
} // namespace

TForm_Exr_PitchReceiptCheque::TForm_Exr_PitchReceiptCheque(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_PitchReceiptCheque"));
    setWindowTitle(QStringLiteral("استقرار چکهاي دريافتي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 210);
    pSetRight(Verb::Edit, 211);
    pSetRight(Verb::Delete, 212);
    vBaseValuta = fBaseValutaRecNo();

    ADO_Exportation = new DataSet(this);
    const SqlStatement cheques = fExrOpeningCheques();
    ADO_Exportation->setSql(cheques.sql, cheques.values);
    ADO_Exportation->open();
    MyDBGrid_Exportation = fListGrid(ADO_Exportation,
                                     {{QStringLiteral("DocumentNo"), QStringLiteral("شماره رسيد")},
                                      {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ رسيد")},
                                      {QStringLiteral("NameNow"), QStringLiteral("وضعيت")},
                                      {QStringLiteral("CodeCash"), QStringLiteral("کد صندوق")},
                                      {QStringLiteral("NameCash"), QStringLiteral("عنوان صندوق")},
                                      {QStringLiteral("NameValuta"), QStringLiteral("نوع ارز")},
                                      {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                                      {QStringLiteral("NameFormal"), QStringLiteral("پرداخت کننده")},
                                      {QStringLiteral("CodeAccount"), QStringLiteral("کد تفضيلي")},
                                      {QStringLiteral("NameAccount"), QStringLiteral("دريافت کننده")},
                                      {QStringLiteral("TransferDate"), QStringLiteral("تاريخ واگذاري")},
                                      {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                      {QStringLiteral("NameMoein"), QStringLiteral("عنوان معين")},
                                      {QStringLiteral("NameOperation"), QStringLiteral("عنوان عمليات")},
                                      {QStringLiteral("NameBank"), QStringLiteral("نام بانک")},
                                      {QStringLiteral("NameArm"), QStringLiteral("نام شعبه و شماره حساب")},
                                      {QStringLiteral("Serial"), QStringLiteral("سريال")},
                                      {QStringLiteral("Series"), QStringLiteral("سري")},
                                      {QStringLiteral("Date"), QStringLiteral("تاريخ چک")},
                                      {QStringLiteral("Num"), QStringLiteral("تعداد/نرخ ارز")},
                                      {QStringLiteral("RateValuta"), QStringLiteral("نرخ ارز")},
                                      {QStringLiteral("Rial"), QStringLiteral("مبلغ ريالي")},
                                      {QStringLiteral("Des"), QStringLiteral("شرح")}},
                                     this);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    for (int column : {19, 20, 21})
        MyDBGrid_Exportation->Columns().Items(column)->SetUseSaparator(true);

    auto *fields = new QWidget(this);
    MyEdit_DocumentNo = fField(fields, "MyEdit_DocumentNo", edDigit, 9);
    MyEdit_DocumentDate = fField(fields, "MyEdit_DocumentDate", edShamsiDate);
    ComboBox_Now = new QComboBox(fields);
    ComboBox_Now->setObjectName(QStringLiteral("ComboBox_Now"));
    ComboBox_Now->addItem(QStringLiteral("نزد صندوق"), 1);
    ComboBox_Now->addItem(QStringLiteral("واگذار به بانک"), 3);
    ComboBox_Now->addItem(QStringLiteral("واگذار به وکیل"), 4);
    MyEdit_CodeCash = fField(fields, "MyEdit_CodeCash", edNone, 30);
    Label_NameCash = new QLabel(fields);
    ComboBox_Valuta = new QComboBox(fields);
    ComboBox_Valuta->setObjectName(QStringLiteral("ComboBox_Valuta"));
    pFillLookup(ComboBox_Valuta, fExrOpeningValutaChoices());
    MyEdit_CodeFormal = fField(fields, "MyEdit_CodeFormal", edNone, 30);
    Label_NameFormal = new QLabel(fields);
    MyEdit_CodeAccount = fField(fields, "MyEdit_CodeAccount", edNone, 30);
    Label_NameAccount = new QLabel(fields);
    MyEdit_TransferDate = fField(fields, "MyEdit_TransferDate", edShamsiDate);
    ComboBox_Operation = new QComboBox(fields);
    ComboBox_Operation->setObjectName(QStringLiteral("ComboBox_Operation"));
    pFillLookup(ComboBox_Operation, fExrOpeningOperationChoices());
    ComboBox_Bank = new QComboBox(fields);
    ComboBox_Bank->setObjectName(QStringLiteral("ComboBox_Bank"));
    pFillLookup(ComboBox_Bank, fExrOpeningBankChoices());
    MyEdit_NameArm = fField(fields, "MyEdit_NameArm", edNone, 80);
    MyEdit_Serial = fField(fields, "MyEdit_Serial", edDigit, 18);
    MyEdit_Series = fField(fields, "MyEdit_Series", edNone, 15);
    MyEdit_Date = fField(fields, "MyEdit_Date", edShamsiDate);
    MyEdit_Num = fField(fields, "MyEdit_Num", edReal);
    MyEdit_Num->SetUseSaparator(true);
    MyEdit_RateValuta = fField(fields, "MyEdit_RateValuta", edReal);
    MyEdit_RateValuta->SetUseSaparator(true);
    Label_Rial = new QLabel(fields);
    Label_SumRial = new QLabel(this);
    Label_SumRial->setObjectName(QStringLiteral("Label_SumRial"));

    // The names the typed codes find, set apart from the next field's caption.
    for (QLabel *name : {Label_NameCash, Label_NameFormal, Label_NameAccount}) {
        name->setMinimumWidth(130);
        name->setStyleSheet(QStringLiteral("color: #1f4e79"));
    }
    auto *grid = new QGridLayout(fields);
    grid->setHorizontalSpacing(14);
    const auto add = [grid](int row, int column, const QString &caption, QWidget *control,
                            QWidget *name = nullptr) {
        grid->addWidget(new QLabel(caption), row, column * 3);
        grid->addWidget(control, row, column * 3 + 1);
        if (name) grid->addWidget(name, row, column * 3 + 2);
    };
    add(0, 0, QStringLiteral("شماره رسيد :"), MyEdit_DocumentNo);
    add(0, 1, QStringLiteral("تاريخ رسيد :"), MyEdit_DocumentDate);
    add(0, 2, QStringLiteral("وضعيت :"), ComboBox_Now);
    add(1, 0, QStringLiteral("کد صندوق :"), MyEdit_CodeCash, Label_NameCash);
    add(1, 1, QStringLiteral("نوع ارز :"), ComboBox_Valuta);
    add(1, 2, QStringLiteral("کد معين :"), ComboBox_Operation);
    add(2, 0, QStringLiteral("پرداخت کننده :"), MyEdit_CodeFormal, Label_NameFormal);
    add(2, 1, QStringLiteral("دريافت کننده :"), MyEdit_CodeAccount, Label_NameAccount);
    add(2, 2, QStringLiteral("تاريخ واگذاري :"), MyEdit_TransferDate);
    add(3, 0, QStringLiteral("نام بانک :"), ComboBox_Bank);
    add(3, 1, QStringLiteral("نام شعبه و شماره حساب :"), MyEdit_NameArm);
    add(3, 2, QStringLiteral("تاريخ چک :"), MyEdit_Date);
    add(4, 0, QStringLiteral("سريال :"), MyEdit_Serial);
    add(4, 1, QStringLiteral("سري :"), MyEdit_Series);
    add(4, 2, QStringLiteral("تعداد/نرخ ارز :"), MyEdit_Num);
    add(5, 0, QStringLiteral("نرخ ارز :"), MyEdit_RateValuta);
    add(5, 1, QStringLiteral("مبلغ ريالي :"), Label_Rial);
    auto *des = fField(fields, "MyEdit_Des", edNone, 300);
    grid->addWidget(new QLabel(QStringLiteral("شرح :")), 6, 0);
    grid->addWidget(des, 6, 1, 1, 8);

    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        auto *form = new TForm_Main_ExportTo(this);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->AddFieldToLisBox(ADO_Exportation, MyDBGrid_Exportation, windowTitle(), windowTitle());
        form->show();
    });
    // The print of every opening cheque shown, as the grid's filter leaves them.
    const auto print = [this](int mode) {
        const QString form = QStringLiteral("Rep_Exr_PitchReceiptCheque");
        if (mode == 1)
            pReportPrintQuery(form, *ADO_Exportation);
        else if (mode == 3)
            pReportDesignQuery(form, windowTitle(), *ADO_Exportation);
        else
            pReportPreviewQuery(form, *ADO_Exportation);
    };
    connect(AclPrinting, &QAction::triggered, this, [print] { print(1); });
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [print] { print(2); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(3); });
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    AclNew->setText(QStringLiteral("جديد"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclPrinting, AclPrintPreview, AclPrintSetup, AclImportFromExcel, AclExportTo,
                         AclExit});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Exportation, 1);
    layout->addWidget(Label_SumRial);
    layout->addWidget(fields);

    vFields.bindNumber(MyEdit_DocumentNo, QStringLiteral("DocumentNo"));
    vFields.bindText(MyEdit_DocumentDate, QStringLiteral("DocumentDate"));
    vFields.bindLookup(ComboBox_Now, QStringLiteral("IndexNow"));
    vFields.bindText(MyEdit_CodeCash, QStringLiteral("CodeCash"));
    vFields.bindLookup(ComboBox_Valuta, QStringLiteral("RNValuta"));
    vFields.bindText(MyEdit_CodeFormal, QStringLiteral("CodeFormal"));
    vFields.bindText(MyEdit_CodeAccount, QStringLiteral("CodeAccount"));
    vFields.bindText(MyEdit_TransferDate, QStringLiteral("TransferDate"));
    vFields.bindLookup(ComboBox_Operation, QStringLiteral("Operation"));
    vFields.bindLookup(ComboBox_Bank, QStringLiteral("DRNBank"));
    vFields.bindText(MyEdit_NameArm, QStringLiteral("NameArm"));
    vFields.bindNumber(MyEdit_Serial, QStringLiteral("Serial"));
    vFields.bindText(MyEdit_Series, QStringLiteral("Series"));
    vFields.bindText(MyEdit_Date, QStringLiteral("Date"));
    vFields.bindText(MyEdit_Num, QStringLiteral("Num"));
    vFields.bindText(MyEdit_RateValuta, QStringLiteral("RateValuta"));
    vFields.bindText(des, QStringLiteral("Des"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_Exportation});
    setDataSet(ADO_Exportation);

    for (TMyEdit *edit : {MyEdit_CodeCash, MyEdit_CodeFormal, MyEdit_CodeAccount, MyEdit_DocumentDate})
        connect(edit, &QLineEdit::textChanged, this, [this] { pShowNames(); });
    connect(ComboBox_Now, &QComboBox::currentIndexChanged, this, [this] {
        pShowNames();
        // A guarantee cheque is not with a bank or a lawyer.
        const bool away = fIndexNow() == 3 || fIndexNow() == 4;
        auto *model = qobject_cast<QStandardItemModel *>(ComboBox_Operation->model());
        for (int i = 0; model && i < model->rowCount(); ++i)
            if (ComboBox_Operation->itemData(i).toString().startsWith(QStringLiteral("11:")))
                model->item(i)->setEnabled(!away);
        if (away && ComboBox_Operation->currentData().toString().startsWith(QStringLiteral("11:")))
            ComboBox_Operation->setCurrentIndex(-1);
    });
    for (TMyEdit *edit : {MyEdit_Num, MyEdit_RateValuta})
        connect(edit, &QLineEdit::textChanged, this, [this] { pShowRial(); });
    // A guarantee cheque has no due date.
    connect(ComboBox_Operation, &QComboBox::currentIndexChanged, this, [this] {
        if (fEditing() && ComboBox_Operation->currentData().toString().startsWith(QStringLiteral("11:")))
            MyEdit_Date->clear();
    });
    connect(ComboBox_Valuta, &QComboBox::currentIndexChanged, this, [this] {
        if (fEditing() && ComboBox_Valuta->currentData() == vBaseValuta)
            MyEdit_RateValuta->setText(QStringLiteral("1"));
    });
    pSumRial();
    resize(1280, 700);
}

TForm_Exr_PitchReceiptCheque::~TForm_Exr_PitchReceiptCheque()
{
    pReleaseLock();
    setDataSet(nullptr);
}

int TForm_Exr_PitchReceiptCheque::fIndexNow() const
{
    return ComboBox_Now->currentData().toInt();
}

QPair<int, int> TForm_Exr_PitchReceiptCheque::fFormal(const QString &code, const QList<int> &kinds) const
{
    if (code.trimmed().isEmpty()) return {0, 0};
    return fExrOpeningFormal(code, kinds);
}

void TForm_Exr_PitchReceiptCheque::pShowNames()
{
    Label_NameCash->setText(fExrOpeningCashName(MyEdit_CodeCash->text()));
    Label_NameFormal->setText(fExrOpeningFormalName(MyEdit_CodeFormal->text(), QStringLiteral("{2,3}")));
    const bool away = fIndexNow() == 3 || fIndexNow() == 4;
    Label_NameAccount->setText(
        away ? fExrOpeningFormalName(MyEdit_CodeAccount->text(),
                                     fIndexNow() == 3 ? QStringLiteral("{7}") : QStringLiteral("{2,3}"))
             : QString());
    if (fEditing()) {
        MyEdit_CodeAccount->setReadOnly(!away);
        MyEdit_TransferDate->setReadOnly(!away);
    }
}

void TForm_Exr_PitchReceiptCheque::pShowRial()
{
    Label_Rial->setText(
        QLocale(QLocale::English).toString(qRound64(fNumber(MyEdit_Num) * fNumber(MyEdit_RateValuta))));
}

void TForm_Exr_PitchReceiptCheque::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    pShowNames();
    pShowRial();
}

void TForm_Exr_PitchReceiptCheque::pSumRial()
{
    double sum = 0;
    for (int row = 0; row < ADO_Exportation->recordCount(); ++row)
        sum += ADO_Exportation->valueAt(row, QStringLiteral("Rial")).toDouble();
    Label_SumRial->setText(QStringLiteral("جمع ریالی : ") +
                           QLocale(QLocale::English).toString(qRound64(sum)));
}

void TForm_Exr_PitchReceiptCheque::AclClearExecute()
{
    TFormBase::AclClearExecute();
    pShowNames();
    // A new row: in the box, in the company's default currency, at rate 1.
    const QVariant valuta = fExrOpeningDefaultValuta();
    ComboBox_Now->setCurrentIndex(0);
    ComboBox_Valuta->setCurrentIndex(ComboBox_Valuta->findData(valuta.toInt()));
    MyEdit_RateValuta->setText(QStringLiteral("1"));
}

bool TForm_Exr_PitchReceiptCheque::fInUse()
{
    if (!ADO_Exportation->value(QStringLiteral("Used")).toBool()) return false;
    pMsgError(UsedLater);
    return true;
}

void TForm_Exr_PitchReceiptCheque::AclEditExecute()
{
    if (ADO_Exportation->isEmpty()) return;
    const int place = ADO_Exportation->value(QStringLiteral("IndexNow")).toInt();
    if (place == 3 || place == 4) {
        pMsgError(QStringLiteral("شما قادر به اصلاح این نوع واگذاری نمی باشید"));
        return;
    }
    if (fVerbDenied(Verb::Edit) || fExrNoPersona() || fInUse()) return;
    const int recNo = ADO_Exportation->value(QStringLiteral("RecNo")).toInt();
    // True: another session holds the mark (its holder named).
    if (fExrLockDocument(QStringLiteral("Edit"), recNo)) return;
    vLockedRecNo = recNo;
    TFormBase::AclEditExecute();
    pShowNames();
}

void TForm_Exr_PitchReceiptCheque::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    if (!fEditing()) pReleaseLock();
}

void TForm_Exr_PitchReceiptCheque::pReleaseLock()
{
    if (vLockedRecNo) fExrLockDocument(QStringLiteral("Free"), vLockedRecNo);
    vLockedRecNo = 0;
}

void TForm_Exr_PitchReceiptCheque::closeEvent(QCloseEvent *event)
{
    TFormBase::closeEvent(event);
    if (event->isAccepted()) pReleaseLock();
}

// The checks of the row in the order the user is told them; the server holds them again.
bool TForm_Exr_PitchReceiptCheque::fErrorInsert()
{
    const bool away = fIndexNow() == 3 || fIndexNow() == 4;
    const QString date = MyEdit_DocumentDate->text();
    const QString operation = ComboBox_Operation->currentData().toString();
    const bool guarantee = operation.startsWith(QStringLiteral("11:"));
    const auto fail = [](QWidget *control, const QString &text, bool invalid = true) {
        if (invalid)
            pMsgInvalid(text);
        else
            pMsgError(text);
        fSetFocus(control);
        return true;
    };
    if (MyEdit_DocumentNo->text().toLongLong() <= 0) {
        pMsgEnter(QStringLiteral("شماره رسید"));
        fSetFocus(MyEdit_DocumentNo);
        return true;
    }
    if (!fValidSolarDate(date)) return fail(MyEdit_DocumentDate, QStringLiteral("تاریخ"));
    if (Label_NameCash->text().isEmpty()) return fail(MyEdit_CodeCash, QStringLiteral("صــنــــدوق"));
    if (away && Label_NameFormal->text().isEmpty())
        return fail(MyEdit_CodeFormal, QStringLiteral("پرداخت کننده"));
    if (away && Label_NameAccount->text().isEmpty())
        return fail(MyEdit_CodeAccount, QStringLiteral("دریافت کننده"));
    if (away && !fValidSolarDate(MyEdit_TransferDate->text()))
        return fail(MyEdit_TransferDate, QStringLiteral("تاریخ واگذاری"));
    if (ComboBox_Bank->currentIndex() < 0)
        return fail(ComboBox_Bank, QStringLiteral("بانک را وارد کنید."), false);
    if (operation.isEmpty() || (away && guarantee))
        return fail(ComboBox_Operation, QStringLiteral("کد معین را وارد کنید."), false);
    if (MyEdit_Serial->text().toLongLong() <= 0)
        return fail(MyEdit_Serial, QStringLiteral("شماره سریال چک را وارد کنید."), false);
    if (ComboBox_Valuta->currentIndex() < 0)
        return fail(ComboBox_Valuta, QStringLiteral("نوع ارز را وارد کنید."), false);
    if (!guarantee) {
        const QString due = MyEdit_Date->text();
        if (!fValidSolarDate(due)) return fail(MyEdit_Date, QStringLiteral("تاریخ چک را وارد کنید"), false);
        if (due < date)
            return fail(MyEdit_Date, QStringLiteral("تاریخ چک نمی تواند کوچکتر از تاریخ رسید باشد."), false);
        if (due == date)
            return fail(MyEdit_Date, QStringLiteral("تاریخ چک باید از تاریخ رسید بزرگتر باشد."), false);
    }
    if (away && MyEdit_TransferDate->text() < date)
        return fail(MyEdit_TransferDate, QStringLiteral("تاریخ واگذاری باید بزرگتر از تاریخ رسید باشد."),
                    false);
    if (fNumber(MyEdit_Num) == 0) return fail(MyEdit_Num, QStringLiteral("تعداد را وارد کنید."), false);
    if (fNumber(MyEdit_RateValuta) == 0)
        return fail(MyEdit_RateValuta, QStringLiteral("نرخ ارز را مشخص کنید."), false);
    return false;
}

QVariantMap TForm_Exr_PitchReceiptCheque::fRowValues() const
{
    QVariantMap row = fResolvedRow({{QStringLiteral("documentno"), MyEdit_DocumentNo->text().toLongLong()},
                                    {QStringLiteral("documentdate"), MyEdit_DocumentDate->text()},
                                    {QStringLiteral("indexnow"), fIndexNow()},
                                    {QStringLiteral("cashcode"), MyEdit_CodeCash->text()},
                                    {QStringLiteral("drnvaluta"), ComboBox_Valuta->currentData()},
                                    {QStringLiteral("payercode"), MyEdit_CodeFormal->text()},
                                    {QStringLiteral("receivercode"), MyEdit_CodeAccount->text()},
                                    {QStringLiteral("transferdate"), MyEdit_TransferDate->text()},
                                    {QStringLiteral("operation"), ComboBox_Operation->currentData()},
                                    {QStringLiteral("drnbank"), ComboBox_Bank->currentData()},
                                    {QStringLiteral("namearm"), MyEdit_NameArm->text()},
                                    {QStringLiteral("serial"), MyEdit_Serial->text().toLongLong()},
                                    {QStringLiteral("series"), MyEdit_Series->text()},
                                    {QStringLiteral("date"), MyEdit_Date->text()},
                                    {QStringLiteral("num"), fNumber(MyEdit_Num)},
                                    {QStringLiteral("ratevaluta"), fNumber(MyEdit_RateValuta)},
                                    {QStringLiteral("des"), vFields.fValue(QStringLiteral("Des"))}});
    row.insert(QStringLiteral("recno"), vNew ? 0 : ADO_Exportation->value(QStringLiteral("RecNo")));
    row.insert(QStringLiteral("drecno"), vNew ? 0 : ADO_Exportation->value(QStringLiteral("DRecNo")));
    return row;
}

QVariantMap TForm_Exr_PitchReceiptCheque::fResolvedRow(const QVariantMap &typed) const
{
    const int place = typed.value(QStringLiteral("indexnow")).toInt();
    QVariantMap row{{QStringLiteral("fiscalyear"), Session.FiscalYearStart}};
    for (const char *field : {"documentno", "documentdate", "indexnow", "drnvaluta", "drnbank", "namearm",
                              "serial", "date", "num", "ratevaluta", "des"})
        row.insert(QLatin1String(field), typed.value(QLatin1String(field)));
    row.insert(QStringLiteral("series"), typed.value(QStringLiteral("series")).toString().trimmed());
    const QString cash = fExrOpeningCashByCode(typed.value(QStringLiteral("cashcode")).toString());
    if (!cash.isEmpty()) row.insert(QStringLiteral("rncash"), cash.toInt());
    const QStringList operation = typed.value(QStringLiteral("operation")).toString().split(u':');
    if (operation.size() == 2) {
        row.insert(QStringLiteral("id_operationconsts"), operation[0].toInt());
        row.insert(QStringLiteral("rnmoein"), operation[1].toInt());
    }
    const auto payer = fFormal(typed.value(QStringLiteral("payercode")).toString(), {2, 3});
    if (payer.first)
        row.insert(payer.second == 2 ? QStringLiteral("rnpersona") : QStringLiteral("rncompany"),
                   payer.first);
    if (place == 3 || place == 4) {
        row.insert(QStringLiteral("transferdate"), typed.value(QStringLiteral("transferdate")));
        const auto receiver = fFormal(typed.value(QStringLiteral("receivercode")).toString(),
                                      place == 3 ? QList<int>{7} : QList<int>{2, 3});
        if (receiver.first)
            row.insert(receiver.second == 7   ? QStringLiteral("rnaccountbank")
                       : receiver.second == 2 ? QStringLiteral("drnpersona")
                                              : QStringLiteral("drncompany"),
                       receiver.first);
    }
    return row;
}

int TForm_Exr_PitchReceiptCheque::fSaveRow(const QVariantMap &row)
{
    const QString json =
        QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(row)).toJson(QJsonDocument::Compact));
    const int recNo = fExrSaveOpeningCheque(json);
    if (recNo <= 0) throw SqlError(fLastSqlError());
    return recNo;
}

namespace {
// The columns of the import sheet, in order, with the fields they fill.
const std::pair<const char *, const char *> ImportColumns[] = {{"شماره رسيد", "documentno"},
                                                               {"تاريخ رسيد", "documentdate"},
                                                               {"وضعيت", "place"},
                                                               {"کد صندوق", "cashcode"},
                                                               {"نوع ارز", "valutacode"},
                                                               {"کد تفضيلي پرداخت کننده", "payercode"},
                                                               {"کد تفضيلي دریافت کننده", "receivercode"},
                                                               {"تاريخ واگذاري", "transferdate"},
                                                               {"کد معين", "moeincode"},
                                                               {"نام بانک", "bankname"},
                                                               {"نام شعبه و شماره حساب", "namearm"},
                                                               {"سريال", "serial"},
                                                               {"سري", "series"},
                                                               {"تاريخ چک", "date"},
                                                               {"تعداد/نرخ ارز", "num"},
                                                               {"نرخ ارز", "ratevaluta"},
                                                               {"شرح", "des"}};
// A whole number as a sheet gives it, "21" or "21.0".
qint64 fWhole(const QString &text)
{
    bool whole = false;
    const qint64 value = text.toLongLong(&whole);
    return whole ? value : qRound64(text.toDouble());
}

// Row 4 is the first row of cheques, after the titles on row 3.
constexpr int FirstImportRow = 3;

} // namespace

bool TForm_Exr_PitchReceiptCheque::fWriteImportTemplate(const QString &path)
{
    XlsxWorkbook workbook;
    workbook.sheets << XlsxSheet();
    XlsxSheet &sheet = workbook.sheets.first();
    sheet.rightToLeft = true;
    sheet.setValue(0, 0, QStringLiteral("استقرار چکهاي دريافتي فرمت ورود از اکسل"));
    int column = 0;
    for (const auto &[title, field] : ImportColumns)
        sheet.setValue(FirstImportRow - 1, column++, QString::fromUtf8(title));
    QString error;
    if (fWriteXlsx(path, workbook, error)) return true;
    pMsgError(error);
    return false;
}

int TForm_Exr_PitchReceiptCheque::fImportFile(const QString &path)
{
    XlsxWorkbook workbook;
    QString error;
    if (!fReadXlsx(path, workbook, error) || workbook.sheets.isEmpty()) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return 0;
    }
    const XlsxSheet &sheet = workbook.sheets.first();
    int saved = 0;
    for (int r = FirstImportRow; r < sheet.rowCount() && !fCellText(sheet, r, 0).isEmpty(); ++r) {
        QVariantMap cells;
        int column = 0;
        for (const auto &[title, field] : ImportColumns)
            cells.insert(QLatin1String(field), fCellText(sheet, r, column++));
        // The place by its name or its code.
        const QString place = cells.value(QStringLiteral("place")).toString();
        int index = 0;
        for (int i = 0; i < ComboBox_Now->count(); ++i)
            if (ComboBox_Now->itemText(i) == place || ComboBox_Now->itemData(i).toString() == place)
                index = ComboBox_Now->itemData(i).toInt();
        QVariantMap typed = cells;
        typed.insert(QStringLiteral("indexnow"), index);
        typed.insert(QStringLiteral("drnvaluta"),
                     fExrOpeningValutaByCode(cells.value(QStringLiteral("valutacode"))));
        typed.insert(QStringLiteral("operation"),
                     fExrOpeningOperationByMoein(cells.value(QStringLiteral("moeincode"))));
        typed.insert(QStringLiteral("drnbank"), fExrOpeningBankByName(cells.value(QStringLiteral("bankname"))));
        typed.insert(QStringLiteral("documentno"),
                     fWhole(cells.value(QStringLiteral("documentno")).toString()));
        typed.insert(QStringLiteral("serial"), fWhole(cells.value(QStringLiteral("serial")).toString()));
        typed.insert(QStringLiteral("num"), cells.value(QStringLiteral("num")).toDouble());
        typed.insert(QStringLiteral("ratevaluta"), cells.value(QStringLiteral("ratevaluta")).toDouble());
        QString failure;
        try {
            TransactionScope transaction;
            fSaveRow(fResolvedRow(typed));
            transaction.commit();
            ++saved;
        } catch (const SqlError &e) {
            // The server's own words, without the driver's.
            failure = e.text.section(u'\n', 0, 0).section(QStringLiteral("ERROR:"), -1).trimmed();
        }
        if (!failure.isEmpty() &&
            fMsgYesNo(
                QStringLiteral("مشکل زیر در جریان اجرای عملیات بوجود آمده است. برای ادامه \"بله\" و برای "
                               "خاتمه  \"خیر\" را انتخاب کنید : \"\n") +
                failure + u'"') != mrYes)
            break;
    }
    pReadList();
    ADO_Exportation->last();
    AclSearchExecute();
    pSumRial();
    return saved;
}

void TForm_Exr_PitchReceiptCheque::AclImportFromExcelExecute()
{
    if (fEditing() || fVerbDenied(Verb::New) || fExrNoPersona()) return;
    if (fMsgYesNo(QStringLiteral("دریافت  قالب ورودی از اکسل؟")) == mrYes) {
        const QString target =
            fSaveFileDialog(this, windowTitle(), FileFilter::fWorkbook(), {}, QStringLiteral("xlsx"));
        if (!target.isEmpty()) fWriteImportTemplate(target);
    }
    const QString path = fOpenFileDialog(this, windowTitle(), QStringLiteral("|*.xlsx"));
    if (!path.isEmpty()) fImportFile(path);
}

void TForm_Exr_PitchReceiptCheque::pSave()
{
    vSavedRecNo = fSaveRow(fRowValues());
}

void TForm_Exr_PitchReceiptCheque::pDelete()
{
    const int recNo = ADO_Exportation->value(QStringLiteral("RecNo")).toInt();
    if (fExrLockDocument(QStringLiteral("Edit"), recNo)) throw ActionAborted();
    vLockedRecNo = recNo;
    pExrDeleteOpeningCheque(recNo);
}

QVariantList TForm_Exr_PitchReceiptCheque::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Exr_PitchReceiptCheque::pDone(Verb verb)
{
    Q_UNUSED(verb)
    pReleaseLock();
    QMetaObject::invokeMethod(
        this, [this] { pSumRial(); }, Qt::QueuedConnection);
}
