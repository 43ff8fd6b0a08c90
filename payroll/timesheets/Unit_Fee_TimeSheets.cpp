#include "timesheets/Unit_Fee_TimeSheets.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "loanfund/Unit_Loan_Record.h"
#include "session/Unit_Main_CheckGrid.h"

#include "forms/Unit_Application.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <cmath>

namespace {
const QStringList MonthNames{QStringLiteral("فروردین"), QStringLiteral("اردیبهشت"), QStringLiteral("خرداد"),
                             QStringLiteral("تیر"),     QStringLiteral("مرداد"),    QStringLiteral("شهریور"),
                             QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
                             QStringLiteral("دی"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};

// The twelve payroll months of the fiscal year, from its first month, as year * 100 + month.
QComboBox *fMonthBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("ComboBox_Month"));
    const QString start = Session.FiscalYearStart;
    int year = start.left(4).toInt();
    int month = start.mid(5, 2).toInt();
    if (year == 0) year = 1403;
    if (month < 1) month = 1;
    for (int i = 0; i < 12; ++i) {
        box->addItem(MonthNames.value(month - 1) + u' ' + QString::number(year), year * 100 + month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return box;
}

QRadioButton *fSheetRadio(QButtonGroup *group, int id, const QString &caption, QWidget *parent,
                          QBoxLayout *layout)
{
    auto *button = new QRadioButton(caption, parent);
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}

// Runs one statement of a window's action; false (the user told) when the server refuses it.
bool fSheetRun(const QString &sql, const QVariantList &values)
{
    try {
        pExecSQL(sql, values);
        return true;
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return false;
    }
}
} // namespace

TForm_Fee_TimeSheetType::TForm_Fee_TimeSheetType(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_TimeSheetType"));
    setWindowTitle(QStringLiteral("مبناي تايم شيت (درصد)"));
    setLayoutDirection(Qt::RightToLeft);
    vYear = PayrollPeriod().Year > 0 ? PayrollPeriod().Year : Session.FiscalYearStart.left(4).toInt();
    auto *layout = new QVBoxLayout(this);
    auto *input = new QHBoxLayout;
    input->addWidget(new QLabel(QStringLiteral(" نوع ورودي در تسهيم تايم شيت"), this));
    RadioGroup_Input = new QButtonGroup(this);
    fSheetRadio(RadioGroup_Input, 1, QStringLiteral("درصد"), this, input)->setChecked(true);
    fSheetRadio(RadioGroup_Input, 0, QStringLiteral("دقيقه : ساعت"), this, input);
    layout->addLayout(input);
    auto *project = new QHBoxLayout;
    project->addWidget(new QLabel(QStringLiteral("فعالیت جذب نشده"), this));
    ComboBox_Project = new QComboBox(this);
    ComboBox_Project->setObjectName(QStringLiteral("ComboBox_Project"));
    TLoanRecordForm::pFillKeys(
        ComboBox_Project,
        QStringLiteral("SELECT RecNo, CodeProject || ' - ' || NameProject FROM Tbl_Acc_DefineProject"
                       " WHERE Company = ? ORDER BY CodeProject"),
        {Session.CompanyCode});
    project->addWidget(ComboBox_Project, 1);
    layout->addLayout(project);
    auto *bar = new QHBoxLayout;
    QPushButton *ok = fNamedButton("BitBtn_Ok", QStringLiteral("تائيد"), this);
    QPushButton *undo = fNamedButton("BitBtn_Undo", QStringLiteral("لغو"), this);
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    for (QPushButton *b : {ok, undo, exit})
        bar->addWidget(b);
    layout->addLayout(bar);
    layout->addWidget(new QLabel(QStringLiteral(" سال موثر ") + QString::number(vYear), this));
    connect(ok, &QPushButton::clicked, this, [this] { AclOkExecute(); });
    connect(undo, &QPushButton::clicked, this, [this] { AclSearchExecute(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    AclSearchExecute();
    resize(520, 200);
}

void TForm_Fee_TimeSheetType::AclSearchExecute()
{
    const QString input = fSqlValue(QStringLiteral("SELECT InputCostProject || ':' || RNProject FROM "
                                                   "Tbl_Fee_SettingFee WHERE Company = ? AND Year = ?"),
                                    {Session.CompanyCode, vYear});
    RadioGroup_Input->button(input.isEmpty() || input.startsWith(u'1') ? 1 : 0)->setChecked(true);
    if (!input.isEmpty())
        ComboBox_Project->setCurrentIndex(ComboBox_Project->findData(input.section(u':', 1).toInt()));
}

bool TForm_Fee_TimeSheetType::AclOkExecute()
{
    if (fAccessDenied(QStringLiteral("ذخیره"), 720, 0, true)) return false;
    if (ComboBox_Project->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("فعالیت"));
        return false;
    }
    if (!fSheetRun(
            QStringLiteral(
                "INSERT INTO Tbl_Fee_SettingFee (Company, Year, InputCostProject, RNProject) VALUES (?, ?,"
                " ?, ?) ON CONFLICT (Company, Year) DO UPDATE SET InputCostProject ="
                " EXCLUDED.InputCostProject, RNProject = EXCLUDED.RNProject"),
            {Session.CompanyCode, vYear, RadioGroup_Input->checkedId(), ComboBox_Project->currentData()}))
        return false;
    AclSearchExecute();
    pBalloonStatus(1);
    return true;
}

TForm_Fee_CostCenterProject::TForm_Fee_CostCenterProject(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_CostCenterProject"));
    setWindowTitle(QStringLiteral(" ارتباط مراکز هزينه با فعالیت"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QHBoxLayout(this);
    ADO_CostCenter = new DataSet(this);
    ADO_CostCenter->setSql(
        QStringLiteral("SELECT RecNo, CodeCostCenter, NameCostCenter, (ARRAY['توليدي', 'خدماتي',"
                       " 'اداري'])[IndexTypeCostCenter + 1] AS TypeCostCenter FROM"
                       " Tbl_Acc_DefineCostCenter WHERE Company = ? AND Active = 1 ORDER BY"
                       " CodeCostCenter"),
        {Session.CompanyCode});
    MyDBGrid_CostCenter = fListGrid(ADO_CostCenter,
                                    {{QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز هزينه")},
                                     {QStringLiteral("NameCostCenter"), QStringLiteral("نام مرکز هزينه")},
                                     {QStringLiteral("TypeCostCenter"), QStringLiteral("نوع مرکز هزينه")}},
                                    this);
    MyDBGrid_CostCenter->setObjectName(QStringLiteral("MyDBGrid_CostCenter"));
    ADO_Project = new DataSet(this);
    ADO_Project->setSql(
        QStringLiteral("SELECT RecNo, CodeProject, NameProject, Active FROM Tbl_Acc_DefineProject"
                       " WHERE Company = ? AND Active = 1 ORDER BY CodeProject"),
        {Session.CompanyCode});
    MyDBGrid_Project = fListGrid(ADO_Project,
                                 {{QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                  {QStringLiteral("NameProject"), QStringLiteral("نام فعالیت")}},
                                 this);
    MyDBGrid_Project->setObjectName(QStringLiteral("MyDBGrid_Project"));
    ADO_Links = new DataSet(this);
    MyDBGrid_Links = fListGrid(ADO_Links,
                               {{QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                {QStringLiteral("NameProject"), QStringLiteral("نام فعالیت")}},
                               this);
    MyDBGrid_Links->setObjectName(QStringLiteral("MyDBGrid_Links"));
    const auto column = [this](const QString &title, QWidget *grid) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(title, this));
        box->addWidget(grid);
        return box;
    };
    layout->addLayout(column(QStringLiteral("ليست مراکز هزينه"), MyDBGrid_CostCenter), 3);
    layout->addLayout(column(QStringLiteral("ليست تمام فعالیت ها"), MyDBGrid_Project), 2);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    const QList<std::tuple<const char *, QString, std::function<void()>>> actions{
        {"BitBtn_AddItem", QStringLiteral("افزودن پروژه به ليست"), [this] { AclAddItemExecute(); }},
        {"BitBtn_SelectAll", QStringLiteral("افزودن تمام پروژه ها به ليست"),
         [this] { AclAddItemExecute(true); }},
        {"BitBtn_DelItem", QStringLiteral("حذف پروژه از ليست"), [this] { AclDelItemExecute(); }},
        {"BitBtn_DeSelectAll", QStringLiteral("حذف تمام پروژه ها از ليست"),
         [this] { AclDelItemExecute(true); }}};
    for (const auto &[name, caption, run] : actions) {
        QPushButton *b = fNamedButton(name, caption, this);
        connect(b, &QPushButton::clicked, this, run);
        buttons->addWidget(b);
    }
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exit);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addLayout(column(QStringLiteral("فعالیت هاي انتخاب شده"), MyDBGrid_Links), 2);
    connect(ADO_CostCenter, &DataSet::currentChanged, this, [this] { pReadLinks(); });
    pReOpenDataSet(*ADO_CostCenter, QString());
    pReOpenDataSet(*ADO_Project, QString());
    pReadLinks();
    resize(1200, 600);
}

void TForm_Fee_CostCenterProject::pReadLinks()
{
    ADO_Links->setSql(
        QStringLiteral("SELECT l.AutoNumber, l.RNProject, p.CodeProject, p.NameProject FROM"
                       " Tbl_Fee_CostCenterProject l JOIN Tbl_Acc_DefineProject p ON p.Company = l.Company"
                       " AND p.RecNo = l.RNProject WHERE l.Company = ? AND l.RNCostCenter = ? ORDER BY"
                       " p.CodeProject"),
        {Session.CompanyCode,
         ADO_CostCenter->isEmpty() ? QVariant(0) : ADO_CostCenter->value(QStringLiteral("RecNo"))});
    pReOpenDataSet(*ADO_Links, QString());
}

void TForm_Fee_CostCenterProject::AclAddItemExecute(bool all)
{
    if (ADO_CostCenter->isEmpty() || ADO_Project->isEmpty() ||
        fAccessDenied(QStringLiteral("ويرايش"), 722, 0, true))
        return;
    QStringList refused;
    const QVariant center = ADO_CostCenter->value(QStringLiteral("RecNo"));
    const QList<int> rows = [&] {
        QList<int> r;
        for (int i = 0; i < ADO_Project->recordCount(); ++i)
            if (all || i == ADO_Project->recNo() - 1) r << i;
        return r;
    }();
    for (int row : rows) {
        const QVariant project = ADO_Project->valueAt(row, QStringLiteral("RecNo"));
        if (!fSqlIsEmpty(QStringLiteral(
                             "SELECT 1 FROM Tbl_Fee_CostCenterProject WHERE Company = ? AND RNCostCenter = ?"
                             " AND RNProject = ?"),
                         {Session.CompanyCode, center, project})) {
            refused << QStringLiteral("فعالیت انتخاب شده تکراری می باشد ! ( کد فعالیت : ") +
                           ADO_Project->valueAt(row, QStringLiteral("CodeProject")).toString() +
                           QStringLiteral(" )");
            continue;
        }
        try {
            pExecSQL(QStringLiteral("INSERT INTO Tbl_Fee_CostCenterProject (Company, RNCostCenter, RNProject)"
                                    " VALUES (?, ?, ?)"),
                     {Session.CompanyCode, center, project});
        } catch (const SqlError &error) {
            refused << error.text;
        }
    }
    pReadLinks();
    if (!refused.isEmpty())
        pMsgError(refused.join(u'\n'));
    else
        pBalloonStatus(1);
}

void TForm_Fee_CostCenterProject::AclDelItemExecute(bool all)
{
    if (fAccessDenied(QStringLiteral("ويرايش"), 722, 0, true)) return;
    if (ADO_Links->isEmpty()) {
        pMsgError(QStringLiteral("فعالیت ای در لیست وجود ندارد !"));
        return;
    }
    QStringList refused;
    for (int row = 0; row < ADO_Links->recordCount(); ++row) {
        if (!all && row != ADO_Links->recNo() - 1) continue;
        try {
            pExecSQL(
                QStringLiteral("DELETE FROM Tbl_Fee_CostCenterProject WHERE Company = ? AND AutoNumber = ?"),
                {Session.CompanyCode, ADO_Links->valueAt(row, QStringLiteral("AutoNumber"))});
        } catch (const SqlError &error) {
            refused << error.text;
        }
    }
    pReadLinks();
    if (!refused.isEmpty()) pMsgError(refused.join(u'\n'));
}

TForm_Fee_ProjectPersons::TForm_Fee_ProjectPersons(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_ProjectPersons"));
    setWindowTitle(QStringLiteral("افراد فعال در فعالیت ها"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    ComboBox_Month = fMonthBox(this);
    top->addWidget(new QLabel(QStringLiteral("ماه :"), this));
    top->addWidget(ComboBox_Month);
    ComboBox_Person = new QComboBox(this);
    ComboBox_Person->setObjectName(QStringLiteral("ComboBox_Person"));
    TLoanRecordForm::pFillKeys(
        ComboBox_Person,
        QStringLiteral("SELECT PersonelCode, PersonelCode || ' - ' || PersonelName FROM"
                       " dbo.View_Fee_PersonelName WHERE Company = ? ORDER BY PersonelCode"),
        {Session.CompanyCode});
    top->addWidget(new QLabel(QStringLiteral("پرسنل :"), this));
    top->addWidget(ComboBox_Person, 1);
    const QList<std::tuple<const char *, QString, std::function<void()>>> actions{
        {"BitBtn_AddItem", QStringLiteral("افزودن فرد به ليست"), [this] { AclAddItemExecute(); }},
        {"BitBtn_DelItem", QStringLiteral("حذف فرد از ليست"), [this] { AclDelItemExecute(); }},
        {"BitBtn_CopyData", QStringLiteral("کپي داده هاي ماه قبل"), [this] { AclCopyDataExecute(); }}};
    for (const auto &[name, caption, run] : actions) {
        QPushButton *b = fNamedButton(name, caption, this);
        connect(b, &QPushButton::clicked, this, run);
        top->addWidget(b);
    }
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    top->addWidget(exit);
    layout->addLayout(top);
    auto *body = new QHBoxLayout;
    ADO_Links = new DataSet(this);
    ADO_Links->setSql(
        QStringLiteral(
            "SELECT l.AutoNumber, l.RNCostCenter, l.RNGroupCostFormal, l.RNProject, l.RNGroupProjectFormal,"
            " c.CodeCostCenter || ' - ' || c.NameCostCenter AS CostCenter, p.CodeProject || ' - ' ||"
            " p.NameProject AS Project FROM Tbl_Fee_CostCenterProject l JOIN Tbl_Acc_DefineCostCenter c"
            " ON c.Company = l.Company AND c.RecNo = l.RNCostCenter JOIN Tbl_Acc_DefineProject p ON"
            " p.Company = l.Company AND p.RecNo = l.RNProject WHERE l.Company = ? ORDER BY"
            " c.CodeCostCenter, p.CodeProject"),
        {Session.CompanyCode});
    MyDBGrid_Links = fListGrid(ADO_Links,
                               {{QStringLiteral("CostCenter"), QStringLiteral("مرکز هزينه")},
                                {QStringLiteral("Project"), QStringLiteral("فعالیت")}},
                               this);
    MyDBGrid_Links->setObjectName(QStringLiteral("MyDBGrid_Links"));
    ADO_Persons = new DataSet(this);
    MyDBGrid_Persons = fListGrid(ADO_Persons,
                                 {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلی")},
                                  {QStringLiteral("PersonelName"), QStringLiteral("نام پرسنل")}},
                                 this);
    MyDBGrid_Persons->setObjectName(QStringLiteral("MyDBGrid_Persons"));
    body->addWidget(MyDBGrid_Links, 1);
    body->addWidget(MyDBGrid_Persons, 1);
    layout->addLayout(body);
    connect(ADO_Links, &DataSet::currentChanged, this, [this] { pReadPersons(); });
    connect(ComboBox_Month, &QComboBox::currentIndexChanged, this, [this] { pReadPersons(); });
    pReOpenDataSet(*ADO_Links, QString());
    pReadPersons();
    resize(1000, 560);
}

int TForm_Fee_ProjectPersons::fYear() const
{
    return ComboBox_Month->currentData().toInt() / 100;
}
int TForm_Fee_ProjectPersons::fMonth() const
{
    return ComboBox_Month->currentData().toInt() % 100;
}

void TForm_Fee_ProjectPersons::pReadPersons()
{
    const auto link = [this](const char *field) {
        return ADO_Links->isEmpty() ? QVariant(0) : ADO_Links->value(QLatin1String(field));
    };
    ADO_Persons->setSql(
        QStringLiteral("SELECT pp.PersonelCode, n.PersonelName FROM Tbl_Fee_ProjectPersons pp LEFT JOIN"
                       " dbo.View_Fee_PersonelName n ON n.Company = pp.Company AND n.PersonelCode ="
                       " pp.PersonelCode WHERE pp.Company = ? AND pp.Year = ? AND pp.Month = ? AND"
                       " pp.RNCostCenter = ? AND pp.RNGroupCostFormal = ? AND pp.RNProject = ? AND"
                       " pp.RNGroupProjectFormal = ? ORDER BY pp.PersonelCode"),
        {Session.CompanyCode, fYear(), fMonth(), link("RNCostCenter"), link("RNGroupCostFormal"),
         link("RNProject"), link("RNGroupProjectFormal")});
    pReOpenDataSet(*ADO_Persons, QString());
}

void TForm_Fee_ProjectPersons::AclAddItemExecute()
{
    if (ADO_Links->isEmpty() || ComboBox_Person->currentIndex() < 0 ||
        fAccessDenied(QStringLiteral("ويرايش"), 755, 0, true))
        return;
    if (ADO_Persons->locate({QStringLiteral("PersonelCode")}, {ComboBox_Person->currentData()})) {
        pMsgError(QStringLiteral("فرد انتخاب شده تکراری می باشد ! ( کد پرسنل : ") +
                  ComboBox_Person->currentData().toString() + QStringLiteral(" )"));
        return;
    }
    if (!fSheetRun(
            QStringLiteral(
                "INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month, RNCostCenter, RNGroupCostFormal,"
                " RNProject, RNGroupProjectFormal, PersonelCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {Session.CompanyCode, fYear(), fMonth(), ADO_Links->value(QStringLiteral("RNCostCenter")),
             ADO_Links->value(QStringLiteral("RNGroupCostFormal")),
             ADO_Links->value(QStringLiteral("RNProject")),
             ADO_Links->value(QStringLiteral("RNGroupProjectFormal")), ComboBox_Person->currentData()}))
        return;
    pReadPersons();
    if (ComboBox_Person->currentIndex() + 1 < ComboBox_Person->count())
        ComboBox_Person->setCurrentIndex(ComboBox_Person->currentIndex() + 1);
}

void TForm_Fee_ProjectPersons::AclDelItemExecute()
{
    if (ADO_Persons->isEmpty() || fAccessDenied(QStringLiteral("حذف"), 756, 0, true) || fMsgDelete() != mrYes)
        return;
    if (fSheetRun(
            QStringLiteral(
                "DELETE FROM Tbl_Fee_ProjectPersons WHERE Company = ? AND Year = ? AND Month = ? AND"
                " RNCostCenter = ? AND RNGroupCostFormal = ? AND RNProject = ? AND RNGroupProjectFormal = ?"
                " AND PersonelCode = ?"),
            {Session.CompanyCode, fYear(), fMonth(), ADO_Links->value(QStringLiteral("RNCostCenter")),
             ADO_Links->value(QStringLiteral("RNGroupCostFormal")),
             ADO_Links->value(QStringLiteral("RNProject")),
             ADO_Links->value(QStringLiteral("RNGroupProjectFormal")),
             ADO_Persons->value(QStringLiteral("PersonelCode"))}))
        pReadPersons();
}

// The month before's staffing into the chosen month, what it lacks only.
void TForm_Fee_ProjectPersons::AclCopyDataExecute()
{
    if (ComboBox_Month->currentIndex() <= 0 || fAccessDenied(QStringLiteral("کپی"), 755, 0, true)) return;
    const int from = ComboBox_Month->itemData(ComboBox_Month->currentIndex() - 1).toInt();
    if (!fSheetRun(
            QStringLiteral(
                "INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month, RNCostCenter, RNGroupCostFormal,"
                " RNProject, RNGroupProjectFormal, PersonelCode) SELECT Company, ?, ?, RNCostCenter,"
                " RNGroupCostFormal, RNProject, RNGroupProjectFormal, PersonelCode FROM"
                " Tbl_Fee_ProjectPersons WHERE Company = ? AND Year = ? AND Month = ? ON CONFLICT DO"
                " NOTHING"),
            {fYear(), fMonth(), Session.CompanyCode, from / 100, from % 100}))
        return;
    pReadPersons();
    pMsgInfo(QStringLiteral("اطلاعات ماه ") + QString::number(from % 100) + QStringLiteral(" سال ") +
             QString::number(from / 100) + QStringLiteral(" به ماه ") + QString::number(fMonth()) +
             QStringLiteral(" سال ") + QString::number(fYear()) + QStringLiteral(" انتقال یافت "));
}

TForm_Fee_CostProject::TForm_Fee_CostProject(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_CostProject"));
    setWindowTitle(QStringLiteral("تايم شيت"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    ComboBox_Month = fMonthBox(this);
    top->addWidget(new QLabel(QStringLiteral("ماه موثر :"), this));
    top->addWidget(ComboBox_Month);
    RadioGroup_Kind = new QButtonGroup(this);
    fSheetRadio(RadioGroup_Kind, 1, QStringLiteral("حقوق"), this, top)->setChecked(true);
    fSheetRadio(RadioGroup_Kind, 2, QStringLiteral("عيدي"), this, top);
    fSheetRadio(RadioGroup_Kind, 3, QStringLiteral("سنوات"), this, top);
    fSheetRadio(RadioGroup_Kind, 4, QStringLiteral("مرخصي"), this, top);
    BitBtn_Ok = fNamedButton("BitBtn_Ok", QStringLiteral("تاييد"), this);
    QPushButton *undo = fNamedButton("BitBtn_Undo", QStringLiteral("لغو"), this);
    QPushButton *remove = fNamedButton("BitBtn_Delete", QStringLiteral("حذف"), this);
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    for (QPushButton *b : {BitBtn_Ok, undo, remove, exit})
        top->addWidget(b);
    top->addStretch();
    layout->addLayout(top);
    auto *body = new QHBoxLayout;
    ADO_Persons = new DataSet(this);
    MyDBGrid_Persons = fListGrid(ADO_Persons,
                                 {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
                                  {QStringLiteral("PersonelName"), QStringLiteral("نام")},
                                  {QStringLiteral("Entered"), QStringLiteral("وارد شده")}},
                                 this);
    MyDBGrid_Persons->setObjectName(QStringLiteral("MyDBGrid_Persons"));
    body->addWidget(MyDBGrid_Persons, 1);
    auto *right = new QVBoxLayout;
    Grid_Detail = new QTableWidget(0, 5, this);
    Grid_Detail->setObjectName(QStringLiteral("Grid_Detail"));
    Grid_Detail->setHorizontalHeaderLabels({QStringLiteral("عامل"), QStringLiteral("مرکز هزينه"),
                                            QStringLiteral("فعالیت"), QStringLiteral("درصد"),
                                            QStringLiteral("مبلغ")});
    Grid_Detail->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    right->addWidget(Grid_Detail);
    Label_Sum = new QLabel(this);
    Label_Sum->setObjectName(QStringLiteral("Label_Sum"));
    right->addWidget(Label_Sum);
    body->addLayout(right, 2);
    layout->addLayout(body);
    connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { AclOkExecute(); });
    connect(undo, &QPushButton::clicked, this, [this] { pReadSheet(); });
    connect(remove, &QPushButton::clicked, this, [this] { AclDeleteExecute(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboBox_Month, &QComboBox::currentIndexChanged, this, [this] { pReadPersons(); });
    connect(RadioGroup_Kind, &QButtonGroup::idClicked, this, [this] { pReadPersons(); });
    connect(ADO_Persons, &DataSet::currentChanged, this, [this] { pReadSheet(); });
    connect(Grid_Detail, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == 3) pSums();
    });
    pReadPersons();
    resize(1200, 620);
}

int TForm_Fee_CostProject::fYear() const
{
    return ComboBox_Month->currentData().toInt() / 100;
}
int TForm_Fee_CostProject::fMonth() const
{
    return ComboBox_Month->currentData().toInt() % 100;
}

// The people staffed on some activity in the month (for the other kinds, in any month of the year up to it).
void TForm_Fee_CostProject::pReadPersons()
{
    const int kind = RadioGroup_Kind->checkedId();
    ADO_Persons->setSql(
        QStringLiteral(
            "SELECT DISTINCT pp.PersonelCode, n.PersonelName, CASE WHEN EXISTS (SELECT 1 FROM"
            " Tbl_Fee_HeadCostProject h WHERE h.Company = pp.Company AND h.PersonelCode = pp.PersonelCode AND"
            " h.Year = ? AND h.Month = ? AND h.IndexKind = ?) THEN 'بله' ELSE '' END AS Entered FROM"
            " Tbl_Fee_ProjectPersons pp LEFT JOIN dbo.View_Fee_PersonelName n ON n.Company = pp.Company AND"
            " n.PersonelCode = pp.PersonelCode WHERE pp.Company = ? AND pp.Year = ? AND (pp.Month = ? OR"
            " (? > 1 AND pp.Month < ?)) ORDER BY pp.PersonelCode"),
        {fYear(), fMonth(), kind, Session.CompanyCode, fYear(), fMonth(), kind, fMonth()});
    pReOpenDataSet(*ADO_Persons, QStringLiteral("PersonelCode"));
    pReadSheet();
}

void TForm_Fee_CostProject::pReadSheet()
{
    const QSignalBlocker block(Grid_Detail);
    Grid_Detail->setRowCount(0);
    if (ADO_Persons->isEmpty()) {
        pSums();
        return;
    }
    // The items of the kind with their amounts (for salary the fixed items together as item 0, and each other
    // benefit of the payslip; the month's bonus, years-of-service and leave amounts), each on every activity
    // that staffs the person, with the stored share.
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "WITH a AS (SELECT ?::integer AS c, ?::varchar AS p, ?::integer AS y, ?::integer AS m, "
            "?::integer AS k),"
            " items AS ("
            " SELECT CASE WHEN st.FixCostProject = 1 THEN 0 ELSE b.BehoofCode END AS Code,"
            "  CASE WHEN st.FixCostProject = 1 THEN 'عوامل ثابت' ELSE b.FarsiBehoof END AS Name, "
            "sum(i.Amount) AS Amount"
            "  FROM a JOIN Tbl_Fee_MonthFee f ON f.Company = a.c AND f.PersonelCode = a.p AND f.Year = a.y "
            "AND"
            "  f.Month = a.m AND f.OrderCode = 0 JOIN Tbl_Fee_MonthFeeItems i ON i.Company = f.Company AND"
            "  i.PersonelCode = f.PersonelCode AND i.Year = f.Year AND i.Month = f.Month AND i.OrderCode = 0"
            "  JOIN Tbl_Fee_BehoofMaster b ON b.Company = i.Company AND 'P' || b.BehoofCode = i.ItemName AND"
            "  b.AgentTypeIndex = 0 LEFT JOIN LATERAL (SELECT d.FixCostProject FROM Tbl_Fee_BehoofDetail d "
            "WHERE"
            "  d.Company = f.Company AND d.BehoofCode = b.BehoofCode AND d.EmployeeCode = f.EmployeeCode AND"
            "  d.CodeInsurance = f.CodeInsurance ORDER BY d.FromDate DESC NULLS LAST LIMIT 1) st ON true"
            "  WHERE a.k = 1 AND coalesce(i.Amount, 0) <> 0 GROUP BY 1, 2"
            " UNION ALL SELECT 255, 'عیدی', sum(t.Price) FROM a JOIN Tbl_Fee_BuyTide t ON t.Company = a.c AND"
            "  t.PersonelCode = a.p AND t.Year = a.y AND t.Month = a.m WHERE a.k = 2 HAVING count(*) > 0"
            " UNION ALL SELECT 131, 'سنوات', sum(x.Pay) FROM a JOIN Tbl_Fee_BuyYears x ON x.Company = a.c AND"
            "  x.PersonelCode = a.p AND x.Year = a.y AND x.Month = a.m AND x.IndexKind = 0 WHERE a.k = 3"
            "  HAVING count(*) > 0"
            " UNION ALL SELECT 135, 'مرخصی', sum(v.Pay) FROM a JOIN Tbl_Fee_BuyVacation v ON v.Company = a.c "
            "AND"
            "  v.PersonelCode = a.p AND v.Year = a.y AND v.Month = a.m AND v.IndexKind = 0 WHERE a.k = 4"
            "  HAVING count(*) > 0),"
            " staff AS (SELECT DISTINCT pp.RNCostCenter, pp.RNGroupCostFormal, pp.RNProject, "
            "pp.RNGroupProjectFormal"
            "  FROM a JOIN Tbl_Fee_ProjectPersons pp ON pp.Company = a.c AND pp.PersonelCode = a.p AND "
            "pp.Year = a.y"
            "  AND (pp.Month = a.m OR (a.k > 1 AND pp.Month < a.m)))"
            " SELECT it.Code, it.Name, it.Amount, s.RNCostCenter, s.RNGroupCostFormal, s.RNProject,"
            "  s.RNGroupProjectFormal, c.CodeCostCenter || ' - ' || c.NameCostCenter, j.CodeProject || ' - ' "
            "||"
            "  j.NameProject, coalesce(d.Cent, 0)"
            " FROM a CROSS JOIN items it CROSS JOIN staff s"
            " JOIN Tbl_Acc_DefineCostCenter c ON c.Company = a.c AND c.RecNo = s.RNCostCenter"
            " JOIN Tbl_Acc_DefineProject j ON j.Company = a.c AND j.RecNo = s.RNProject"
            " LEFT JOIN Tbl_Fee_HeadCostProject h ON h.Company = a.c AND h.PersonelCode = a.p AND h.Year = "
            "a.y AND"
            "  h.Month = a.m AND h.IndexKind = a.k AND h.BehoofCode = it.Code"
            " LEFT JOIN Tbl_Fee_DetailCostProject d ON d.RefRecNo = h.RecNo AND d.RNCostCenter = "
            "s.RNCostCenter AND"
            "  d.RNProject = s.RNProject AND d.RNGroupCostFormal = s.RNGroupCostFormal AND "
            "d.RNGroupProjectFormal ="
            "  s.RNGroupProjectFormal"
            " ORDER BY it.Code, c.CodeCostCenter, j.CodeProject"),
        {Session.CompanyCode, ADO_Persons->value(QStringLiteral("PersonelCode")), fYear(), fMonth(),
         RadioGroup_Kind->checkedId()});
    while (q.next()) {
        const int row = Grid_Detail->rowCount();
        Grid_Detail->insertRow(row);
        const auto cell = [this, row](int column, const QString &text, bool editable = false) {
            auto *item = new QTableWidgetItem(text);
            if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            Grid_Detail->setItem(row, column, item);
            return item;
        };
        QTableWidgetItem *itemCell = cell(0, q.value(1).toString());
        // The keys the save sends: item, cost centre and its group, activity and its group, the item's
        // amount.
        itemCell->setData(Qt::UserRole, QVariantList{q.value(0), q.value(3), q.value(4), q.value(5),
                                                     q.value(6), q.value(2)});
        cell(1, q.value(7).toString());
        cell(2, q.value(8).toString());
        cell(3, QString::number(q.value(9).toDouble()), true);
        cell(4, QString());
    }
    pSums();
}

QJsonArray TForm_Fee_CostProject::fRows() const
{
    QJsonArray rows;
    for (int row = 0; row < Grid_Detail->rowCount(); ++row) {
        const QVariantList keys = Grid_Detail->item(row, 0)->data(Qt::UserRole).toList();
        const double cent = Grid_Detail->item(row, 3)->text().trimmed().toDouble();
        const double amount = keys.value(5).toDouble() * cent / 100;
        rows.append(QJsonObject{{QStringLiteral("BehoofCode"), keys.value(0).toInt()},
                                {QStringLiteral("RNCostCenter"), keys.value(1).toInt()},
                                {QStringLiteral("RNGroupCostFormal"), keys.value(2).toInt()},
                                {QStringLiteral("RNProject"), keys.value(3).toInt()},
                                {QStringLiteral("RNGroupProjectFormal"), keys.value(4).toInt()},
                                {QStringLiteral("Cent"), cent},
                                {QStringLiteral("Amount"), std::round(amount)}});
    }
    return rows;
}

// Each row's amount from its share, and the shares' total of the current row's item.
void TForm_Fee_CostProject::pSums()
{
    const QSignalBlocker block(Grid_Detail);
    QMap<int, double> totals;
    for (int row = 0; row < Grid_Detail->rowCount(); ++row) {
        const QVariantList keys = Grid_Detail->item(row, 0)->data(Qt::UserRole).toList();
        const double cent = Grid_Detail->item(row, 3)->text().trimmed().toDouble();
        totals[keys.value(0).toInt()] += cent;
        Grid_Detail->item(row, 4)->setText(
            QLocale(QLocale::English).toString(qint64(std::round(keys.value(5).toDouble() * cent / 100))));
    }
    QStringList parts;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        parts << QStringLiteral("عامل %1 : %2 درصد").arg(it.key()).arg(QString::number(it.value(), 'f', 2));
    Label_Sum->setText(parts.join(QStringLiteral("   ")));
}

bool TForm_Fee_CostProject::AclOkExecute()
{
    if (ADO_Persons->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 727, 0, true)) return false;
    if (!fSheetRun(QStringLiteral("SELECT dbo.SP_Fee_SaveCostProject(?, ?, ?, ?, ?, ?::jsonb)"),
                   {Session.CompanyCode, ADO_Persons->value(QStringLiteral("PersonelCode")), fYear(),
                    fMonth(), RadioGroup_Kind->checkedId(),
                    QString::fromUtf8(QJsonDocument(fRows()).toJson(QJsonDocument::Compact))}))
        return false;
    const QVariant person = ADO_Persons->value(QStringLiteral("PersonelCode"));
    pReOpenDataSet(*ADO_Persons, QStringLiteral("PersonelCode"));
    ADO_Persons->locate({QStringLiteral("PersonelCode")}, {person});
    pReadSheet();
    pBalloonStatus(1);
    return true;
}

void TForm_Fee_CostProject::AclDeleteExecute()
{
    if (ADO_Persons->isEmpty() || fAccessDenied(QStringLiteral("حذف"), 728, 0, true) || fMsgDelete() != mrYes)
        return;
    if (fSheetRun(QStringLiteral("SELECT dbo.SP_Fee_DeleteCostProject(?, ?, ?, ?, ?)"),
                  {Session.CompanyCode, ADO_Persons->value(QStringLiteral("PersonelCode")), fYear(), fMonth(),
                   RadioGroup_Kind->checkedId()})) {
        pReadSheet();
        pBalloonStatus(8);
    }
}

void pRegisterPayrollTimeSheetForms()
{
    Registry::pRegisterFormClass<TForm_Fee_TimeSheetType>("TForm_Fee_TimeSheetType");
    Registry::pRegisterFormClass<TForm_Fee_CostCenterProject>("TForm_Fee_CostCenterProject");
    Registry::pRegisterHook(QStringLiteral("TForm_Fee_CostCenterProject.ShowForm"), [](const QVariantList &) {
        TForm_Fee_CostCenterProject form(QApplication::activeWindow());
        fShowFormModal(form);
        return QVariant();
    });
    Registry::pRegisterFormClass<TForm_Fee_ProjectPersons>("TForm_Fee_ProjectPersons");
    Registry::pRegisterFormClass<TForm_Fee_CostProject>("TForm_Fee_CostProject");
}
