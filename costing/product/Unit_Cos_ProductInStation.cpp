#include "product/Unit_Cos_ProductInStation.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "product/Unit_Cos_CostRateBeginning.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Cos_ProductInStation::TForm_Cos_ProductInStation(QWidget *parent)
    : TForm_Cos_StationLines(parent, 2, QStringLiteral("Tbl_Cos_DefineObjectStation"),
                             QStringLiteral("RecNo"), {QStringLiteral("PreductionPro")})
{
    setObjectName(QStringLiteral("Form_Cos_ProductInStation"));
    pSetRight(Verb::New, 7176, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 7177, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 7178, QStringLiteral("حذف"));
    fLinesGrid({{QStringLiteral("Row"), QStringLiteral("ردیف")},
                {QStringLiteral("CodeObject"), QStringLiteral("کد محصول/نیمه ساخته")},
                {QStringLiteral("NameObject"), QStringLiteral("نام محصول/نیمه ساخته")},
                {QStringLiteral("NameMoein"), QStringLiteral("واحد سنجش")},
                {QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")},
                {QStringLiteral("PreductionPro"), QStringLiteral("پيش بيني تعداد توليد")},
                {QStringLiteral("TimeWage"), QStringLiteral("زمان نیروی انسانی")},
                {QStringLiteral("OverHeadTime"), QStringLiteral("زمان ماشین ")},
                {QStringLiteral("SalePrice"), QStringLiteral("هزینه استاندارد یک واحد مواد")},
                {QStringLiteral("ScaleCost"), QStringLiteral("پیش بینی هزینه بودجه شده مواد مستقیم")},
                {QStringLiteral("SalePrice1"), QStringLiteral("نرخ مواد مصرفی پیمانکاری")},
                {QStringLiteral("TotalSum1"), QStringLiteral("کل هزینه های مواد پیمانکاری")}});
    AclRefresh = fAddAction("AclRefresh", QStringLiteral("به روز رسانی اطلاعات"), [this] { fRecompute(); });
    AclOpeningRates = fAddAction("AclOpeningRates", QStringLiteral("ورود نرخ های ابتدای دوره"),
                                 [this] { pOpeningRates(); });
    pLayOut({}, nullptr, {AclRefresh, AclOpeningRates});
    pManagerForm(1, 1, false);
    resize(1200, 620);
}

void TForm_Cos_ProductInStation::pManagerForm(int vFTag, int vKind, bool actual)
{
    vFormTag = vFTag == 2 ? 2 : 1;
    vFormKind = vKind;
    vActual = actual;
    vCaption = vFormTag == 1 ? QStringLiteral(" تولیدی ") : QStringLiteral("خدماتی");
    setWindowTitle(vActual ? QStringLiteral("نرخ واقعی مواد در ایستگاه") + vCaption
                   : vKind == 2 ? QStringLiteral("نرخ استاندارد مواد در ایستگاه") + vCaption
                                : QStringLiteral("پیش بینی تعداد در ایستگاه") + vCaption);
    // Rates only where the mode shows them; the contract columns and opening rates in the actual modes.
    MyDBGrid_Lines->setColumnHidden(8, vKind == 1);
    MyDBGrid_Lines->setColumnHidden(9, vKind == 1);
    MyDBGrid_Lines->setColumnHidden(10, !vActual);
    MyDBGrid_Lines->setColumnHidden(11, !vActual);
    AclOpeningRates->setVisible(vActual);
    // The actual modes take the produced quantity and the material costs as typed.
    pSetTypedFields(vActual ? QStringList{QStringLiteral("PreductionPro"), QStringLiteral("SalePrice"),
                                          QStringLiteral("ScaleCost"), QStringLiteral("SalePrice1"),
                                          QStringLiteral("TotalSum1")}
                            : QStringList{QStringLiteral("PreductionPro")});
    AclRefresh->setVisible(!vActual);
    if (isVisible()) fReload();
}

void TForm_Cos_ProductInStation::pPrepareFetch(CosFetch &fetch)
{
    fetch.Tag = vFormTag;
    fetch.varRecNo = vRNGroupFormal;
    fetch.Actual = vActual;
}

void TForm_Cos_ProductInStation::pSaveLines()
{
    pExecSQL(QStringLiteral("SELECT dbo.Sp_SaveDefineObjectStation(?, ?, ?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, vRNStation, vRNGroupFormal, vRNPeriod, vFormTag,
              vActual ? 1 : 0, vActual});
}

void TForm_Cos_ProductInStation::pAddItems(const QList<QVariantMap> &items)
{
    for (const QVariantMap &item : items)
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, "
                     "RNStation, RNProduct, CodeObject, NameObject, MethodsCode, KindOfService, TimeWage, "
                     "OverHeadTime, PeopleCount, NameMoein) SELECT ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "1, ?"),
                 {Session.CompanyCode, Session.UserCode, Window, fNextRow(), vRNPeriod, vRNStation,
                  item.value(QStringLiteral("recno")), item.value(QStringLiteral("codeobject")),
                  item.value(QStringLiteral("nameobject")),
                  item.value(QStringLiteral("methodscode")).toString(), vFormTag,
                  item.value(QStringLiteral("timewage")), item.value(QStringLiteral("timemachine")),
                  item.value(QStringLiteral("namescruple"))});
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
}

