#include "loanfund/Unit_Loan_Perusal.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "loanfund/Unit_Loan_PerusalData.h"
#include "loanfund/Unit_Loan_RequestLoanList.h"
#include "reports/Unit_Clr_Reports.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QTimer>
#include <QToolBar>

namespace {
struct Level
{
    const char *name;
    const char *title;
    const char *top;
    const char *drill;
    bool text; // keyed by its code, a text
};
const Level Levels[] = {
    {"CostCenter", "مرکز مسئولیت", "  مرور مرکز مسئولیت", "ریز مرکز مسئولیت", false},
    {"Province", "استان", "مرور استان", "ریز استان", true},
    {"City", "شهر", "مرور شهر", "ریز شهر", true},
    {"Personnel", "پرسنل", "مرور پرسنل", "ریز پرسنل", false},
    {"Loan", "تسهیلات/بیمه", "مرور تسهیلات/بیمه", "ریز تسهیلات/بیمه", false},
    {"Status", "وضعیت", "مرور وضعیت", "ریز وضعیت", false},
    {"Unit", "واحد سازمانی", "مرور واحد سازمانی", "ریز واحد سازمانی", false},
    {"Post", "پست سازمانی", "مرور پست سازمانی", "ریز پست سازمانی", false},
    {"Employee", "نوع استخدام", "مرور نوع استخدام", "ریز نوع استخدام", false},
};

const Level &fLevel(const QString &name)
{
    for (const Level &level : Levels)
        if (name == QLatin1String(level.name)) return level;
    return Levels[0];
}

QString fTitle(const QString &name)
{
    return QString::fromUtf8(fLevel(name).title);
}

const QList<QPair<QString, QString>> Amounts{
    {QStringLiteral("SumAmount"), QStringLiteral("مبلغ تسهیلات")},
    {QStringLiteral("SumProfitAmount"), QStringLiteral("بهره")},
    {QStringLiteral("SumTotalAmount"), QStringLiteral("مبلغ کل")},
    {QStringLiteral("SumPayAmount"), QStringLiteral("مبلغ بازپرداخت")},
    {QStringLiteral("SumSurchargeAmount"), QStringLiteral("جریمه دیرکرد")},
    {QStringLiteral("SumDebrisAmount"), QStringLiteral("مانده تسهیلات")}};
} // namespace

