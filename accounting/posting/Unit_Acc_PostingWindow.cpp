#include "posting/Unit_Acc_PostingWindow.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_DesTemplate.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "posting/Unit_Acc_PostingWindowData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QStringList CurrencyFields{QStringLiteral("NameValuta"), QStringLiteral("CurEqualRate"),
                                 QStringLiteral("VDebtor"), QStringLiteral("VCreditor")};

QCheckBox *fCheck(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(true);
    return box;
}
} // namespace

TForm_Acc_Posting::TForm_Acc_Posting(const PostingModule &module, QWidget *parent)
    : QDialog(parent), vModule(module)
{
    setWindowTitle(QStringLiteral("صدور سند حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);

    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("شــعـــبــــــه:"), this), 0, 0);
    DBLookup_Arm = new QComboBox(this);
    DBLookup_Arm->setObjectName(QStringLiteral("DBLookup_Arm"));
    DBLookup_Arm->setMinimumWidth(200);
    pFillPostingArms(DBLookup_Arm);
    header->addWidget(DBLookup_Arm, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("تـاريخ سنـد:"), this), 0, 2);
    MyEdit_DocumentDate = new TMyEdit(this);
    MyEdit_DocumentDate->setObjectName(QStringLiteral("MyEdit_DocumentDate"));
    MyEdit_DocumentDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_DocumentDate->setMaximumWidth(110);
    header->addWidget(MyEdit_DocumentDate, 0, 3);
    CheckBox_Selected = fCheck("CheckBox_Selected", QStringLiteral("انتخابی"), this);
    CheckBox_Selected->setToolTip(QStringLiteral("نمایش یا عدم نمایش در گزارشات"));
    header->addWidget(CheckBox_Selected, 0, 4);
    header->addWidget(new QLabel(QStringLiteral("شرح سند :"), this), 1, 0);
    MyEdit_DocumentDes = new TMyEdit(this);
    MyEdit_DocumentDes->setObjectName(QStringLiteral("MyEdit_DocumentDes"));
    MyEdit_DocumentDes->setMaxLength(500);
    header->addWidget(MyEdit_DocumentDes, 1, 1, 1, 3);
    CheckBox_Sort = fCheck("CheckBox_Sort", QStringLiteral("مرتبط سازي آرتيکل ها(بدهکار/بستانکار)"), this);
    header->addWidget(CheckBox_Sort, 1, 4);
    layout->addLayout(header);

    vOptions = new QHBoxLayout;
    layout->addLayout(vOptions);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    BitBtn_Refresh = new QPushButton(QStringLiteral("به روز رساني"), this);
    BitBtn_Refresh->setObjectName(QStringLiteral("BitBtn_Refresh"));
    BitBtn_Accounting = new QPushButton(QStringLiteral("صدور سند"), this);
    BitBtn_Accounting->setObjectName(QStringLiteral("BitBtn_Accounting"));
    BitBtn_Accounting->setEnabled(false);
    actions->addWidget(BitBtn_Refresh);
    actions->addWidget(BitBtn_Accounting);
    // A way out besides the title bar and Escape.
    BitBtn_Exit = new QPushButton(QStringLiteral("خروج"), this);
    BitBtn_Exit->setObjectName(QStringLiteral("BitBtn_Exit"));
    connect(BitBtn_Exit, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(BitBtn_Exit);
    layout->addLayout(actions);

    // The shown columns, the line's names and the routes of its groups; the table is the module's
    // configuration, never data.
    QStringList fields{QStringLiteral("AutoNumber")};
    QList<QPair<QString, QString>> columns;
    for (const PostingField &column : vModule.Columns) {
        fields << column.Field;
        columns << qMakePair(column.Field, column.Caption);
    }
    fields << QStringLiteral("DesError") << QStringLiteral("RNCostCenter") << QStringLiteral("RNProject");
    for (const PostingField &route : vModule.RouteNames)
        fields << route.Field;
    fields << QStringLiteral("ARRAY[%1]::integer[]::text AS FormalKeys")
                  .arg(vModule.FormalKeys.isEmpty() ? QStringLiteral("NULL")
                                                    : vModule.FormalKeys.join(QStringLiteral(", ")));
    ADO_Lines = new DataSet(this);
    const SqlStatement lines = fPostingStagedLines(fields, vModule.StagingTable);
    ADO_Lines->setSql(lines.sql, lines.values);
    MyDBGrid_ListDetail = fListGrid(ADO_Lines, columns, this);
    MyDBGrid_ListDetail->setObjectName(QStringLiteral("MyDBGrid_ListDetail"));
    // The lines in the voucher's order.
    MyDBGrid_ListDetail->SetUseSort(false);
    // Wide enough to read, narrow enough that both amounts stay whole at 1366 px: a cut amount shows its
    // last digits only (120,000,000 read as 20,000,000).
    for (qsizetype i = 0; i < vModule.Columns.size(); ++i)
        if (vModule.Columns.at(i).Field == QLatin1String("Des"))
            MyDBGrid_ListDetail->Columns().Items(int(i))->SetWidth(200);
    pShowCurrency(false);
    // The moves through the lines beside the commands, kept enabled by the list's position.
    actions->insertWidget(0, fRowMovesBar(this, ADO_Lines));
    layout->addWidget(MyDBGrid_ListDetail, 1);

    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("شرح تکميلي"), this));
    MyEdit_CompleteDes = new TMyEdit(this);
    MyEdit_CompleteDes->setObjectName(QStringLiteral("MyEdit_CompleteDes"));
    MyEdit_CompleteDes->setMaxLength(150);
    line->addWidget(MyEdit_CompleteDes, 1);
    BitBtn_CompleteDes = new QPushButton(QStringLiteral("ثبت شرح تکميلي"), this);
    BitBtn_CompleteDes->setObjectName(QStringLiteral("BitBtn_CompleteDes"));
    line->addWidget(BitBtn_CompleteDes);
    BitBtn_Des = new QPushButton(QStringLiteral("..."), this);
    BitBtn_Des->setObjectName(QStringLiteral("BitBtn_Des"));
    BitBtn_Des->setToolTip(QStringLiteral("لیست شرح های استاندارد"));
    line->addWidget(BitBtn_Des);
    layout->addLayout(line);
    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    Label_Des->setWordWrap(true);
    Label_Des->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(Label_Des);
    Label_NoTemplate = new QLabel(this);
    Label_NoTemplate->setObjectName(QStringLiteral("Label_NoTemplate"));
    Label_NoTemplate->setWordWrap(true);
    layout->addWidget(Label_NoTemplate);

    auto *footer = new QGridLayout;
    footer->addWidget(new QLabel(QStringLiteral("جمع بدهکار :"), this), 0, 0);
    Label_SumDebtor = new QLabel(this);
    Label_SumDebtor->setObjectName(QStringLiteral("Label_SumDebtor"));
    footer->addWidget(Label_SumDebtor, 0, 1);
    footer->addWidget(new QLabel(QStringLiteral("جمع بستانکار :"), this), 0, 2);
    Label_SumCreditor = new QLabel(this);
    Label_SumCreditor->setObjectName(QStringLiteral("Label_SumCreditor"));
    footer->addWidget(Label_SumCreditor, 0, 3);
    QStringList captions{QStringLiteral("گروه :"),         QStringLiteral("کل :"),
                         QStringLiteral("معين :"),         QStringLiteral("تفضيلي :"),
                         QStringLiteral("مرکز مسئوليت :"), QStringLiteral("فعالیت:")};
    for (const PostingField &route : vModule.RouteNames)
        captions << route.Caption;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *name = new QLabel(this);
        name->setObjectName(QStringLiteral("Label_Name%1").arg(i));
        name->setMinimumWidth(150);
        Label_Names << name;
        const int row = int(i % 3) + 1;
        const int column = int(i / 3) * 2;
        footer->addWidget(new QLabel(captions.at(i), this), row, column);
        footer->addWidget(name, row, column + 1);
        footer->setColumnStretch(column + 1, 1);
    }
    layout->addLayout(footer);
    resize(1200, 640);

    connect(ADO_Lines, &DataSet::currentChanged, this, &TForm_Acc_Posting::pShowCurrent);
    connect(BitBtn_Refresh, &QPushButton::clicked, this, &TForm_Acc_Posting::AclRefreshExecute);
    connect(BitBtn_Accounting, &QPushButton::clicked, this, &TForm_Acc_Posting::AclAccountingExecute);
    connect(BitBtn_CompleteDes, &QPushButton::clicked, this, &TForm_Acc_Posting::AclCompleteDesExecute);
    connect(BitBtn_Des, &QPushButton::clicked, this, &TForm_Acc_Posting::pDes);
    auto *copyColumn = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(copyColumn, &QShortcut::activated, this, &TForm_Acc_Posting::AclCopyColumnExecute);
}

