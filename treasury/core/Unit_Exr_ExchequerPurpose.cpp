#include "core/Unit_Exr_ExchequerPurpose.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

namespace {
// What is left of a line for this document: its remainder and what the document paid of it before.
const QString PurposesSql = QStringLiteral(
    "SELECT t.AutoNumber, v.DId, v.RequestNo AS AdvertNo, v.RequestDate, v.ConfirmedAmount,"
    " v.DRemainAmount + coalesce((SELECT p.PaidAmount FROM Tbl_Exr_ExchequerPurpose p WHERE p.Company ="
    " t.Company AND p.RefRecNo = t.RefRecNo AND p.AdvertIndex = 3990 AND p.AdvertRecNo = t.AdvertRecNo), 0)"
    " AS RemainAmount, v.RNValuta, v.NameValuta, v.Recipient, v.RecipientCodeFormal, v.RNPersona, "
    "v.RNCompany,"
    " v.RNAccountBank, v.RNCash, v.Des FROM Tbl_Exr_TempExchequerPurpose t JOIN "
    "View_Exr_RequestFromExchequer v ON v.Company = t.Company"
    " AND v.DId = t.AdvertRecNo WHERE t.Company = ? AND t.UserID = ? AND t.RefRecNo = ? ORDER BY "
    "t.AutoNumber");
} // namespace

namespace {
// The request lines a statement lists, in its order.
QList<int> fLines(const QString &sql, const QVariantList &values)
{
    QList<int> lines;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        lines << q.value(0).toInt();
    return lines;
}
} // namespace

QToolBar *fExrPickActions(TFormBase &form, const std::function<void()> &onNew,
                          const std::function<void()> &onDelete)
{
    form.AclNew->setText(QStringLiteral("جديد"));
    form.AclNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    form.AclDelete->setText(QStringLiteral("حذف"));
    form.AclDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    form.AclOk->setText(QStringLiteral("تاييد"));
    form.AclOk->setShortcut(Qt::Key_F2);
    form.AclExit->setText(QStringLiteral("خروج"));
    for (QAction *action : {form.AclNew, form.AclDelete, form.AclOk}) {
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        action->setVisible(true);
    }
    QObject::connect(form.AclNew, &QAction::triggered, &form, onNew);
    QObject::connect(form.AclDelete, &QAction::triggered, &form, onDelete);
    QObject::connect(form.AclOk, &QAction::triggered, &form, &QDialog::accept);
    auto *toolBar = new QToolBar(&form);
    toolBar->setObjectName(QStringLiteral("ToolBar_Main"));
    toolBar->addActions({form.AclNew, form.AclDelete, form.AclOk, form.AclExit});
    return toolBar;
}

void pExrGridColumns(TMyDBGrid &grid, std::initializer_list<ExrGridColumn> columns)
{
    grid.SetReadOnly(true);
    for (const ExrGridColumn &c : columns) {
        TColumn *column = grid.Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
        if (c.amount) column->SetUseSaparator(true);
    }
}

