#include "items/Unit_Clr_ObjectBarCode.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_ObjectBarCodeData.h"
#include "items/Unit_Clr_Quantity.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolBar>

namespace {
// Header in row 3, rows from row 4 (0-based 2 and 3): item code, unit, priority, barcode, default value.
constexpr int HeaderRow = 2;
constexpr int FirstRow = 3;

QString fInQuotes(const QString &text)
{
    return u'\'' + text + u'\'';
}
} // namespace

TForm_Clr_ObjectBarCode::TForm_Clr_ObjectBarCode(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_ObjectBarCode", QStringLiteral("بارکد کالا"),
                      QStringLiteral("Tbl_Clr_ObjectBarCode"), 0, 0, 0, QString()},
                     parent)
{
    MyEdit_CodeObject = new TMyEdit(this);
    MyEdit_CodeObject->setReadOnly(true);
    MyEdit_NameObject = new TMyEdit(this);
    MyEdit_NameObject->setReadOnly(true);
    ComboBox_Scruple = new QComboBox(this);
    MyEdit_BarCode = new TMyEdit(this);
    MyEdit_BarCode->setMaxLength(100);
    MyEdit_Priority = new TMyEdit(this);
    MyEdit_Priority->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), MyEdit_Priority));
    MyEdit_DefaultValue = new TMyEdit(this);
    vFieldsLayout->addRow(QStringLiteral("کد کالا :"), MyEdit_CodeObject);
    vFieldsLayout->addRow(QStringLiteral("عنوان کالا :"), MyEdit_NameObject);
    vFieldsLayout->addRow(QStringLiteral("واحد سنجش :"), ComboBox_Scruple);
    vFieldsLayout->addRow(QStringLiteral("بارکد :"), MyEdit_BarCode);
    vFieldsLayout->addRow(QStringLiteral("اولويت :"), MyEdit_Priority);
    vFieldsLayout->addRow(QStringLiteral("مقدار پیش فرض در اسناد :"), MyEdit_DefaultValue);
    vFields.bindText(MyEdit_BarCode, QStringLiteral("BarCode"));
    vFields.bindNumber(MyEdit_Priority, QStringLiteral("Priority"));
    vFields.bindText(MyEdit_DefaultValue, QStringLiteral("DefaultValue"));
    addEditControls({ComboBox_Scruple});
    AclExportExcel =
        fAddAction("AclExportExcel", QStringLiteral("خروجی اکسل"), [this] { AclExportExcelExecute(); });
    AclImportExcel =
        fAddAction("AclImportExcel", QStringLiteral("ورودی از اکسل"), [this] { AclImportExcelExecute(); });
    AclDeleteSelected = fAddAction("AclDeleteSelected", QStringLiteral("حذف انتخاب شده ها"),
                                   [this] { AclDeleteSelectedExecute(); });
    vToolBar->addActions({AclExportExcel, AclImportExcel, AclDeleteSelected, AclExit});
    pAddExchangeActions(QStringLiteral("ObjectBarCode"));
    const SqlStatement rows = fClrBarcodeRows(0);
    pOpenList(rows.sql, rows.values);
    pAddGrid({{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
              {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
              {QStringLiteral("Priority"), QStringLiteral("اولویت")},
              {QStringLiteral("BarCode"), QStringLiteral("بارکد")},
              {QStringLiteral("DefaultValue"), QStringLiteral("مقدار پیش فرض در اسناد")}});
    MyDBGrid_List->SetOptions(MyDBGrid_List->Options() | dgMultiSelect);
    connect(AclDelete, &QAction::enabledChanged, AclDeleteSelected, &QAction::setEnabled);
    AclDeleteSelected->setEnabled(AclDelete->isEnabled());
    connect(AclNew, &QAction::enabledChanged, AclImportExcel, &QAction::setEnabled);
    connect(AclNew, &QAction::enabledChanged, AclExportExcel, &QAction::setEnabled);
}

void TForm_Clr_ObjectBarCode::pManageForm(int rnObject)
{
    vRefObject = rnObject;
    ClrBarcodeItem item;
    ComboBox_Scruple->clear();
    vMainUnit = vSecondUnit = 0;
    if (fClrBarcodeItem(rnObject, &item)) {
        MyEdit_CodeObject->setText(item.code);
        MyEdit_NameObject->setText(item.name);
        vMainUnit = item.mainUnit;
        ComboBox_Scruple->addItem(item.mainName, vMainUnit);
        if (!item.secondUnit.isNull()) {
            vSecondUnit = item.secondUnit.toInt();
            ComboBox_Scruple->addItem(item.secondName, vSecondUnit);
        }
    }
    const SqlStatement rows = fClrBarcodeRows(rnObject);
    ADO_List->setSql(rows.sql, rows.values);
    ADO_List->close();
    ADO_List->open();
    AclSearchExecute();
}

void TForm_Clr_ObjectBarCode::AclFetchExecute()
{
    TForm_Clr_List::AclFetchExecute();
    vRecNo = fRecNo();
    ComboBox_Scruple->setCurrentIndex(
        qMax(0, ComboBox_Scruple->findData(ADO_List->value(QStringLiteral("RNScruple")).toInt())));
}

void TForm_Clr_ObjectBarCode::AclClearExecute()
{
    TForm_Clr_List::AclClearExecute();
    vRecNo = 0;
    ComboBox_Scruple->setCurrentIndex(0);
}

int TForm_Clr_ObjectBarCode::fPriority(int rnObject) const
{
    return fClrNextBarcodePriority(rnObject);
}

QString TForm_Clr_ObjectBarCode::fRefusal(int rnObject, int rnScruple, const QString &barcode, int priority,
                                          int recNo) const
{
    if (rnScruple <= 0) return QStringLiteral("واحد سنجش وارد نشده");
    if (barcode.isEmpty()) return QStringLiteral("بارکد وارد نشده");
    if (fClrBarcodeHeld(barcode, recNo))
        return QStringLiteral("بارکد وارد شده تکراری است:") + fInQuotes(barcode);
    if (fClrBarcodePriorityHeld(rnObject, rnScruple, priority, recNo))
        return QStringLiteral("اولویت وارد شده تکراری است") + fInQuotes(QString::number(priority));
    return {};
}

bool TForm_Clr_ObjectBarCode::fErrorInsert()
{
    if (MyEdit_Priority->text().trimmed().isEmpty())
        MyEdit_Priority->setText(QString::number(fPriority(vRefObject)));
    MyEdit_BarCode->setText(MyEdit_BarCode->text().trimmed());
    const QString refusal =
        fRefusal(vRefObject, ComboBox_Scruple->currentData().toInt(), MyEdit_BarCode->text(),
                 MyEdit_Priority->text().toInt(), vNew ? 0 : vRecNo);
    if (refusal.isEmpty()) return false;
    pMsgError(refusal);
    fSetFocus(MyEdit_BarCode);
    return true;
}

bool TForm_Clr_ObjectBarCode::fBarcodeInUse(int recNo)
{
    // The server holds the same check inside the delete.
    if (!fClrBarcodeInUse(recNo)) return false;
    pMsgError(QStringLiteral("این بارکد در اسناد استفاده شده است"));
    return true;
}

bool TForm_Clr_ObjectBarCode::fInUse()
{
    return fBarcodeInUse(vRecNo);
}

void TForm_Clr_ObjectBarCode::AclDeleteSelectedExecute()
{
    if (ADO_List->isEmpty() || fEditing() || !AclDelete->isEnabled()) return;
    const QList<int> rows = MyDBGrid_List->SelectedRows();
    if (rows.isEmpty() || fVerbDenied(Verb::Delete)) return;
    if (fMsgDelete() != mrYes) return;
    QList<int> keys;
    for (int row : rows)
        keys << ADO_List->valueAt(row, QStringLiteral("RecNo")).toInt();
    int deleted = 0;
    for (int key : std::as_const(keys)) {
        if (fBarcodeInUse(key)) break;
        try {
            pClrDeleteBarcode(key);
            ++deleted;
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    MyDBGrid_List->clearSelection();
    pReadList();
    AclSearchExecute();
    if (deleted > 0) pBalloonStatus(8);
}

void TForm_Clr_ObjectBarCode::pSave()
{
    const ClrBarcode barcode{vRefObject, ComboBox_Scruple->currentData().toInt(), MyEdit_BarCode->text(),
                             MyEdit_Priority->text().toInt(),
                             fQuantityFromText(MyEdit_DefaultValue->text()).toString()};
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), vKeyTable);
        pClrInsertBarcode(vRecNo, barcode);
    } else {
        pClrUpdateBarcode(vRecNo, barcode);
    }
}