TForm_Acc_Posting::~TForm_Acc_Posting() = default;

void TForm_Acc_Posting::pShowCurrency(bool show)
{
    for (qsizetype i = 0; i < vModule.Columns.size(); ++i)
        if (CurrencyFields.contains(vModule.Columns.at(i).Field))
            MyDBGrid_ListDetail->Columns().Items(int(i))->SetVisible(show);
}

void TForm_Acc_Posting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (vBuilt) return;
    vBuilt = true;
    if (!pBuild()) QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TForm_Acc_Posting::done(int result)
{
    pReleaseLines();
    QDialog::done(result);
}

int TForm_Acc_Posting::fSendLines(const PostingVoucher &voucher)
{
    return fSendStagedLines(vModule, voucher);
}

void TForm_Acc_Posting::pReleaseLines()
{
    pReleaseStagedLines(vModule);
}

bool TForm_Acc_Posting::fLoadLines(const std::function<PostingTotals()> &build)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PostingTotals totals;
    try {
        totals = build();
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgError(e.text);
        return false;
    }
    QApplication::restoreOverrideCursor();
    vSendDocument = false;
    BitBtn_Accounting->setEnabled(true);
    // The line's actions follow the send's state, which the list's opening sees.
    pOpenList();
    pChooseFirstError();
    pShowMissingTemplates();
    Label_SumDebtor->setText(fFormatNumber(totals.Debtor));
    Label_SumCreditor->setText(fFormatNumber(totals.Creditor));
    return true;
}