void TForm_Cos_ProductInStation::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    if (vRNPeriod == 0 || vRNStation == 0) {
        pMsgError(QStringLiteral("ابتدا بایستی ایستگاه ودوره استاندارد تعریف شود"));
        return;
    }
    // An item by each of its making methods, but not a pair already listed.
    const QList<QVariantMap> rows = fCosPick(
        this,
        QStringLiteral(
            "(SELECT r.id AS RecNoTree, r.RNObject AS RecNo, r.Company, v.CodeObject, v.NameObject || ' - "
            "روش ' || r.MethodsCode AS NameObject, r.MethodsCode, r.Timewage, r.TimeMachine, u.NameScruple "
            "FROM Tbl_Por_NewProductTree r JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = r.Company "
            "AND v.RecNo = r.RNObject AND v.KindOfService = r.KindOfService LEFT JOIN Tbl_Clr_DefineObject o "
            "ON r.KindOfService = 1 AND o.Company = r.Company AND o.RecNo = r.RNObject LEFT JOIN "
            "Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple WHERE r.Parent = 0 "
            "AND r.KindOfService = ?) AS T"),
        QStringLiteral("لیست ") + vCaption, QStringLiteral("CodeObject"), QStringLiteral("کد"),
        QStringLiteral("NameObject"), QStringLiteral("عنوان"),
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Tbl_Cos_TempOperation t WHERE t.UserID = ? AND "
                       "t.WindowTag = ? AND t.RNProduct = T.RecNo AND t.MethodsCode = T.MethodsCode::text)"),
        {vFormTag, Session.UserCode, Window}, true);
    if (rows.isEmpty()) return;
    try {
        pAddItems(rows);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pUnlock(true);
}

void TForm_Cos_ProductInStation::AclDeleteExecute()
{
    if (ADO_TempOperation.isEmpty() || fVerbDenied(Verb::Delete)) return;
    const int key = ADO_TempOperation.value(QStringLiteral("RecNo")).toInt();
    if (fMsgDelete() != mrYes) return;
    if (key && !fInTransaction([this, key] {
            pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_DeleteObjectStation(?, ?, ?)"),
                     {Session.CompanyCode, key, vFormKind});
        }))
        return;
    if (fReload()) pBalloonStatus(8);
}

bool TForm_Cos_ProductInStation::fRecompute()
{
    if (fEditing() || vRNPeriod == 0 || vRNStation == 0) return false;
    if (!fInTransaction([this] {
            pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_RecomputeObjectStation(?, ?, ?, ?)"),
                     {Session.CompanyCode, vRNPeriod, vRNStation, vFormTag});
        }))
        return false;
    return fReload();
}

void TForm_Cos_ProductInStation::pOpeningRates()
{
    if (!vActual || ADO_TempOperation.isEmpty()) return;
    vRecNo = ADO_TempOperation.value(QStringLiteral("RecNo")).toInt();
    if (vRecNo >= 1) TForm_Cos_CostRateBeginning::ShowForm(this, vRecNo);
}
