#include "material/Unit_Cos_DeterminProFee.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "material/Unit_Cos_Material.h"
#include "text/Unit_Numbers.h"

#include <QDialog>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The key columns every line query starts with: product, method, kind and whether it is kept.
constexpr int ProductKey = 0, MethodKey = 1, KindKey = 2, KeptKey = 3;

QString fBreakdownText(const QVariant &value)
{
    return fFormatNumber(fCosMoney(value));
}
} // namespace

TForm_Cos_DeterminProFee::TForm_Cos_DeterminProFee(QWidget *parent)
    : TForm_Cos_ProductSharing(parent, QStringLiteral("Form_Cos_DeterminProFee"),
                               QStringLiteral("تعيين قيمت مواد محصول"))
{
    vKeyColumns = 4;
    // A save is confirmed by its information box alone.
    vBalloonNew = 0;
    vBalloonChanged = 0;
    pBuild(QStringLiteral("مراکز مسئوليت"), {},
           {QStringLiteral("انتخاب"), QStringLiteral("کد محصول"), QStringLiteral("نام محصول"),
            QStringLiteral("روش ساخت"), QStringLiteral("پيش بيني توليد"), QStringLiteral("قيمت و مقدار مواد"),
            QStringLiteral("جمع کل")},
           nullptr);
    pSetRight(Verb::New, 7461, QStringLiteral("ايجاد"));
    pSetRight(Verb::Save, 7461);
    pSetRight(Verb::Delete, 7462, QStringLiteral("حذف"));
    connect(TreeWidget_Lines, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { pShowBreakdown(TreeWidget_Lines->indexOfTopLevelItem(item)); });
    ADO_Head.setSql(
        QStringLiteral(
            "SELECT h.RecNo, h.RNStation, h.RNPeriod, 0 AS Kind, c.CodeCostCenter, c.NameCostCenter, "
            "sp.Name AS NamePeriod, g.Name AS NameFormal, g.Name AS KindName "
            "FROM Tbl_Cos_HeadDeterminProFee h "
            "JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNStation "
            "JOIN Tbl_Clr_StandardPeriod sp ON sp.Company = h.Company AND sp.RecNo = h.RNPeriod "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = c.Company AND g.RecNo = c.RNGroupFormal "
            "WHERE h.Company = ? AND h.FiscalYear = ? AND h.StateCost = 0 ORDER BY h.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    ADO_Head.open();
    ADO_Head.last();
    setDataSet(&ADO_Head);
    AclSearchExecute();
}

TForm_Cos_DeterminProFee::~TForm_Cos_DeterminProFee()
{
    setDataSet(nullptr);
}

QString TForm_Cos_DeterminProFee::fLinesSql(QVariantList &values) const
{
    values = {Session.CompanyCode, vRNPeriod, vRNStation};
    return QStringLiteral(
        "SELECT l.RNProduct, l.MethodsCode, l.KindOfService, 0, l.CodeObject, l.NameObject, l.MethodsCode, "
        "l.PreductionPro, l.AmountNeeded, l.TotalSum FROM dbo.Fun_Cos_MaterialCostLines(?, ?, ?) l");
}

// The station's lines as they are now, those kept with the cost they were kept at.
QString TForm_Cos_DeterminProFee::fSavedLinesSql() const
{
    return QStringLiteral(
        "SELECT l.RNProduct, l.MethodsCode, l.KindOfService, (d.RNProduct IS NOT NULL)::integer, "
        "l.CodeObject, "
        "l.NameObject, l.MethodsCode, l.PreductionPro, coalesce(d.ProductFee, l.AmountNeeded), "
        "CASE WHEN d.RNProduct IS NULL THEN l.TotalSum ELSE round(d.ProductFee * l.PreductionPro, 3) END "
        "FROM Tbl_Cos_HeadDeterminProFee h "
        "CROSS JOIN LATERAL dbo.Fun_Cos_MaterialCostLines(h.Company, h.RNPeriod, h.RNStation) l "
        "LEFT JOIN Tbl_Cos_DetailDeterminProFee d ON d.Company = h.Company AND d.RefRecno = h.RecNo "
        "AND d.RNProduct = l.RNProduct AND d.MethodsCode = l.MethodsCode AND d.KindOfService = "
        "l.KindOfService WHERE h.Company = ? AND h.RecNo = ?");
}

void TForm_Cos_DeterminProFee::pLineShown(QTreeWidgetItem *item)
{
    item->setCheckState(0, item->data(0, Qt::UserRole + KeptKey).toInt() ? Qt::Checked : Qt::Unchecked);
    if (!fEditing()) item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
}

void TForm_Cos_DeterminProFee::pSetTicked(int line, bool ticked)
{
    if (QTreeWidgetItem *item = TreeWidget_Lines->topLevelItem(line))
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

QList<QStringList> TForm_Cos_DeterminProFee::fBreakdown(int line) const
{
    QList<QStringList> rows;
    const QTreeWidgetItem *item = TreeWidget_Lines->topLevelItem(line);
    if (!item) return rows;
    const QVariant forecast = fSqlValue(
        QStringLiteral("SELECT coalesce(sum(PreductionPor), 0) FROM Tbl_Cos_DefineObjectStation WHERE "
                       "Company = ? AND RNPeriod = ? AND RNStation = ? AND RNProduct = ? AND MethodCode = ?"),
        {Session.CompanyCode, vRNPeriod, vRNStation, item->data(0, Qt::UserRole + ProductKey),
         item->data(0, Qt::UserRole + MethodKey)});
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT CodeObject, NameObject, ConSumption, ?::numeric, StandardFee, "
                       "round(Fee * ?::numeric, 3) FROM dbo.Fun_Cos_MaterialCostBreakdown(?, ?, ?, ?, ?)"),
        {forecast, forecast, Session.CompanyCode, vRNPeriod, item->data(0, Qt::UserRole + ProductKey),
         item->data(0, Qt::UserRole + MethodKey), item->data(0, Qt::UserRole + KindKey)});
    while (q.next())
        rows << QStringList{q.value(0).toString(),      q.value(1).toString(),
                            fBreakdownText(q.value(2)), fBreakdownText(q.value(3)),
                            fBreakdownText(q.value(4)), fBreakdownText(q.value(5))};
    return rows;
}

void TForm_Cos_DeterminProFee::pShowBreakdown(int line)
{
    QList<QStringList> rows;
    try {
        rows = fBreakdown(line);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    QDialog list(this);
    list.setObjectName(QStringLiteral("Form_Cos_MaterialBreakdown"));
    list.setWindowTitle(QStringLiteral("لیست کالاها"));
    list.setLayoutDirection(Qt::RightToLeft);
    auto *tree = new QTreeWidget(&list);
    tree->setRootIsDecorated(false);
    tree->setHeaderLabels({QStringLiteral("کد"), QStringLiteral("عنوان"), QStringLiteral("ضریب مصرف "),
                           QStringLiteral(" پیش بینی تولید"), QStringLiteral("فی استاندارد "),
                           QStringLiteral("جمع کل")});
    for (const QStringList &row : rows)
        new QTreeWidgetItem(tree, row);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    (new QVBoxLayout(&list))->addWidget(tree);
    list.resize(700, 360);
    list.exec();
}

void TForm_Cos_DeterminProFee::pSave()
{
    QStringList products, methods;
    for (int i = 0; i < TreeWidget_Lines->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = TreeWidget_Lines->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        products << QString::number(item->data(0, Qt::UserRole + ProductKey).toInt());
        methods << QString::number(item->data(0, Qt::UserRole + MethodKey).toInt());
    }
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminProFee(?, ?, ?, ?::integer[], ?::integer[])"),
        {Session.CompanyCode, vRNPeriod, vRNStation, QStringLiteral("{%1}").arg(products.join(u',')),
         QStringLiteral("{%1}").arg(methods.join(u','))});
    vSavedKey = q.next() ? q.value(0).toInt() : 0;
}

void TForm_Cos_DeterminProFee::pDelete()
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Cos_DeleteDeterminProFee(?, ?)"),
               {Session.CompanyCode, ADO_Head.value(QStringLiteral("RecNo"))});
}

void TForm_Cos_DeterminProFee::pDone(Verb verb)
{
    if (verb != Verb::Delete) pMsgInfo(QStringLiteral("قیمت محصولات مشخص شد."));
}
