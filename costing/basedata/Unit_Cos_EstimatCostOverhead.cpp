#include "basedata/Unit_Cos_EstimatCostOverhead.h"
#include "basedata/Unit_Cos_EstimatCostOverheadData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"

#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Cos_EstimatCostOverhead::TForm_Cos_EstimatCostOverhead(QWidget *parent)
    : TForm_Cos_EstimatCostOverhead(
          parent, 5, QStringLiteral("Tbl_Cos_EstimateCostOverhead"), QStringLiteral("RecNo"),
          {{QStringLiteral("Row"), QStringLiteral("رديف")},
           {QStringLiteral("CodeObject"), QStringLiteral("کد معین")},
           {QStringLiteral("NameMoein"), QStringLiteral("عنوان معین")},
           {QStringLiteral("ScaleCost"), QStringLiteral("پیش بینی مبلغ هزينه ها(ماهانه)")},
           {QStringLiteral("Ratio"), QStringLiteral("تعداد ماه های دوره")},
           {QStringLiteral("TotalSum"), QStringLiteral("جمع هزینه ها بودجه شده")}})
{
    setObjectName(QStringLiteral("Form_Cos_EstimatCostOverhead"));
    pVersioned(QStringLiteral("cos.overheadforecast"),
               [this] { return QStringList{QString::number(vRNPeriod)}; });
    pStationList(8);
    setWindowTitle(QStringLiteral("پيش بيني سایر هزینه ها"));
    ToolBar_Station->addSeparator();
    ToolBar_Station->addAction(
        fAddAction("AclCopyPeriod", QStringLiteral("کپي از دوره هاي قبل"), [this] { pCopyPeriod(); }));
    ToolBar_Station->addAction(fDeleteAllAction());
}

// The forecasts of the station in an earlier period, into the open one; the lines are read again whatever
// came of it.
void TForm_Cos_EstimatCostOverhead::pCopyPeriod()
{
    if (fEditing()) return;
    if (vRNPeriod == 0 || vRNStation == 0) {
        pMsgError(QStringLiteral("ابتدا باید ایستگاه و دوره استاندارد انتخاب شوند"));
        return;
    }
    const QList<QVariantMap> rows =
        fCosPick(this, QStringLiteral("Tbl_Clr_StandardPeriod"), QStringLiteral("لیست دوره ها"),
                 QStringLiteral("RecNo"), QStringLiteral("کد"), QStringLiteral("Name"),
                 QStringLiteral("عنوان"), QStringLiteral(" And RecNo <> ?"), {vRNPeriod});
    pCopyFromPeriod(rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("recno")).toInt());
}

void TForm_Cos_EstimatCostOverhead::pCopyFromPeriod(int from)
{
    if (from == 0 || !fCosStationHasForecasts(vRNStation, from))
        pMsgError(QStringLiteral("داده ای برای ثبت وجود ندارد"));
    else
        fInTransaction([this, from] { pCosCopyForecasts(vRNPeriod, from, vRNStation); });
    fReload();
}

TForm_Cos_EstimatCostOverhead::TForm_Cos_EstimatCostOverhead(QWidget *parent, int window,
                                                             const QString &table, const QString &key,
                                                             const QList<QPair<QString, QString>> &columns)
    : TForm_Cos_StationLines(parent, window, table, key,
                             {QStringLiteral("ScaleCost"), QStringLiteral("TotalSum")})
{
    pSetRight(Verb::New, RightNewForecast, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightChangeForecast, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteForecast, QStringLiteral("حذف"));
    Label_Total = new QLabel(this);
    Label_Total->setObjectName(QStringLiteral("Label_Total"));
    fLinesGrid(columns);
    connect(&ADO_TempOperation, &DataSet::currentChanged, this, [this] { pFollowAmounts(); });
    pLayOut({Label_Total});
    resize(1000, 600);
}

void TForm_Cos_EstimatCostOverhead::pPeriodChanged()
{
    vMonths = vRNPeriod ? fWorkingMonthCount(vRNPeriod) : 0;
}

void TForm_Cos_EstimatCostOverhead::pAfterReload()
{
    pRemember();
    pShowTotal();
}

void TForm_Cos_EstimatCostOverhead::pBeforeSave()
{
    pFollowAmounts();
}

void TForm_Cos_EstimatCostOverhead::pSaveLines()
{
    pCosSaveForecasts(vRNPeriod, vRNStation, fLinesVersion());
}

