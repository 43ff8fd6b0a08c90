#include "reports/Unit_Ass_CardAsset.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "register/Unit_Ass_Controls.h"
#include "register/Unit_Ass_Function.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>

namespace {
// The name of a detail account (any kind: their keys come from one series) of the row's column.
QString fFormalName(const QString &column)
{
    return QStringLiteral("(SELECT f.NameFormal FROM View_Acc_ListFormal f WHERE f.Company = m.Company AND "
                          "f.RecNo = %1)")
        .arg(column);
}

// The asset's state rows that a change of the kind made, and its first state row.
QString fChangeRows(const QString &columns, int kind)
{
    return QStringLiteral(
               "SELECT %1 FROM Tbl_Ass_AssetModify m "
               "LEFT JOIN Tbl_Ass_DetailModify dm ON dm.Company = m.Company AND dm.NRNAsset = m.RecNo "
               "LEFT JOIN Tbl_Ass_HeadModify h ON h.Company = dm.Company AND h.RecNo = dm.RefRecNo "
               "WHERE m.Company = ? AND m.RefRecNo = ? AND (m.Ranking = 1 OR h.DocumentNo IS NOT NULL "
               "AND h.IndexDocument = %2) ORDER BY m.Ranking")
        .arg(columns)
        .arg(kind);
}

// Opens a list; a failing query shows the server's message and leaves that list empty.
void pOpen(DataSet *list, const QString &sql, const QVariantList &values)
{
    list->close();
    list->setSql(sql, values);
    try {
        list->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
} // namespace

TForm_Ass_CardAsset::TForm_Ass_CardAsset(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_CardAsset"));
    setWindowTitle(QStringLiteral("کارت دارايي"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    for (QLineEdit **edit : {&Edit_NoPlaque, &Edit_NameAsset, &Edit_NoSecPlaque, &Edit_CostCenter,
                             &Edit_Place, &Edit_Grantee, &Edit_Responsible, &Edit_Group, &Edit_Method})
        *edit = fAssShown(this);
    CheckBox_NotExploit = new QCheckBox(QStringLiteral("قبل از بهره برداري"), this);
    CheckBox_NotExploit->setEnabled(false);
    auto *header = new QGroupBox(QStringLiteral("مشخصات دارايي"), this);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    left->addRow(QStringLiteral("پلاک دارايي :"), Edit_NoPlaque);
    left->addRow(QStringLiteral("عنوان دارايي :"), Edit_NameAsset);
    left->addRow(QStringLiteral("پلاک فـرعي :"), Edit_NoSecPlaque);
    left->addRow(QStringLiteral("مــرکــز مسئوليت :"), Edit_CostCenter);
    left->addRow(QStringLiteral("محل استقرار :"), Edit_Place);
    right->addRow(QStringLiteral("تــحويل گيرنده :"), Edit_Grantee);
    right->addRow(QStringLiteral("جمعدار امـوال :"), Edit_Responsible);
    right->addRow(QStringLiteral("گــروه دارايي :"), Edit_Group);
    right->addRow(QStringLiteral("نـــرخ و روش :"), Edit_Method);
    right->addRow(QString(), CheckBox_NotExploit);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->addLayout(left);
    headerLayout->addLayout(right);

    ADO_Thread = new DataSet(this);
    MyDBGrid_Thread = fListGrid(ADO_Thread,
                                {{QStringLiteral("RecNo"), QStringLiteral("ش پيگيري")},
                                 {QStringLiteral("RNParent"), QStringLiteral("ش ارتباط")},
                                 {QStringLiteral("NameImport"), QStringLiteral("نوع ايجاد")},
                                 {QStringLiteral("CalculationDate"), QStringLiteral("اولين تاريخ استهلاک")},
                                 {QStringLiteral("StartDate"), QStringLiteral("تاريخ شروع")},
                                 {QStringLiteral("EndDate"), QStringLiteral("تاريخ پايان")},
                                 {QStringLiteral("CompleteDay"), QStringLiteral("عمر مفيد(روز)")},
                                 {QStringLiteral("CounterDay"), QStringLiteral("عمر مستهلک شده")},
                                 {QStringLiteral("DaysRemain"), QStringLiteral("عمر مفید جاری")},
                                 {QStringLiteral("Total"), QStringLiteral("قيمت تمام شده")},
                                 {QStringLiteral("NewTotal"), QStringLiteral("مبناي جديد")},
                                 {QStringLiteral("DepStock"), QStringLiteral("استهلاک انباشه")},
                                 {QStringLiteral("PricePaper"), QStringLiteral("ارزش دفتري")},
                                 {QStringLiteral("MaxPricePaper"), QStringLiteral("ارزش اسقاط")}},
                                this);
    auto *threads = new QGroupBox(QStringLiteral("نمايش اجزاء دارايي"), this);
    (new QVBoxLayout(threads))->addWidget(MyDBGrid_Thread);

    ADO_Calc = new DataSet(this);
    MyDBGrid_Calc = fListGrid(ADO_Calc,
                              {{QStringLiteral("RNThread"), QStringLiteral("ش پيگيري")},
                               {QStringLiteral("Date"), QStringLiteral("تاريخ")},
                               {QStringLiteral("NameMonth"), QStringLiteral("ماه محاسبه")},
                               {QStringLiteral("Des"), QStringLiteral("توضيحات")},
                               {QStringLiteral("DepStock"), QStringLiteral("استهلاک جاري")},
                               {QStringLiteral("Total"), QStringLiteral("قيمت تمام شده")},
                               {QStringLiteral("SumDepStock"), QStringLiteral("استهلاک انباشته")},
                               {QStringLiteral("PricePaper"), QStringLiteral("ارزش دفتري")},
                               {QStringLiteral("AdvertNo"), QStringLiteral("عطف سند")}},
                              this);
    ADO_Place = new DataSet(this);
    MyDBGrid_Place = fListGrid(ADO_Place,
                               {{QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                {QStringLiteral("OperativeDate"), QStringLiteral("تاريخ عمليات")},
                                {QStringLiteral("NamePlace"), QStringLiteral("محل استقرار")},
                                {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز هزينه")},
                                {QStringLiteral("NameProject"), QStringLiteral("فعالیت")},
                                {QStringLiteral("NameResponsible"), QStringLiteral("جمعدار اموال")},
                                {QStringLiteral("NameGrantee"), QStringLiteral("تحويل گيرنده")},
                                {QStringLiteral("Des"), QStringLiteral("توضیحات")}},
                               this);
    ADO_Price = new DataSet(this);
    MyDBGrid_Price = fListGrid(ADO_Price,
                               {{QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ سند")},
                                {QStringLiteral("Total"), QStringLiteral("قيمت")},
                                {QStringLiteral("NameDocument"), QStringLiteral("نوع سند")},
                                {QStringLiteral("AdvertNo"), QStringLiteral("عطف سند حسابداري")}},
                               this);
    ADO_Method = new DataSet(this);
    MyDBGrid_Method = fListGrid(ADO_Method,
                                {{QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                 {QStringLiteral("OperativeDate"), QStringLiteral("تاريخ سند")},
                                 {QStringLiteral("NameGroup"), QStringLiteral("نرخ و روش دارايي")},
                                 {QStringLiteral("Des"), QStringLiteral("توضیحات")}},
                                this);
    ADO_Plaque = new DataSet(this);
    MyDBGrid_Plaque = fListGrid(ADO_Plaque,
                                {{QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                 {QStringLiteral("OperativeDate"), QStringLiteral("تاريخ سند")},
                                 {QStringLiteral("NoPlaque"), QStringLiteral("شماره پلاک")},
                                 {QStringLiteral("NoSecPlaque"), QStringLiteral("پلاک فرعي")},
                                 {QStringLiteral("Des"), QStringLiteral("توضیحات")}},
                                this);

    RadioButton_Split = new QRadioButton(QStringLiteral("تفکيکي"), this);
    RadioButton_Merged = new QRadioButton(QStringLiteral("تلفيقي"), this);
    RadioButton_ByDate = new QRadioButton(QStringLiteral("تاريخي"), this);
    RadioButton_ByThread = new QRadioButton(QStringLiteral("تغییرات"), this);
    auto *views = new QButtonGroup(this);
    views->addButton(RadioButton_Split);
    views->addButton(RadioButton_Merged);
    auto *sorts = new QButtonGroup(this);
    sorts->addButton(RadioButton_ByDate);
    sorts->addButton(RadioButton_ByThread);
    RadioButton_Split->setChecked(true);
    RadioButton_ByDate->setChecked(true);
    connect(views, &QButtonGroup::buttonClicked, this, [this] { pShowDepreciation(); });
    connect(sorts, &QButtonGroup::buttonClicked, this, [this] { pShowDepreciation(); });
    auto *settings = new QGroupBox(QStringLiteral("تنظيمات"), this);
    auto *settingsLayout = new QHBoxLayout(settings);
    for (QRadioButton *button :
         {RadioButton_Split, RadioButton_Merged, RadioButton_ByDate, RadioButton_ByThread})
        settingsLayout->addWidget(button);
    settingsLayout->addStretch();
    auto *history = new QWidget(this);
    auto *historyLayout = new QVBoxLayout(history);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    historyLayout->addWidget(settings);
    historyLayout->addWidget(MyDBGrid_Calc, 1);

    PageControl = new QTabWidget(this);
    PageControl->addTab(history, QStringLiteral("سوابق استهلاک"));
    PageControl->addTab(MyDBGrid_Place, QStringLiteral("نقل و انتقال داخلي"));
    PageControl->addTab(MyDBGrid_Price, QStringLiteral("بهاي تمام شده"));
    PageControl->addTab(MyDBGrid_Method, QStringLiteral("تعديل نرخ و روش"));
    PageControl->addTab(MyDBGrid_Plaque, QStringLiteral("تغيير پلاک"));

    // Both lists print: the threads as master, the depreciation lines or the transfers as detail.
    const auto print = [this](const char *name, const QString &caption, const char *hook, bool design) {
        QAction *a = fAddAction(name, caption, [this, hook, design] {
            if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
            const DataSet *detail = PageControl->currentIndex() == 1 ? ADO_Place : ADO_Calc;
            QVariantList arguments{fTemplate()};
            if (design) arguments << windowTitle();
            arguments << QVariant::fromValue<const DataSet *>(ADO_Thread)
                      << QVariant::fromValue<const DataSet *>(detail);
            Registry::fCallHook(QLatin1String(hook), arguments);
        });
        return a;
    };
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({print("AclPrinting", QStringLiteral("چاپ"), "pReportPrintQueries", false),
                         print("AclPrintPreview", QStringLiteral("نمايش"), "pReportPreviewQueries", false),
                         print("AclPrintSetup", QStringLiteral("طراحي"), "pReportDesignQueries", true)});
    toolBar->addAction(AclExit);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(threads);
    splitter->addWidget(PageControl);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(header);
    layout->addWidget(splitter, 1);
    resize(1200, 720);
}

void TForm_Ass_CardAsset::pManagerForm(int vRefRecNo)
{
    vAsset = vRefRecNo;
    const QVariantList key{Session.CompanyCode, vAsset};
    pHeader();
    pOpen(ADO_Thread,
          QStringLiteral(
              "SELECT t.RecNo, t.RNParent, CASE t.IndexImport WHEN 1 THEN 'استقرار دارايي' WHEN 2 THEN "
              "'خريد دارايي' WHEN 3 THEN 'دريافت از انبار دارايي ثابت' WHEN 4 THEN 'دريافت از انبار محصول' "
              "WHEN 5 THEN 'دريافت از شركت هاي گروه' WHEN 6 THEN 'تعویض و نوسازی(با عمر جدید)' WHEN 7 THEN "
              "'تجدید ارزیابی دولتی' WHEN 8 THEN 'تجدید ارزیابی خصوصی' WHEN 9 THEN "
              "'تعویض و نوسازی(با عمر قبلی)' END AS NameImport, d.CalculationDate, t.StartDate, t.EndDate, "
              "t.CompleteDay, t.CounterDay, t.DaysRemain, t.Total, t.NewTotal, t.DepStock, t.PricePaper, "
              "t.MaxPricePaper FROM Tbl_Ass_CalcThread t JOIN Tbl_Ass_DetailAsset d ON d.Company = t.Company "
              "AND d.DRecNo = t.RefAsset WHERE t.Company = ? AND t.RefAsset = ? ORDER BY t.Ranking, t.RecNo"),
          key);
    pShowDepreciation();
    pOpen(
        ADO_Place,
        fChangeRows(QStringLiteral("h.DocumentNo, h.OperativeDate, (SELECT p.Name FROM Tbl_Ass_PlaceAsset p "
                                   "WHERE p.Company = m.Company AND p.RecNo = m.RNPlace) AS NamePlace, "
                                   "%1 AS NameCostCenter, %2 AS NameProject, %3 AS NameResponsible, "
                                   "%4 AS NameGrantee, dm.Des")
                        .arg(fFormalName(QStringLiteral("m.RNCostCenter")),
                             fFormalName(QStringLiteral("m.RNProject")),
                             fFormalName(QStringLiteral("m.RNResponsible")),
                             fFormalName(QStringLiteral("coalesce(m.RNGranteePersona, m.RNGranteeCompany)"))),
                    3542),
        key);
    pOpen(ADO_Price,
          QStringLiteral(
              "SELECT * FROM (SELECT v.DocumentNo, v.DocumentDate, v.Total, CASE v.IndexDocument WHEN 3500 "
              "THEN "
              "'استقرار دارايي' WHEN 3501 THEN 'خريد دارايي' WHEN 3502 THEN 'دريافت از انبار دارايي ثابت' "
              "WHEN 3503 THEN 'دريافت از انبار محصول' WHEN 3504 THEN 'دريافت از شركت هاي گروه' END AS "
              "NameDocument, v.AdvertNo, 0 AS Ranking FROM View_Ass_TableAsset v WHERE v.Company = ? AND "
              "v.DRecNo = ? AND v.Ranking = 1 "
              "UNION ALL SELECT h.DocumentNo, h.OperativeDate, h.Price, CASE h.IndexStatus WHEN 1 THEN "
              "'تعويض و نو سازي(با عمر جديد)' WHEN 2 THEN 'تعويض و نو سازي(با عمر قبلي)' WHEN 3 THEN "
              "'تجديد ارزيابي دولتي' WHEN 4 THEN 'تجديد ارزيابي خصوصي' WHEN 5 THEN 'کاهش ارزش دارايي' END, "
              "h.AdvertNo, m.Ranking FROM Tbl_Ass_HeadModify h JOIN Tbl_Ass_DetailModify dm ON dm.Company = "
              "h.Company AND dm.RefRecNo = h.RecNo JOIN Tbl_Ass_AssetModify m ON m.Company = dm.Company AND "
              "m.RecNo = dm.NRNAsset WHERE h.Company = ? AND m.RefRecNo = ? AND h.IndexDocument = 3543) x "
              "ORDER BY Ranking"),
          key + key);
    pOpen(ADO_Method,
          fChangeRows(
              QStringLiteral("h.DocumentNo, h.OperativeDate, dbo.Fun_Ass_NameGroup(m.Company, m.RecNo, 2) "
                             "AS NameGroup, dm.Des"),
              3541),
          key);
    pOpen(
        ADO_Plaque,
        fChangeRows(QStringLiteral("h.DocumentNo, h.OperativeDate, m.NoPlaque, m.NoSecPlaque, dm.Des"), 3540),
        key);
}

void TForm_Ass_CardAsset::pHeader()
{
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT m.NoPlaque, d.NameAsset, m.NoSecPlaque, %1, (SELECT p.Name FROM "
                "Tbl_Ass_PlaceAsset p WHERE p.Company = m.Company AND p.RecNo = m.RNPlace), %2, %3, "
                "g.Name, m.RNGroup, m.Value, d.IsExploit FROM Tbl_Ass_DetailAsset d "
                "LEFT JOIN Tbl_Ass_AssetModify m ON m.Company = d.Company AND m.RefRecNo = d.DRecNo "
                "LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = m.Company AND g.RecNo = m.RNGroup "
                "WHERE d.Company = ? AND d.DRecNo = ? ORDER BY m.Ranking DESC LIMIT 1")
                .arg(fFormalName(QStringLiteral("m.RNCostCenter")),
                     fFormalName(QStringLiteral("coalesce(m.RNGranteePersona, m.RNGranteeCompany)")),
                     fFormalName(QStringLiteral("m.RNResponsible"))),
            {Session.CompanyCode, vAsset});
        if (!q.next()) return;
        int i = 0;
        for (QLineEdit *edit : {Edit_NoPlaque, Edit_NameAsset, Edit_NoSecPlaque, Edit_CostCenter, Edit_Place,
                                Edit_Grantee, Edit_Responsible, Edit_Group})
            edit->setText(q.value(i++).toString());
        Edit_Method->setText(pAssDepCaption(fAssGroupRule(q.value(8).toInt()).style, q.value(9).toInt()));
        CheckBox_NotExploit->setChecked(q.value(10).toInt() == 0);
        // The print's fixed memos, which the module's print set-up fills from this property.
        setProperty("AssPrintMemos",
                    QVariantMap{{QStringLiteral("Memo_NoPlaque"), Edit_NoPlaque->text()},
                                {QStringLiteral("Memo_NoSecPlaque"), Edit_NoSecPlaque->text()},
                                {QStringLiteral("Memo_NameAsset"), Edit_NameAsset->text()},
                                {QStringLiteral("Memo_NameGroup"), Edit_Group->text()},
                                {QStringLiteral("Memo_Des"), Edit_Method->text()},
                                {QStringLiteral("Memo_NameGrantee"), Edit_Grantee->text()},
                                {QStringLiteral("Memo_NamePlace"), Edit_Place->text()},
                                {QStringLiteral("Memo_NameCostCenter"), Edit_CostCenter->text()},
                                {QStringLiteral("Memo_NameResponsible"), Edit_Responsible->text()},
                                {QStringLiteral("Memo_Exploit"),
                                 CheckBox_NotExploit->isChecked() ? CheckBox_NotExploit->text()
                                                                  : QStringLiteral("در حال بهره برداری")}});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Ass_CardAsset::pShowDepreciation()
{
    const bool merged = RadioButton_Merged->isChecked();
    RadioButton_ByDate->setEnabled(!merged);
    RadioButton_ByThread->setEnabled(!merged);
    const QString from = QStringLiteral(
        "FROM Tbl_Ass_CalcAsset c LEFT JOIN Tbl_Main_StaticValue s ON s.Number = c.Month JOIN "
        "Tbl_Ass_CalcThread t "
        "ON t.Company = c.Company AND t.RecNo = c.RNThread WHERE c.Company = ? AND t.RefAsset = ?");
    pOpen(ADO_Calc,
          merged
              ? QStringLiteral("SELECT NULL::integer AS RNThread, NULL::varchar AS Date, c.Month, c.Year, "
                               "s.Month || ' ' || c.Year AS NameMonth, 'محاسبه استهلاك' AS Des, "
                               "sum(c.DepStock) AS DepStock, max(c.Total) AS Total, sum(c.SumDepStock) AS "
                               "SumDepStock, sum(c.PricePaper) AS PricePaper, NULL::integer AS AdvertNo %1 "
                               "GROUP BY s.Month, c.Month, c.Year ORDER BY c.Year, c.Month")
                    .arg(from)
              : QStringLiteral(
                    "SELECT c.RNThread, c.Ranking, c.Year, c.Month, c.Date, s.Month || ' ' || c.Year "
                    "AS NameMonth, c.Des, c.DepStock, c.Total, c.SumDepStock, c.PricePaper, "
                    "c.AdvertNo %1 ORDER BY %2")
                    .arg(from, RadioButton_ByThread->isChecked()
                                   ? QStringLiteral("c.RNThread, c.Date, c.RecNo")
                                   : QStringLiteral("c.Date, c.RNThread, c.RecNo")),
          {Session.CompanyCode, vAsset});
}

QString TForm_Ass_CardAsset::fTemplate() const
{
    return PageControl->currentIndex() == 1 ? QStringLiteral("Rep_Ass_CardAsset_Place")
                                            : QStringLiteral("Rep_Ass_CardAsset");
}

void pRegisterAssCardForms()
{
    Registry::pRegisterFormClass<TForm_Ass_CardAsset>("TForm_Ass_CardAsset");
}
