#include "common/Unit_Cos_Function.h"

#include "controls/MyDBGrid.h"
#include "costing/Unit_Clr_StandardPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QCoreApplication>
#include <QSqlQuery>

double fCosTempOperation(int window, CosOperations operation, const CosFetch &fetch)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT dbo.SP_Cos_TempOperationManager(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, Session.UserCode, window, operation.testFlag(CosOperation::DelTemp),
         operation.testFlag(CosOperation::MaxRow), operation.testFlag(CosOperation::Fetch),
         !operation.testFlag(CosOperation::NotSaveToTemp), fetch.FormTag, fetch.RecNo, fetch.Tag,
         fetch.RNPeriod, fetch.RNStation, fetch.varRecNo, Session.FiscalYearStart, fetch.Actual,
         fetch.RNArm});
    return q.next() ? q.value(0).toDouble() : 0;
}

int fCosOwnWindowTag()
{
    static int opened = 0;
    return 1000 + int(QCoreApplication::applicationPid() % 1000000) * 100 + opened++ % 100;
}

QString fCosTempSql()
{
    return QStringLiteral(
        "SELECT * FROM Tbl_Cos_TempOperation WHERE Company = ? AND UserID = ? AND WindowTag = ? "
        "ORDER BY Row, AutoNumber");
}

CosPeriod fLastStandardPeriod()
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, Name FROM Tbl_Clr_StandardPeriod WHERE Company = ? "
                                  "AND FiscalYear = ? ORDER BY RecNo DESC LIMIT 1"),
                   {Session.CompanyCode, Session.FiscalYearStart});
    if (!q.next()) return {};
    return {q.value(0).toInt(), q.value(1).toString()};
}

QList<QVariantMap> fCosPick(QWidget *owner, const QString &table, const QString &title, const QString &field1,
                            const QString &caption1, const QString &field2, const QString &caption2,
                            const QString &condition, const QVariantList &values, bool multiSelect,
                            const QString &emptyReason, const QList<QPair<QString, QString>> &more)
{
    TForm_MultiList list(owner);
    list.FormInit(table, title, field1, caption1, field2, caption2, condition, values, multiSelect);
    for (const auto &[field, caption] : more)
        list.ColumnAdd(field, caption, QStringLiteral("230"), QStringLiteral("Char"),
                       QStringLiteral("edNone"), QString());
    if (!emptyReason.isEmpty()) list.pSetEmptyReason(emptyReason);
    return fCosChosenRows(list);
}

QList<QVariantMap> fCosChosenRows(TForm_MultiList &list)
{
    list.exec();
    QList<QVariantMap> rows;
    DataSet *data = list.ADO_MultiList;
    for (int recNo : list.fChosenRecNos()) {
        data->setRecNo(recNo);
        QVariantMap row;
        for (const QString &field : data->fieldNames())
            row.insert(field.toLower(), data->value(field));
        rows << row;
    }
    return rows;
}

bool fSelectStandardPeriod(QWidget *owner, CosPeriod &period)
{
    const QList<QVariantMap> rows = fCosPick(
        owner,
        QStringLiteral("(SELECT RecNo, Company, Name, FiscalYear, ROW_NUMBER() OVER (ORDER BY RecNo) AS Row "
                       "FROM Tbl_Clr_StandardPeriod WHERE FiscalYear = ?) AS T"),
        QStringLiteral("لیست دوره ها"), QStringLiteral("Row"), QStringLiteral("ردیف"), QStringLiteral("Name"),
        QStringLiteral("عنوان"), QString(), {Session.FiscalYearStart}, false,
        QStringLiteral("برای این سال مالی دوره ای تعریف نشده است؛ دوره ها در «اطلاعات پايه» → «تعريف دوره "
                       "های بودجه» (بودجه) یا «دوره هاي استاندارد» (بهای تمام شده و تولید) تعریف می شوند."));
    if (rows.isEmpty()) return false;
    period = {rows.first().value(QStringLiteral("recno")).toInt(),
              rows.first().value(QStringLiteral("name")).toString()};
    return period.RecNo > 0;
}

QString fCosPeriodCaption(int period)
{
    return fPeriodCaption(period);
}

int fWorkingMonthCount(int period)
{
    return fSqlValue(
               QStringLiteral("SELECT count(DISTINCT Month) FROM Tbl_Cos_Calendar WHERE Company = ? AND "
                              "RNPeriod = ? AND coalesce(Holiday, 0) = 0"),
               {Session.CompanyCode, period})
        .toInt();
}

static const QString StationsWithoutGroup = QStringLiteral(
    "هیچ مرکز هزینه فعالی گروه تفضیلی ندارد؛ ایستگاه ها مراکز هزینه ای هستند که در «معرفي مراکز "
    "مسئوليت» با دکمه «گروه تفضیلی» در گروهی قرار گرفته اند");