void TForm_Cos_EstimatCostOverhead::pRemember()
{
    vShown.clear();
    for (int row = 0; row < ADO_TempOperation.recordCount(); ++row)
        vShown.insert(ADO_TempOperation.valueAt(row, QStringLiteral("AutoNumber")).toInt(),
                      {ADO_TempOperation.valueAt(row, QStringLiteral("ScaleCost")).toString(),
                       ADO_TempOperation.valueAt(row, QStringLiteral("TotalSum")).toString()});
}

void TForm_Cos_EstimatCostOverhead::pShowTotal()
{
    QString total;
    try {
        total = fCosForecastLinesTotal(Window);
    } catch (const SqlError &) {
        // The total is an aid beside the lines; the lines stand without it.
    }
    Label_Total->setText(QStringLiteral("جمع پیش بینی هزینه: ") +
                         fFormatNumber(Money::fromText(total).value_or(Money())));
}

// A typed total keeps; its monthly amount is the quotient with halves to the even neighbour, the months
// after it the total's shares (the last takes the rest), so the months add up to the total.
void TForm_Cos_EstimatCostOverhead::pFollowAmounts()
{
    if (vFollowing || !ADO_TempOperation.isOpen()) return;
    vFollowing = true;
    for (int row = 0; row < ADO_TempOperation.recordCount(); ++row) {
        const int key = ADO_TempOperation.valueAt(row, QStringLiteral("AutoNumber")).toInt();
        const QString monthly = ADO_TempOperation.valueAt(row, QStringLiteral("ScaleCost")).toString();
        const QString total = ADO_TempOperation.valueAt(row, QStringLiteral("TotalSum")).toString();
        // A line not shown yet (just read, the reload's own move) has nothing typed.
        if (!vShown.contains(key)) continue;
        const auto shown = vShown.value(key);
        if (shown.first == monthly && shown.second == total) continue;
        const bool totalTyped = shown.second != total && shown.first == monthly;
        if (!fCosFollowForecastLine(key, vMonths, totalTyped, fCountsPeople()))
            pMsgError(QStringLiteral("خطا"));
    }
    const int at = ADO_TempOperation.recNo();
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    if (at > 0 && at <= ADO_TempOperation.recordCount()) ADO_TempOperation.setRecNo(at);
    pRemember();
    pShowTotal();
    vFollowing = false;
}

void TForm_Cos_EstimatCostOverhead::pAddAccounts(const QList<int> &accounts)
{
    for (int account : accounts)
        pCosAddForecastAccount(Window, fNextRow(), vRNPeriod, vRNStation, vMonths, account);
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    pRemember();
}

void TForm_Cos_EstimatCostOverhead::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    if (vRNPeriod == 0 || vRNStation == 0) {
        pMsgError(QStringLiteral("ابتدا باید ایستگاه و دوره استاندارد انتخاب شوند"));
        return;
    }
    // Only the station's accounts whose behaviour names an overhead type.
    const QList<int> accounts = fPickStationAccounts(
        2,
        QStringLiteral(" AND RecNo NOT IN (SELECT coalesce(RNMoein, 0) FROM Tbl_Cos_TempOperation WHERE "
                       "UserID = ? AND WindowTag = ?)"),
        {Session.UserCode, Window});
    if (accounts.isEmpty()) return;
    try {
        pAddAccounts(accounts);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pUnlock(true);
}

QList<int> TForm_Cos_EstimatCostOverhead::fPickStationAccounts(int kind, const QString &condition,
                                                               const QVariantList &values)
{
    const QList<QVariantMap> rows = fCosPick(
        this,
        QStringLiteral("(SELECT m.RecNo, m.Company, m.CodeMoein, m.NameMoein, m.Active,"
                       " Acc.Fun_FormalsMoein(m.Company, m.RecNo) AS Formals FROM Tbl_Acc_DefineMoein m "
                       "JOIN Tbl_Cos_CostFactorsBehavior b ON b.Company = m.Company AND b.RNMoein = m.RecNo "
                       "AND b.RNPeriod = ? AND b.RNStation = ? JOIN Tbl_Acc_DefineTypeMoein t ON t.Company = "
                       "b.Company AND t.RecNo = b.RNMoeinType WHERE t.Kind = ?) AS T"),
        QStringLiteral("ليست حسابهاي معین"), QStringLiteral("CodeMoein"), QStringLiteral("کد معین"),
        QStringLiteral("NameMoein"), QStringLiteral("عنوان معین"),
        QStringLiteral(" AND Active = 1") + condition, QVariantList{vRNPeriod, vRNStation, kind} + values,
        true, {}, {{QStringLiteral("Formals"), QStringLiteral("سطوح ارتباط")}});
    QList<int> accounts;
    for (const QVariantMap &row : rows)
        accounts << row.value(QStringLiteral("recno")).toInt();
    return accounts;
}
