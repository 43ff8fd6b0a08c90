#include "reports/Unit_Sal_CustomerAccount.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QToolBar>

namespace {
QLineEdit *fTotalBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignLeft);
    return box;
}

QString fSeparated(const QVariant &value)
{
    QLocale locale(QLocale::English);
    return locale.toString(value.toDouble(), 'f', 0);
}
} // namespace

TForm_Sal_CustomerAccount::TForm_Sal_CustomerAccount(QWidget *parent) : TFormBase(parent)
{
    ADO_Circuit = fReportWindow(this, QStringLiteral("Form_Sal_CustomerAccount"),
                                QStringLiteral("گردش حساب طرف تجاری"), QStringLiteral("Seq"));
    pBrowseOnly();
    pNoQuestionOnLeaving();
    MyDBGrid_Circuit = new TMyDBGrid(this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    MyDBGrid_Circuit->SetDataSource(ADO_Circuit);
    MyDBGrid_Circuit->SetReadOnly(true);
    MyDBGrid_Circuit->SetShowFilterBar(true);
    MyDBGrid_Circuit->setSelectionBehavior(QAbstractItemView::SelectRows);
    const std::pair<const char *, const char *> columns[] = {{"FormName", "نام فرم"},
                                                             {"DocumentNo", "شماره سند"},
                                                             {"DocumentDate", "تاریخ سند"},
                                                             {"Des", "شرح سند"},
                                                             {"Debtor", "بدهکار"},
                                                             {"Creditor", "بستانکار"},
                                                             {"DebrisDebtor", "مانده بدهکار"},
                                                             {"DebrisCreditor", "مانده بستانکار"},
                                                             {"vDebtor", "بدهکار ارزی"},
                                                             {"vCreditor", "بستانکار ارزی"}};
    for (const auto &[field, caption] : columns) {
        TColumn *column = MyDBGrid_Circuit->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(caption));
        if (QByteArray(field).contains("btor") || QByteArray(field).contains("editor"))
            column->SetUseSaparator(true);
    }
    connect(MyDBGrid_Circuit, &QAbstractItemView::doubleClicked, this, [this] { pShowDocument(); });

    MyEdit_Credit = fTotalBox(this, QStringLiteral("MyEdit_Credit"));
    MyEdit_Remain = fTotalBox(this, QStringLiteral("MyEdit_Remain"));
    MyEdit_vRemain = fTotalBox(this, QStringLiteral("MyEdit_vRemain"));
    auto *panel = new QGroupBox(QStringLiteral("وضعيت حساب"), this);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(new QLabel(QStringLiteral("مبلغ اعتبار مشتري :"), panel));
    panelLayout->addWidget(MyEdit_Credit);
    panelLayout->addWidget(new QLabel(QStringLiteral("جمع مانده حساب ریالی:"), panel));
    panelLayout->addWidget(MyEdit_Remain);
    panelLayout->addWidget(new QLabel(QStringLiteral("جمع مانده حساب ارزی:"), panel));
    panelLayout->addWidget(MyEdit_vRemain);

    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] { pConfPrint(1); });
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pConfPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pConfPrint(3); });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        pExportList(this, ADO_Circuit, MyDBGrid_Circuit, vNameCustomer, windowTitle());
    });
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions(
        {AclFirst, AclBack, AclNext, AclLast, AclPrinting, preview, design, exportTo, AclExit});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Circuit, 1);
    layout->addWidget(panel);
    setDataSet(ADO_Circuit);
    resize(1280, 680);
}

TForm_Sal_CustomerAccount::~TForm_Sal_CustomerAccount()
{
    setDataSet(nullptr);
}

bool TForm_Sal_CustomerAccount::fOpenLines(const QString &sql, const QVariantList &values)
{
    vSql = sql;
    vValues = values;
    MyEdit_Credit->clear();
    MyEdit_Remain->clear();
    MyEdit_vRemain->clear();
    if (!fOpenReport(ADO_Circuit, sql, values)) return false;
    try {
        // Each side rounded to whole rials before the difference.
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT coalesce(max(s.Amount), 0), round(coalesce(sum(s.Debtor), 0), 0)"
                           " - round(coalesce(sum(s.Creditor), 0), 0), coalesce(sum(s.vDebtor), 0)"
                           " - coalesce(sum(s.vCreditor), 0) FROM (") +
                sql + QStringLiteral(") s"),
            values);
        if (q.next()) {
            MyEdit_Credit->setText(fSeparated(q.value(0)));
            MyEdit_Remain->setText(fSeparated(q.value(1)));
            MyEdit_vRemain->setText(fSeparated(q.value(2)));
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}

void TForm_Sal_CustomerAccount::pConfPrint(int mode)
{
    if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) {
        pMsgError(QStringLiteral("!!داده ای برای گزارش نیست"));
        return;
    }
    const QString templateName = vTagPrintFile == QLatin1String("CustomersStatement")
                                     ? QStringLiteral("Rep_Sal_CustomerStatement")
                                     : QStringLiteral("Rep_Sal_CustomerAccount");
    pReportRows(this, mode, templateName, QStringLiteral("گزارش چاپ گردش حساب مشتری"), vSql, vValues);
}

void TForm_Sal_CustomerAccount::pShowDocument()
{
    if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) return;
    const int kind = ADO_Circuit->value(QStringLiteral("ItemTag")).toInt();
    const int recNo = ADO_Circuit->value(QStringLiteral("RecNo")).toInt();
    // Only sale invoices and returns are sale documents; voucher and opening lines open nothing.
    if (recNo <= 0 || (kind != 2 && kind != 3)) return;
    if (fAccessDenied(QStringLiteral("مشاهده سند در گزارش صورت وضعیت"), 3766)) return;
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT RefForm, RefProcess, RecNo, FiscalYear FROM Sal.Tbl_HeadDocument"
                           " WHERE Company = ? AND RecNo = ?"),
            {Session.CompanyCode, recNo});
        if (!q.next()) return;
        Registry::fCallHook(QStringLiteral("TForm_Sal_SaleDocuments.pShowDocument"),
                            {q.value(0), q.value(1), q.value(2), q.value(3)});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
