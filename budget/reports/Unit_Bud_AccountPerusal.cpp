#include "reports/Unit_Bud_AccountPerusal.h"

#include "forecasts/Unit_Bud_ForecastData.h"
#include "reports/Unit_Bud_AccountPerusalData.h"
#include "vouchers/Unit_Bud_DocumentsData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>
#include <tuple>

namespace {
struct Level
{
    const char *name;
    const char *title;
    const char *review; // the fresh review's caption, empty for none
    const char *drill;  // the drill's caption, empty for none
    const char *prefix; // the step's description prefix
};
const Level Levels[] = {
    {"Group", "گروه", "مرور گروه", "ريز گروه", "گروه:"},
    {"Total", "کل", "مرور کل", "ريز کل", "کل:"},
    {"Moein", "معين", "مرور معين", "ريز معين", "معين:"},
    {"Formal", "تفضيلي", "مرور تفصيلي", "ريز تفصيلي", "تفضيلي:"},
    {"CostCenter", "مركز مسئوليت", "مرور مراکز مسئوليت", "ريز مراکز مسئوليت", "مركز مسئوليت:"},
    {"Project", "فعالیت", "مرور فعالیت", "ريز فعالیت", "فعالیت:"},
    {"Valuta", "ارز", "", "ريز ارز", "ارز:"},
    {"Arm", "شعبه", "مرور شعب", "ريز شعب", "شعبه:"},
    {"Period", "دوره", "مرور دوره", "", ""}};

const Level &fLevel(const QString &name)
{
    for (const Level &level : Levels)
        if (name == QLatin1String(level.name)) return level;
    return Levels[0];
}

// A yes-or-no read of what a window offers; told and taken as no when it fails, so the window still opens.
bool fOffered(bool (*read)())
{
    try {
        return read();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
}

// Debit and credit totals of two amount fields, each row rounded to whole rials first.
QString fSums(const DataSet &set, const char *debit, const char *credit)
{
    double d = 0;
    double c = 0;
    for (int i = 0; i < set.recordCount(); ++i) {
        d += qRound64(set.valueAt(i, QLatin1String(debit)).toDouble());
        c += qRound64(set.valueAt(i, QLatin1String(credit)).toDouble());
    }
    return QStringLiteral("بدهکار: %1    بستانکار: %2").arg(fFormatNumber(d), fFormatNumber(c));
}
} // namespace

TBudPeriodRange::TBudPeriodRange(QWidget *owner, QToolBar *bar) : QObject(owner)
{
    MyEdit_StartCostPeriod = new TMyEdit(owner);
    MyEdit_StartCostPeriod->setObjectName(QStringLiteral("MyEdit_StartCostPeriod"));
    MyEdit_EndCostPeriod = new TMyEdit(owner);
    MyEdit_EndCostPeriod->setObjectName(QStringLiteral("MyEdit_EndCostPeriod"));
    for (TMyEdit *edit : {MyEdit_StartCostPeriod, MyEdit_EndCostPeriod}) {
        edit->setReadOnly(true);
        edit->setMaximumWidth(150);
    }
    const QList<BudStandardPeriod> periods = fBudFiscalStandardPeriods();
    if (!periods.isEmpty()) {
        Start = periods.first().recNo;
        MyEdit_StartCostPeriod->setText(periods.first().name);
        End = periods.last().recNo;
        MyEdit_EndCostPeriod->setText(periods.last().name);
    }
    auto pick = [owner](int &key, TMyEdit *edit) {
        CosPeriod chosen;
        if (!fSelectStandardPeriod(owner, chosen)) return;
        key = chosen.RecNo;
        edit->setText(chosen.Name);
    };
    bar->addAction(QStringLiteral("از دوره استاندارد:"), owner,
                   [this, pick] { pick(Start, MyEdit_StartCostPeriod); });
    bar->addWidget(MyEdit_StartCostPeriod);
    bar->addAction(QStringLiteral(" تا دوره استاندارد:"), owner,
                   [this, pick] { pick(End, MyEdit_EndCostPeriod); });
    bar->addWidget(MyEdit_EndCostPeriod);
}

TForm_Bud_AccountPerusal::TForm_Bud_AccountPerusal(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_AccountPerusal"));
    setWindowTitle(QStringLiteral("مرور حسابهای بودجه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    const bool branches = fOffered(fBudHasBranches);
    const bool currencies = fOffered(fBudHasCurrencyMoeins);
    QAction *export_ = fAddAction(
        "AclExport", QStringLiteral("ارسال به اکسل"), [this] { AclExportExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_E));
    QAction *chart = fAddAction("AclExportToChar", QStringLiteral("انتقال به نمودار"), [this] { pChart(); });
    auto *top = new QToolBar(this);
    top->addActions({AclExit, export_, chart});
    top->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Bud_AccountPerusal6"); }, &ADO_TempAccountPerusal));
    top->addSeparator();
    Range = new TBudPeriodRange(this, top);
    top->addAction(QStringLiteral("اعمال فيلتر"), this, [this] { pSPPerusal(); });

    auto *reviews = new QToolBar(this);
    reviews->setOrientation(Qt::Vertical);
    auto *drills = new QToolBar(this);
    AclBack = drills->addAction(QStringLiteral("بازگشت"), this, [this] { pBack(); });
    AclBack->setObjectName(QStringLiteral("AclBack"));
    for (const Level &level : Levels) {
        const QString name = QLatin1String(level.name);
        const bool shown =
            (name != QLatin1String("Arm") || branches) && (name != QLatin1String("Valuta") || currencies);
        if (*level.review && shown)
            reviews->addAction(QString::fromUtf8(level.review), this, [this, name] { pReview(name); });
        if (*level.drill) {
            QAction *drill =
                drills->addAction(QString::fromUtf8(level.drill), this, [this, name] { pDrill(name); });
            drill->setObjectName(QStringLiteral("AclDrill") + name);
            drill->setVisible(shown);
            DrillActions.insert(name, drill);
        }
    }

    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    MyDBGrid_ListAccountPerusal = fListGrid(&ADO_TempAccountPerusal,
                                            {{QStringLiteral("Code"), QStringLiteral("کد")},
                                             {QStringLiteral("Name"), QStringLiteral("عنوان")},
                                             {QStringLiteral("LastYearDebtor"), QStringLiteral("بدهکار")},
                                             {QStringLiteral("LastYearCreditor"), QStringLiteral("بستانکار")},
                                             {QStringLiteral("StartDebtor"), QStringLiteral("بدهکار")},
                                             {QStringLiteral("StartCreditor"), QStringLiteral("بستانکار")},
                                             {QStringLiteral("PerusalDebtor"), QStringLiteral("بدهکار")},
                                             {QStringLiteral("PerusalCreditor"), QStringLiteral("بستانکار")},
                                             {QStringLiteral("DebrisDebtor"), QStringLiteral("بدهکار")},
                                             {QStringLiteral("DebrisCreditor"), QStringLiteral("بستانکار")}},
                                            this);
    MyDBGrid_ListAccountPerusal->setObjectName(QStringLiteral("MyDBGrid_ListAccountPerusal"));
    const char *const bands[] = {"سال قبلی", "مانده ابتداي دوره", "گردش عمليات طي دوره", "مانده پايان دوره"};
    for (int i = 2; i < 10; ++i)
        MyDBGrid_ListAccountPerusal->Columns()[i]->SetCaptionMerge(QString::fromUtf8(bands[i / 2 - 1]));
    CheckBox_Latin = new QCheckBox(QStringLiteral("نمايش عناوين لاتين"), this);
    CheckBox_Latin->setObjectName(QStringLiteral("CheckBox_Latin"));
    connect(CheckBox_Latin, &QCheckBox::toggled, this, [this](bool latin) {
        MyDBGrid_ListAccountPerusal->Columns()[1]->SetFieldName(latin ? QStringLiteral("NameEN")
                                                                      : QStringLiteral("Name"));
    });
    top->addWidget(CheckBox_Latin);
    MyDBGrid_ListAccountPerusal->SetOptions(MyDBGrid_ListAccountPerusal->Options() | dgMultiSelect);
    connect(MyDBGrid_ListAccountPerusal, &QAbstractItemView::doubleClicked, this, [this] {
        // The next level down that is not in the path yet.
        for (const char *next : {"Total", "Moein", "Formal", "CostCenter", "Project", "Valuta", "Arm"}) {
            bool used = false;
            for (const Step &step : vPath)
                used = used || step.level == QLatin1String(next);
            const QAction *drill = DrillActions.value(QLatin1String(next));
            if (!used && vEStatus != QLatin1String(next) && drill->isVisible() && drill->isEnabled()) {
                pDrill(QLatin1String(next));
                return;
            }
        }
    });
    try {
        vMoeinFormals = fBudMoeinFormals();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    connect(&ADO_TempAccountPerusal, &DataSet::currentChanged, this, [this] { pMoeinDrills(); });
    Label_Sums = new QLabel(this);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));

    auto *body = new QWidget(this);
    auto *bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    auto *middle = new QVBoxLayout;
    middle->addWidget(drills);
    middle->addWidget(Label_Des);
    middle->addWidget(MyDBGrid_ListAccountPerusal, 1);
    middle->addWidget(Label_Sums);
    bodyRow->addWidget(reviews);
    bodyRow->addLayout(middle, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(body, 1);
    resize(1150, 620);
    pReview(QStringLiteral("Group"));
}

void TForm_Bud_AccountPerusal::pTitles()
{
    const QString title = QString::fromUtf8(fLevel(vEStatus).title);
    MyDBGrid_ListAccountPerusal->Columns()[0]->Title().SetCaption(QStringLiteral("کد ") + title);
    MyDBGrid_ListAccountPerusal->Columns()[1]->Title().SetCaption(QStringLiteral("عنوان ") + title);
    QStringList des;
    for (const Step &step : vPath)
        des << step.des;
    Label_Des->setText(des.join(QString()));
    AclBack->setEnabled(!vPath.isEmpty());
    // From the drill into currencies on, the amounts are the currency ones.
    bool currency = vEStatus == QLatin1String("Valuta");
    for (const Step &step : vPath)
        currency = currency || step.level == QLatin1String("Valuta");
    setWindowTitle(currency ? QStringLiteral("مرور حسابها_ارزی") : QStringLiteral("مرور حسابها_ریالی"));
    const char *const prefixes[] = {"Start", "Perusal", "Debris"};
    for (int i = 0; i < 6; ++i)
        MyDBGrid_ListAccountPerusal->Columns()[i + 4]->SetFieldName(
            QLatin1String(prefixes[i / 2]) + (currency ? QStringLiteral("V") : QString()) +
            (i % 2 == 0 ? QStringLiteral("Debtor") : QStringLiteral("Creditor")));
    for (auto it = DrillActions.cbegin(); it != DrillActions.cend(); ++it) {
        bool used = it.key() == vEStatus;
        for (const Step &step : vPath)
            used = used || step.level == it.key();
        it.value()->setEnabled(!used);
    }
}

void TForm_Bud_AccountPerusal::pMoeinDrills()
{
    if (vEStatus != QLatin1String("Moein") || ADO_TempAccountPerusal.isEmpty()) return;
    const auto it = vMoeinFormals.constFind(ADO_TempAccountPerusal.value(QStringLiteral("Code")).toString());
    if (it == vMoeinFormals.cend()) return;
    static const QRegularExpression detailKinds(QStringLiteral("\\{([0-9]+)\\}"));
    bool detail = false;
    for (QRegularExpressionMatchIterator m = detailKinds.globalMatch(*it); m.hasNext();) {
        const int kind = m.next().captured(1).toInt();
        detail = detail || (kind != 4 && kind != 5 && kind != 8);
    }
    const QList<std::pair<const char *, bool>> asks{{"Formal", detail},
                                                    {"CostCenter", it->contains(QLatin1String("{4}"))},
                                                    {"Project", it->contains(QLatin1String("{5}"))},
                                                    {"Valuta", it->contains(QLatin1String("{8}"))}};
    for (const auto &[level, asked] : asks) {
        bool used = false;
        for (const Step &step : vPath)
            used = used || step.level == QLatin1String(level);
        // A level already in the path keeps its state.
        if (!used) DrillActions.value(QLatin1String(level))->setEnabled(asked);
    }
}

void TForm_Bud_AccountPerusal::pReview(const QString &level)
{
    vPath.clear();
    vChoices.clear();
    vEStatus = level;
    pSPPerusal();
    pTitles();
    pMoeinDrills();
}

void TForm_Bud_AccountPerusal::pDrill(const QString &level)
{
    if (level == vEStatus || ADO_TempAccountPerusal.isEmpty()) return;
    const QStringList chosen = MyDBGrid_ListAccountPerusal->fChosenValues(QStringLiteral("RecNo"));
    QList<int> keys;
    for (const QString &key : chosen)
        if (!key.isEmpty()) keys << key.toInt();
    Step step{vEStatus, QString(), vChoices};
    if (vEStatus != QLatin1String("Period")) {
        const QString described = chosen.size() == 1
                                      ? ADO_TempAccountPerusal.value(QStringLiteral("Code")).toString() +
                                            QStringLiteral(" - ") +
                                            ADO_TempAccountPerusal.value(QStringLiteral("Name")).toString()
                                      : chosen.join(u',');
        step.des = QString::fromUtf8(fLevel(vEStatus).prefix) + described + u'/';
        // Rows without a key choose nothing: an empty choice would not narrow.
        vChoices.insert(vEStatus, keys.isEmpty() ? QList<int>{0} : keys);
    }
    vPath << step;
    vEStatus = level;
    pSPPerusal();
    pTitles();
    pMoeinDrills();
}

void TForm_Bud_AccountPerusal::pBack()
{
    if (vPath.isEmpty()) return;
    const Step step = vPath.takeLast();
    vEStatus = step.level;
    vChoices = step.choices;
    pSPPerusal();
    pTitles();
    pMoeinDrills();
}

bool TForm_Bud_AccountPerusal::pSPPerusal()
{
    ADO_TempAccountPerusal.close();
    try {
        pOpenBudAccountPerusal(ADO_TempAccountPerusal, vEStatus, Range->Start, Range->End, vChoices);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    // Rial totals, whatever amounts the grid shows.
    Label_Sums->setText(QStringLiteral("مانده ابتداي دوره  ") +
                        fSums(ADO_TempAccountPerusal, "StartDebtor", "StartCreditor") +
                        QStringLiteral("   |   گردش عمليات طي دوره  ") +
                        fSums(ADO_TempAccountPerusal, "PerusalDebtor", "PerusalCreditor") +
                        QStringLiteral("   |   مانده پايان دوره  ") +
                        fSums(ADO_TempAccountPerusal, "DebrisDebtor", "DebrisCreditor"));
    return true;
}

void TForm_Bud_AccountPerusal::AclExportExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    TForm_Main_ExportTo form(this);
    const QString title = Label_Des->text().isEmpty()
                              ? QStringLiteral("تراز ") + QString::fromUtf8(fLevel(vEStatus).title)
                              : Label_Des->text();
    form.AddFieldToLisBox(&ADO_TempAccountPerusal, MyDBGrid_ListAccountPerusal, title,
                          QStringLiteral("مرور حسابها"));
    fShowFormModal(form);
}

void TForm_Bud_AccountPerusal::pChart()
{
    if (!ADO_TempAccountPerusal.isOpen()) return;
    // The review's rows again, the marked ones only when two or more are marked.
    QVariantList values;
    QString sql = QStringLiteral("SELECT * FROM (") +
                  fBudAccountPerusalSql(vEStatus, Range->Start, Range->End, vChoices, values) +
                  QStringLiteral(") r");
    const QList<int> marked = MyDBGrid_ListAccountPerusal->SelectedRows();
    if (marked.size() > 1) {
        QList<int> keys;
        for (int row : marked)
            keys << ADO_TempAccountPerusal.valueAt(row, QStringLiteral("RecNo")).toInt();
        sql += QStringLiteral(" WHERE RecNo = ANY (?::integer[])");
        values << fSqlIntArray(keys);
    } else {
        sql += QStringLiteral(" WHERE true");
    }
    TForm_Main_ExportToChart form(this);
    try {
        form.AddFieldToLisBox(sql, values, &ADO_TempAccountPerusal, MyDBGrid_ListAccountPerusal,
                              QStringLiteral("مرور حسابها"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    fShowFormModal(form);
}

TForm_Bud_ReportCompareBudAndAcc::TForm_Bud_ReportCompareBudAndAcc(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_ReportCompareBudAndAcc"));
    setWindowTitle(QStringLiteral("مقایسه سرفصل های بودجه و بحسابداری"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    QAction *export_ = fAddAction("AclExport", QStringLiteral("ارسال به اکسل"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        TForm_Main_ExportTo form(this);
        form.AddFieldToLisBox(&ADO_TempBudgetPerusal, DBGridEh1, QStringLiteral("سرفصل های بودجه"),
                              QStringLiteral("مرور حسابها"));
        fShowFormModal(form);
    });
    auto *top = new QToolBar(this);
    top->addActions({AclExit, export_});
    top->addSeparator();
    Range = new TBudPeriodRange(this, top);
    top->addAction(QStringLiteral("اعمال فيلتر"), this, [this] { pSPPerusal(); });
    top->addSeparator();
    MyEdit_CodeArm = new TMyEdit(this);
    MyEdit_CodeArm->setObjectName(QStringLiteral("MyEdit_CodeArm"));
    MyEdit_NameArm = new TMyEdit(this);
    MyEdit_NameArm->setObjectName(QStringLiteral("MyEdit_NameArm"));
    for (TMyEdit *edit : {MyEdit_CodeArm, MyEdit_NameArm}) {
        edit->setReadOnly(true);
        edit->setMaximumWidth(120);
    }
    top->addAction(QStringLiteral("شعبه :"), this, [this] {
        const QList<QVariantMap> rows = fCosPick(
            this, fBudUserArmsTable(), QStringLiteral("لیست شعب"), QStringLiteral("RecNo"),
            QStringLiteral("کد"), QStringLiteral("NameArm"), QStringLiteral("عنوان"), {}, {Session.UserCode});
        if (rows.isEmpty())
            pSetArm(0, QString(), QString());
        else
            pSetArm(rows.first().value(QStringLiteral("recno")).toInt(),
                    rows.first().value(QStringLiteral("codearm")).toString(),
                    rows.first().value(QStringLiteral("namearm")).toString());
    });
    top->addWidget(MyEdit_CodeArm);
    top->addWidget(MyEdit_NameArm);

    auto *reviews = new QToolBar(this);
    reviews->setOrientation(Qt::Vertical);
    const bool branches = fOffered(fBudArmBudget);
    for (const Level &level : Levels) {
        const QString name = QLatin1String(level.name);
        if (name == QLatin1String("Valuta") || name == QLatin1String("Period")) continue;
        if (name == QLatin1String("Arm") && !branches) continue;
        reviews->addAction(QString::fromUtf8(level.review), this, [this, name] { pReview(name); });
    }
    DBGridEh1 = fListGrid(&ADO_TempBudgetPerusal,
                          {{QStringLiteral("Code"), QStringLiteral("کد")},
                           {QStringLiteral("Name"), QStringLiteral("عنوان")},
                           {QStringLiteral("PerusalDebtor"), QStringLiteral("بدهکار")},
                           {QStringLiteral("PerusalCreditor"), QStringLiteral("بستانکار")}},
                          this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh2 = fListGrid(&ADO_TempAccountPerusal,
                          {{QStringLiteral("BudCode"), QStringLiteral("کد مرتبط")},
                           {QStringLiteral("Code"), QStringLiteral("کد")},
                           {QStringLiteral("Name"), QStringLiteral("عنوان")},
                           {QStringLiteral("PerusalDebtor"), QStringLiteral("بدهکار")},
                           {QStringLiteral("PerusalCreditor"), QStringLiteral("بستانکار")}},
                          this);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    Label_BudSums = new QLabel(this);
    Label_AccSums = new QLabel(this);
    auto side = [this](const QString &title, TMyDBGrid *grid, QLabel *sums) {
        auto *box = new QGroupBox(title, this);
        auto *column = new QVBoxLayout(box);
        column->addWidget(grid, 1);
        column->addWidget(sums);
        return box;
    };
    auto *body = new QWidget(this);
    auto *bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->addWidget(reviews);
    bodyRow->addWidget(side(QStringLiteral("سرفصل های بودجه"), DBGridEh1, Label_BudSums), 2);
    bodyRow->addWidget(side(QStringLiteral("سرفصل های حسابداری"), DBGridEh2, Label_AccSums), 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(body, 1);
    resize(1150, 600);
    pReview(QStringLiteral("Group"));
}

void TForm_Bud_ReportCompareBudAndAcc::pSetArm(int arm, const QString &code, const QString &name)
{
    vArm = arm;
    MyEdit_CodeArm->setText(code);
    MyEdit_NameArm->setText(name);
}

void TForm_Bud_ReportCompareBudAndAcc::pReview(const QString &level)
{
    vEStatus = level;
    pSPPerusal();
    const QString title = QString::fromUtf8(fLevel(level).title);
    for (TMyDBGrid *grid : {DBGridEh1, DBGridEh2}) {
        const int first = grid == DBGridEh1 ? 0 : 1;
        grid->Columns()[first]->Title().SetCaption(QStringLiteral("کد ") + title);
        grid->Columns()[first + 1]->Title().SetCaption(QStringLiteral("عنوان ") + title);
    }
}

bool TForm_Bud_ReportCompareBudAndAcc::pSPPerusal()
{
    ADO_TempBudgetPerusal.close();
    ADO_TempAccountPerusal.close();
    try {
        pOpenBudComparedWithAccounting(ADO_TempBudgetPerusal, ADO_TempAccountPerusal, vEStatus, Range->Start,
                                       Range->End, vArm);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    Label_BudSums->setText(fSums(ADO_TempBudgetPerusal, "PerusalDebtor", "PerusalCreditor"));
    Label_AccSums->setText(fSums(ADO_TempAccountPerusal, "PerusalDebtor", "PerusalCreditor"));
    return true;
}

TForm_Bud_ReportCompareYears::TForm_Bud_ReportCompareYears(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_ReportCompareYears"));
    setWindowTitle(QStringLiteral("مقایسه سنوات بودجه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    QAction *export_ = fAddAction("AclExport", QStringLiteral("ارسال به اکسل"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        TForm_Main_ExportTo form(this);
        form.AddFieldToLisBox(&ADO_Years, MyDBGrid_Years, QStringLiteral("سنوات بودجه"),
                              QStringLiteral("مرور حسابها"));
        fShowFormModal(form);
    });
    auto *top = new QToolBar(this);
    top->addActions({AclExit, export_});
    top->addSeparator();
    MyEdit_StartYear = new TMyEdit(this);
    MyEdit_StartYear->setObjectName(QStringLiteral("MyEdit_StartYear"));
    MyEdit_EndYear = new TMyEdit(this);
    MyEdit_EndYear->setObjectName(QStringLiteral("MyEdit_EndYear"));
    for (TMyEdit *edit : {MyEdit_StartYear, MyEdit_EndYear}) {
        edit->setReadOnly(true);
        edit->setMaximumWidth(100);
        edit->setText(Session.FiscalYearName);
        auto pick = [this, edit] {
            const QList<QVariantMap> rows =
                fCosPick(this, fBudFiscalYearsTable(), QStringLiteral("لیست سالهای مالی"),
                         QStringLiteral("FiscalYear"), QStringLiteral("سال مالی"),
                         QStringLiteral("StartFiscalYear"), QStringLiteral("شروع سال"));
            if (!rows.isEmpty()) edit->setText(rows.first().value(QStringLiteral("fiscalyear")).toString());
        };
        top->addAction(edit == MyEdit_StartYear ? QStringLiteral("از سال:") : QStringLiteral(" تا سال:"),
                       this, pick);
        top->addWidget(edit);
    }
    auto *reviews = new QToolBar(this);
    reviews->setOrientation(Qt::Vertical);
    const bool branches = fOffered(fBudArmBudget);
    for (const Level &level : Levels) {
        const QString name = QLatin1String(level.name);
        if (name == QLatin1String("Valuta") || name == QLatin1String("Period") ||
            (name == QLatin1String("Arm") && !branches))
            continue;
        reviews->addAction(QString::fromUtf8(level.review), this, [this, name] { pReview(name); });
    }
    MyDBGrid_Years = fListGrid(&ADO_Years, {}, this);
    MyDBGrid_Years->setObjectName(QStringLiteral("MyDBGrid_Years"));
    auto *box = new QGroupBox(QStringLiteral("سنوات بودجه"), this);
    (new QVBoxLayout(box))->addWidget(MyDBGrid_Years);
    auto *body = new QWidget(this);
    auto *bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->addWidget(reviews);
    bodyRow->addWidget(box, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(body, 1);
    resize(1100, 600);
    pReview(QStringLiteral("Group"));
}

bool TForm_Bud_ReportCompareYears::pReview(const QString &level)
{
    vEStatus = level;
    ADO_Years.close();
    MyDBGrid_Years->Columns().Clear();
    const QString title = QString::fromUtf8(fLevel(level).title);
    // Field, title and the band above it: a year's pair stands under its start date.
    QList<std::tuple<QString, QString, QString>> columns{
        {QStringLiteral("Code"), QStringLiteral("کد ") + title, QStringLiteral(" ")},
        {QStringLiteral("Name"), QStringLiteral("عنوان ") + title, QStringLiteral(" ")}};
    try {
        const QList<BudFiscalYear> years =
            fBudFiscalYearsBetween(MyEdit_StartYear->text(), MyEdit_EndYear->text());
        for (int i = 0; i < years.size(); ++i) {
            columns.append(
                {QStringLiteral("Y%1_Debtor").arg(i + 1), QStringLiteral("بدهکار"), years.at(i).start});
            columns.append(
                {QStringLiteral("Y%1_Creditor").arg(i + 1), QStringLiteral("بستانکار"), years.at(i).start});
        }
        for (const auto &[field, caption, band] : columns) {
            TColumn *column = MyDBGrid_Years->Columns().Add();
            column->SetFieldName(field);
            column->Title().SetCaption(caption);
            column->SetCaptionMerge(band);
        }
        pOpenBudYearsPerusal(ADO_Years, level, MyEdit_StartYear->text(), MyEdit_EndYear->text(), years);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}