void pExrRequestColumns(TForm_MultiList &list)
{
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("RequestNo"), QStringLiteral("شماره درخواست"), QStringLiteral("100"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("RequestDate"), QStringLiteral("تاریخ درخواست"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("RemainAmount"), QStringLiteral("مانده قابل پرداخت"), QStringLiteral("100"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("20"), {}, true);
    list.ColumnAdd(QStringLiteral("NameValuta"), QStringLiteral("عنوان ارز"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("Recipient"), QStringLiteral("دریافت کننده"), QStringLiteral("145"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("Des"), QStringLiteral("شرح"), QStringLiteral("145"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ConfigForm(700);
}

void pExrOpenRequestLines(TForm_MultiList &list, const QString &caption, const ExrRequestLines &lines,
                          bool multi)
{
    pExrRequestColumns(list);
    list.FormInit(
        QStringLiteral(
            "(SELECT v.Company, v.DId, v.RequestNo, v.RequestDate, v.DRemainAmount + coalesce(p.PaidAmount, "
            "0)"
            " AS RemainAmount, v.RNValuta, v.CodeValuta, v.NameValuta, v.Recipient, v.RecipientCodeFormal,"
            " v.RNPersona, v.RNCompany, v.RNAccountBank, v.RNCash, v.Des FROM View_Exr_RequestFromExchequer v"
            " LEFT JOIN Tbl_Exr_ExchequerPurpose p ON p.Company = v.Company AND p.RefRecNo = ?"
            " AND p.AdvertIndex = 3990 AND p.AdvertRecNo = v.DId WHERE v.DIndexStatus = 2"
            " AND v.DRemainAmount + coalesce(p.PaidAmount, 0) > 0"
            " AND v.DId <> ALL (string_to_array(coalesce(?, ''), ',')::integer[]) AND NOT EXISTS (SELECT 1"
            " FROM Tbl_Exr_TempExchequerPurpose t WHERE t.Company = v.Company AND t.UserID = ?"
            " AND t.RefRecNo = ? AND t.AdvertRecNo = v.DId) AND (?::integer = 0 OR v.RNPersona = ?)"
            " AND (?::integer = 0 OR v.RNCompany = ?) AND (?::integer = 0 OR v.RNAccountBank = ?)"
            " AND (?::integer = 0 OR v.RNCash = ?) AND (?::integer = 0 OR v.RNValuta IN (SELECT s.RefValuta"
            " FROM Tbl_Acc_StockCash s WHERE s.Company = v.Company AND s.RefCash = ?)) AND (?::integer = 0"
            " OR coalesce(v.RNValuta, dbo.Fun_Acc_BaseValuta(v.Company)) = ?)) Tbl_Test"),
        caption, QStringLiteral(" Order By RequestNo"),
        {lines.refRecNo, lines.named, Session.UserCode, lines.picksOf, lines.persona, lines.persona,
         lines.company, lines.company, lines.account, lines.account, lines.recipientCash, lines.recipientCash,
         lines.stockCash, lines.stockCash, lines.valuta, lines.valuta},
        multi, 0, 0, false);
}

QList<int> fExrPurposeLines(int refRecNo)
{
    return fLines(QStringLiteral("SELECT AdvertRecNo FROM Tbl_Exr_TempExchequerPurpose WHERE Company = ?"
                                 " AND UserID = ? AND RefRecNo = ? ORDER BY AutoNumber"),
                  {Session.CompanyCode, Session.UserCode, refRecNo});
}

void pExrClearPurposes(int refRecNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_TempExchequerPurpose WHERE Company = ? AND UserID = ?"
                            " AND RefRecNo = ?"),
             {Session.CompanyCode, Session.UserCode, refRecNo});
}

namespace {
// The stored purposes of a document picked from its request list: those none of its stored rows names.
const QString ListedSql = QStringLiteral(
    " FROM Tbl_Exr_ExchequerPurpose p WHERE p.Company = ? AND p.RefRecNo = ? AND p.AdvertIndex = 3990"
    " AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d WHERE d.Company = p.Company AND d.RefRecNo ="
    " p.RefRecNo AND d.AdvertIndex = 3990 AND d.AdvertRecNo = p.AdvertRecNo) ORDER BY p.Id");
} // namespace

QList<int> fExrListedPurposes(int refRecNo)
{
    return fLines(QStringLiteral("SELECT p.AdvertRecNo") + ListedSql, {Session.CompanyCode, refRecNo});
}

void pExrResetPurposes(int refRecNo)
{
    pExrClearPurposes(refRecNo);
    if (refRecNo == 0) return;
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Exr_TempExchequerPurpose (Company, UserID, RefRecNo, AdvertRecNo)"
                       " SELECT p.Company, ?, p.RefRecNo, p.AdvertRecNo") +
            ListedSql,
        {Session.UserCode, Session.CompanyCode, refRecNo});
}

TForm_Exr_ExchequerPurpose::TForm_Exr_ExchequerPurpose(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_ExchequerPurpose"));
    setWindowTitle(QStringLiteral("انتخاب بابت جهت خزانه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    ADO_Purpose = new DataSet(this);
    MyDBGrid_Purpose = new TMyDBGrid(this);
    MyDBGrid_Purpose->setObjectName(QStringLiteral("MyDBGrid_Purpose"));
    MyDBGrid_Purpose->SetDataSource(ADO_Purpose);
    pExrGridColumns(*MyDBGrid_Purpose, {{"AdvertNo", "شماره درخواست", false},
                                        {"RequestDate", "تاریخ درخواست", false},
                                        {"ConfirmedAmount", "مبلغ تایید شده", true},
                                        {"RemainAmount", "مانده قابل پرداخت", true},
                                        {"NameValuta", "عنوان ارز", false},
                                        {"Recipient", "دریافت کننده", false},
                                        {"Des", "شرح", false}});

    QToolBar *toolBar = fExrPickActions(*this, [this] { AclNewExecute(); }, [this] { AclDeleteExecute(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Purpose, 1);
    setDataSet(ADO_Purpose);
    resize(900, 420);
}

TForm_Exr_ExchequerPurpose::~TForm_Exr_ExchequerPurpose()
{
    setDataSet(nullptr);
}

void TForm_Exr_ExchequerPurpose::showEvent(QShowEvent *event)
{
    pReadList();
    TFormBase::showEvent(event);
}

void TForm_Exr_ExchequerPurpose::pReadList()
{
    ADO_Purpose->close();
    ADO_Purpose->setSql(PurposesSql, {Session.CompanyCode, Session.UserCode, vRefRecNo});
    try {
        ADO_Purpose->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    AclNew->setEnabled(vStatusExr);
    AclOk->setEnabled(vStatusExr);
    AclDelete->setEnabled(vStatusExr && ADO_Purpose->isOpen() && !ADO_Purpose->isEmpty());
}

void TForm_Exr_ExchequerPurpose::AclNewExecute()
{
    if (!vStatusExr) return;
    TForm_MultiList list(this);
    pExrOpenRequestLines(list, QStringLiteral("لیست درخواست ها"),
                         {vRefRecNo,
                          vRefRecNo,
                          {},
                          vRNPersona,
                          vRNCompany,
                          vRNAccountBank,
                          vRNRecipientCash,
                          vRNCash,
                          vRNValuta},
                         true);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    try {
        for (int recNo : chosen) {
            list.ADO_MultiList->setRecNo(recNo);
            const QString recipient = list.ADO_MultiList->asString(QStringLiteral("RecipientCodeFormal"));
            // Every purpose of one payment is for one recipient.
            if (!ADO_Purpose->isEmpty() || recNo != chosen.first()) {
                const bool same = !fSqlIsEmpty(
                    QStringLiteral(
                        "SELECT 1 FROM Tbl_Exr_TempExchequerPurpose t JOIN View_Exr_RequestFromExchequer v"
                        " ON v.Company = t.Company AND v.DId = t.AdvertRecNo WHERE t.Company = ? AND"
                        " t.UserID = ? AND t.RefRecNo = ? AND v.RecipientCodeFormal = ?"),
                    {Session.CompanyCode, Session.UserCode, vRefRecNo, recipient});
                if (!same) {
                    pMsgError(QStringLiteral("در خواستهای انتخابی باید برای یک شخص باشد."));
                    continue;
                }
            }
            pExecSQL(QStringLiteral("INSERT INTO Tbl_Exr_TempExchequerPurpose (Company, UserID, RefRecNo,"
                                    " AdvertRecNo) VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                     {Session.CompanyCode, Session.UserCode, vRefRecNo,
                      list.ADO_MultiList->value(QStringLiteral("DId"))});
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pReadList();
    ADO_Purpose->last();
}

void TForm_Exr_ExchequerPurpose::AclDeleteExecute()
{
    if (!vStatusExr || ADO_Purpose->isEmpty()) return;
    if (fMsgDelete() != mrYes) return;
    try {
        pExecSQL(
            QStringLiteral("DELETE FROM Tbl_Exr_TempExchequerPurpose WHERE AutoNumber = ? AND Company = ?"
                           " AND UserID = ?"),
            {ADO_Purpose->value(QStringLiteral("AutoNumber")), Session.CompanyCode, Session.UserCode});
        pBalloonStatus(8);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pReadList();
}