bool TForm_Acc_Posting::pBuild()
{
    if (!fLoadLines([this] { return fBuildLines(); })) return false;
    MyEdit_DocumentDate->setText(vDocumentDate);
    // The branch is chosen once, not again with every line.
    if (DBLookup_Arm->count() > 0 && DBLookup_Arm->currentIndex() < 0) DBLookup_Arm->setCurrentIndex(0);
    return true;
}

void TForm_Acc_Posting::pShowMissingTemplates()
{
    int lines = 0;
    for (int row = 0; ADO_Lines->isOpen() && row < ADO_Lines->rowCount(); ++row)
        if (ADO_Lines->valueAt(row, QStringLiteral("Des")).toString().endsWith(fNoDesTemplateText())) ++lines;
    // Every module with templates makes them under the same menu entry.
    Label_NoTemplate->setText(lines == 0 ? QString()
                                         : QStringLiteral("شرح %1 سطر «%2» است: الگوی شرح عملیات آنها تعریف نشده "
                                                          "است. الگو را در «شرح آرتيکل هاي اسناد حسابداري» "
                                                          "تعریف کنید و بازخوانی کنید.")
                                               .arg(lines)
                                               .arg(fNoDesTemplateText()));
}

void TForm_Acc_Posting::pOpenList()
{
    const QVariant current = ADO_Lines->isOpen() && !ADO_Lines->isEmpty()
                                 ? ADO_Lines->value(QStringLiteral("AutoNumber"))
                                 : QVariant();
    ADO_Lines->close();
    ADO_Lines->open();
    if (current.isValid()) ADO_Lines->locate({QStringLiteral("AutoNumber")}, {current});
    pShowCurrent();
}

void TForm_Acc_Posting::pChooseFirstError()
{
    // A refused run shows its errors at once: the first line in error is chosen unless one already is.
    if (!ADO_Lines->isOpen() || ADO_Lines->isEmpty() ||
        ADO_Lines->value(QStringLiteral("Error")).toString() == QLatin1String("*"))
        return;
    for (int row = 0; row < ADO_Lines->rowCount(); ++row)
        if (ADO_Lines->valueAt(row, QStringLiteral("Error")).toString() == QLatin1String("*")) {
            ADO_Lines->setRecNo(row + 1);
            return;
        }
}

void TForm_Acc_Posting::pShowCurrent()
{
    const bool any = ADO_Lines->isOpen() && !ADO_Lines->isEmpty();
    const QString errors = any ? ADO_Lines->value(QStringLiteral("DesError")).toString() : QString();
    Label_Des->setText(errors.isEmpty() ? QString() : QStringLiteral("لیست خطاها : ") + errors);
    MyEdit_CompleteDes->setText(any ? ADO_Lines->value(QStringLiteral("CompleteDes")).toString() : QString());
    BitBtn_CompleteDes->setEnabled(any && BitBtn_Accounting->isEnabled());
    BitBtn_Des->setEnabled(BitBtn_CompleteDes->isEnabled());
    QStringList names(Label_Names.size());
    if (any) {
        const auto value = [this](const QString &field) { return ADO_Lines->value(field); };
        const QString moein = value(QStringLiteral("CodeMoein")).toString();
        const QStringList footer = fPostingLineNames(
            moein, value(QStringLiteral("CodeFormal")).toString(), value(QStringLiteral("FormalKeys")),
            value(QStringLiteral("RNCostCenter")), value(QStringLiteral("RNProject")));
        for (int i = 0; i < 6; ++i)
            names[i] = footer.at(i);
        for (qsizetype i = 0; i < vModule.RouteNames.size(); ++i)
            names[6 + i] = fAccRouter(value(vModule.RouteNames.at(i).Field).toString());
    }
    for (qsizetype i = 0; i < Label_Names.size(); ++i)
        Label_Names.at(i)->setText(names.at(i));
}