QList<CosStation> fSelectStations(QWidget *owner, bool multiSelect, const QString &condition,
                                  const QVariantList &values)
{
    // An empty list would not say why: a centre is a station only once it has its detail-account group.
    try {
        if (fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineCostCenter WHERE Company = ? AND "
                                     "RNGroupFormal IS NOT NULL AND Active = 1"),
                      {Session.CompanyCode})
                .toInt() == 0) {
            pMsgError(StationsWithoutGroup);
            return {};
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return {};
    }
    const QList<QVariantMap> rows = fCosPick(
        owner,
        QStringLiteral(
            "(SELECT c.RecNo, c.Company, c.CodeCostCenter, c.NameCostCenter, c.RNGroupFormal, "
            "dbo.Fun_Acc_Router(c.Company, g.Router) AS Router FROM Tbl_Acc_DefineCostCenter c "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = c.Company AND g.RecNo = c.RNGroupFormal "
            "WHERE c.RNGroupFormal IS NOT NULL AND c.Active = 1) AS T"),
        QStringLiteral("لیست ایستگاه ها"), QStringLiteral("CodeCostCenter"), QStringLiteral("کد مراکز"),
        QStringLiteral("NameCostCenter"), QStringLiteral("عنوان"), condition, values, multiSelect);
    QList<CosStation> stations;
    for (const QVariantMap &row : rows)
        stations << CosStation{row.value(QStringLiteral("recno")).toInt(),
                               row.value(QStringLiteral("codecostcenter")).toString(),
                               row.value(QStringLiteral("namecostcenter")).toString(),
                               row.value(QStringLiteral("rngroupformal")).toInt(),
                               row.value(QStringLiteral("router")).toString()};
    return stations;
}

CosCapacity fStationCapacity(int station, int period)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT sum(WagesCapcity)::text, sum(OverLoadCapcity)::text, "
                                  "coalesce(max(ActivityBasisIndex), 0)::text FROM "
                                  "Tbl_Main_StationSpecifications WHERE Company = ? AND RNStation = ? "
                                  "AND RNPeriod = ?"),
                   {Session.CompanyCode, station, period});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

void pCosEditableColumns(TMyDBGrid *grid, const QStringList &fields, bool editable)
{
    if (!grid->property("CosEditing").toBool()) {
        grid->setProperty("CosEditing", true);
        grid->SetOptions((grid->Options() & ~TDBGridOptions(dgRowSelect)) | dgEditing);
        QObject::connect(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, grid, [grid] {
            DataSet *data = grid->DataSource();
            if (data && data->isOpen() && data->state() != DataSet::State::Browse) data->post();
        });
    }
    grid->SetReadOnly(!editable);
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn *column = grid->Columns().Items(i);
        column->SetReadOnly(!editable || !fields.contains(column->FieldName(), Qt::CaseInsensitive));
    }
}

void pCosMixedPercents(double &fix, double &variable)
{
    const double gap = 100 - (fix + variable);
    if (gap < 0) {
        if (fix != 0)
            fix = 100 - variable;
        else
            variable = 100 - fix;
    } else if (gap > 0) {
        if (fix != 0)
            variable = 100 - fix;
        else
            fix = 100 - variable;
    }
}

bool fAllocationHeaderError(int period, int station, int portion)
{
    QString error;
    if (period <= 0)
        error = QStringLiteral("دوره محاسبه را مشخص کنید");
    else if (station <= 0)
        error = QStringLiteral("مرکز مسئولیت را وارد کنید.");
    else if (portion == 0)
        error = QStringLiteral("نوع محرک را وارد کنید");
    if (error.isEmpty()) return false;
    pMsgError(error);
    return true;
}

TMyDBGrid *fCosStationListGrid(DataSet *rows, QWidget *parent)
{
    TMyDBGrid *grid = fListGrid(rows,
                                {{QStringLiteral("کد ایستگاه"), QStringLiteral("کد ایستگاه")},
                                 {QStringLiteral("نام ایستگاه"), QStringLiteral("نام ایستگاه")}},
                                parent);
    grid->setObjectName(QStringLiteral("MyDBGrid_StationList"));
    return grid;
}

void pCosOpenStationList(DataSet &rows, int listKind, int formTag, int period, bool actual)
{
    rows.close();
    rows.setSql(QStringLiteral("SELECT * FROM dbo.SP_Cos_StationInformationList(?, ?, ?, ?, ?, ?, false)"),
                {Session.CompanyCode, listKind, formTag, period, Session.FiscalYearStart, actual});
    rows.open();
}

KeyNames fCosCostFactorTypes()
{
    return fKeyNames(
        QStringLiteral(
            "SELECT RecNo, TypeName FROM Tbl_Acc_DefineTypeMoein WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode});
}
