#include "macro/Unit_Mac_SendDataMacro.h"

#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "macro/Unit_Mac_Reception.h"
#include "text/Unit_SolarDate.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

namespace {
TMyEdit *fDateEdit(QWidget *parent, const char *name)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMode(edShamsiDate);
    edit->setInputMask(QStringLiteral("9999/99/99"));
    edit->setText(Session.TodaySolar);
    return edit;
}

class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

TForm_Mac_SendDataMacro::TForm_Mac_SendDataMacro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Mac_SendDataMacro"));
    setWindowTitle(QStringLiteral("دریافت اطلاعات و اعمال فرایندها"));
    setLayoutDirection(Qt::RightToLeft);

    ComboBox_Macro = new QComboBox(this);
    ComboBox_Macro->setObjectName(QStringLiteral("ComboBox_Macro"));
    try {
        QSqlQuery query =
            fOpenQuery(QStringLiteral("SELECT RowId, Title FROM Tbl_Mac_SetupMacro WHERE Company = ?"
                                      " AND UserID = ? ORDER BY RowId"),
                       {Session.CompanyCode, Session.UserCode});
        while (query.next())
            ComboBox_Macro->addItem(query.value(1).toString(), query.value(0).toInt());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    ComboBox_Macro->setCurrentIndex(-1);

    MyEdit_FromDateOutside = fDateEdit(this, "MyEdit_FromDateOutside");
    MyEdit_ToDateOutside = fDateEdit(this, "MyEdit_ToDateOutside");
    MyEdit_ToDateOutside->clear();
    Button_Outside = new QPushButton(QStringLiteral("فراخوانی از سیستم جانبی"), this);
    Button_Outside->setObjectName(QStringLiteral("Button_Outside"));
    MyEdit_FromDateSale = fDateEdit(this, "MyEdit_FromDateSale");
    MyEdit_ToDateSale = fDateEdit(this, "MyEdit_ToDateSale");
    Button_Sale = new QPushButton(QStringLiteral("فراخوانی از فروش"), this);
    Button_Sale->setObjectName(QStringLiteral("Button_Sale"));
    Button_Store = new QPushButton(QStringLiteral("فراخوانی از فروشگاهی"), this);
    Button_Store->setObjectName(QStringLiteral("Button_Store"));
    Button_Excel = new QPushButton(QStringLiteral("فراخوانی از اکسل"), this);
    Button_Excel->setObjectName(QStringLiteral("Button_Excel"));
    auto *exit = new QPushButton(QStringLiteral("خروج"), this);
    exit->setShortcut(Qt::Key_Escape);

    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("انتخاب الگو :"), ComboBox_Macro);
    auto *outside = new QGroupBox(QStringLiteral("دریافت از سیستم های جانبی"), this);
    auto *outsideLayout = new QFormLayout(outside);
    outsideLayout->addRow(QStringLiteral("از تـاريـخ :"), MyEdit_FromDateOutside);
    outsideLayout->addRow(QStringLiteral("تا تـاريـخ :"), MyEdit_ToDateOutside);
    outsideLayout->addRow(Button_Outside);
    auto *sale = new QGroupBox(QStringLiteral("دریافت از سیستم فروش"), this);
    auto *saleLayout = new QFormLayout(sale);
    saleLayout->addRow(QStringLiteral("از تـاريـخ :"), MyEdit_FromDateSale);
    saleLayout->addRow(QStringLiteral("تا تـاريـخ :"), MyEdit_ToDateSale);
    auto *saleButtons = new QHBoxLayout;
    saleButtons->addWidget(Button_Sale);
    saleButtons->addWidget(Button_Store);
    saleLayout->addRow(saleButtons);
    auto *excel = new QGroupBox(QStringLiteral("دریافت از اکسل"), this);
    auto *excelLayout = new QHBoxLayout(excel);
    excelLayout->addWidget(Button_Excel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(outside);
    layout->addWidget(sale);
    layout->addWidget(excel);
    layout->addWidget(exit, 0, Qt::AlignLeft);

    connect(Button_Outside, &QPushButton::clicked, this, &TForm_Mac_SendDataMacro::pReceiveOutside);
    connect(Button_Excel, &QPushButton::clicked, this, &TForm_Mac_SendDataMacro::pReceiveExcel);
    connect(Button_Sale, &QPushButton::clicked, this, &TForm_Mac_SendDataMacro::pReceiveSale);
    connect(Button_Store, &QPushButton::clicked, this, &TForm_Mac_SendDataMacro::pReceiveStore);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 440);
}