void TForm_Clr_ObjectBarCode::pDelete()
{
    pClrDeleteBarcode(vRecNo);
}

QVariantList TForm_Clr_ObjectBarCode::fSavedKey() const
{
    return {vRecNo};
}

bool TForm_Clr_ObjectBarCode::fExportExcel(const QString &path, QString &error)
{
    XlsxWorkbook book;
    XlsxSheet sheet;
    sheet.name = QStringLiteral("لیست بارکد");
    sheet.rightToLeft = true;
    sheet.setValue(0, 0, QStringLiteral("لیست بارکد"));
    const QStringList headers{QStringLiteral("کد کالا"), QStringLiteral("واحد سنجش"),
                              QStringLiteral("اولویت"), QStringLiteral("بارکد"),
                              QStringLiteral("مقدار پیش فرض در اسناد")};
    for (int c = 0; c < headers.size(); ++c)
        sheet.setValue(HeaderRow, c, headers[c]);
    ADO_List->fetchAll();
    for (int r = 0; r < ADO_List->recordCount(); ++r) {
        ADO_List->setRecNo(r + 1);
        sheet.setValue(FirstRow + r, 0, ADO_List->asString(QStringLiteral("CodeObject")));
        sheet.setValue(FirstRow + r, 1, ADO_List->asString(QStringLiteral("NameScruple")));
        sheet.setValue(FirstRow + r, 2, ADO_List->value(QStringLiteral("Priority")).toDouble());
        sheet.setValue(FirstRow + r, 3, ADO_List->asString(QStringLiteral("BarCode")));
        sheet.setValue(FirstRow + r, 4,
                       fQuantityFromText(ADO_List->asString(QStringLiteral("DefaultValue"))).toString());
    }
    book.sheets << sheet;
    return fWriteXlsx(path, book, error);
}

