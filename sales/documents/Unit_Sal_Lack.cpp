#include "documents/Unit_Sal_Lack.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QToolBar>

TForm_Sal_Lack::TForm_Sal_Lack(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_Lack"));
    setWindowTitle(QStringLiteral("ليست اقلام فاقد موجودي کافي"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    MyDBGrid_Usance = fListGrid(&ADO_Usance,
                                {{QStringLiteral("ProcessName"), QStringLiteral("نام فرایند")},
                                 {QStringLiteral("FormName"), QStringLiteral("نام فرم")},
                                 {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند")},
                                 {QStringLiteral("CustomerName"), QStringLiteral("نام مشتری")},
                                 {QStringLiteral("NameCellar"), QStringLiteral("نام انبار")},
                                 {QStringLiteral("BarCode"), QStringLiteral("بارکد")},
                                 {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                 {QStringLiteral("ObjectName"), QStringLiteral("نام کالا")},
                                 {QStringLiteral("RsvExtant"), QStringLiteral("موجودي رزرو شده")},
                                 {QStringLiteral("Qty"), QStringLiteral("مقدار قابل سفارش")},
                                 {QStringLiteral("Lack"), QStringLiteral("کسري موجودي")},
                                 {QStringLiteral("RealExtant"), QStringLiteral("موجودي قابل فروش")}},
                                this);
    MyDBGrid_Usance->setObjectName(QStringLiteral("MyDBGrid_Usance"));

    Panel_Info = new QGroupBox(this);
    auto *info = new QFormLayout(Panel_Info);
    const auto figure = [this](const char *name) {
        auto *edit = new TMyEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        return edit;
    };
    MyEdit_DebrisValue = figure("MyEdit_DebrisValue");
    MyEdit_RsvExtant = figure("MyEdit_RsvExtant");
    MyEdit_SumTot = figure("MyEdit_SumTot");
    info->addRow(QStringLiteral("موجودی کالا:"), MyEdit_DebrisValue);
    info->addRow(QStringLiteral("موجودی رزرو شده:"), MyEdit_RsvExtant);
    info->addRow(QStringLiteral("موجودی قابل فروش:"), MyEdit_SumTot);

    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        const QString title = windowTitle();
        if (!fExcelExportAllowed(this, title)) return;
        try {
            TForm_Main_ExportTo window(this);
            window.AddFieldToLisBox(&ADO_Usance, MyDBGrid_Usance, title, title);
            fShowFormModal(window);
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    });
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast, AclPrinting, AclPrintPreview, AclPrintSetup,
                         AclExportTo, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Panel_Info);
    layout->addWidget(MyDBGrid_Usance, 1);
    setDataSet(&ADO_Usance);
    resize(860, 480);
}

void TForm_Sal_Lack::FormInit(const QString &sql, const QVariantList &values, int top, int left)
{
    if (top != 0 || left != 0) move(left, top);
    ADO_Usance.close();
    if (sql.isEmpty()) return;
    ADO_Usance.setSql(sql, values);
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ADO_Usance.open();
        QApplication::restoreOverrideCursor();
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(error);
    }
    pFillInfo();
    AclSearchExecute();
}

void TForm_Sal_Lack::ColumnHide(int index)
{
    TDBGridColumns &columns = MyDBGrid_Usance->Columns();
    if (index >= 0 && index < columns.Count()) columns.Items(index)->SetVisible(false);
}

// The item's stock, what others keep reserved of it and what is left to sell, over the rows listed.
void TForm_Sal_Lack::pFillInfo()
{
    double stock = 0, reserved = 0;
    for (int row = 0; ADO_Usance.isOpen() && row < ADO_Usance.rowCount(); ++row) {
        stock += ADO_Usance.valueAt(row, QStringLiteral("Extant")).toDouble();
        reserved += ADO_Usance.valueAt(row, QStringLiteral("RsvExtant")).toDouble();
    }
    MyEdit_DebrisValue->setText(InsertComma(QString::number(stock, 'f', 0)));
    MyEdit_RsvExtant->setText(InsertComma(QString::number(reserved, 'f', 0)));
    MyEdit_SumTot->setText(InsertComma(QString::number(stock - reserved, 'f', 0)));
}

void TForm_Sal_Lack::pPrint(int mode)
{
    if (mode != 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    if (!ADO_Usance.isOpen()) return;
    pReportQuery(mode, QStringLiteral("Tbl_Sal_TempCellarExtant"), windowTitle(), ADO_Usance);
}

void pRegisterSalDocumentExtraForms()
{
    Registry::pRegisterFormClass<TForm_Sal_Lack>("TForm_Sal_Lack");
}
