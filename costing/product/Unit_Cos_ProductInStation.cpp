#include "product/Unit_Cos_ProductInStation.h"
#include "product/Unit_Cos_ProductInStationData.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "product/Unit_Cos_CostRateBeginning.h"
#include "session/Unit_Main_CheckGrid.h"

#include "text/Unit_Numbers.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Cos_ProductInStation::TForm_Cos_ProductInStation(QWidget *parent)
    : TForm_Cos_StationLines(parent, 2, QStringLiteral("Tbl_Cos_DefineObjectStation"),
                             QStringLiteral("RecNo"), {QStringLiteral("PreductionPro")})
{
    setObjectName(QStringLiteral("Form_Cos_ProductInStation"));
    pVersioned(QStringLiteral("cos.stationproducts"),
               [this] { return QStringList{QString::number(vRNStation)}; });
    pSetRight(Verb::New, RightNewStationLine, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightChangeStationLine, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteStationLine, QStringLiteral("حذف"));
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
    AclCopyPeriod = fAddAction("AclCopyPeriod", QStringLiteral("کپي از دوره هاي قبل"), [this] {
        if (fEditing()) return;
        if (vRNPeriod == 0 || vRNStation == 0) {
            pMsgError(QStringLiteral("ابتدا بایستی ایستگاه ودوره استاندارد تعریف شود"));
            return;
        }
        const QList<QVariantMap> rows =
            fCosPick(this, QStringLiteral("Tbl_Clr_StandardPeriod"), QStringLiteral("لیست دوره ها"),
                     QStringLiteral("RecNo"), QStringLiteral("کد"), QStringLiteral("Name"),
                     QStringLiteral("عنوان"), QStringLiteral(" And RecNo <> ?"), {vRNPeriod});
        if (rows.isEmpty()) {
            pMsgError(QStringLiteral("داده ای برای دوره وایستگاه انتخابی وجود ندارد"));
            return;
        }
        fCopyPeriod(rows.first().value(QStringLiteral("recno")).toInt());
    });
    AclUnit = fAddAction("AclUnit", QStringLiteral("واحد سنجش"), [this] {
        if (!fEditing() || vFormTag != 1 || ADO_TempOperation.isEmpty()) return;
        const QList<QVariantMap> rows = fCosPick(
            this,
            QStringLiteral(
                "(SELECT 1 AS RecNo, o.Company, o.RecNo AS Item, 'واحد سنجش اصلی' AS SCRUPLE, "
                "u.NameScruple FROM Tbl_Clr_DefineObject o JOIN Tbl_Clr_DefineScruple u ON "
                "u.Company = o.Company AND u.RecNo = o.RNScruple UNION ALL SELECT 2, o.Company, "
                "o.RecNo, 'واحد سنجش فرعی', u.NameScruple FROM Tbl_Clr_DefineObject o JOIN "
                "Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNSecScruple) AS T"),
            QStringLiteral("لیست واحد سنجش های کالا"), QStringLiteral("SCRUPLE"),
            QStringLiteral("نوع واحد سنجش"), QStringLiteral("NameScruple"), QStringLiteral("نام واحد سنجش"),
            QStringLiteral(" And Item = ?"), {ADO_TempOperation.value(QStringLiteral("RNProduct"))});
        if (!rows.isEmpty()) pSetUnit(rows.first().value(QStringLiteral("recno")).toInt() == 2);
    });
    MyDBGrid_List = fListGrid(&ADO_List,
                              {{QStringLiteral("CodeCostCenter"), QStringLiteral("کد ایستگاه")},
                               {QStringLiteral("NameCostCenter"), QStringLiteral("نام ایستگاه")},
                               {QStringLiteral("Lines"), QStringLiteral("تعداد")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    MyDBGrid_List->setMaximumHeight(120);
    addBrowseControls({MyDBGrid_List});
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] {
        if (!fEditing() && !ADO_List.isEmpty())
            pSetStation(ADO_List.value(QStringLiteral("RecNo")).toInt(),
                        ADO_List.value(QStringLiteral("NameCostCenter")).toString());
    });
    // The station's time: what its lines take of its capacity, and what is left unabsorbed.
    auto *times = new QHBoxLayout;
    auto pair = [this, times](const QString &caption, const char *name) {
        times->addWidget(new QLabel(caption, this));
        auto *value = new QLabel(this);
        value->setObjectName(QLatin1String(name));
        times->addWidget(value);
        return value;
    };
    Label_LabourTime = pair(QStringLiteral("کل زمان کار نیروی انسانی(دقیقه):"), "Label_LabourTime");
    Label_MachineTime = pair(QStringLiteral("کل زمان کار ماشین(دقیقه):"), "Label_MachineTime");
    Label_LabourUnabsorbed = pair(QStringLiteral("زمان جذب نشده نیروی انسانی:"), "Label_LabourUnabsorbed");
    Label_MachineUnabsorbed = pair(QStringLiteral("زمان جذب نشده ماشین:"), "Label_MachineUnabsorbed");
    GroupBox_Entry = new QGroupBox(QStringLiteral("ورود اطلاعات"), this);
    auto *entry = new QHBoxLayout(GroupBox_Entry);
    RadioButton_System = new QRadioButton(QStringLiteral("زیر سیستم ها"), GroupBox_Entry);
    RadioButton_NoSystem = new QRadioButton(QStringLiteral("سیستم ها جانبی"), GroupBox_Entry);
    RadioButton_System->setChecked(true);
    entry->addWidget(RadioButton_System);
    entry->addWidget(RadioButton_NoSystem);
    times->addStretch(1);
    times->addWidget(GroupBox_Entry);
    auto *timesPanel = new QWidget(this);
    timesPanel->setLayout(times);
    times->setContentsMargins(0, 0, 0, 0);
    pLayOut({MyDBGrid_List, timesPanel}, nullptr, {AclRefresh, AclOpeningRates, AclCopyPeriod, AclUnit});
    pManagerForm(1, 1, false);
    resize(1200, 620);
}

void TForm_Cos_ProductInStation::pManagerForm(int vFTag, int vKind, bool actual)
{
    vFormTag = vFTag == 2 ? 2 : 1;
    vFormKind = vKind;
    vActual = actual;
    vCaption = vFormTag == 1 ? QStringLiteral(" تولیدی ") : QStringLiteral("خدماتی");
    setWindowTitle((vActual      ? QStringLiteral(" نرخ واقعی مواد  در ایستگاه ")
                    : vKind == 1 ? QStringLiteral(" پیش بینی تعداد ")
                                 : QStringLiteral(" نرخ استاندارد مواد در ایستگاه ")) +
                   vCaption);
    // Each mode's titles: products or services, forecast or actual; in the actual products mode the
    // labour column gives the company's own share of what was produced.
    const bool products = vFormTag == 1;
    const QString labour = !products ? (vActual ? QStringLiteral("تعداد واقعی خدمت")
                                                : QStringLiteral("پیش بینی دفعات ارائه خدمت"))
                           : vActual ? QStringLiteral("تولید سهم شرکت")
                                     : QStringLiteral("زمان نیروی انسانی");
    const QStringList titles{QStringLiteral("ردیف"),
                             products ? QStringLiteral("کد محصول") : QStringLiteral("کد خدمت"),
                             products ? QStringLiteral("نام محصول") : QStringLiteral("نام خدمت"),
                             QStringLiteral("واحد سنجش"),
                             QStringLiteral("روش ساخت"),
                             vActual ? QStringLiteral("تعداد کل تولید")
                                     : QStringLiteral("پيش بيني تعداد توليد"),
                             labour,
                             !products ? QStringLiteral("زمان استاندارد خدمت")
                             : vActual ? QStringLiteral("زمان ماشین1")
                                       : QStringLiteral("زمان ماشین "),
                             vActual ? QStringLiteral("هزینه واقعی یک واحد محصول تولید شرکت")
                                     : QStringLiteral("هزینه استاندارد یک واحد مواد"),
                             vActual ? QStringLiteral("کل هزینه واقعی مواد مستقیم تولید شرکت")
                                     : QStringLiteral("پیش بینی هزینه بودجه شده مواد مستقیم"),
                             QStringLiteral("نرخ مواد مصرفی پیمانکاری"),
                             QStringLiteral("کل هزینه های مواد پیمانکاری")};
    TDBGridColumns &columns = MyDBGrid_Lines->Columns();
    for (int i = 0; i < titles.size() && i < columns.Count(); ++i)
        columns.Items(i)->Title().SetCaption(titles.at(i));
    columns.Items(6)->SetFieldName(vActual && products ? QStringLiteral("WeightPor")
                                                       : QStringLiteral("TimeWage"));
    // Rates only where the mode shows them; the contract columns and opening rates in the actual modes.
    // (the grid's own columns, which a reload lays out again; a hidden view section did not last)
    MyDBGrid_Lines->Columns().Items(8)->SetVisible(vKind != 1);
    MyDBGrid_Lines->Columns().Items(9)->SetVisible(vKind != 1);
    MyDBGrid_Lines->Columns().Items(10)->SetVisible(vActual);
    MyDBGrid_Lines->Columns().Items(11)->SetVisible(vActual);
    AclOpeningRates->setVisible(vActual);
    // The actual modes take the produced quantity and the material costs as typed.
    pSetTypedFields(vActual ? QStringList{QStringLiteral("PreductionPro"), QStringLiteral("WeightPor"),
                                          QStringLiteral("SalePrice"), QStringLiteral("ScaleCost"),
                                          QStringLiteral("SalePrice1"), QStringLiteral("TotalSum1")}
                            : QStringList{QStringLiteral("PreductionPro")});
    AclRefresh->setVisible(!vActual);
    AclCopyPeriod->setVisible(!vActual);
    AclUnit->setVisible(vFormTag == 1);
    GroupBox_Entry->setVisible(vActual);
    if (isVisible()) {
        pReadStations();
        fReload();
    }
}

void TForm_Cos_ProductInStation::pPrepareFetch(CosFetch &fetch)
{
    fetch.Tag = vFormTag;
    fetch.varRecNo = vRNGroupFormal;
    fetch.Actual = vActual;
}

void TForm_Cos_ProductInStation::pSaveLines()
{
    pCosSaveStationLines(vRNStation, vRNGroupFormal, vRNPeriod, vFormTag,
                         vActual && RadioButton_System->isChecked(), vActual, fLinesVersion());
}

void TForm_Cos_ProductInStation::pAddItems(const QList<QVariantMap> &items)
{
    for (const QVariantMap &item : items)
        pCosAddStationItem(Window, fNextRow(), vRNPeriod, vRNStation, vFormTag, item);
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
            "روش ' || r.MethodsCode AS NameObject, r.MethodsCode, r.Timewage + r.TimewageMin / 60 + "
            "r.TimewageSec "
            "/ 3600 AS Timewage, r.TimeMachine + r.TimeMachineMin / 60 + r.TimeMachineSec / 3600 AS "
            "TimeMachine, "
            "u.NameScruple "
            ", 1 AS KindOfProduct FROM Tbl_Por_NewProductTree r JOIN Sal.View_ObjectsAndServicesNew v ON "
            "v.Company = r.Company AND v.RecNo = r.RNObject AND v.KindOfService = r.KindOfService LEFT JOIN "
            "Tbl_Clr_DefineObject o ON r.KindOfService = 1 AND o.Company = r.Company AND o.RecNo = "
            "r.RNObject "
            "LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RNScruple WHERE "
            "r.Parent = 0 AND r.KindOfService = ? UNION ALL SELECT DISTINCT 0, m.RNGroups, m.Company, "
            "o.CodeObject, o.NameObject || ' (گروه نیمه ساخته)', 0, 0, 0, NULL, 2 FROM "
            "Tbl_Clr_DefineMasterSemi m JOIN Tbl_Clr_DefineObject o ON o.Company = m.Company AND o.RecNo = "
            "m.RNGroups WHERE ? = 1) AS T"),
        QStringLiteral("لیست ") + vCaption, QStringLiteral("CodeObject"), QStringLiteral("کد"),
        QStringLiteral("NameObject"), QStringLiteral("عنوان"),
        // Not a pair already listed; in the actual modes only what the station received or issued in the
        // period (a forecast is made before the period's documents exist).
        QStringLiteral(
            " AND NOT EXISTS (SELECT 1 FROM Tbl_Cos_TempOperation t WHERE t.UserID = ? AND "
            "t.WindowTag = ? AND t.RNProduct = T.RecNo AND t.MethodsCode = T.MethodsCode::text) "
            "AND (NOT ? OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_StandardPeriod "
            "p ON p.Company = d.Company AND p.RecNo = ? WHERE d.Company = T.Company AND d.RNObject = "
            "T.RecNo AND d.RNDCostCenter = ? AND d.DDocumentDate BETWEEN p.StartDate AND "
            "p.EndDate))"),
        {vFormTag, vFormTag, Session.UserCode, Window, vActual, vRNPeriod, vRNStation}, true, {},
        {{QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")},
         {QStringLiteral("Timewage"), QStringLiteral("زمان انسانی")},
         {QStringLiteral("TimeMachine"), QStringLiteral("زمان ماشین")}});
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
    if (key && !fInTransaction([this, key] { pCosDeleteStationLine(key, vFormKind); })) return;
    if (fReload()) pBalloonStatus(8);
}