QString TForm_Clr_ObjectBarCode::fImportExcel(const QString &path, int &rowsRead)
{
    rowsRead = 0;
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty())
        return QStringLiteral("خطا در خواندن فایل اکسل");
    const XlsxSheet &sheet = book.sheets.first();
    auto cell = [&](int row, int column) {
        const QVariant v = sheet.value(row, column);
        // Numbers typed into text columns arrive as doubles: 12 rather than 12.0.
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'f', 8)
                .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
        return v.toString().trimmed();
    };
    QStringList refused;
    pBeginTrans(true, vKeySchema, vKeyTable);
    try {
        for (int row = FirstRow; row < sheet.rowCount() && !cell(row, 3).isEmpty(); ++row) {
            ++rowsRead;
            const QString code = cell(row, 0);
            const QString unit = cell(row, 1);
            ClrBarcodeItem item;
            if (!fClrBarcodeImportItem(code, vRefObject, &item)) {
                refused << QStringLiteral("کد کالای ") + fInQuotes(code) + QStringLiteral(" نامعتبر است!");
                continue;
            }
            const int rnObject = item.recNo;
            int rnScruple = 0;
            if (unit.isEmpty() || unit == u"1" || unit == item.mainName.trimmed())
                rnScruple = item.mainUnit;
            else if (!item.secondUnit.isNull() && (unit == u"2" || unit == item.secondName.trimmed()))
                rnScruple = item.secondUnit.toInt();
            if (rnScruple == 0) {
                refused << QStringLiteral("واحد سنجش کالای") + fInQuotes(code) +
                               QStringLiteral(" نامعتبر است!");
                continue;
            }
            const int priority = cell(row, 2).isEmpty() ? 1 : cell(row, 2).toInt();
            const QString barcode = cell(row, 3);
            const QString defaultValue = cell(row, 4).isEmpty() ? QStringLiteral("1") : cell(row, 4);
            if (fRefusal(rnObject, rnScruple, barcode, priority, 0)
                    .startsWith(QStringLiteral("بارکد وارد شده"))) {
                refused << QStringLiteral("در کد کالای ") + fInQuotes(code) +
                               QStringLiteral("بارکد تکراری است");
                continue;
            }
            if (!fRefusal(rnObject, rnScruple, barcode, priority, 0).isEmpty()) {
                refused << QStringLiteral("در کد کالای ") + fInQuotes(code) +
                               QStringLiteral("اولویت تکراری است");
                continue;
            }
            try {
                pClrInsertBarcode(
                    fGeneratePK(QStringLiteral("dbo"), vKeyTable),
                    {rnObject, rnScruple, barcode, priority, fQuantityFromText(defaultValue).toString()});
            } catch (const SqlError &e) {
                // Only this row's statement is undone; the others stay.
                refused << QStringLiteral("در کد کالای ") + fInQuotes(code) + u' ' + e.text;
            }
        }
        pCommitTrans(true);
    } catch (const SqlError &e) {
        pRollbackTrans(true);
        return e.text;
    }
    return refused.join(QStringLiteral("\r\n"));
}

void TForm_Clr_ObjectBarCode::AclExportExcelExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    const QString path =
        fSaveFileDialog(this, QStringLiteral("لیست بارکد"), QStringLiteral("فايل هاي اکسل (*.xlsx)"));
    if (path.isEmpty()) return;
    QString error;
    if (!fExportExcel(path, error)) pMsgError(error);
}

void TForm_Clr_ObjectBarCode::AclImportExcelExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), 1033, 0, true)) return;
    pMsgError(QStringLiteral(
        "برای ورود اطلاعات از فرمت گزارش اکسل در همین فرم استفاده کنید؛ \r همچنین می توان به "
        "جای وارد کردن نام واحد سنجش، عدد 1 را بجای واحد اصلی و 2  را بجای واحد فرعی وارد کرد!"));
    const QString path =
        fOpenFileDialog(this, QStringLiteral("ورودی از اکسل"), QStringLiteral("فايل هاي اکسل (*.xlsx)"));
    if (path.isEmpty()) return;
    if (fEditing()) AclUndoExecute();
    int rowsRead = 0;
    const QString refused = fImportExcel(path, rowsRead);
    if (rowsRead == 0) {
        pMsgInfo(refused.isEmpty() ? QStringLiteral("هیچ سطر معتبری وجود ندارد") : refused);
        return;
    }
    if (refused.isEmpty())
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                     refused, QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
    pReadList();
    AclSearchExecute();
}
