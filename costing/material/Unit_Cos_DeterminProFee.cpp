#include "material/Unit_Cos_DeterminProFee.h"
#include "material/Unit_Cos_DeterminProFeeData.h"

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
    pSetRight(Verb::New, RightSaveMaterialCost, QStringLiteral("ايجاد"));
    pSetRight(Verb::Save, RightSaveMaterialCost);
    pSetRight(Verb::Delete, RightDeleteMaterialCost, QStringLiteral("حذف"));
    connect(TreeWidget_Lines, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { pShowBreakdown(TreeWidget_Lines->indexOfTopLevelItem(item)); });
    pOpenCosMaterialCosts(ADO_Head);
    ADO_Head.last();
    setDataSet(&ADO_Head);
    AclSearchExecute();
}

TForm_Cos_DeterminProFee::~TForm_Cos_DeterminProFee()
{
    setDataSet(nullptr);
}

SqlStatement TForm_Cos_DeterminProFee::fLines() const
{
    return fCosMaterialCostLines(vRNPeriod, vRNStation);
}

// The station's lines as they are now, those kept with the cost they were kept at.
SqlStatement TForm_Cos_DeterminProFee::fSavedLines(const QVariant &recNo) const
{
    return fCosSavedMaterialCostLines(recNo);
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
    for (const CosMaterialComponent &c : fCosMaterialBreakdown(
             vRNPeriod, vRNStation, item->data(0, Qt::UserRole + ProductKey),
             item->data(0, Qt::UserRole + MethodKey), item->data(0, Qt::UserRole + KindKey)))
        rows << QStringList{c.code.toString(),
                            c.name.toString(),
                            fBreakdownText(c.consumption),
                            fBreakdownText(c.forecast),
                            fBreakdownText(c.standardFee),
                            fBreakdownText(c.total)};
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
    QList<int> products, methods;
    for (int i = 0; i < TreeWidget_Lines->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = TreeWidget_Lines->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        products << item->data(0, Qt::UserRole + ProductKey).toInt();
        methods << item->data(0, Qt::UserRole + MethodKey).toInt();
    }
    vSavedKey = fCosSaveDeterminProFee(vRNPeriod, vRNStation, products, methods, fEditVersion());
}

void TForm_Cos_DeterminProFee::pDelete()
{
    pCosDeleteDeterminProFee(ADO_Head.value(QStringLiteral("RecNo")));
}

void TForm_Cos_DeterminProFee::pDone(Verb verb)
{
    if (verb != Verb::Delete) pMsgInfo(QStringLiteral("قیمت محصولات مشخص شد."));
}