QVariantMap TForm_Mac_SendDataMacro::fMacro(MacroSend send)
{
    QVariantMap macro;
    if (ComboBox_Macro->currentIndex() >= 0) {
        try {
            macro = MacroReception::fTemplate(ComboBox_Macro->currentData().toInt());
        } catch (const SqlError &error) {
            pMsgSqlError(error);
            return {};
        }
    }
    if (macro.isEmpty()) {
        pMsgError(QStringLiteral("الگو انتخاب نشده!"));
        return {};
    }
    const QString missing = MacroReception::fMissingProcess(macro, send);
    if (missing.isEmpty()) return macro;
    pMsgSelect(missing);
    return {};
}

bool TForm_Mac_SendDataMacro::fDates()
{
    if (fValidSolarDate(MyEdit_FromDateSale->text()) && fValidSolarDate(MyEdit_ToDateSale->text()))
        return true;
    pMsgInvalid(QStringLiteral("تاریخ"));
    return false;
}

void TForm_Mac_SendDataMacro::pTell(const MacroOutcome &outcome)
{
    if (outcome.Staged == 0 && outcome.StagingFailures.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد") + u'\n');
        return;
    }
    const QStringList lines = MacroReception::fRefusalLines(outcome);
    if (lines.isEmpty()) {
        if (outcome.Issued.isEmpty())
            pMsgInfo(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"));
        else
            Form_MyMsgDialog()->MyDialog(QString(), QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"),
                                         outcome.Issued.join(u'\n'), QString(), QString(),
                                         TypeAlarm::msgInformation, TypeBtn::BtnOk | TypeBtn::BtnMore, false);
        return;
    }
    Form_MyMsgDialog()->MyDialog(QString(), QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                 lines.join(u'\n'), QString(), QString(), TypeAlarm::msgError,
                                 TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}

void TForm_Mac_SendDataMacro::pReceiveOutside()
{
    const QVariantMap macro = fMacro(MacroSend::Workbook);
    if (macro.isEmpty()) return;
    if (!fValidSolarDate(MyEdit_FromDateOutside->text())) {
        pMsgInvalid(QStringLiteral("از تاریخ"));
        return;
    }
    if (!fValidSolarDate(MyEdit_ToDateOutside->text())) {
        pMsgInvalid(QStringLiteral("تا تاریخ"));
        return;
    }
    try {
        WaitCursor wait;
        pTell(MacroReception::fReceiveOutside(macro, MyEdit_FromDateOutside->text(),
                                              MyEdit_ToDateOutside->text()));
    } catch (const SqlError &) {
        pMsgError(QStringLiteral("مشکلی در اجرای عملیات بوجود آمده است!"));
    }
}

void TForm_Mac_SendDataMacro::pReceiveExcel()
{
    const QVariantMap macro = fMacro(MacroSend::Workbook);
    if (macro.isEmpty()) return;
    const QString path = fOpenFileDialog(this, QStringLiteral("فراخوانی از اکسل"), FileFilter::fWorkbook());
    if (path.isEmpty()) return;
    QList<QVariantMap> rows;
    QString error;
    if (!MacroReception::fReadWorkbook(path, rows, error)) {
        pMsgError(QStringLiteral("خطا در خواندن فايل اکسل"));
        return;
    }
    try {
        WaitCursor wait;
        const MacroOutcome outcome = MacroReception::fReceive(macro, MacroSend::Workbook, rows);
        pTell(outcome);
    } catch (const SqlError &) {
        pMsgError(QStringLiteral("مشکلی در اجرای عملیات بوجود آمده است!"));
    }
}

void TForm_Mac_SendDataMacro::pReceiveSale()
{
    const QVariantMap macro = fMacro(MacroSend::SaleDocuments);
    if (macro.isEmpty() || !fDates()) return;
    try {
        WaitCursor wait;
        const MacroOutcome outcome = MacroReception::fReceive(
            macro, MacroSend::SaleDocuments,
            MacroReception::fSaleDocumentRows(macro, MyEdit_FromDateSale->text(), MyEdit_ToDateSale->text()));
        pTell(outcome);
    } catch (const SqlError &) {
        pMsgError(QStringLiteral("مشکلی در اجرای عملیات بوجود آمده است!"));
    }
}

void TForm_Mac_SendDataMacro::pReceiveStore()
{
    const QVariantMap macro = fMacro(MacroSend::ShopInvoices);
    if (macro.isEmpty() || !fDates()) return;
    try {
        WaitCursor wait;
        const MacroOutcome outcome = MacroReception::fReceive(
            macro, MacroSend::ShopInvoices,
            MacroReception::fShopInvoiceRows(MyEdit_FromDateSale->text(), MyEdit_ToDateSale->text()));
        pTell(outcome);
    } catch (const SqlError &) {
        pMsgError(QStringLiteral("مشکلی در اجرای عملیات بوجود آمده است!"));
    }
}