TForm_Loan_Perusal::TForm_Loan_Perusal(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Loan_Perusal"));
    setWindowTitle(QStringLiteral("مرور تسهیلات و بیمه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    ADO_Perusal = new DataSet(this);
    MyDBGrid_Perusal = fListGrid(ADO_Perusal,
                                 QList<QPair<QString, QString>>{{QStringLiteral("Code"), QString()},
                                                                {QStringLiteral("Name"), QString()}} +
                                     Amounts,
                                 this);
    MyDBGrid_Perusal->setObjectName(QStringLiteral("MyDBGrid_Perusal"));
    MyDBGrid_Perusal->SetOptions(MyDBGrid_Perusal->Options() | dgMultiSelect);
    Period = fReportPeriod(this);
    Label_Description = new QLabel(this);
    Label_Description->setObjectName(QStringLiteral("Label_Description"));
    Label_Changed =
        new QLabel(QStringLiteral("محدوده اسناد تغيير کرده دکمه اعمال فيلتر را کليک کنيد."), this);
    Label_Changed->setObjectName(QStringLiteral("Label_Changed"));
    Label_Changed->hide();
    Label_Footer = new QLabel(this);
    Label_Footer->setObjectName(QStringLiteral("Label_Footer"));
    vBlink = new QTimer(this);
    vBlink->setInterval(500);
    connect(vBlink, &QTimer::timeout, this, [this] {
        const bool red = Label_Changed->property("red").toBool();
        Label_Changed->setProperty("red", !red);
        Label_Changed->setStyleSheet(red ? QStringLiteral("color: black") : QStringLiteral("color: red"));
    });
    connect(Period, &TFiscalPeriod::changed, this, [this] { pReminder(true); });

    auto *kindBox = new QGroupBox(QStringLiteral("نوع گزارش"), this);
    RadioButton_Loan = new QRadioButton(QStringLiteral("تسهیلات"), kindBox);
    RadioButton_Insurance = new QRadioButton(QStringLiteral("بیمه"), kindBox);
    RadioButton_Loan->setChecked(true);
    auto *kinds = new QHBoxLayout(kindBox);
    kinds->addWidget(RadioButton_Loan);
    kinds->addWidget(RadioButton_Insurance);
    connect(RadioButton_Insurance, &QRadioButton::toggled, this,
            [this] { pTopLevel(QStringLiteral("Loan")); });

    auto *levels = new QGridLayout;
    int column = 0;
    for (const Level &level : Levels) {
        const QString name = QString::fromLatin1(level.name);
        auto *top = new QPushButton(QString::fromUtf8(level.top), this);
        top->setObjectName(QStringLiteral("AdvGlowButton_") + name);
        auto *drill = new QPushButton(QString::fromUtf8(level.drill), this);
        drill->setObjectName(QStringLiteral("AdvGlowButton_Drill") + name);
        connect(top, &QPushButton::clicked, this, [this, name] { pTopLevel(name); });
        connect(drill, &QPushButton::clicked, this, [this, name] { pDrill(name); });
        vTopButtons.insert(name, top);
        vDrillButtons.insert(name, drill);
        levels->addWidget(top, 0, column);
        levels->addWidget(drill, 1, column++);
    }
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    AdvGlowButton_Back = button("AdvGlowButton_Back", QStringLiteral("بازگشت"));
    AdvGlowButton_Circuit = button("AdvGlowButton_Circuit", QStringLiteral("گردش"));
    AdvGlowButton_Filter = button("AdvGlowButton_Filter", QStringLiteral("اعمال فيلتر"));
    AdvGlowButton_Refresh = button("AdvGlowButton_Refresh", QStringLiteral("بروزرسانی اطلاعات"));
    connect(AdvGlowButton_Back, &QPushButton::clicked, this, [this] { pBack(); });
    connect(AdvGlowButton_Circuit, &QPushButton::clicked, this, [this] { pCircuit(); });
    connect(AdvGlowButton_Filter, &QPushButton::clicked, this, [this] { pRun(); });
    // The totals are summed afresh at every run; nothing stored waits to be rebuilt.
    connect(AdvGlowButton_Refresh, &QPushButton::clicked, this, [this] {
        if (fMsgYesNo(QStringLiteral("گزارش ذخیره شده در بازه انتخابی  حذف شده و مجددا ایجاد میشود! آیا "
                                     "مطمئنید؟"),
                      MsgDlgBtn::No) != mrYes)
            return;
        pRun();
    });
    fAddAction(
        "AclDrillNext", QStringLiteral("ریز"), [this] { pAutoDrill(); }, QKeySequence(Qt::Key_Return));
    const QList<QAction *> printing = fListPrintActions(
        this, [] { return QStringLiteral("Rep_Loan_Perusal"); }, ADO_Perusal, AclPrinting);
    QAction *excel = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        pExportList(this, ADO_Perusal, MyDBGrid_Perusal, QStringLiteral("مرور تسهیلات/بیمه"),
                    QStringLiteral("مرور تسهیلات/بیمه"));
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(printing);
    toolBar->addAction(excel);
    toolBar->addAction(AclExit);

    auto *top = new QHBoxLayout;
    top->addLayout(Period->fLayout(this));
    top->addWidget(kindBox);
    auto *actions = new QVBoxLayout;
    actions->addWidget(AdvGlowButton_Filter);
    actions->addWidget(AdvGlowButton_Refresh);
    top->addLayout(actions);
    top->addWidget(Label_Changed);
    top->addStretch(1);
    auto *steps = new QHBoxLayout;
    steps->addLayout(levels, 1);
    auto *moves = new QVBoxLayout;
    moves->addWidget(AdvGlowButton_Back);
    moves->addWidget(AdvGlowButton_Circuit);
    steps->addLayout(moves);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addLayout(steps);
    layout->addWidget(Label_Description);
    layout->addWidget(MyDBGrid_Perusal, 1);
    layout->addWidget(Label_Footer);
    connect(MyDBGrid_Perusal, &QAbstractItemView::doubleClicked, this, [this] { pAutoDrill(); });
    resize(1340, 700);
    pTopLevel(QStringLiteral("CostCenter"));
}

int TForm_Loan_Perusal::fKind() const
{
    return RadioButton_Insurance->isChecked() ? 1 : 0;
}

PerusalRange TForm_Loan_Perusal::fRange(const QHash<QString, QStringList> &filters) const
{
    return {.kind = PerusalKind(fKind()),
            .start = Period->fStart(),
            .end = Period->fEnd(),
            .filters = fArguments(filters)};
}

QVariantList TForm_Loan_Perusal::fArguments(const QHash<QString, QStringList> &filters) const
{
    QVariantList values;
    for (const Level &level : Levels) {
        const QString name = QString::fromLatin1(level.name);
        if (!filters.contains(name)) {
            values << QVariant(QMetaType(QMetaType::QString));
        } else if (level.text) {
            const QStringList keys = filters.value(name);
            values << (keys.isEmpty() ? QVariant(QStringLiteral("{}")) : fSqlTextArray(keys));
        } else {
            QList<int> keys;
            for (const QString &key : filters.value(name))
                keys << key.toInt();
            values << fSqlIntArray(keys);
        }
    }
    return values;
}

void TForm_Loan_Perusal::pRun()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pReminder(false);
    const int row = ADO_Perusal->isOpen() ? ADO_Perusal->recNo() : 0;
    ADO_Perusal->close();
    ADO_Perusal->clearFilter();
    const SqlStatement perusal = fLoanPerusal(vLevels.last(), fRange(vFilters));
    ADO_Perusal->setSql(perusal.sql, perusal.values);
    try {
        ADO_Perusal->open();
        if (row > 0 && row <= ADO_Perusal->recordCount()) ADO_Perusal->setRecNo(row);
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgError(e.text);
        return;
    }
    Label_Description->setText(vDescriptions.join(QString()));
    pCaptions();
    pFooter();
    QApplication::restoreOverrideCursor();
}

void TForm_Loan_Perusal::pCaptions()
{
    const QString title = fTitle(vLevels.last());
    MyDBGrid_Perusal->Columns().Items(0)->Title().SetCaption(QStringLiteral("کد ") + title);
    MyDBGrid_Perusal->Columns().Items(1)->Title().SetCaption(QStringLiteral("عنوان ") + title);
    MyDBGrid_Perusal->Columns().Items(3)->Title().SetCaption(fKind() == 1 ? QStringLiteral("ارزش افزوده")
                                                                          : QStringLiteral("بهره"));
    AdvGlowButton_Back->setEnabled(vLevels.size() > 1);
}

// The row count and each amount's sum under the grid.
void TForm_Loan_Perusal::pFooter()
{
    QStringList parts{QStringLiteral("تعداد: ") + QString::number(ADO_Perusal->recordCount())};
    for (const auto &[field, caption] : Amounts) {
        Money sum;
        for (int i = 0; i < ADO_Perusal->recordCount(); ++i)
            sum += Money::fromText(ADO_Perusal->valueAt(i, field).toString()).value_or(Money());
        const QString title = field == QLatin1String("SumProfitAmount") && fKind() == 1
                                  ? QStringLiteral("ارزش افزوده")
                                  : caption;
        parts << title + QStringLiteral(": ") +
                     (sum == Money() ? QStringLiteral("0") : fFormatThousands(sum));
    }
    Label_Footer->setText(parts.join(QStringLiteral("    ")));
}

void TForm_Loan_Perusal::pReminder(bool on)
{
    Label_Changed->setVisible(on);
    if (on)
        vBlink->start();
    else
        vBlink->stop();
}

void TForm_Loan_Perusal::pTopLevel(const QString &level)
{
    for (QPushButton *drill : std::as_const(vDrillButtons))
        drill->setEnabled(true);
    vDrillButtons.value(level)->setEnabled(false);
    vFilters.clear();
    vLevels = {level};
    vDescriptions.clear();
    vCodes.clear();
    pRun();
}

QStringList TForm_Loan_Perusal::fChosenKeys() const
{
    const QString level = vLevels.last();
    const bool text = fLevel(level).text;
    QStringList keys;
    for (const QString &key :
         MyDBGrid_Perusal->fChosenValues(text ? QStringLiteral("Code") : QStringLiteral("RecNo"))) {
        // A status is numbered from 0; elsewhere 0 is no item.
        if (key.isEmpty() || (!text && key.toInt() == 0 && level != QLatin1String("Status"))) continue;
        keys << key;
    }
    return keys;
}

void TForm_Loan_Perusal::pDrill(const QString &level)
{
    if (vLevels.contains(level) || ADO_Perusal->isEmpty()) return;
    const QString current = vLevels.last();
    const QStringList codes = MyDBGrid_Perusal->fChosenValues(QStringLiteral("Code"));
    QString description;
    if (codes.size() == 1)
        description =
            codes.first() + QStringLiteral(" - ") + ADO_Perusal->asString(QStringLiteral("Name")) + u'/';
    else
        description = QStringLiteral("0,") + codes.join(u',') + u'/';
    vFilters.insert(current, fChosenKeys());
    vDescriptions << fTitle(current) + u':' + description;
    vCodes << codes;
    vLevels << level;
    vDrillButtons.value(level)->setEnabled(false);
    pRun();
}

void TForm_Loan_Perusal::pBack()
{
    if (vLevels.size() < 2) return;
    vDrillButtons.value(vLevels.last())->setEnabled(true);
    vLevels.removeLast();
    vFilters.remove(vLevels.last());
    vDescriptions.removeLast();
    pRun();
    const QStringList codes = vCodes.takeLast();
    // The rows drilled from are chosen again.
    MyDBGrid_Perusal->clearSelection();
    for (int i = 0; i < ADO_Perusal->recordCount(); ++i)
        if (codes.contains(ADO_Perusal->valueAt(i, QStringLiteral("Code")).toString())) {
            MyDBGrid_Perusal->selectionModel()->select(
                ADO_Perusal->index(i, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ADO_Perusal->setRecNo(i + 1);
        }
}

void TForm_Loan_Perusal::pAutoDrill()
{
    const QString current = vLevels.last();
    const QStringList grouping{QStringLiteral("CostCenter"), QStringLiteral("Status"), QStringLiteral("Unit"),
                               QStringLiteral("Post"), QStringLiteral("Employee")};
    const auto open = [this](const char *level) {
        const QString name = QLatin1String(level);
        return !vLevels.contains(name) && vDrillButtons.value(name)->isEnabled();
    };
    const bool fromGroup = grouping.contains(current);
    const bool fromProvince = fromGroup || current == QLatin1String("Province");
    const bool fromCity = fromProvince || current == QLatin1String("City");
    if (fromGroup && open("Province"))
        pDrill(QStringLiteral("Province"));
    else if (fromProvince && open("City"))
        pDrill(QStringLiteral("City"));
    else if (fromCity && open("Personnel"))
        pDrill(QStringLiteral("Personnel"));
    else if ((fromCity || current == QLatin1String("Personnel")) && open("Loan"))
        pDrill(QStringLiteral("Loan"));
    else
        pCircuit();
}

void TForm_Loan_Perusal::pCircuit()
{
    if (ADO_Perusal->isEmpty()) return;
    QHash<QString, QStringList> filters = vFilters;
    filters.insert(vLevels.last(), fChosenKeys());
    const PerusalRange range = fRange(filters);
    if (range.kind == PerusalKind::Loan) {
        QList<int> requests;
        try {
            requests = fLoanPerusalRequests(range);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return;
        }
        if (requests.isEmpty()) return;
        TForm_Loan_Circuit circuit(requests, this);
        fShowFormModal(circuit);
        return;
    }
    TForm_Loan_List circuit("Form_Loan_Circuit", QStringLiteral("گردش تسهیلات/بیمه"),
                            QStringLiteral("Rep_Loan_PerusalInsurance"), fLoanPerusalInsuranceLines(range),
                            {{QStringLiteral("Id_Request"), QStringLiteral("شماره درخواست")},
                             {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلی")},
                             {QStringLiteral("PersonName"), QStringLiteral("نام و نام خانوادگی")},
                             {QStringLiteral("Code"), QStringLiteral("کد بیمه")},
                             {QStringLiteral("Name"), QStringLiteral("عنوان بیمه")},
                             {QStringLiteral("Usance_Date"), QStringLiteral("تاریخ سررسید")},
                             {QStringLiteral("Amount"), QStringLiteral("مبلغ قسط")},
                             {QStringLiteral("Profit"), QStringLiteral("ارزش افزوده")},
                             {QStringLiteral("Total"), QStringLiteral("مبلغ کل")},
                             {QStringLiteral("Paid"), QStringLiteral("مبلغ تسویه شده")},
                             {QStringLiteral("Debris"), QStringLiteral("مانده")}},
                            this);
    circuit.resize(1200, 600);
    fShowFormModal(circuit);
}