void TForm_Acc_Posting::AclRefreshExecute()
{
    if (BitBtn_Refresh->isEnabled() && !pBuild()) reject();
}

void TForm_Acc_Posting::AclCompleteDesExecute()
{
    pSetCompleteDes(MyEdit_CompleteDes->text());
}

void TForm_Acc_Posting::pSetCompleteDes(const QString &text)
{
    if (!ADO_Lines->isOpen() || ADO_Lines->isEmpty() || !BitBtn_Accounting->isEnabled()) return;
    try {
        pSetStagedCompleteDes(vModule, ADO_Lines->value(QStringLiteral("AutoNumber")), text);
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    pOpenList();
}

void TForm_Acc_Posting::pDes()
{
    if (!BitBtn_Des->isEnabled()) return;
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Main.StandardDes"));
    list.FormInit(QStringLiteral("Tbl_Main_StandardDes"), QStringLiteral("لیست شرح های استاندارد"),
                  QStringLiteral("DesName"), QStringLiteral("عنوان"), QStringLiteral("Description"),
                  QStringLiteral("شرح"), fPostingDescriptionsCondition(vModule.DesSystemCode),
                  false);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    pSetCompleteDes(list.ADO_MultiList->value(QStringLiteral("Description")).toString());
}

void TForm_Acc_Posting::AclCopyColumnExecute()
{
    // From the line before in the voucher's order; the first line has none.
    if (!ADO_Lines->isOpen() || ADO_Lines->isEmpty() || ADO_Lines->recNo() <= 1) return;
    pSetCompleteDes(ADO_Lines->valueAt(ADO_Lines->recNo() - 2, QStringLiteral("CompleteDes")).toString());
}

QString TForm_Acc_Posting::fErrorValue() const
{
    const QString date = MyEdit_DocumentDate->text();
    if (!fValidSolarDate(date)) return QStringLiteral("تاریخ سند نامعتبر می باشد.");
    if (date < Session.FiscalYearStart || (!Session.FiscalYearEnd.isEmpty() && date > Session.FiscalYearEnd))
        return QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد.");
    if (!vDocumentDate.isEmpty() && date < vDocumentDate)
        return QStringLiteral("تاریخ سند نمی تواند کوچکتر از ") + vDocumentDate + QStringLiteral(" باشد.");
    if (ADO_Lines->isEmpty()) return QStringLiteral("هیچ رکوردی برای صدور سند وجود ندارد.");
    for (int row = 0; row < ADO_Lines->rowCount(); ++row)
        if (ADO_Lines->valueAt(row, QStringLiteral("Error")).toString() == QStringLiteral("*"))
            return QStringLiteral("امکان صدور سند به دلیل خطا وجود ندارد.");
    return fModuleError();
}

void TForm_Acc_Posting::AclAccountingExecute()
{
    if (!BitBtn_Accounting->isEnabled() || fPostingDenied(QStringLiteral("ذخیره"), vModule.Rights.Issue))
        return;
    if (const QString error = fErrorValue(); !error.isEmpty()) {
        pMsgError(error);
        pChooseFirstError();
        MyEdit_DocumentDate->setFocus();
        return;
    }
    const PostingVoucher voucher{MyEdit_DocumentDate->text(), MyEdit_DocumentDes->text(),
                                 DBLookup_Arm->currentData().toInt(), CheckBox_Sort->isChecked(),
                                 CheckBox_Selected->isChecked()};
    // After an issue the window offers neither issue nor refresh.
    const auto pEndAttempt = [this] {
        vSendDocument = true;
        BitBtn_Accounting->setEnabled(false);
        BitBtn_Refresh->setEnabled(false);
        pShowCurrent();
    };
    const int advert = fRunPostingSend([this, &voucher] { return fSendLines(voucher); });
    if (advert <= 0) {
        if (vModule.OneAttempt) pEndAttempt();
        return;
    }
    SAdvertNO = advert;
    pEndAttempt();
    pMsgVoucherIssued(SAdvertNO);
}
