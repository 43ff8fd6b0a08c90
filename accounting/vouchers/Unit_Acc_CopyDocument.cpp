#include "vouchers/Unit_Acc_CopyDocument.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "controls/Unit_WindowAction.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "vouchers/Unit_Acc_CopyDocumentData.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>

namespace {
constexpr int NewVoucherRight = 455;

TMyDBGrid *fVoucherGrid(DataSet *vouchers, const char *name, QWidget *parent)
{
    TMyDBGrid *grid = fListGrid(vouchers,
                                {{QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                 {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                 {QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند")},
                                 {QStringLiteral("DocumentState"), QStringLiteral("وضعيت")}},
                                parent);
    grid->setObjectName(QLatin1String(name));
    return grid;
}

QGroupBox *fPanel(const QString &caption, QWidget *year, const QString &start, const QString &end,
                  TMyDBGrid *grid, QLabel **startLabel = nullptr, QLabel **endLabel = nullptr)
{
    auto *panel = new QGroupBox(caption);
    auto *from = new QLabel(start);
    auto *to = new QLabel(end);
    if (startLabel) *startLabel = from;
    if (endLabel) *endLabel = to;
    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("سال مالي :")));
    dates->addWidget(year);
    dates->addWidget(new QLabel(QStringLiteral("شروع")));
    dates->addWidget(from);
    dates->addWidget(new QLabel(QStringLiteral("پايان")));
    dates->addWidget(to);
    auto *layout = new QVBoxLayout(panel);
    layout->addLayout(dates);
    layout->addWidget(grid);
    return panel;
}
} // namespace

TForm_Acc_CopyDocument::TForm_Acc_CopyDocument(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Acc_CopyDocument"));
    setWindowTitle(QStringLiteral("کپي اسناد"));
    setLayoutDirection(Qt::RightToLeft);

    DBLookupComboBox_StartFiscalYear = new QComboBox(this);
    DBLookupComboBox_StartFiscalYear->setObjectName(QStringLiteral("DBLookupComboBox_StartFiscalYear"));
    MyDBGrid_StartDocument = fVoucherGrid(&ADO_StartDocument, "MyDBGrid_StartDocument", this);
    MyDBGrid_EndDocument = fVoucherGrid(&ADO_EndDocument, "MyDBGrid_EndDocument", this);
    auto *targetYear = new QLabel(Session.FiscalYearName, this);
    QGroupBox *source = fPanel(QStringLiteral("ليست سندهاي مبدا"), DBLookupComboBox_StartFiscalYear, {}, {},
                               MyDBGrid_StartDocument, &Label_StartFrom, &Label_StartTo);
    QGroupBox *target = fPanel(QStringLiteral("ليست سندهاي مقصد"), targetYear, Session.FiscalYearStart,
                               Session.FiscalYearEnd, MyDBGrid_EndDocument);

    AclCopy =
        fWindowAction(this, "AclCopy", QStringLiteral("کپي سند"), Qt::Key_F5, [this] { AclCopyExecute(); });
    AclKeySwitch = fWindowAction(this, "AclKeySwitch", QStringLiteral("تغيير پنل"), Qt::Key_F11, [this] {
        pHighlight(MyDBGrid_StartDocument->hasFocus() ? MyDBGrid_EndDocument : MyDBGrid_StartDocument);
    });
    AclHelp = fWindowAction(this, "AclHelp", QStringLiteral("راهنما"), Qt::Key_F1,
                            [] { pShowHelp(QStringLiteral("196557055"), QStringLiteral("Acc")); });
    AclExit = fWindowAction(this, "AclExit", QStringLiteral("خروج"), Qt::Key_Escape, [this] { close(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclCopy, AclKeySwitch, AclHelp, AclExit});
    auto *panels = new QHBoxLayout;
    panels->addWidget(source);
    panels->addWidget(target);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(panels);

    try {
        for (const AccFiscalYear &year : fAccFiscalYears())
            DBLookupComboBox_StartFiscalYear->addItem(year.name, QStringList{year.start, year.end});
        const SqlStatement vouchers = fAccCopyYearVouchers(Session.FiscalYearStart);
        ADO_EndDocument.setSql(vouchers.sql, vouchers.values);
        ADO_EndDocument.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    DBLookupComboBox_StartFiscalYear->setCurrentIndex(
        DBLookupComboBox_StartFiscalYear->findText(Session.FiscalYearName));
    DBLookupComboBox_StartFiscalYearClick();
    connect(DBLookupComboBox_StartFiscalYear, &QComboBox::currentIndexChanged, this,
            [this] { DBLookupComboBox_StartFiscalYearClick(); });
    pHighlight(MyDBGrid_StartDocument);
    resize(1000, 560);
}

void TForm_Acc_CopyDocument::DBLookupComboBox_StartFiscalYearClick()
{
    const QStringList dates = DBLookupComboBox_StartFiscalYear->currentData().toStringList();
    Label_StartFrom->setText(dates.value(0));
    Label_StartTo->setText(dates.value(1));
    try {
        ADO_StartDocument.close();
        const SqlStatement vouchers = fAccCopyYearVouchers(dates.value(0));
        ADO_StartDocument.setSql(vouchers.sql, vouchers.values);
        ADO_StartDocument.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_CopyDocument::pHighlight(TMyDBGrid *grid)
{
    for (TMyDBGrid *each : {MyDBGrid_StartDocument, MyDBGrid_EndDocument})
        each->parentWidget()->setStyleSheet(each == grid ? QStringLiteral("QGroupBox { border: 1px solid; }")
                                                         : QString());
    fSetFocus(grid);
}

void TForm_Acc_CopyDocument::AclCopyExecute()
{
    if (DBLookupComboBox_StartFiscalYear->currentText() == Session.FiscalYearName) {
        pMsgError(QStringLiteral("سال مبدا و مقصد يکي مي باشد."));
        return;
    }
    if (ADO_StartDocument.isEmpty() || fAccessDenied(QStringLiteral("ايجاد سند"), NewVoucherRight)) return;
    try {
        const int copy = fAccCopyVoucher(ADO_StartDocument.value(QStringLiteral("RecNo")).toInt());
        pReOpenDataSet(ADO_EndDocument, {});
        ADO_EndDocument.locate({QStringLiteral("RecNo")}, {copy});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