bool TForm_Cos_ProductInStation::fRecompute()
{
    if (fEditing() || vRNPeriod == 0 || vRNStation == 0) return false;
    if (!fInTransaction([this] { pCosRecomputeStationLines(vRNPeriod, vRNStation, vFormTag); })) return false;
    return fReload();
}

void TForm_Cos_ProductInStation::pOpeningRates()
{
    if (!vActual || ADO_TempOperation.isEmpty()) return;
    vRecNo = ADO_TempOperation.value(QStringLiteral("RecNo")).toInt();
    if (vRecNo >= 1) TForm_Cos_CostRateBeginning::ShowForm(this, vRecNo);
}

bool TForm_Cos_ProductInStation::fCopyPeriod(int fromPeriod)
{
    if (!fInTransaction(
            [this, fromPeriod] { pCosCopyStationLines(vRNPeriod, fromPeriod, vRNStation, vFormTag); }))
        return false;
    return fReload();
}

void TForm_Cos_ProductInStation::pSetUnit(bool second)
{
    ADO_TempOperation.checkBrowseMode();
    pCosSetStationLineUnit(ADO_TempOperation.value(QStringLiteral("AutoNumber")), second);
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
}

void TForm_Cos_ProductInStation::pReadStations()
{
    ADO_List.close();
    pSetCosStationsWithLines(ADO_List, vRNPeriod, vFormTag);
    try {
        ADO_List.open();
    } catch (const SqlError &) {
        // The list is an aid to choosing a station; the lines stand without it.
    }
}

