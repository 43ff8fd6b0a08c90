#include "ledger/Unit_Acc_AccountPerusal.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "ledger/Unit_Acc_AccountPerusalShared.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

using namespace AccountPerusalShared;

TForm_Acc_AccountPerusal::TForm_Acc_AccountPerusal(QWidget *parent, Variant variant)
    : TFormBase(parent), vChartCompany(Session.CompanyCode), vVariant(variant),
      vYears(this, Connection::Report)
{
    const bool budget = variant == Variant::Budget;
    const bool groups = variant == Variant::Groups;
    setObjectName(budget   ? QStringLiteral("Form_Acc_BudgetAccountPerusal")
                  : groups ? QStringLiteral("Form_Acc_NewAccountPerusal")
                           : QStringLiteral("Form_Acc_AccountPerusal"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    // A derived review keeps its rows in a work table of the session: the chart reads them on the main
    // connection, so they are built there.
    vConnection = budget || variant == Variant::Derived ? Connection::Main : Connection::Report;
    ADO_TempAccountPerusal = new DataSet(this, vConnection);
    vLevels = {{"Group", "گروه", "تراز گروه", "گروه:"},
               {"Total", "کل", "تراز کل", "کل:"},
               {"Moein", "معين", "تراز معين", "معين:"},
               {"Formal", "تفضيلي", "تراز تفضيلي", "تفضيلي:"},
               {"CostCenter", "مركز مسئوليت", "تراز مركز مسئوليت", "مركز مسئوليت:"},
               {"Project", "فعالیت", "تراز فعالیت", "فعالیت:"},
               {"Valuta", "ارز", "تراز ارز", "ارز:"},
               {"Arm", "شعبه", "تراز شعبه", "شعبه:"}};
    if (groups)
        vLevels.append(QList<Level>{
            {"GroupFormal", "گروه تفضیلی", "تراز گروه تفضیلی", "گروه تفضیلی:"},
            {"GroupCostFormal", "گروه مرکز مسئولیت", "تراز گروه مرکز مسئولیت", "گروه مرکز مسئولیت:"},
            {"GroupProject", "گروه فعالیت", "تراز گروه فعالیت", "گروه فعالیت:"}});
    const QMap<QString, QPair<QString, QString>> actionCaptions{
        {"Group", {"مرور گروه", "ريز گروه"}},
        {"Total", {"مرور کل", "ريز کل"}},
        {"Moein", {"مرور معين", "ريز معين"}},
        {"Formal", {"مرور تفصيلي", "ريز تفصيلي"}},
        {"CostCenter", {"مرور مراکز مسئوليت", "ريز مراکز مسئوليت"}},
        {"Project", {"مرور فعالیت", "ريز فعالیت"}},
        {"Valuta", {"مرور ارز", "ريز ارز"}},
        {"Arm", {"مرور شعب", "ريز شعب"}},
        {"GroupFormal", {"مرور گروه تفصیلی", "ریز گروه تفصیلی"}},
        {"GroupCostFormal", {"مرور گروه مرکز مسئولیت", "ریز گروه مرکز مسئولیت"}},
        {"GroupProject", {"مرو گروه فعالیت", "ریز گروه فعالیت"}}};
    vPerusalBar = new QToolBar(this);
    vPerusalBar->setOrientation(Qt::Vertical);
    vPerusalBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    vDetailBar = new QToolBar(this);
    vDetailBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *perusalBar = vPerusalBar;
    auto *detailBar = vDetailBar;
    for (Level &level : vLevels) {
        const QString key = level.key;
        const QString shortKey = key == QLatin1String("GroupFormal")       ? QStringLiteral("Gformal")
                                 : key == QLatin1String("GroupCostFormal") ? QStringLiteral("Gcformal")
                                 : key == QLatin1String("GroupProject")    ? QStringLiteral("Gpformal")
                                                                           : key;
        pMakeLevelActions(level, shortKey, actionCaptions.value(key).first, actionCaptions.value(key).second);
    }
    AclBackDetail = fAddAction("AclBackDetail", QStringLiteral("بازگشت"), [this] { AclBackDetailExecute(); });
    detailBar->addAction(AclBackDetail);
    AclApplicatorFilter =
        fAddAction("AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { pSPPerusal(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("فيلتر خاص"), [this] { AclFilterExecute(); });
    AclCircuit = fAddAction("AclCircuit", QStringLiteral("گردش"), [this] { AclCircuitExecute(); });
    AclDecomposition =
        fAddAction("AclDecomposition", QStringLiteral("تجزيه حساب"), [this] { AclDecompositionExecute(); });
    AclDecomposition->setVisible(
        variant == Variant::Review &&
        Registry::fHasHook(QStringLiteral("TForm_Acc_Decomposition.ShowDecomposition")));
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclExportToChar = fAddAction("AclExportToChar", QStringLiteral("انتقال به نمودار"),
                                 [this] { AclExportToCharExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { AclPrintPreviewExecute(); },
        QKeySequence(QStringLiteral("Ctrl+P")));
    AclPrintSetup =
        fAddAction("AclPrintSetup", QStringLiteral("طراحی چاپ"), [this] { AclPrintSetupExecute(); });

    // The period.
    auto *range = new QGroupBox(QStringLiteral("       محدوده اسناد"), this);
    DBLookupComboBox_StartFiscalYear = new QComboBox(range);
    DBLookupComboBox_EndFiscalYear = new QComboBox(range);
    const SqlStatement years = fAccPerusalYears();
    vYears.setSql(years.sql, years.values);
    try {
        vYears.open();
        for (int row = 0; row < vYears.recordCount(); ++row)
            for (QComboBox *box : {DBLookupComboBox_StartFiscalYear, DBLookupComboBox_EndFiscalYear})
                box->addItem(vYears.valueAt(row, QStringLiteral("FiscalYear")).toString(), row);
    } catch (const SqlError &) {
        // A database without fiscal years offers none; the dates still work.
    }
    for (QComboBox *box : {DBLookupComboBox_StartFiscalYear, DBLookupComboBox_EndFiscalYear}) {
        for (int row = 0; row < vYears.recordCount(); ++row)
            if (vYears.valueAt(row, QStringLiteral("StartFiscalYear")).toString() == Session.FiscalYearStart)
                box->setCurrentIndex(row);
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { pYearChanged(box); });
    }
    RadioButton_Date = new QRadioButton(QStringLiteral("تاريخ:"), range);
    RadioButton_DocumentNo = new QRadioButton(QStringLiteral("شماره:"), range);
    RadioButton_Date->setChecked(true);
    MyEdit_StartDate = new TMyEdit(range);
    MyEdit_EndDate = new TMyEdit(range);
    MyEdit_StartDocumentNo = new TMyEdit(range);
    MyEdit_EndDocumentNo = new TMyEdit(range);
    for (TMyEdit *edit : {MyEdit_StartDate, MyEdit_EndDate})
        edit->SetEditMode(edShamsiDate);
    for (TMyEdit *edit : {MyEdit_StartDocumentNo, MyEdit_EndDocumentNo}) {
        edit->SetEditMode(edDigit);
        edit->setMaxLength(15);
        edit->setEnabled(false);
    }
    MyEdit_StartDate->setText(Session.FiscalYearStart);
    MyEdit_EndDate->setText(fReportEndDate());
    connect(RadioButton_Date, &QRadioButton::toggled, this, [this](bool dates) {
        MyEdit_StartDate->setEnabled(dates);
        MyEdit_EndDate->setEnabled(dates);
        MyEdit_StartDocumentNo->setEnabled(!dates);
        MyEdit_EndDocumentNo->setEnabled(!dates);
        pWarning(true);
    });
    for (TMyEdit *edit : {MyEdit_StartDate, MyEdit_EndDate, MyEdit_StartDocumentNo, MyEdit_EndDocumentNo})
        connect(edit, &QLineEdit::textEdited, this, [this] { pWarning(true); });

    CheckBox_StartDebris = new QCheckBox(QStringLiteral("مانده ابتداي دوره"), range);
    CheckBox_Start = new QCheckBox(QStringLiteral("گردش افتتاحيه و اختتاميه"), range);
    CheckBox_CloseAccount = new QCheckBox(QStringLiteral("بستن حسابها"), range);
    CheckBox_BookTotal = new QCheckBox(QStringLiteral("گردش دفاتر قانونی"), range);
    CheckBox_BookTotal->setVisible(!budget);
    connect(CheckBox_BookTotal, &QCheckBox::toggled, this, [this, groups, perusalBar, detailBar](bool on) {
        pWarning(true);
        // The list then holds the Kols of the legal journal: no level to switch to or drill into.
        if (!groups) {
            perusalBar->setEnabled(!on);
            detailBar->setEnabled(!on);
        }
    });
    CheckBox_BalanceSheet = new QCheckBox(QStringLiteral("ترازنامه اي"), range);
    CheckBox_Profit = new QCheckBox(QStringLiteral("سود و زيان"), range);
    CheckBox_Disciplinary = new QCheckBox(QStringLiteral("انتظامي"), range);
    for (QCheckBox *box : {CheckBox_StartDebris, CheckBox_CloseAccount, CheckBox_BalanceSheet,
                           CheckBox_Profit, CheckBox_Disciplinary})
        box->setChecked(true);
    for (QCheckBox *box : {CheckBox_StartDebris, CheckBox_Start, CheckBox_CloseAccount, CheckBox_BalanceSheet,
                           CheckBox_Profit, CheckBox_Disciplinary})
        connect(box, &QCheckBox::toggled, this, [this] { pWarning(true); });

    auto *kindBox = new QGroupBox(QStringLiteral("وضعیت سند"), range);
    auto *kindRow = new QHBoxLayout(kindBox);
    const QStringList states{QStringLiteral("موقت"), QStringLiteral("بررسی شده"), QStringLiteral("دائمی")};
    for (int i = 0; i < 3; ++i) {
        CheckBox_State[i] = new QCheckBox(states[i], kindBox);
        CheckBox_State[i]->setChecked(true);
        connect(CheckBox_State[i], &QCheckBox::toggled, this, [this] { pWarning(true); });
        kindRow->addWidget(CheckBox_State[i]);
    }
    MyEdit_Species = new TMyEdit(range);
    MyEdit_Issuers = new TMyEdit(range);
    for (TMyEdit *edit : {MyEdit_Species, MyEdit_Issuers}) {
        edit->setPlaceholderText(QStringLiteral("همه"));
        connect(edit, &QLineEdit::textEdited, this, [this] { pWarning(true); });
    }

    RadioButton_Column6 = new QRadioButton(QStringLiteral("شش ستوني"), this);
    RadioButton_Column4 = new QRadioButton(QStringLiteral("چهار ستوني"), this);
    RadioButton_Column6->setChecked(true);
    auto *columnsGroup = new QButtonGroup(this);
    columnsGroup->addButton(RadioButton_Column6);
    columnsGroup->addButton(RadioButton_Column4);
    RadioButton_Rial = new QRadioButton(QStringLiteral("ريالي"), this);
    RadioButton_Valuta = new QRadioButton(QStringLiteral("ارزي"), this);
    RadioButton_Rial->setChecked(true);
    auto *amountGroup = new QButtonGroup(this);
    amountGroup->addButton(RadioButton_Rial);
    amountGroup->addButton(RadioButton_Valuta);
    connect(RadioButton_Valuta, &QRadioButton::toggled, this, [this](bool on) { pFieldName(on); });
    CheckBox_NoZero = new QCheckBox(QStringLiteral("حسابهاي با مانده"), this);
    CheckBox_Perusal = new QCheckBox(QStringLiteral("حسابهاي با گردش"), this);
    for (QCheckBox *box : {CheckBox_NoZero, CheckBox_Perusal})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (vShown) pSPPerusal();
        });
    CheckBox_Latin = new QCheckBox(QStringLiteral("نمايش عناوين لاتين"), this);
    if (groups) CheckBox_Latin->setText(QStringLiteral("عدم نمایش مسر گروه بندی تفصیلی"));
    connect(CheckBox_Latin, &QCheckBox::toggled, this, [this] { pCaptionGrid(); });

    auto *rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(new QLabel(QStringLiteral("سال: از"), range), 0, 0);
    rangeLayout->addWidget(DBLookupComboBox_StartFiscalYear, 0, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("تا"), range), 0, 2);
    rangeLayout->addWidget(DBLookupComboBox_EndFiscalYear, 0, 3);
    rangeLayout->addWidget(RadioButton_Date, 1, 0);
    rangeLayout->addWidget(MyEdit_StartDate, 1, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("تا"), range), 1, 2);
    rangeLayout->addWidget(MyEdit_EndDate, 1, 3);
    rangeLayout->addWidget(RadioButton_DocumentNo, 2, 0);
    rangeLayout->addWidget(MyEdit_StartDocumentNo, 2, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("تا"), range), 2, 2);
    rangeLayout->addWidget(MyEdit_EndDocumentNo, 2, 3);
    auto *docKinds = new QGroupBox(QStringLiteral("نوع سند"), range);
    auto *docKindsLayout = new QVBoxLayout(docKinds);
    for (QCheckBox *box : {CheckBox_StartDebris, CheckBox_Start, CheckBox_CloseAccount, CheckBox_BookTotal})
        docKindsLayout->addWidget(box);
    auto *accountKinds = new QGroupBox(QStringLiteral("نوع حساب"), range);
    auto *accountKindsLayout = new QVBoxLayout(accountKinds);
    for (QCheckBox *box : {CheckBox_BalanceSheet, CheckBox_Profit, CheckBox_Disciplinary})
        accountKindsLayout->addWidget(box);
    rangeLayout->addWidget(docKinds, 0, 4, 3, 1);
    rangeLayout->addWidget(accountKinds, 0, 5, 3, 1);
    auto *filterForm = new QFormLayout;
    filterForm->addRow(kindBox);
    filterForm->addRow(QStringLiteral("نوع سند (کدها):"), MyEdit_Species);
    filterForm->addRow(QStringLiteral("صادر کننده (کدها):"), MyEdit_Issuers);
    rangeLayout->addLayout(filterForm, 0, 6, 3, 1);
    auto *layoutBox = new QGroupBox(QStringLiteral("تهيه گزارش به صورت "), this);
    auto *layoutRow = new QHBoxLayout(layoutBox);
    layoutRow->addWidget(RadioButton_Column6);
    layoutRow->addWidget(RadioButton_Column4);
    auto *amountBox = new QGroupBox(QStringLiteral("نمايش مبلغ به صورت "), this);
    auto *amountRow = new QHBoxLayout(amountBox);
    amountRow->addWidget(RadioButton_Rial);
    amountRow->addWidget(RadioButton_Valuta);
    auto *applyBar = new QToolBar(this);
    applyBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    applyBar->addActions({AclApplicatorFilter, AclFilter});

    Label_Des = new QLabel(this);
    Label_Des->setStyleSheet(QStringLiteral("color: blue"));
    Label_Warning = new TPeriodWarning(this, TPeriodWarning::blSteady);

    MyDBGrid_ListAccountPerusal = new TMyDBGrid(this);
    MyDBGrid_ListAccountPerusal->setObjectName(QStringLiteral("MyDBGrid_ListAccountPerusal"));
    MyDBGrid_ListAccountPerusal->SetReadOnly(true);
    MyDBGrid_ListAccountPerusal->SetOptions(MyDBGrid_ListAccountPerusal->Options() | dgMultiSelect);
    MyDBGrid_ListAccountPerusal->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_ListAccountPerusal->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pAddReviewColumns(MyDBGrid_ListAccountPerusal, false);
    MyDBGrid_ListAccountPerusal->SetDataSource(ADO_TempAccountPerusal);
    connect(MyDBGrid_ListAccountPerusal, &QAbstractItemView::doubleClicked, this, [this] { AclDBClick(); });
    connect(ADO_TempAccountPerusal, &DataSet::currentChanged, this, [this] { pEnableMoeinDetails(); });

    auto *totals = new QGridLayout;
    const QStringList hints{
        QStringLiteral("جمع بدهکار ابتدای دوره:  "), QStringLiteral("جمع بستانکار ابتدای دوره:  "),
        QStringLiteral("جمع بدهکار طی دوره:  "),     QStringLiteral("جمع بستانکار طی دوره:  "),
        QStringLiteral("جمع بدهکار پایان دوره:  "),  QStringLiteral("جمع بستانکار پایان دوره:  ")};
    // Each total is named beside its figure: debits on the first line, credits on the second, by period.
    totals->setColumnStretch(6, 1);
    for (int i = 0; i < 6; ++i) {
        auto *caption = new QLabel(hints[i].trimmed(), this);
        auto *label = new QLabel(this);
        label->setProperty("hint", hints[i]);
        label->setStyleSheet(i % 2 ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
        label->setMinimumWidth(90);
        Label_Totals << label;
        totals->addWidget(caption, i % 2, (i / 2) * 2);
        totals->addWidget(label, i % 2, (i / 2) * 2 + 1);
    }

    auto *titleBar = new QToolBar(this);
    titleBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    titleBar->addActions({AclCircuit, AclDecomposition, AclPrinting, AclPrintPreview, AclPrintSetup,
                          AclExportTo, AclExportToChar, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *options = new QHBoxLayout;
    vOptionsLayout = options;
    options->addWidget(range, 1);
    auto *choices = new QVBoxLayout;
    choices->addWidget(layoutBox);
    choices->addWidget(amountBox);
    choices->addWidget(CheckBox_Latin);
    choices->addWidget(applyBar);
    options->addLayout(choices);
    auto *gridRow = new QHBoxLayout;
    auto *listColumn = new QVBoxLayout;
    auto *overGrid = new QHBoxLayout;
    overGrid->addWidget(Label_Des, 1);
    overGrid->addWidget(Label_Warning);
    overGrid->addWidget(CheckBox_Perusal);
    overGrid->addWidget(CheckBox_NoZero);
    listColumn->addWidget(detailBar);
    listColumn->addLayout(overGrid);
    listColumn->addWidget(MyDBGrid_ListAccountPerusal, 1);
    listColumn->addLayout(totals);
    gridRow->addWidget(perusalBar);
    gridRow->addLayout(listColumn, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(options);
    layout->addLayout(gridRow, 1);
    setDataSet(ADO_TempAccountPerusal);
    addBrowseControls({MyDBGrid_ListAccountPerusal});
    resize(1200, 730);

    // The currency and branch levels only where the company uses them.
    bool valuta = false, arm = false;
    try {
        valuta = fAccUsesValuta();
        arm = fAccArmCount().toInt() > 0;
    } catch (const SqlError &) {
    }
    pShowLevel(QStringLiteral("Valuta"), valuta);
    pShowLevel(QStringLiteral("Arm"), arm);
    pFieldName(false);
    if (variant == Variant::Review) {
        // The review is computed before it is shown; the variants when they are shown (payroll mode is
        // set in between).
        vShown = true;
        pSwitchLevel(QStringLiteral("Total"));
    }
}

void TForm_Acc_AccountPerusal::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vShown) return;
    vShown = true;
    if (SalaryFeeMode) {
        for (const auto &[field, caption] : {std::pair{"Hour", "ساعت"}, std::pair{"M", "دقیقه"}}) {
            TColumn *column = MyDBGrid_ListAccountPerusal->Columns().Add();
            column->SetFieldName(QLatin1String(field));
            column->Title().SetCaption(QString::fromUtf8(caption));
        }
        for (QWidget *hidden :
             QList<QWidget *>{RadioButton_Rial->parentWidget(), CheckBox_Start, CheckBox_CloseAccount,
                              CheckBox_BookTotal, CheckBox_Disciplinary})
            hidden->hide();
        CheckBox_StartDebris->setChecked(false);
        for (const Level &level : vLevels)
            if (level.key == QLatin1String("Valuta") || level.key == QLatin1String("Arm")) {
                level.perusal->setVisible(false);
                level.detail->setVisible(false);
            }
    }
    pSwitchLevel(QStringLiteral("Total"));
}

void TForm_Acc_AccountPerusal::pMakeLevelActions(Level &level, const QString &shortKey,
                                                 const QString &perusalCaption, const QString &detailCaption)
{
    const QString key = level.key;
    level.perusal = fAddAction(qPrintable(QStringLiteral("Acl%1Perusal").arg(shortKey)), perusalCaption,
                               [this, key] { pSwitchLevel(key); });
    level.detail = fAddAction(qPrintable(QStringLiteral("Acl%1Detail").arg(shortKey)), detailCaption,
                              [this, key] { pDrillDown(key); });
    vPerusalBar->addAction(level.perusal);
    vDetailBar->addAction(level.detail);
}

void TForm_Acc_AccountPerusal::pAddLevel(const QString &key, const QString &caption, const QString &title,
                                         const QString &prefix, const QString &perusalCaption,
                                         const QString &detailCaption)
{
    vLevels.append(Level{key, caption, title, prefix});
    pMakeLevelActions(vLevels.last(), key, perusalCaption, detailCaption);
}

void TForm_Acc_AccountPerusal::pShowLevel(const QString &key, bool shown)
{
    for (const Level &level : vLevels)
        if (level.key == key) {
            level.perusal->setVisible(shown);
            level.detail->setVisible(shown);
        }
}

const TForm_Acc_AccountPerusal::Level *TForm_Acc_AccountPerusal::fLevel(const QString &key) const
{
    for (const Level &level : vLevels)
        if (level.key == key) return &level;
    return nullptr;
}

PerusalRequest TForm_Acc_AccountPerusal::fPerusalRequest() const
{
    PerusalRequest request;
    request.level = vEStatus;
    request.byDate = RadioButton_Date->isChecked();
    request.startDate = MyEdit_StartDate->text();
    request.endDate = MyEdit_EndDate->text();
    request.endYear = fYearStart(DBLookupComboBox_EndFiscalYear);
    request.startNo = MyEdit_StartDocumentNo->text().toInt();
    request.endNo = MyEdit_EndDocumentNo->text().toInt();
    request.restrictions = vRestrictions;
    request.noZero = CheckBox_NoZero->isChecked();
    request.turnoverOnly = CheckBox_Perusal->isChecked();
    request.openingsAndClosings = CheckBox_Start->isChecked();
    request.closeAccount = CheckBox_CloseAccount->isChecked();
    request.balanceSheet = CheckBox_BalanceSheet->isChecked();
    request.profitLoss = CheckBox_Profit->isChecked();
    request.offBalance = CheckBox_Disciplinary->isChecked();
    request.startBalance = CheckBox_StartDebris->isChecked();
    request.budget = vVariant == Variant::Budget;
    request.payroll = vVariant == Variant::Groups && SalaryFeeMode;
    request.bookTotal = !CheckBox_BookTotal->isHidden() && CheckBox_BookTotal->isChecked();
    request.startYear = fYearStart(DBLookupComboBox_StartFiscalYear);
    QList<int> states;
    for (int i = 0; i < 3; ++i)
        if (CheckBox_State[i]->isChecked()) states << i + 2;
    // All three is no condition; none keeps nothing (1 is never reported).
    if (states.size() < 3) request.states = states.isEmpty() ? QList<int>{1} : states;
    request.species = fNumbers(MyEdit_Species->text());
    request.issuers = fNumbers(MyEdit_Issuers->text());
    pApplySpecialFilter(request, vSpecialFilter);
    return request;
}

QString TForm_Acc_AccountPerusal::fYearStart(const QComboBox *box) const
{
    const int row = box->currentData().toInt();
    return box->currentIndex() >= 0 && row < vYears.recordCount()
               ? vYears.valueAt(row, QStringLiteral("StartFiscalYear")).toString()
               : Session.FiscalYearStart;
}

void TForm_Acc_AccountPerusal::pSetDate()
{
    const QString year = fYearStart(DBLookupComboBox_EndFiscalYear);
    const QString startYear = fYearStart(DBLookupComboBox_StartFiscalYear);
    const QList<int> companies = fRangeCompanies();
    try {
        if (RadioButton_Date->isChecked()) {
            MyEdit_StartDocumentNo->setText(
                fAccFirstVoucherNo(vHeadTable, companies, startYear, MyEdit_StartDate->text()));
            MyEdit_EndDocumentNo->setText(
                fAccLastVoucherNo(vHeadTable, companies, year, MyEdit_EndDate->text()));
        } else {
            MyEdit_StartDate->setText(
                fAccFirstVoucherDate(vHeadTable, companies, year, MyEdit_StartDocumentNo->text().toInt()));
            MyEdit_EndDate->setText(
                fAccLastVoucherDate(vHeadTable, companies, year, MyEdit_EndDocumentNo->text().toInt()));
        }
    } catch (const SqlError &) {
        // No voucher found: the edits keep what they show.
    }
}

void TForm_Acc_AccountPerusal::pSPPerusal()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pWarning(false);
    pSetDate();
    try {
        const PerusalRequest request = fPerusalRequest();
        if (vVariant == Variant::Derived) {
            QVariantList values;
            const QString sql = fBuildSql(request, values);
            ADO_TempAccountPerusal->close();
            ADO_TempAccountPerusal->setSql(sql, values);
            ADO_TempAccountPerusal->open();
        } else {
            pOpenPerusal(*ADO_TempAccountPerusal, request);
        }
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    pSumColumn();
    MyDBGrid_ListAccountPerusal->ClearFilter();
    Label_Des->setText(ListBox_Des.join(QString()));
    pEnableMoeinDetails();
    QApplication::restoreOverrideCursor();
}

Money TForm_Acc_AccountPerusal::fTotal(const QString &column) const
{
    Money total;
    if (!ADO_TempAccountPerusal->isOpen()) return total;
    const QString field = fAmountField(column, RadioButton_Valuta->isChecked());
    for (int row = 0; row < ADO_TempAccountPerusal->recordCount(); ++row)
        total += Money::fromText(ADO_TempAccountPerusal->valueAt(row, field).toString()).value_or(Money());
    return total;
}

void TForm_Acc_AccountPerusal::pSumColumn()
{
    for (int i = 0; i < 6; ++i) {
        const QString text = fFormatThousands(fTotal(AmountColumns[i]));
        Label_Totals[i]->setText(text);
        Label_Totals[i]->setToolTip(Label_Totals[i]->property("hint").toString() + text);
    }
}

void TForm_Acc_AccountPerusal::pFieldName(bool currency)
{
    for (int i = 0; i < AmountColumns.size(); ++i)
        MyDBGrid_ListAccountPerusal->Columns().Items(i + 2)->SetFieldName(
            fAmountField(AmountColumns[i], currency));
    setWindowTitle(currency ? QStringLiteral("مرور حسابها_ارزی") : QStringLiteral("مرور حسابها_ریالی"));
    if (currency != RadioButton_Valuta->isChecked())
        (currency ? RadioButton_Valuta : RadioButton_Rial)->setChecked(true);
    pSumColumn();
}

void TForm_Acc_AccountPerusal::pCaptionGrid()
{
    const Level *level = fLevel(vEStatus);
    const QString caption = level ? level->caption : QString();
    auto &columns = MyDBGrid_ListAccountPerusal->Columns();
    columns.Items(0)->Title().SetCaption(QStringLiteral("کد ") + caption);
    columns.Items(1)->Title().SetCaption(QStringLiteral("عنوان ") + caption);
    columns.Items(1)->SetFieldName(CheckBox_Latin->isChecked() ? QStringLiteral("NameEN")
                                                               : QStringLiteral("Name"));
}

void TForm_Acc_AccountPerusal::pWarning(bool on)
{
    if (on)
        Label_Warning->pStart();
    else
        Label_Warning->pStop();
}

void TForm_Acc_AccountPerusal::pYearChanged(QComboBox *box)
{
    const bool sameYear =
        DBLookupComboBox_StartFiscalYear->currentIndex() == DBLookupComboBox_EndFiscalYear->currentIndex();
    RadioButton_DocumentNo->setEnabled(sameYear);
    if (!sameYear) RadioButton_Date->setChecked(true);
    const int row = box->currentData().toInt();
    if (box->currentIndex() >= 0 && row < vYears.recordCount()) {
        if (box == DBLookupComboBox_StartFiscalYear)
            MyEdit_StartDate->setText(vYears.valueAt(row, QStringLiteral("StartFiscalYear")).toString());
        else
            MyEdit_EndDate->setText(vYears.valueAt(row, QStringLiteral("EndFiscalYear")).toString());
    }
    pWarning(true);
}

void TForm_Acc_AccountPerusal::pSwitchLevel(const QString &level)
{
    if (!fLevel(level)) return;
    pFieldName(level == QLatin1String("Valuta"));
    for (const Level &l : vLevels)
        l.detail->setEnabled(l.key != level);
    AclBackDetail->setEnabled(false);
    vRestrictions.clear();
    ListBox_Status.clear();
    ListBox_Des.clear();
    ListBox_Code.clear();
    vEStatus = level;
    ListBox_Status << level;
    pSPPerusal();
    pCaptionGrid();
}

QList<int> TForm_Acc_AccountPerusal::fChosenRows() const
{
    QList<int> rows = MyDBGrid_ListAccountPerusal->SelectedRows();
    if (rows.size() < 2) {
        rows.clear();
        if (ADO_TempAccountPerusal->isOpen() && !ADO_TempAccountPerusal->isEmpty())
            rows << ADO_TempAccountPerusal->recNo() - 1;
    }
    return rows;
}

void TForm_Acc_AccountPerusal::pDrillDown(const QString &level)
{
    const Level *from = fLevel(vEStatus);
    const Level *to = fLevel(level);
    const QList<int> rows = fChosenRows();
    if (!from || !to || rows.isEmpty() || ListBox_Status.contains(level)) return;
    QList<int> recNos;
    QStringList codes;
    for (int row : rows) {
        recNos << ADO_TempAccountPerusal->valueAt(row, QStringLiteral("RecNo")).toInt();
        codes << ADO_TempAccountPerusal->valueAt(row, QStringLiteral("Code")).toString();
    }
    vRestrictions.insert(vEStatus, recNos);
    ListBox_Des
        << from->prefix +
               (rows.size() == 1
                    ? codes.first() + QStringLiteral(" - ") +
                          ADO_TempAccountPerusal->valueAt(rows.first(), QStringLiteral("Name")).toString()
                    : codes.join(u',')) +
               u'/';
    ListBox_Code.append(codes);
    vEStatus = level;
    ListBox_Status << level;
    if (level == QLatin1String("Valuta")) pFieldName(true);
    pSPPerusal();
    AclBackDetail->setEnabled(true);
    to->detail->setEnabled(false);
    pCaptionGrid();
}

void TForm_Acc_AccountPerusal::AclBackDetailExecute()
{
    if (ListBox_Status.size() < 2) return;
    const QString left = ListBox_Status.takeLast();
    const QString back = ListBox_Status.last();
    vRestrictions.remove(back);
    if (const Level *l = fLevel(left)) l->detail->setEnabled(true);
    if (left == QLatin1String("Valuta")) pFieldName(false);
    ListBox_Des.removeLast();
    AclBackDetail->setEnabled(ListBox_Status.size() > 1);
    vEStatus = back;
    pSPPerusal();
    const QStringList codes = ListBox_Code.takeLast();
    auto *selection = MyDBGrid_ListAccountPerusal->selectionModel();
    selection->clearSelection();
    bool first = true;
    for (int row = 0; row < ADO_TempAccountPerusal->recordCount(); ++row)
        if (codes.contains(ADO_TempAccountPerusal->valueAt(row, QStringLiteral("Code")).toString())) {
            if (first) ADO_TempAccountPerusal->setRecNo(row + 1);
            first = false;
            selection->select(ADO_TempAccountPerusal->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    pCaptionGrid();
}

bool TForm_Acc_AccountPerusal::fDetailEnabled(const QString &level) const
{
    const Level *l = fLevel(level);
    return l && l->detail->isEnabled() && l->detail->isVisible();
}

void TForm_Acc_AccountPerusal::pEnableMoeinDetails()
{
    if (vEStatus != QLatin1String("Moein") || !ADO_TempAccountPerusal->isOpen() ||
        ADO_TempAccountPerusal->isEmpty())
        return;
    // Another company's chart is not the session's to read: its drills stay as they are.
    if (vChartCompany != Session.CompanyCode) return;
    QString kinds;
    try {
        kinds = fAccMoeinKinds(ADO_TempAccountPerusal->value(QStringLiteral("RecNo")).toInt());
    } catch (const SqlError &) {
        return;
    }
    auto has = [&](int kind) { return kinds.contains(QStringLiteral("{%1}").arg(kind)); };
    bool formal = false;
    for (int kind = 1; kind <= 13; ++kind)
        if (kind != 4 && kind != 5 && has(kind)) formal = true;
    const QList<QPair<QString, bool>> details{
        {"Formal", formal}, {"CostCenter", has(4)}, {"Project", has(5)}, {"Valuta", has(8)}};
    for (const auto &[key, on] : details)
        if (!ListBox_Status.contains(key))
            if (const Level *l = fLevel(key)) l->detail->setEnabled(on);
}

void TForm_Acc_AccountPerusal::AclDBClick()
{
    static const QMap<QString, int> ranks{{"Group", 1},      {"Total", 2},   {"Moein", 3},  {"Formal", 4},
                                          {"CostCenter", 5}, {"Project", 6}, {"Valuta", 7}, {"Arm", 0}};
    if (!CheckBox_BookTotal->isHidden() && CheckBox_BookTotal->isChecked()) return AclCircuitExecute();
    const int r = ranks.value(vEStatus, 0);
    // A group level holds the key of the level it groups ("GroupFormal" holds "Formal").
    auto holds = [this](const QString &key) {
        for (const QString &level : ListBox_Status)
            if (level.contains(key)) return true;
        return false;
    };
    if (r < 2 && !holds(QStringLiteral("Total"))) return pDrillDown(QStringLiteral("Total"));
    if (r <= 2 && !holds(QStringLiteral("Moein"))) return pDrillDown(QStringLiteral("Moein"));
    const QStringList order{"Formal", "CostCenter", "Project", "Valuta"};
    for (int i = 0; i < order.size(); ++i)
        if (r <= 3 + i && !holds(order[i]) && fDetailEnabled(order[i])) return pDrillDown(order[i]);
    const Level *arm = fLevel(QStringLiteral("Arm"));
    if (holds(QStringLiteral("Arm")) || !arm->perusal->isVisible()) return AclCircuitExecute();
    pDrillDown(QStringLiteral("Arm"));
}

QVariantMap TForm_Acc_AccountPerusal::fTurnoverRequest() const
{
    QVariantList accounts;
    for (int row : fChosenRows())
        accounts << QVariantMap{
            {QStringLiteral("RecNo"), ADO_TempAccountPerusal->valueAt(row, QStringLiteral("RecNo"))},
            {QStringLiteral("Code"), ADO_TempAccountPerusal->valueAt(row, QStringLiteral("Code"))},
            {QStringLiteral("Name"), ADO_TempAccountPerusal->valueAt(row, QStringLiteral("Name"))}};
    if (accounts.isEmpty()) return {};
    // The turnover takes this review's own arguments, and the chosen accounts of its level. The legal-book
    // turnover lists Kols, each with the journal's rows before its lines, without opening and closing
    // vouchers.
    PerusalRequest request = fPerusalRequest();
    if (request.bookTotal) {
        request.level = QStringLiteral("Total");
        request.restrictions.clear();
        request.openingsAndClosings = false;
    }
    QVariantMap turnover{{QStringLiteral("p_level"), request.level},
                         {QStringLiteral("p_by_date"), request.byDate},
                         {QStringLiteral("p_no_zero"), request.noZero},
                         {QStringLiteral("p_openings"), request.openingsAndClosings},
                         {QStringLiteral("p_closings"), request.openingsAndClosings},
                         {QStringLiteral("p_close_account"), request.closeAccount},
                         {QStringLiteral("p_balance_sheet"), request.balanceSheet},
                         {QStringLiteral("p_profit_loss"), request.profitLoss},
                         {QStringLiteral("p_off_balance"), request.offBalance},
                         {QStringLiteral("p_start_balance"), request.startBalance},
                         {QStringLiteral("p_budget"), request.budget},
                         {QStringLiteral("p_payroll"), request.payroll},
                         {QStringLiteral("Accounts"), accounts},
                         {QStringLiteral("Des"), Label_Des->text()}, // the drill path the account joins
                         {QStringLiteral("Rial"), RadioButton_Rial->isChecked()},
                         {QStringLiteral("Arms"), fLevel(QStringLiteral("Arm"))->perusal->isVisible()}};
    if (request.byDate) {
        turnover.insert(QStringLiteral("p_start_date"), request.startDate);
        turnover.insert(QStringLiteral("p_end_date"), request.endDate);
    } else {
        turnover.insert(QStringLiteral("p_end_year"), request.endYear);
        turnover.insert(QStringLiteral("p_start_no"), request.startNo);
        turnover.insert(QStringLiteral("p_end_no"), request.endNo);
    }
    auto list = [](const QList<int> &numbers) {
        QVariantList values;
        for (int n : numbers)
            values << n;
        return values;
    };
    for (const auto &[level, argument] : fPerusalRestrictionArguments())
        if (request.restrictions.contains(level))
            turnover.insert(argument, list(request.restrictions.value(level)));
    const QList<QPair<const char *, QList<int>>> filter{{"p_states", request.states},
                                                        {"p_species", request.species},
                                                        {"p_issuers", request.issuers},
                                                        {"p_adverts", request.adverts}};
    for (const auto &[name, numbers] : filter)
        if (!numbers.isEmpty()) turnover.insert(QLatin1String(name), list(numbers));
    for (const auto &[name, text] : fPerusalLineFilterArguments(request))
        if (!text.isEmpty()) turnover.insert(QLatin1String(name), text);
    // The review by detail-account groups prints the turnover with its own templates.
    if (vVariant == Variant::Groups) turnover.insert(QStringLiteral("Groups"), true);
    if (request.bookTotal) {
        turnover.insert(QStringLiteral("p_book_total"), true);
        turnover.insert(QStringLiteral("p_start_year"), request.startYear);
    }
    return turnover;
}

void TForm_Acc_AccountPerusal::AclCircuitExecute()
{
    if (CheckBox_BookTotal->isChecked()) CheckBox_Start->setChecked(false);
    const QVariantMap request = fTurnoverRequest();
    if (!request.isEmpty())
        Registry::fCallHook(QStringLiteral("TForm_Acc_AccountCircuit.ShowTurnover"), {request});
}

void TForm_Acc_AccountPerusal::AclDecompositionExecute()
{
    const QVariantMap request = fTurnoverRequest();
    if (!request.isEmpty())
        Registry::fCallHook(QStringLiteral("TForm_Acc_Decomposition.ShowDecomposition"), {request});
}

QString TForm_Acc_AccountPerusal::fBuildSql(const PerusalRequest &request, QVariantList &values) const
{
    return fPerusalSql(request, values);
}

QString TForm_Acc_AccountPerusal::fShownSql(QVariantList &values) const
{
    return fPerusalSql(fPerusalRequest(), values);
}

QList<int> TForm_Acc_AccountPerusal::fRangeCompanies() const
{
    return {Session.CompanyCode};
}

TForm_Acc_AccountPerusal *fOpenPerusalAt(QWidget *owner, const QList<QPair<QString, QVariant>> &steps)
{
    auto *review = new TForm_Acc_AccountPerusal(owner);
    review->show();
    pPerusalSteps(review, steps);
    return review;
}

void pPerusalSteps(TForm_Acc_AccountPerusal *review, const QList<QPair<QString, QVariant>> &steps)
{
    bool first = true;
    for (const auto &[level, code] : steps) {
        if (first)
            review->pSwitchLevel(level);
        else
            review->pDrillDown(level);
        first = false;
        review->ADO_TempAccountPerusal->locate({QStringLiteral("Code")}, {code});
    }
}

void pRegisterAccountPerusal()
{
    Registry::pRegisterFormClass<TForm_Acc_AccountPerusal>("TForm_Acc_AccountPerusal");
    // The variants are the same window over the same engine with their own arguments.
    for (const auto &[name, variant] :
         {std::pair{"TForm_Acc_BudgetAccountPerusal", TForm_Acc_AccountPerusal::Variant::Budget},
          std::pair{"TForm_Acc_NewAccountPerusal", TForm_Acc_AccountPerusal::Variant::Groups}})
        Registry::pRegisterForm(QLatin1String(name), [variant](QWidget *owner) {
            auto *form = new TForm_Acc_AccountPerusal(owner, variant);
            return RegisteredForm{form, form->windowTitle()};
        });
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_AccountPerusal.PrintValues"), [](const QVariantList &) {
        return vPrinting ? QVariant(vPrinting->fPrintValues()) : QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_AccountPerusal.ShowLine"), [](const QVariantList &a) {
        QList<QPair<QString, QVariant>> steps;
        for (const QVariant &step : a.value(0).toList())
            steps << qMakePair(step.toList().value(0).toString(), step.toList().value(1));
        TForm_Acc_AccountPerusal *review = fOpenPerusalAt(QApplication::activeWindow(), steps);
        review->setAttribute(Qt::WA_DeleteOnClose);
        return QVariant::fromValue<QObject *>(review);
    });
}
