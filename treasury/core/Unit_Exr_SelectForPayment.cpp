#include "core/Unit_Exr_SelectForPayment.h"

#include "core/Unit_Exr_ExchequerPurpose.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHash>
#include <QRadioButton>
#include <QToolBar>

namespace {
const QString PicksSql = QStringLiteral(
    "SELECT AutoNumber, DocumentNo, DocumentDate, NameFormal, ServiceName, SumTot, SumTotValuta"
    " FROM Tbl_Exr_TempSelectForPayment WHERE Company = ? AND UserID = ? AND RefRecNo = ? ORDER BY AutoNumber");

void pPurposeColumns(TForm_MultiList &list, bool lines)
{
    list.ColumnClear();
    list.ColumnAdd(lines ? QStringLiteral("KindOfServiceName") : QStringLiteral("NameKind"),
                   QStringLiteral("نوع خرید "), QStringLiteral("100"), QStringLiteral("Char"),
                   QStringLiteral("edNone"), QStringLiteral("50"));
    list.ColumnAdd(QStringLiteral("DocumentNo"), QStringLiteral("شماره خرید "), QStringLiteral("100"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("DocumentDate"), QStringLiteral("تاریخ خرید "), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("تامیین کننده"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    if (lines)
        list.ColumnAdd(QStringLiteral("ServiceName"), QStringLiteral("عنوان هزینه"), QStringLiteral("100"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("SumTot"), QStringLiteral("مبلغ"), QStringLiteral("100"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("20"), {}, true);
    list.ColumnAdd(QStringLiteral("SumTotValuta"), QStringLiteral("مبلغ ارزی"), QStringLiteral("100"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("20"), {}, true);
    list.ConfigForm(700);
}

// The treasury's implementation of the request window's purchase purposes.
class TExrSelectForPayment : public ExrPurchasePurposes
{
public:
    // The purposes' version is read before the picks, so that a save in between refuses the request's save.
    void pRead(int request) override
    {
        vVersions[request] = fRecordVersion(QStringLiteral("exr.purchasepurposes"), {QString::number(request)});
        pExecSQL(QStringLiteral("SELECT Exr.SP_ReadPurchasePurposes(?)"), {request});
    }
    Totals fShow(QWidget *owner, int line, bool editable) override
    {
        TForm_Exr_SelectForPayment form(owner);
        form.vRefRecNo = line;
        form.vStatusExr = editable;
        fShowFormModal(form);
        Totals totals;
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT count(DISTINCT (StateFormal, RefFormal, coalesce(RNValuta, 0))), min(StateFormal),"
                           " min(RefFormal), nullif(min(RNValuta), dbo.Fun_Acc_BaseValuta(?)),"
                           " coalesce(sum(SumTot), 0)::text, coalesce(sum(SumTotValuta), 0)::text"
                           " FROM Tbl_Exr_TempSelectForPayment WHERE Company = ? AND UserID = ? AND RefRecNo = ?"),
            {Session.CompanyCode, Session.CompanyCode, Session.UserCode, line});
        if (q.next()) {
            totals.groups = q.value(0).toInt();
            totals.stateFormal = q.value(1).toInt();
            totals.refFormal = q.value(2);
            totals.valuta = q.value(3);
            totals.sumTot = fStrToMoney(q.value(4).toString());
            totals.sumTotValuta = fStrToMoney(q.value(5).toString());
        }
        return totals;
    }
    void pDrop(int line) override
    {
        pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_TempSelectForPayment WHERE Company = ? AND UserID = ?"
                                " AND RefRecNo = ?"),
                 {Session.CompanyCode, Session.UserCode, line});
    }
    void pSave(int request) override
    {
        pExecSQL(QStringLiteral("SELECT Exr.SP_SavePurchasePurposes(?, ?)"), {request, vVersions.value(request)});
    }

private:
    // Each request's purposes' version as its picks were read.
    QHash<int, QVariant> vVersions;
};
} // namespace

ExrPurchasePurposes *fExrSelectForPayment()
{
    static TExrSelectForPayment purposes;
    return &purposes;
}

TForm_Exr_SelectForPayment::TForm_Exr_SelectForPayment(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_SelectForPayment"));
    setWindowTitle(QStringLiteral("بابت های پرداخت"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    RadioGroup_Kind = new QGroupBox(QStringLiteral("نوع پرداخت"), this);
    RadioButton_Buy = new QRadioButton(QStringLiteral("بابت خرید"), RadioGroup_Kind);
    RadioButton_Personnel = new QRadioButton(QStringLiteral("بابت پرسنل"), RadioGroup_Kind);
    RadioButton_Buy->setChecked(true);
    auto *kinds = new QHBoxLayout(RadioGroup_Kind);
    kinds->addWidget(RadioButton_Buy);
    kinds->addWidget(RadioButton_Personnel);
    kinds->addStretch(1);
    connect(RadioButton_Buy, &QRadioButton::toggled, this, [this](bool on) {
        vIndexDocument = on ? QStringLiteral("1999") : QStringLiteral("4999");
    });

    ADO_Select = new DataSet(this);
    MyDBGrid_Select = new TMyDBGrid(this);
    MyDBGrid_Select->setObjectName(QStringLiteral("MyDBGrid_Select"));
    MyDBGrid_Select->SetDataSource(ADO_Select);
    // The amounts are the purchase lines' own, as the server gave them.
    pExrGridColumns(*MyDBGrid_Select, {{"DocumentNo", "شماره خرید", false},
                                       {"DocumentDate", "تاریخ خرید", false},
                                       {"NameFormal", "فروشنده", false},
                                       {"ServiceName", "عنوان خدمت", false},
                                       {"SumTot", "مبلغ خرید", true},
                                       {"SumTotValuta", "مبلغ ارزی", true}});

    QToolBar *toolBar = fExrPickActions(*this, [this] { AclNewExecute(); }, [this] { AclDeleteExecute(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(RadioGroup_Kind);
    layout->addWidget(MyDBGrid_Select, 1);
    setDataSet(ADO_Select);
    resize(860, 420);
}

TForm_Exr_SelectForPayment::~TForm_Exr_SelectForPayment()
{
    setDataSet(nullptr);
}

void TForm_Exr_SelectForPayment::showEvent(QShowEvent *event)
{
    pReadList();
    TFormBase::showEvent(event);
}

void TForm_Exr_SelectForPayment::pReadList()
{
    ADO_Select->close();
    ADO_Select->setSql(PicksSql, {Session.CompanyCode, Session.UserCode, vRefRecNo});
    try {
        ADO_Select->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    const bool empty = !ADO_Select->isOpen() || ADO_Select->isEmpty();
    AclNew->setEnabled(vStatusExr);
    AclDelete->setEnabled(vStatusExr && !empty);
    AclOk->setEnabled(true);
    // The kind changes only while the line has no purposes.
    RadioGroup_Kind->setEnabled(vStatusExr && empty);
}

void TForm_Exr_SelectForPayment::AclNewExecute()
{
    // No source of personnel purposes is kept.
    if (!vStatusExr || vIndexDocument != QLatin1String("1999")) return;
    try {
        TForm_MultiList documents(this);
        pPurposeColumns(documents, false);
        documents.FormInit(
            QStringLiteral("(SELECT ? AS Company, RefRecNo AS RecNo, KindOfService, min(NameKind) AS NameKind,"
                           " min(DocumentNo) AS DocumentNo, min(DocumentDate) AS DocumentDate,"
                           " min(NameFormal) AS NameFormal, sum(SumTot) AS SumTot,"
                           " sum(SumTotValuta) AS SumTotValuta"
                           " FROM Exr.Fun_PurchasePurposeSources(?) GROUP BY RefRecNo, KindOfService, RefFormal) Tbl"),
            QStringLiteral("لیست هزینه ها"), QStringLiteral(" Order By DocumentDate, DocumentNo"),
            {Session.CompanyCode, vRefRecNo}, false, 0, 0, false);
        fShowFormModal(documents);
        const QList<int> document = documents.fChosenRecNos();
        if (document.isEmpty()) return;
        documents.ADO_MultiList->setRecNo(document.first());
        const QVariant chosen = documents.ADO_MultiList->value(QStringLiteral("RecNo"));
        const QVariant kind = documents.ADO_MultiList->value(QStringLiteral("KindOfService"));

        TForm_MultiList lines(this);
        pPurposeColumns(lines, true);
        lines.FormInit(
            QStringLiteral("(SELECT ? AS Company, DRecNo, KindOfService, CASE KindOfService WHEN 1 THEN 'خرید کالا'"
                           " ELSE 'خرید خدمات' END AS KindOfServiceName, DocumentNo, DocumentDate, NameFormal,"
                           " ServiceName, SumTot,"
                           " SumTotValuta"
                           " FROM Exr.Fun_PurchasePurposeSources(?, ?) WHERE KindOfService = ?) Tbl"),
            QStringLiteral("لیست هزینه ها"), QStringLiteral(" Order By DRecNo"),
            {Session.CompanyCode, vRefRecNo, chosen, kind}, true, 0, 0, false);
        fShowFormModal(lines);
        QStringList kinds;
        QStringList rows;
        for (int recNo : lines.fChosenRecNos()) {
            lines.ADO_MultiList->setRecNo(recNo);
            kinds << lines.ADO_MultiList->asString(QStringLiteral("KindOfService"));
            rows << lines.ADO_MultiList->asString(QStringLiteral("DRecNo"));
        }
        if (rows.isEmpty()) return;
        pExecSQL(QStringLiteral("SELECT Exr.SP_AddPurchasePurposes(?, ?::integer[], ?::integer[])"),
                 {vRefRecNo, QString(u'{' + kinds.join(u',') + u'}'), QString(u'{' + rows.join(u',') + u'}')});
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pReadList();
    ADO_Select->last();
}

void TForm_Exr_SelectForPayment::AclDeleteExecute()
{
    if (!vStatusExr || ADO_Select->isEmpty()) return;
    if (fMsgDelete() != mrYes) return;
    try {
        pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_TempSelectForPayment WHERE AutoNumber = ? AND Company = ?"
                                " AND UserID = ?"),
                 {ADO_Select->value(QStringLiteral("AutoNumber")), Session.CompanyCode, Session.UserCode});
        pBalloonStatus(8);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pReadList();
}
