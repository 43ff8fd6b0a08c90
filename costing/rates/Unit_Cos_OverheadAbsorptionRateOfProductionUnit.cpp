#include "rates/Unit_Cos_OverheadAbsorptionRateOfProductionUnit.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "rates/Unit_Cos_OverheadAbsorptionRateOfProductionUnitData.h"

#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Cos_OverheadAbsorptionRateOfProductionUnit::TForm_Cos_OverheadAbsorptionRateOfProductionUnit(
    QWidget *parent)
    : TForm_Cos_StationLines(parent, fCosOwnWindowTag(), QString(), QString(), {})
{
    setObjectName(QStringLiteral("Form_Cos_OverheadAbsorptionRateOfProductionUnit"));
    pVersioned(QStringLiteral("cos.absorption"), [this] { return QStringList{QString::number(vRNPeriod)}; });
    setWindowTitle(QStringLiteral("تعیین نرخ واقعی جذب سربار به واحدهای تولیدی"));
    pWithoutStation();
    AclNew->setVisible(false);
    Edit_Portion = new QLabel(this);
    Edit_Portion->setObjectName(QStringLiteral("Edit_Portion"));
    Edit_Portion->setMinimumWidth(160);
    QAction *pick = fAddAction("AclSelectPortion", QStringLiteral("نام محرک بها :"), [this] {
        const QList<QVariantMap> rows =
            fCosPick(this, QStringLiteral("Tbl_Cos_DefinePortion"), QStringLiteral("لیست محرکها"),
                     QStringLiteral("Id"), QStringLiteral("ردیف"), QStringLiteral("Name_Portion"),
                     QStringLiteral("عنوان"));
        if (rows.isEmpty()) return;
        RNPortion = rows.first().value(QStringLiteral("id")).toInt();
        Edit_Portion->setText(rows.first().value(QStringLiteral("name_portion")).toString());
    });
    QAction *all = fAddAction("AclApplyPortion", QStringLiteral("اعمال محرک به همه ایستگاه ها"),
                              [this] { pApplyPortion(true); });
    QAction *line = fAddAction("AclApplyPortionLine", QStringLiteral("اعمال محرک به ایستگاه جاری"),
                               [this] { pApplyPortion(false); });
    // The driver is chosen while editing, when the period's bar is closed.
    auto *portionBar = new QToolBar(this);
    portionBar->addAction(pick);
    portionBar->addWidget(Edit_Portion);
    portionBar->addAction(all);
    portionBar->addAction(line);
    fLinesGrid({{QStringLiteral("Row"), QStringLiteral("ردیف")},
                {QStringLiteral("NameStation"), QStringLiteral("نام ايستگاه")},
                {QStringLiteral("NamePortion"), QStringLiteral("شرح محرک بها")},
                {QStringLiteral("TotalSum"), QStringLiteral("مقدار محرک بها")},
                {QStringLiteral("ScaleObject"), QStringLiteral("نرخ متغیر سربار")},
                {QStringLiteral("TimeWage"), QStringLiteral("نرخ ثابت سربار")},
                {QStringLiteral("ScaleCost"), QStringLiteral("نرخ جذب سربار")}});
    MyDBGrid_Lines->setObjectName(QStringLiteral("MyDBGrid_ListPortion"));
    for (int i = 3; i < 7; ++i)
        MyDBGrid_Lines->Columns().Items(i)->SetUseSaparator(true);
    MyDBGrid_List = new QTableWidget(this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    MyDBGrid_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PageControl1 = new QTabWidget(this);
    auto *entry = new QWidget(PageControl1);
    PageControl1->addTab(entry, QStringLiteral("ورود اطلاعات"));
    PageControl1->addTab(MyDBGrid_List, QStringLiteral("لیست اطلاعات"));
    pLayOut({portionBar}, nullptr, {fExportAction(QStringLiteral("خروجی اکسل"))});
    // The lines' grid goes onto the first page.
    auto *page = new QVBoxLayout(entry);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(MyDBGrid_Lines);
    static_cast<QVBoxLayout *>(layout())->insertWidget(3, PageControl1, 1);
    resize(1100, 620);
}

void TForm_Cos_OverheadAbsorptionRateOfProductionUnit::pManageForm(bool actual)
{
    vActual = actual;
    fReload();
}

void TForm_Cos_OverheadAbsorptionRateOfProductionUnit::pPrepareFetch(CosFetch &fetch)
{
    fetch.FormTag = 15;
    fetch.Actual = vActual;
}

void TForm_Cos_OverheadAbsorptionRateOfProductionUnit::pAfterReload()
{
    pReadSharesList();
}

void TForm_Cos_OverheadAbsorptionRateOfProductionUnit::pApplyPortion(bool allLines)
{
    if (!fEditing() || ADO_TempOperation.isEmpty()) return;
    if (vRNPeriod == 0) {
        pMsgError(QStringLiteral("دوره استاندارد انتخاب نشد ه"));
        return;
    }
    if (RNPortion == 0) {
        pMsgEnter(QStringLiteral("نام محرک بها"));
        return;
    }
    try {
        ADO_TempOperation.checkBrowseMode();
        pCosApplyAbsorptionPortion(Window, vRNPeriod, vActual, RNPortion, allLines,
                                   ADO_TempOperation.value(QStringLiteral("AutoNumber")));
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Cos_OverheadAbsorptionRateOfProductionUnit::pSaveLines()
{
    pCosSaveAbsorptionRates(Window, vRNPeriod, vActual, fLinesVersion());
}

void TForm_Cos_OverheadAbsorptionRateOfProductionUnit::AclDeleteExecute()
{
    if (ADO_TempOperation.isEmpty() || ADO_TempOperation.value(QStringLiteral("RecNo")).toInt() == 0) return;
    const int station = ADO_TempOperation.value(QStringLiteral("RNStation")).toInt();
    if (fMsgDelete() != mrYes) return;
    if (!fInTransaction([this, station] { pCosDeleteAbsorptionRate(vRNPeriod, station, vActual); })) return;
    if (fReload()) pBalloonStatus(8);
}

// The givers' names are only column titles here, never part of a statement.
void TForm_Cos_OverheadAbsorptionRateOfProductionUnit::pReadSharesList()
{
    if (!vRNPeriod) return;
    QStringList givers;
    QMap<int, int> rowOf;
    QList<QStringList> rows;
    QList<QMap<QString, double>> shares;
    try {
        for (const AbsorptionShare &share : fCosAbsorptionShares(vRNPeriod, vActual)) {
            if (!givers.contains(share.Giver)) givers << share.Giver;
            if (!rowOf.contains(share.Station)) {
                rowOf.insert(share.Station, rows.size());
                rows << QStringList{
                    share.Receiver, share.Portion,
                    share.PortionValue.isNull() ? QString()
                                                : QString::number(share.PortionValue.toDouble(), 'f', 4),
                    share.Rate.isNull() ? QString() : QString::number(share.Rate.toDouble(), 'f', 4)};
                shares << QMap<QString, double>();
            }
            shares[rowOf.value(share.Station)][share.Giver] += share.Share;
        }
    } catch (const SqlError &) {
        // The list page is an aid; a period without allocations leaves it as it was.
        return;
    }
    if (givers.isEmpty()) return;
    QStringList titles = {QStringLiteral("ردیف"), QStringLiteral("نام ايستگاه سهم گیرنده")};
    titles << givers << QStringLiteral("جمع کل") << QStringLiteral("نام محرک بها")
           << QStringLiteral("مقدار محرک بها") << QStringLiteral("نرخ جذب سربار");
    MyDBGrid_List->clear();
    MyDBGrid_List->setColumnCount(titles.size());
    MyDBGrid_List->setHorizontalHeaderLabels(titles);
    MyDBGrid_List->setRowCount(rows.size() + 1);
    QMap<QString, double> totals;
    const auto cell = [this](int row, int column, const QString &text, const QColor &colour = {}) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        if (colour.isValid()) item->setBackground(colour);
        MyDBGrid_List->setItem(row, column, item);
    };
    const QColor yellow(255, 255, 223), pink(255, 232, 232);
    for (int r = 0; r < rows.size(); ++r) {
        cell(r, 0, QString::number(r + 1));
        cell(r, 1, rows.at(r).at(0));
        double sum = 0;
        for (int g = 0; g < givers.size(); ++g) {
            const double share = shares.at(r).value(givers.at(g));
            sum += share;
            totals[givers.at(g)] += share;
            cell(r, 2 + g, InsertComma(QString::number(share, 'f', 4)));
        }
        totals[QString()] += sum;
        cell(r, 2 + givers.size(), InsertComma(QString::number(sum, 'f', 4)), yellow);
        cell(r, 3 + givers.size(), rows.at(r).at(1));
        cell(r, 4 + givers.size(), InsertComma(rows.at(r).at(2)));
        cell(r, 5 + givers.size(), InsertComma(rows.at(r).at(3)), pink);
    }
    const int last = rows.size();
    cell(last, 1, QStringLiteral("جمع کل"));
    for (int g = 0; g < givers.size(); ++g)
        cell(last, 2 + g, InsertComma(QString::number(totals.value(givers.at(g)), 'f', 4)));
    cell(last, 2 + givers.size(), InsertComma(QString::number(totals.value(QString()), 'f', 4)), yellow);
    MyDBGrid_List->horizontalHeader()->resizeSection(1, 300);
}