void TForm_Cos_ProductInStation::pAfterReload()
{
    pReadStations();
    pShowTimes();
    // The lines' own entry: from the subsystems unless a line says otherwise.
    if (vActual && !ADO_TempOperation.isEmpty()) {
        const QVariant selection = ADO_TempOperation.value(QStringLiteral("Selection"));
        (selection.isNull() || selection.toInt() != 0 ? RadioButton_System : RadioButton_NoSystem)
            ->setChecked(true);
    }
}

void TForm_Cos_ProductInStation::pShowTimes()
{
    for (QLabel *label :
         {Label_LabourTime, Label_MachineTime, Label_LabourUnabsorbed, Label_MachineUnabsorbed})
        label->clear();
    if (!vRNPeriod || !vRNStation) return;
    try {
        const QStringList times = fCosStationTimes(vRNPeriod, vRNStation, vFormTag, vActual);
        if (times.isEmpty()) return;
        const QList<QLabel *> labels{Label_LabourTime, Label_MachineTime, Label_LabourUnabsorbed,
                                     Label_MachineUnabsorbed};
        for (int i = 0; i < labels.size(); ++i)
            labels.at(i)->setText(fFormatNumber(Money::fromText(times.at(i)).value_or(Money())));
    } catch (const SqlError &) {
        // The times are an aid beside the lines; the lines stand without them.
    }
}
