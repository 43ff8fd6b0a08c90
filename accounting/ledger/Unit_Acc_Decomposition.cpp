#include "ledger/Unit_Acc_Decomposition.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Progress.h"
#include "ledger/Unit_Acc_AccountCircuit.h"
#include "ledger/Unit_Acc_DecompositionData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"
#include "vouchers/Unit_Acc_Document.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace {
constexpr int RelationRight = 4081;

const char *const ViewNames[] = {"تمام آرتیکل ها", "آرتیکل های پاس شده", "آرتیکل های پاس نشده"};

Money amount(const QVariant &value)
{
    return Money::fromText(value.toString()).value_or(Money());
}
} // namespace

const TDecompositionLedger &fAccDecompositionLedger()
{
    static const TDecompositionLedger ledger{QStringLiteral("dbo.SP_Acc_Decomposition"),
                                             QStringLiteral("TForm_Acc_Document.ShowVoucher"), true};
    return ledger;
}

TForm_Acc_Decomposition::TForm_Acc_Decomposition(QWidget *parent, const TDecompositionLedger &ledger)
    : TFormBase(parent), vLedger(ledger)
{
    setObjectName(QStringLiteral("Form_Acc_Decomposition"));
    setWindowTitle(QStringLiteral("آنالیز حساب"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    ADO_TempDecomposition = new DataSet(this);
    ADO_TempDecomposition->setKeyFields({QStringLiteral("AutoNumber")});
    ADO_Print = new DataSet(this);
    MyDBGrid_Decomposition = fListGrid(
        ADO_TempDecomposition,
        QList<QPair<QString, QString>>{{QStringLiteral("RelationNo"), QStringLiteral("شماره ارتباط")},
                                       {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                       {QStringLiteral("NameMoein"), QStringLiteral("عنوان معين")},
                                       {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                                       {QStringLiteral("NameFormal"), QStringLiteral("عنوان تفضيلي")},
                                       {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز هزينه")},
                                       {QStringLiteral("NameCostCenter"), QStringLiteral("عنوان مرکز هزينه")},
                                       {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                       {QStringLiteral("NameProject"), QStringLiteral("عنوان پروژه")}} +
            fVoucherLineColumns() +
            QList<QPair<QString, QString>>{
                {QStringLiteral("Debtor"), QStringLiteral("گردش بدهکار")},
                {QStringLiteral("Creditor"), QStringLiteral("گردش بستانکار")},
                {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
                {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")},
                {QStringLiteral("Debtor_Det"), QStringLiteral("بدهکار پاس شده")},
                {QStringLiteral("Creditor_Det"), QStringLiteral("بستانکار پاس شده")},
                {QStringLiteral("Debtor_Remain"), QStringLiteral("بدهکار مانده")},
                {QStringLiteral("Creditor_Remain"), QStringLiteral("بستانکار مانده")}},
        this);
    MyDBGrid_Decomposition->setObjectName(QStringLiteral("MyDBGrid_Decomposition"));
    MyDBGrid_Decomposition->SetOptions(MyDBGrid_Decomposition->Options() | dgMultiSelect);
    for (int i = 0; i < MyDBGrid_Decomposition->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_Decomposition->Columns().Items(i);
        if (column->FieldName().startsWith(QLatin1String("Name")) &&
            column->FieldName() != QLatin1String("NameDocumentSpecies") &&
            column->FieldName() != QLatin1String("NameArm"))
            column->SetVisible(false);
    }

    AclAddRelation =
        fAddAction("AclAddRelation", QStringLiteral("پاس   شدن  دستي"), [this] { AclAddRelationExecute(); });
    AclAutoRelation = fAddAction("AclAutoRelation", QStringLiteral("پاس شدن اتوماتيک"),
                                 [this] { AclAutoRelationExecute(); });
    AclDelRelation = fAddAction("AclDelRelation", QStringLiteral("حذف تکي و گروهي پاس شده ها"),
                                [this] { AclDelRelationExecute(); });
    AclDelAllRelation = fAddAction("AclDelAllRelation", QStringLiteral("حذف تمامي ارتباط ها"),
                                   [this] { AclDelAllRelationExecute(); });
    AclDelAllRelation->setVisible(false);
    fAddAction(
        "Action1", QString(),
        [this] { AclDelAllRelation->setVisible(vLedger.relations && !AclDelAllRelation->isVisible()); },
        QKeySequence(QStringLiteral("Ctrl+Alt+D")));
    AclFilter = fAddAction("AclFilter", QStringLiteral("فيلتر پيشرفته"), [this] { AclFilterExecute(); });
    AclShowDocument = fAddAction(
        "AclShowDocument", QStringLiteral("نمايش سند"), [this] { AclShowDocumentExecute(); },
        QKeySequence(Qt::Key_Return));
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); },
        QKeySequence(QStringLiteral("Ctrl+P")));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي چاپ"), [this] { pPrint(3); });
    AcExportTo = fAddAction("AcExportTo", QStringLiteral("ارسال به اکسل"), [this] { AcExportToExecute(); });
    fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { MyDBGrid_Decomposition->selectAll(); },
        QKeySequence(QStringLiteral("Ctrl+A")));

    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({AclAddRelation, AclAutoRelation, AclDelRelation, AclDelAllRelation, AclFilter,
                         AclShowDocument, AclPrinting, AclPrintPreview, AclPrintSetup, AcExportTo});
    toolBar->addSeparator();
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast});
    // Lines of another ledger are listed, never matched: the relations are the accounting lines'.
    for (QAction *action : {AclAddRelation, AclAutoRelation, AclDelRelation})
        action->setVisible(vLedger.relations);
    toolBar->addSeparator();
    toolBar->addAction(AclExit);

    auto *views = new QGroupBox(this);
    auto *viewRow = new QHBoxLayout(views);
    RadioButton_AllRecord = new QRadioButton(QStringLiteral("تمام آرتيکل ها"), views);
    RadioButton_Relation = new QRadioButton(QStringLiteral("آرتيکل هاي پاس شده"), views);
    RadioButton_NoRelation = new QRadioButton(QStringLiteral("آرتيکل هاي پاس نشده"), views);
    RadioButton_AllRecord->setChecked(true);
    for (QRadioButton *button : {RadioButton_AllRecord, RadioButton_Relation, RadioButton_NoRelation}) {
        viewRow->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on) CADO_TempDecomposition();
        });
    }
    auto *automatic = new QGroupBox(QStringLiteral("روش پاس شدن اتوماتيک"), this);
    auto *automaticRow = new QHBoxLayout(automatic);
    CheckBox_Date = new QCheckBox(QStringLiteral("تاريخ"), automatic);
    CheckBox_Des = new QCheckBox(QStringLiteral("شرح"), automatic);
    CheckBox_DateDetection = new QCheckBox(QStringLiteral("تاريخ پيگيري"), automatic);
    CheckBox_NoDetection = new QCheckBox(QStringLiteral("شماره پيگيري"), automatic);
    for (QCheckBox *box : {CheckBox_Date, CheckBox_Des, CheckBox_DateDetection, CheckBox_NoDetection})
        automaticRow->addWidget(box);
    auto *top = new QHBoxLayout;
    top->addWidget(views, 1);
    top->addWidget(automatic, 1);
    automatic->setVisible(vLedger.relations);

    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    Label_SumDebtor = new QLabel(this);
    Label_SumCreditor = new QLabel(this);
    auto *sumButton = new QPushButton(QStringLiteral("جمع سطرهاي انتخابي"), this);
    connect(sumButton, &QPushButton::clicked, this, [this] { pSumRecord(); });
    auto *sums = new QHBoxLayout;
    sums->addWidget(new QLabel(QStringLiteral("جمع بدهکار :"), this));
    sums->addWidget(Label_SumDebtor);
    sums->addWidget(new QLabel(QStringLiteral("جمع بستانکار :"), this));
    sums->addWidget(Label_SumCreditor);
    sums->addWidget(sumButton);
    sums->addStretch();
    auto *footer = new QHBoxLayout;
    for (const char *caption : {"گروه :", "کل :", "معين :", "تفضيلي :", "مرکز مسئوليت :", "فعالیت:"}) {
        footer->addWidget(new QLabel(QString::fromUtf8(caption), this));
        Label_Names << new QLabel(this);
        footer->addWidget(Label_Names.last(), 1);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(Label_Des);
    layout->addWidget(MyDBGrid_Decomposition, 1);
    layout->addLayout(sums);
    layout->addLayout(footer);
    setDataSet(ADO_TempDecomposition);
    connect(ADO_TempDecomposition, &DataSet::currentChanged, this, [this] { pFooter(); });
    connect(MyDBGrid_Decomposition, &QAbstractItemView::doubleClicked, this,
            [this] { AclShowDocumentExecute(); });
    resize(1200, 650);
}

