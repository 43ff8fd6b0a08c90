#include "standard/Unit_Cos_DeterminCostObjOfPro.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QToolButton>

TForm_Cos_DeterminCostObjOfPro::TForm_Cos_DeterminCostObjOfPro(QWidget *parent)
    : TForm_Cos_StationLines(parent, 1, QStringLiteral("Tbl_Cos_HeadDeterminCostObjOfPro"),
                             QStringLiteral("RecNo"), {QStringLiteral("SalePrice")})
{
    setObjectName(QStringLiteral("Form_Cos_DeterminCostObjOfPro"));
    setWindowTitle(QStringLiteral("تعیین ضریب وزنی محصولات مشترک فرعی"));
    pSetRight(Verb::New, 7404, QStringLiteral("ثبت"));
    pSetRight(Verb::Edit, 7404, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 7405, QStringLiteral("حذف"));
    fLinesGrid({{QStringLiteral("Row"), QStringLiteral("رديف")},
                {QStringLiteral("TypeName"), QStringLiteral("نوع موجودی")},
                {QStringLiteral("CodeObject"), QStringLiteral("کد محصول")},
                {QStringLiteral("NameObject"), QStringLiteral("محصول /نيمه ساخته")},
                {QStringLiteral("Ratio"), QStringLiteral("ضريب وزني")},
                {QStringLiteral("WeightPor"), QStringLiteral("پیش بینی وزن")},
                {QStringLiteral("SalePrice"), QStringLiteral("قیمت فروش بازار")},
                {QStringLiteral("ScaleCost"), QStringLiteral("ارزش فروش واقعی هر واحد")},
                {QStringLiteral("TotalSum"), QStringLiteral("نسبت بهاء هر واحد")},
                {QStringLiteral("ScaleObject"), QStringLiteral("بهاء تمام شده استاندارد")},
                {QStringLiteral("FeeObject"), QStringLiteral("نرخ استاندارد مواد مستقیم")}});
    for (int column : {6, 7, 9, 10})
        MyDBGrid_Lines->Columns().Items(column)->SetUseSaparator(true);
    AclSelectHead = fAddAction("AclSelectHead", QStringLiteral("سرگروه"), [this] {
        if (!fEditing()) return;
        // A head already determined at this station in this period is changed there, not entered again.
        const QList<QVariantMap> rows = fCosPick(
            this,
            QStringLiteral(
                "(SELECT DISTINCT m.RNGroups AS RecNo, m.Company, o.NameObject AS Name, o.CodeObject "
                "FROM Tbl_Clr_DefineMasterSemi m JOIN Tbl_Clr_DefineObject o ON o.Company = "
                "m.Company AND o.RecNo = m.RNGroups) AS T"),
            QStringLiteral("لیست اجزاء سرگروه "), QStringLiteral("CodeObject"), QStringLiteral("کدسرگروه"),
            QStringLiteral("Name"), QStringLiteral("عنوان"),
            QStringLiteral(
                " AND RecNo NOT IN (SELECT h.RNHeadObject FROM Tbl_Cos_HeadDeterminCostObjOfPro h "
                "WHERE h.Company = T.Company AND h.RNStation = ? AND h.RNPeriod = ? AND h.RecNo <> ?)"),
            {vRNStation, vRNPeriod, vRecNo});
        if (!rows.isEmpty())
            pSetHead(rows.first().value(QStringLiteral("recno")).toInt(),
                     rows.first().value(QStringLiteral("codeobject")).toString(),
                     rows.first().value(QStringLiteral("name")).toString());
    });
    auto *headButton = new QToolButton(this);
    headButton->setDefaultAction(AclSelectHead);
    Label_Head = new QLabel(this);
    Label_Head->setObjectName(QStringLiteral("Label_Head"));
    Edit_Price = new QDoubleSpinBox(this);
    Edit_Price->setObjectName(QStringLiteral("Edit_Price"));
    Edit_Price->setRange(0, 1e15);
    Edit_Price->setDecimals(0);
    Edit_Price->setGroupSeparatorShown(true);
    Edit_Price->setSuffix(QStringLiteral(" ريال"));
    Edit_Weight = new QDoubleSpinBox(this);
    Edit_Weight->setObjectName(QStringLiteral("Edit_Weight"));
    Edit_Weight->setRange(0, 1e12);
    Edit_Weight->setDecimals(3);
    connect(Edit_Weight, &QDoubleSpinBox::editingFinished, this, [this] {
        if (fEditing()) pFollowLines(true);
    });
    auto *box = new QGroupBox(QStringLiteral("اطلاعات محصول سرگروه"), this);
    auto *fields = new QHBoxLayout(box);
    fields->addWidget(headButton);
    fields->addWidget(Label_Head, 1);
    fields->addWidget(new QLabel(QStringLiteral("بهاء استاندارد سرگروه:"), box));
    fields->addWidget(Edit_Price);
    fields->addWidget(new QLabel(QStringLiteral("وزن/حجم:"), box));
    fields->addWidget(Edit_Weight);
    addEditControls({Edit_Price, Edit_Weight, headButton});
    MyDBGrid_List = fListGrid(&ADO_DeterminCostObjOfPro,
                              {{QStringLiteral("Row"), QStringLiteral("رديف")},
                               {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز هزينه")},
                               {QStringLiteral("NameStaion"), QStringLiteral("ايستگاه")},
                               {QStringLiteral("NamePeriod"), QStringLiteral("دوره")},
                               {QStringLiteral("CodeHead"), QStringLiteral("کد سرگروه")},
                               {QStringLiteral("NameHead"), QStringLiteral("سرگروه")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    MyDBGrid_List->setMaximumHeight(150);
    addBrowseControls({MyDBGrid_List});
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] {
        if (!fEditing() && !ADO_DeterminCostObjOfPro.isEmpty())
            pShowHeader(ADO_DeterminCostObjOfPro.value(QStringLiteral("RecNo")).toInt());
    });
    connect(&ADO_TempOperation, &DataSet::currentChanged, this, [this] {
        if (fEditing()) pFollowLines(false);
    });
    pLayOut({MyDBGrid_List, box});
    resize(1200, 680);
    pReadHeaders();
}

void TForm_Cos_DeterminCostObjOfPro::pReadHeaders()
{
    ADO_DeterminCostObjOfPro.close();
    ADO_DeterminCostObjOfPro.setSql(
        QStringLiteral(
            "SELECT row_number() OVER (ORDER BY h.RecNo) AS Row, h.RecNo, h.RNStation, h.RNPeriod, "
            "dbo.Fun_Acc_Router(h.Company, g.Router) AS NameCostCenter, c.NameCostCenter AS NameStaion, "
            "p.Name AS NamePeriod, o.CodeObject AS CodeHead, o.NameObject AS NameHead FROM "
            "Tbl_Cos_HeadDeterminCostObjOfPro h JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND "
            "c.RecNo = h.RNStation JOIN Tbl_Clr_StandardPeriod p ON p.Company = h.Company AND p.RecNo = "
            "h.RNPeriod JOIN Tbl_Clr_DefineObject o ON o.Company = h.Company AND o.RecNo = h.RNHeadObject "
            "LEFT "
            "JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = h.Company AND g.RecNo = h.RNGroupFormal WHERE "
            "h.Company = ? AND h.FiscalYear = ? ORDER BY h.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    try {
        ADO_DeterminCostObjOfPro.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Cos_DeterminCostObjOfPro::pClearHeader()
{
    vRecNo = 0;
    RNHead = 0;
    vHeadStation = vHeadPeriod = 0;
    Label_Head->clear();
    Edit_Price->setValue(0);
    Edit_Weight->setValue(0);
}

void TForm_Cos_DeterminCostObjOfPro::pShowHeader(int recNo)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT h.RNStation, c.NameCostCenter, h.RNPeriod, p.Name, h.RNHeadObject, o.CodeObject, "
            "o.NameObject, h.Price, h.Weight FROM Tbl_Cos_HeadDeterminCostObjOfPro h JOIN "
            "Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNStation JOIN "
            "Tbl_Clr_StandardPeriod p ON p.Company = h.Company AND p.RecNo = h.RNPeriod JOIN "
            "Tbl_Clr_DefineObject o ON o.Company = h.Company AND o.RecNo = h.RNHeadObject WHERE "
            "h.Company = ? AND h.RecNo = ?"),
        {Session.CompanyCode, recNo});
    if (!q.next()) return;
    vRecNo = recNo;
    vHeadStation = q.value(0).toInt();
    vHeadPeriod = q.value(2).toInt();
    RNHead = q.value(4).toInt();
    Label_Head->setText(q.value(5).toString() + QStringLiteral(" - ") + q.value(6).toString());
    Edit_Price->setValue(q.value(7).toDouble());
    Edit_Weight->setValue(q.value(8).toDouble());
    vRNStation = vHeadStation;
    Label_Station->setText(q.value(1).toString());
    pSetPeriod(vHeadPeriod, q.value(3).toString());
}

void TForm_Cos_DeterminCostObjOfPro::pPrepareFetch(CosFetch &fetch)
{
    // A header shown stays only while its station and period are the window's.
    if (vRecNo && (vHeadStation != vRNStation || vHeadPeriod != vRNPeriod)) pClearHeader();
    fetch.RecNo = vRecNo ? vRecNo : RNHead;
    fetch.Tag = vRecNo ? 1 : 0;
}

void TForm_Cos_DeterminCostObjOfPro::pAfterReload()
{
    if (!vRecNo && !fEditing()) pClearHeader();
}

void TForm_Cos_DeterminCostObjOfPro::pSetHead(int head, const QString &code, const QString &name)
{
    RNHead = head;
    Label_Head->setText(code + QStringLiteral(" - ") + name);
    try {
        CosFetch fetch;
        fetch.FormTag = Window;
        fetch.RecNo = head;
        fCosTempOperation(Window, CosOperation::DelTemp | CosOperation::Fetch, fetch);
        pFollowLines(true);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Cos_DeterminCostObjOfPro::pFollowLines(bool reopen)
{
    if (!ADO_TempOperation.isOpen()) return;
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Cos_TempOperation SET WeightPor = coalesce(Ratio, 0) * ?::numeric / "
                       "100, ScaleCost = round(coalesce(SalePrice, 0) * coalesce(Ratio, 0) / 100, 0) WHERE "
                       "Company = ? AND UserID = ? AND WindowTag = ?"),
        {Edit_Weight->value(), Session.CompanyCode, Session.UserCode, Window});
    if (reopen) pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
}

void TForm_Cos_DeterminCostObjOfPro::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    if (vRNPeriod == 0 || vRNStation == 0) {
        pMsgError(QStringLiteral("ابتدا بایستی ایستگاه ودوره استاندارد تعریف شود"));
        return;
    }
    pClearHeader();
    fCosTempOperation(Window, CosOperation::DelTemp);
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    pUnlock(true);
}

void TForm_Cos_DeterminCostObjOfPro::pBeforeSave()
{
    pFollowLines(false);
}

void TForm_Cos_DeterminCostObjOfPro::pSaveLines()
{
    vRecNo = fSqlValue(QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminCostObjOfPro(?, ?, ?, ?, ?, ?, ?, ?)"),
                       {Session.CompanyCode, Session.UserCode, vRecNo, vRNStation, vRNPeriod, RNHead,
                        Edit_Price->value(), Edit_Weight->value()})
                 .toInt();
    vHeadStation = vRNStation;
    vHeadPeriod = vRNPeriod;
    pReadHeaders();
}

void TForm_Cos_DeterminCostObjOfPro::AclUndoExecute()
{
    if (vRecNo)
        pShowHeader(vRecNo);
    else
        pClearHeader();
    TForm_Cos_StationLines::AclUndoExecute();
}

void TForm_Cos_DeterminCostObjOfPro::AclDeleteExecute()
{
    if (!vRecNo || fVerbDenied(Verb::Delete)) return;
    if (fMsgDelete() != mrYes) return;
    if (!fInTransaction([this] {
            pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_DeleteDeterminCostObjOfPro(?, ?)"),
                     {Session.CompanyCode, vRecNo});
        }))
        return;
    pClearHeader();
    pReadHeaders();
    if (fReload()) pBalloonStatus(8);
}