TForm_Acc_Decomposition::~TForm_Acc_Decomposition() = default;

bool TForm_Acc_Decomposition::fRun(const SqlStatement &run, QVariant *result, bool worker)
{
    const auto &[sql, values] = run;
    if (worker) {
        // A long run: on a connection of its own, the waiting window repainting meanwhile.
        std::vector<QVariantList> rows;
        if (!fRunWithProgress(this, sql, values, &rows)) return false;
        if (result && !rows.empty()) *result = rows.front().value(0);
        return true;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        QSqlQuery query = fOpenQuery(sql, values);
        if (result && query.next()) *result = query.value(0);
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(error);
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

bool TForm_Acc_Decomposition::pShowDecomposition(const QVariantMap &request)
{
    vRequest = request;
    // The decomposition shows lines only: no opening row.
    vRequest.remove(QStringLiteral("p_start_balance"));
    for (int i = 0; i < MyDBGrid_Decomposition->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_Decomposition->Columns().Items(i);
        if (column->FieldName() == QLatin1String("NameArm"))
            column->SetVisible(request.value(QStringLiteral("Arms")).toBool());
    }
    if (!fRun(fAccDecompositionClear())) return false;
    QStringList codes;
    for (const QVariant &v : request.value(QStringLiteral("Accounts")).toList()) {
        const QVariantMap account = v.toMap();
        SqlStatement circuit;
        circuit.sql = fCircuitCall(vLedger.function, vRequest, account.value(QStringLiteral("RecNo")).toInt(),
                                   circuit.values);
        if (circuit.sql.isEmpty()) {
            pMsgError(QStringLiteral("سطح گزارش نامعتبر است."));
            return false;
        }
        if (!fRun(circuit, nullptr, true)) return false;
        codes << account.value(QStringLiteral("Code")).toString() + QStringLiteral(" - ") +
                     account.value(QStringLiteral("Name")).toString();
    }
    Label_Des->setText(request.value(QStringLiteral("Des")).toString() +
                       fCircuitPrefix(request.value(QStringLiteral("p_level")).toString()) +
                       codes.join(QStringLiteral("، ")));
    pCodeColumns();
    CADO_TempDecomposition();
    return true;
}

void TForm_Acc_Decomposition::pCodeColumns()
{
    // Only the dimensions that vary among the lines have a code column.
    static const char *const codes[] = {"CodeMoein", "CodeFormal", "CodeCostCenter", "CodeProject"};
    QList<int> varying;
    try {
        QStringList names;
        for (const char *code : codes)
            names << QLatin1String(code);
        varying = fAccDecompositionVarying(names);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    for (int i = 0; i < MyDBGrid_Decomposition->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_Decomposition->Columns().Items(i);
        for (int c = 0; c < 4; ++c)
            if (column->FieldName() == QLatin1String(codes[c])) column->SetVisible(varying.value(c) > 1);
    }
}

int TForm_Acc_Decomposition::fView() const
{
    return RadioButton_Relation->isChecked() ? 1 : RadioButton_NoRelation->isChecked() ? 2 : 0;
}

void TForm_Acc_Decomposition::CADO_TempDecomposition()
{
    MyDBGrid_Decomposition->ClearFilter();
    const auto [sql, values] = fAccDecompositionRows(fView(), vFilterSql, vFilterValues);
    try {
        if (ADO_TempDecomposition->isOpen()) {
            ADO_TempDecomposition->setSql(sql, values);
            pReOpenDataSet(*ADO_TempDecomposition, QStringLiteral("AutoNumber"));
        } else {
            ADO_TempDecomposition->setSql(sql, values);
            ADO_TempDecomposition->open();
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pFooter();
}

void TForm_Acc_Decomposition::pFooter()
{
    static const char *const fields[] = {"NameGroup",  "NameTotal",      "NameMoein",
                                         "NameFormal", "NameCostCenter", "NameProject"};
    const bool empty = !ADO_TempDecomposition->isOpen() || ADO_TempDecomposition->isEmpty();
    for (int i = 0; i < Label_Names.size(); ++i)
        Label_Names[i]->setText(empty ? QString()
                                      : ADO_TempDecomposition->value(QLatin1String(fields[i])).toString());
}

QList<int> TForm_Acc_Decomposition::fChosenLines() const
{
    QList<int> lines;
    if (!ADO_TempDecomposition->isOpen() || ADO_TempDecomposition->isEmpty()) return lines;
    const QList<int> selected = MyDBGrid_Decomposition->SelectedRows();
    if (selected.size() > 1) {
        for (int row : selected)
            lines << ADO_TempDecomposition->valueAt(row, QStringLiteral("DRecNo")).toInt();
    } else {
        lines << ADO_TempDecomposition->value(QStringLiteral("DRecNo")).toInt();
    }
    return lines;
}

QPair<Money, Money> TForm_Acc_Decomposition::fSumRecord() const
{
    QPair<Money, Money> sums;
    if (!ADO_TempDecomposition->isOpen() || ADO_TempDecomposition->isEmpty()) return sums;
    QList<int> rows = MyDBGrid_Decomposition->SelectedRows();
    if (rows.size() < 2) rows = {ADO_TempDecomposition->recNo() - 1};
    for (int row : rows) {
        sums.first += amount(ADO_TempDecomposition->valueAt(row, QStringLiteral("Debtor")));
        sums.second += amount(ADO_TempDecomposition->valueAt(row, QStringLiteral("Creditor")));
    }
    return sums;
}

void TForm_Acc_Decomposition::pSumRecord()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto [debtor, creditor] = fSumRecord();
    Label_SumDebtor->setText(fFormatThousands(debtor));
    Label_SumCreditor->setText(fFormatThousands(creditor));
    QApplication::restoreOverrideCursor();
}

void TForm_Acc_Decomposition::AclAddRelationExecute()
{
    if (fAccessDenied(QStringLiteral("تغییر"), RelationRight)) return;
    const QList<int> lines = fChosenLines();
    if (lines.isEmpty()) return;
    pSumRecord();
    fRun(fAccAddRelation(lines));
    CADO_TempDecomposition();
}

void TForm_Acc_Decomposition::AclAutoRelationExecute()
{
    if (fAccessDenied(QStringLiteral("تغییر"), RelationRight)) return;
    fRun(fAccAutoRelation(CheckBox_Date->isChecked(), CheckBox_Des->isChecked(),
                          CheckBox_DateDetection->isChecked(), CheckBox_NoDetection->isChecked()),
         nullptr, true);
    CADO_TempDecomposition();
}

void TForm_Acc_Decomposition::AclDelRelationExecute()
{
    if (fAccessDenied(QStringLiteral("تغییر"), RelationRight)) return;
    const QList<int> lines = fChosenLines();
    if (lines.isEmpty()) return;
    fRun(fAccDelRelation(lines));
    CADO_TempDecomposition();
}

void TForm_Acc_Decomposition::AclDelAllRelationExecute()
{
    if (fAccessDenied(QStringLiteral("تغییر"), RelationRight)) return;
    if (!fAccAnyRelation()) {
        pMsgError(QStringLiteral("هیچ ارتباطی وجود ندارد."));
        return;
    }
    if (fMsgYesNo(QStringLiteral("آیا تمام ارتباط ها حذف شود؟")) != mrYes) return;
    fRun(fAccDelAllRelations());
    CADO_TempDecomposition();
}

void TForm_Acc_Decomposition::AclFilterExecute()
{
    try {
        TForm_Main_Filter filter(this);
        filter.pAddItemInt(QStringLiteral("RelationNo"), QStringLiteral("شماره ارتباط"));
        filter.pAddItemDate(QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند"));
        filter.pAddItemInt(QStringLiteral("DocumentNo"), QStringLiteral("شماره سند"));
        filter.pAddItemInt(QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف"));
        filter.pAddItemStr(QStringLiteral("Des"), QStringLiteral("شرح سند"));
        filter.pAddItemReal(QStringLiteral("Debtor"), QStringLiteral("مبلغ بدهکار"));
        filter.pAddItemReal(QStringLiteral("Creditor"), QStringLiteral("مبلغ بستانکار"));
        filter.pAddItemDate(QStringLiteral("DateDetection"), QStringLiteral("تاریخ پیگیری"));
        filter.pAddItemStr(QStringLiteral("NoDetection"), QStringLiteral("شماره پیگیری"));
        if (filter.exec() != QDialog::Accepted) return;
        const FilterClause clause = filter.fSQLTerm();
        vFilterSql = clause.isEmpty() ? QString() : clause.sql.trimmed();
        vFilterValues = clause.values;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    CADO_TempDecomposition();
}

void TForm_Acc_Decomposition::AclShowDocumentExecute()
{
    if (!ADO_TempDecomposition->isOpen() || ADO_TempDecomposition->isEmpty()) return;
    if (fFormIsOpen(TForm_Acc_Document::staticMetaObject)) {
        pMsgError(QStringLiteral("فرم سند حسابداری باز می باشد."));
        return;
    }
    const QString &hook = vLedger.voucherHook;
    if (!Registry::fHasHook(hook)) return;
    const QVariant documentNo = ADO_TempDecomposition->value(QStringLiteral("DocumentNo"));
    const QVariant date = ADO_TempDecomposition->value(QStringLiteral("DocumentDate"));
    Registry::fCallHook(
        hook, {ADO_TempDecomposition->value(QStringLiteral("FiscalYear")).toString(), documentNo.toInt(),
               ADO_TempDecomposition->value(QStringLiteral("Row")).toInt(), Session.CompanyCode});
    // The voucher may have changed: its lines are read again.
    if (pShowDecomposition(vRequest))
        ADO_TempDecomposition->locate({QStringLiteral("DocumentNo"), QStringLiteral("DocumentDate")},
                                      {documentNo, date});
}

void TForm_Acc_Decomposition::AclPrintingExecute()
{
    pPrint(1);
}

void TForm_Acc_Decomposition::pPrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    const int view = fView();
    const QVariantList headings{
        QString(QStringLiteral("تجزینه حساب (") + QString::fromUtf8(ViewNames[view]) + u')'),
        vRequest.value(QStringLiteral("p_start_date")).toString(),
        vRequest.value(QStringLiteral("p_end_date")).toString(),
        vRequest.value(QStringLiteral("p_start_no")).toString(),
        vRequest.value(QStringLiteral("p_end_no")).toString(),
        Label_Des->text()};
    ADO_Print->close();
    const SqlStatement printed = fAccDecompositionPrintRows(view, headings);
    ADO_Print->setSql(printed.sql, printed.values);
    try {
        ADO_Print->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pReportQuery(mode, QStringLiteral("Rep_Acc_Decomposition"), windowTitle(), *ADO_Print);
}

void TForm_Acc_Decomposition::AcExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->AddFieldToLisBox(ADO_TempDecomposition, MyDBGrid_Decomposition, QStringLiteral("آنالیز حساب"),
                           QStringLiteral("آنالیز حساب"));
    QApplication::restoreOverrideCursor();
    form->show();
}

void pRegisterDecomposition()
{
    Registry::pRegisterFormClass<TForm_Acc_Decomposition>("TForm_Acc_Decomposition");
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_Decomposition.ShowDecomposition"),
                            [](const QVariantList &arguments) {
                                TForm_Acc_Decomposition form(QApplication::activeWindow());
                                if (form.pShowDecomposition(arguments.value(0).toMap())) form.exec();
                                return QVariant();
                            });
}
