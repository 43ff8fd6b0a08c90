#include "costing/Unit_Clr_ObjectBuyDeclaration.h"

#include "Unit_Clr_ExcelImport.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSqlQuery>
#include <QToolBar>

namespace {
const QString RowsSql = QStringLiteral(
    "SELECT r.Row, r.RefObject, r.RefScruple, o.CodeObject, o.NameObject, s.NameScruple, r.Rate, "
    "r.IndexTypePrice, CASE r.IndexTypePrice WHEN 1 THEN 'قطعي' ELSE 'غير قطعي' END AS TypePrice "
    "FROM Tbl_Clr_DetailObjectBuyDeclaration r JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND "
    "o.RecNo = r.RefObject LEFT JOIN Tbl_Clr_DefineScruple s ON s.RecNo = r.RefScruple "
    "WHERE r.Company = ? AND r.RefRecNo = ? ORDER BY r.Row");
} // namespace

TForm_Clr_ObjectBuyDeclaration::TForm_Clr_ObjectBuyDeclaration(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_ObjectBuyDeclaration", QStringLiteral("اعلامیه بهای خرید تعدیل شده"),
                      QStringLiteral("Tbl_Clr_HeadObjectBuyDeclaration"), 3116, 3117, 3181, QString(), false},
                     parent)
{
    MyEdit_DocumentNo = new TMyEdit(this);
    MyEdit_DocumentNo->setReadOnly(true);
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_StartDate->SetEditMode(edShamsiDate);
    MyEdit_FullDes = new TMyEdit(this);
    MyEdit_FullDes->setMaxLength(500);
    Label_Status = new QLabel(this);
    vFieldsLayout->addRow(QStringLiteral("شـمـاره :"), MyEdit_DocumentNo);
    vFieldsLayout->addRow(QStringLiteral("تاريخ شروع :"), MyEdit_StartDate);
    vFieldsLayout->addRow(QStringLiteral("شرح:"), MyEdit_FullDes);
    vFieldsLayout->addRow(QStringLiteral("وضــعـيـت :"), Label_Status);
    vFields.bindText(MyEdit_StartDate, QStringLiteral("StartDate"));
    vFields.bindText(MyEdit_FullDes, QStringLiteral("FullDes"));

    AclCopy = fAddAction("AclCopy", QStringLiteral("کپي سند"),
                         [this] { pStep(QStringLiteral("copy"), QStringLiteral("سند کپی شد.")); });
    AclConf = fAddAction("AclConf", QStringLiteral("تاييد"), [this] {
        pStep(QStringLiteral("confirm"), QStringLiteral("اسناد انتخابی تایید شدند."));
    });
    AclReConf = fAddAction("AclReConf", QStringLiteral("برگشت از تاييد"), [this] {
        pStep(QStringLiteral("reconfirm"), QStringLiteral("سند انتخابی برگشت از تایید شد."));
    });
    AclDisproof = fAddAction("AclDisproof", QStringLiteral("ابطال"), [this] {
        pStep(QStringLiteral("void"), QStringLiteral("سند انتخابی ابطال شد."));
    });
    AclResume = fAddAction("AclResume", QStringLiteral("برگشت از ابطال"), [this] {
        pStep(QStringLiteral("resume"), QStringLiteral("سند انتخابی برگشت از ابطال شد."));
    });
    vToolBar->addActions({AclCopy, AclConf, AclReConf, AclDisproof, AclResume, AclExit});

    pOpenList(QStringLiteral(
                  "SELECT h.RecNo, h.Company, h.DocumentNo, h.DayNo, h.StartDate, h.FullDes, h.IndexStatus, "
                  "i.UserName AS IssuantName, s.UserName AS SeconderName, CASE h.IndexStatus WHEN 1 THEN "
                  "'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'ابطال' END AS Status "
                  "FROM Tbl_Clr_HeadObjectBuyDeclaration h JOIN Tbl_Main_DefineFiscalYear y ON "
                  "y.Company = h.Company AND y.RecNo = h.RNFiscalYear "
                  "LEFT JOIN Tbl_Main_DefineUser i ON i.Company = h.Company AND i.UserID = h.IssuantId "
                  "LEFT JOIN Tbl_Main_DefineUser s ON s.Company = h.Company AND s.UserID = h.SeconderId "
                  "WHERE h.Company = ? AND y.StartFiscalYear = ? ORDER BY h.DocumentNo"),
              {Session.CompanyCode, Session.FiscalYearStart});
    pAddGrid({{QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
              {QStringLiteral("StartDate"), QStringLiteral("تاريخ")},
              {QStringLiteral("IssuantName"), QStringLiteral("صادر کننده")},
              {QStringLiteral("SeconderName"), QStringLiteral("تاييد کننده")},
              {QStringLiteral("Status"), QStringLiteral("وضعيت")}});

    // The rows: entered by item code, rate and kind of price while editing.
    auto *entry = new QHBoxLayout;
    MyEdit_CodeObject = new TMyEdit(this);
    MyEdit_Rate = new TMyEdit(this);
    ComboBox_TypePrice = new QComboBox(this);
    ComboBox_TypePrice->addItem(QStringLiteral("قطعي"), 1);
    ComboBox_TypePrice->addItem(QStringLiteral("غير قطعي"), 2);
    entry->addWidget(new QLabel(QStringLiteral("کد کالا :"), this));
    entry->addWidget(MyEdit_CodeObject);
    entry->addWidget(new QLabel(QStringLiteral("مبلغ :"), this));
    entry->addWidget(MyEdit_Rate);
    entry->addWidget(ComboBox_TypePrice);
    auto *rowBar = new QToolBar(this);
    AclAddRow = fAddAction("AclAddRow", QStringLiteral("افزودن ردیف"), [this] { AclAddRowExecute(); });
    AclDeleteRow = fAddAction("AclDeleteRow", QStringLiteral("حذف ردیف"), [this] {
        if (!ADO_Detail->isEmpty()) ADO_Detail->deleteRecord();
    });
    AclImportFromExcel = fAddAction("ToolButton_ImportFromExcell", QStringLiteral("ورودی از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    rowBar->addActions({AclAddRow, AclDeleteRow, AclImportFromExcel});
    entry->addWidget(rowBar);
    entry->addStretch();
    static_cast<QBoxLayout *>(layout())->addLayout(entry);
    ADO_Detail = new DataSet(this);
    ADO_Detail->setCachedUpdates(true);
    ADO_Detail->setSql(RowsSql, {Session.CompanyCode, 0});
    ADO_Detail->open();
    MyDBGrid_Detail = fListGrid(ADO_Detail,
                                {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                 {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                 {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                 {QStringLiteral("Rate"), QStringLiteral("مبلغ")},
                                 {QStringLiteral("TypePrice"), QStringLiteral("نوع قیمت")}},
                                this);
    layout()->addWidget(MyDBGrid_Detail);
    addEditControls({MyEdit_CodeObject, MyEdit_Rate, ComboBox_TypePrice});
    for (QAction *action : {AclAddRow, AclDeleteRow}) {
        action->setEnabled(false);
        connect(AclOk, &QAction::enabledChanged, action, &QAction::setEnabled);
    }
    connect(AclEdit, &QAction::enabledChanged, this, [this] { pFollowStatus(); });
    // Only the rows of a declaration being issued come from a workbook.
    AclImportFromExcel->setEnabled(false);
    connect(AclOk, &QAction::enabledChanged, AclImportFromExcel,
            [this](bool editing) { AclImportFromExcel->setEnabled(editing && vNew); });
    resize(900, 700);
    AclSearchExecute();
}

void TForm_Clr_ObjectBuyDeclaration::AclSearchExecute()
{
    TForm_Clr_List::AclSearchExecute();
    // The list's grid shows the first row before the rows' controls exist.
    if (!ADO_Detail) return;
    const bool shown = ADO_List->isOpen() && !ADO_List->isEmpty();
    MyEdit_DocumentNo->setText(shown ? ADO_List->value(QStringLiteral("DocumentNo")).toString() : QString());
    Label_Status->setText(shown ? ADO_List->value(QStringLiteral("Status")).toString() : QString());
    pLoadRows(fRecNo());
    pFollowStatus();
}

void TForm_Clr_ObjectBuyDeclaration::pFollowStatus()
{
    if (!AclCopy) return;
    const bool browse = !fEditing();
    const bool shown = ADO_List->isOpen() && !ADO_List->isEmpty();
    const int status = shown ? ADO_List->value(QStringLiteral("IndexStatus")).toInt() : 0;
    AclCopy->setEnabled(browse && shown);
    AclConf->setEnabled(browse && status == 1);
    AclReConf->setEnabled(browse && status == 2);
    AclDisproof->setEnabled(browse && (status == 1 || status == 2));
    AclResume->setEnabled(browse && status == 3);
    if (browse && shown && status != 1) {
        const QSignalBlocker block(AclEdit);
        AclEdit->setEnabled(false);
        AclDelete->setEnabled(false);
    }
}

void TForm_Clr_ObjectBuyDeclaration::pLoadRows(int recNo)
{
    ADO_Detail->setSql(RowsSql, {Session.CompanyCode, recNo});
    ADO_Detail->close();
    ADO_Detail->open();
}

void TForm_Clr_ObjectBuyDeclaration::AclAddRowExecute()
{
    QSqlQuery item =
        fOpenQuery(QStringLiteral("SELECT o.RecNo, o.RNScruple, o.CodeObject, o.NameObject, s.NameScruple "
                                  "FROM Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_DefineScruple s ON "
                                  "s.RecNo = o.RNScruple WHERE o.Company = ? AND o.CodeObject = ?"),
                   {Session.CompanyCode, MyEdit_CodeObject->text().trimmed()});
    if (!item.next()) {
        pMsgError(QStringLiteral("کالا پیدا نشد."));
        return;
    }
    ADO_Detail->append();
    ADO_Detail->setValue(QStringLiteral("RefObject"), item.value(0));
    ADO_Detail->setValue(QStringLiteral("RefScruple"), item.value(1));
    ADO_Detail->setValue(QStringLiteral("CodeObject"), item.value(2));
    ADO_Detail->setValue(QStringLiteral("NameObject"), item.value(3));
    ADO_Detail->setValue(QStringLiteral("NameScruple"), item.value(4));
    ADO_Detail->setValue(QStringLiteral("Rate"), MyEdit_Rate->text().trimmed());
    ADO_Detail->setValue(QStringLiteral("IndexTypePrice"), ComboBox_TypePrice->currentData());
    ADO_Detail->setValue(QStringLiteral("TypePrice"), ComboBox_TypePrice->currentText());
    ADO_Detail->post();
    MyEdit_CodeObject->clear();
    MyEdit_Rate->clear();
}

void TForm_Clr_ObjectBuyDeclaration::AclNewExecute()
{
    TForm_Clr_List::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_DocumentNo->clear();
    Label_Status->setText(QStringLiteral("موقت"));
    MyEdit_StartDate->setText(Session.TodaySolar);
    pLoadRows(0);
}

bool TForm_Clr_ObjectBuyDeclaration::fErrorInsert()
{
    const QString date = MyEdit_StartDate->text();
    if (!fValidSolarDate(date)) {
        pMsgInvalid(QStringLiteral("تاریخ"));
    } else if (date < Session.FiscalYearStart || date > Session.FiscalYearEnd) {
        pMsgError(QStringLiteral("تاریخ ورودی باید در محدوده سال مالی باشد."));
    } else {
        return false;
    }
    fSetFocus(MyEdit_StartDate);
    return true;
}

void TForm_Clr_ObjectBuyDeclaration::pSave()
{
    QJsonArray rows;
    for (int r = 0; r < ADO_Detail->recordCount(); ++r)
        rows.append(QJsonObject{
            {QStringLiteral("RefObject"), ADO_Detail->valueAt(r, QStringLiteral("RefObject")).toInt()},
            {QStringLiteral("RefScruple"), ADO_Detail->valueAt(r, QStringLiteral("RefScruple")).toInt()},
            {QStringLiteral("Rate"), ADO_Detail->valueAt(r, QStringLiteral("Rate")).toString()},
            {QStringLiteral("IndexTypePrice"),
             ADO_Detail->valueAt(r, QStringLiteral("IndexTypePrice")).toInt()}});
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Clr.SP_SaveBuyDeclaration(?, ?, ?, ?, ?, ?::jsonb)"),
                             {vNew ? 0 : fRecNo(), Session.FiscalYearStart, MyEdit_DocumentNo->text().toInt(),
                              MyEdit_StartDate->text(), MyEdit_FullDes->text(),
                              QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
    vSavedRecNo = q.next() ? q.value(0).toInt() : 0;
}

void TForm_Clr_ObjectBuyDeclaration::pDelete()
{
    fOpenQuery(QStringLiteral("SELECT Clr.SP_SetBuyDeclarationStatus(?, 'delete')"), {fRecNo()});
}

QVariantList TForm_Clr_ObjectBuyDeclaration::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Clr_ObjectBuyDeclaration::pStep(const QString &action, const QString &message)
{
    if (ADO_List->isEmpty() || fEditing()) return;
    const int recNo = fRecNo();
    int shown = recNo;
    if (!fInTransaction([&] {
            QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Clr.SP_SetBuyDeclarationStatus(?, ?, ?)"),
                                     {recNo, action, Session.TodaySolar});
            if (q.next()) shown = q.value(0).toInt();
        }))
        return;
    pReadList();
    ADO_List->locate({QStringLiteral("RecNo")}, {shown});
    AclSearchExecute();
    pMsgInfo(message);
}

void TForm_Clr_ObjectBuyDeclaration::AclImportFromExcelExecute()
{
    if (!fEditing() || !vNew) return;
    const QString path = fOpenFileDialog(this, QStringLiteral("ورودی از اکسل"), FileFilter::fWorkbook());
    if (path.isEmpty()) return;
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty()) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return;
    }
    const XlsxSheet &sheet = book.sheets.first();
    QJsonArray rows;
    for (int row = 3; row < sheet.rowCount() && !fCellText(sheet, row, 2).isEmpty(); ++row)
        rows.append(QJsonObject{{QStringLiteral("Row"), row + 1},
                                {QStringLiteral("BarCode"), fCellText(sheet, row, 1)},
                                {QStringLiteral("ObjectCode"), fCellText(sheet, row, 2)},
                                {QStringLiteral("Rate"), fCellText(sheet, row, 7)},
                                {QStringLiteral("IndexTypePrice"), fCellText(sheet, row, 8)}});
    if (rows.isEmpty()) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد"));
        return;
    }
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM Clr.Fun_BuyDeclarationSheetRows(?::jsonb)"),
                             {QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
    pLoadRows(0);
    QStringList refused;
    while (q.next()) {
        if (!q.value(QStringLiteral("Error")).isNull()) {
            refused << q.value(QStringLiteral("Error")).toString();
            continue;
        }
        ADO_Detail->append();
        for (const char *field :
             {"RefObject", "RefScruple", "CodeObject", "NameObject", "NameScruple", "Rate", "IndexTypePrice"})
            ADO_Detail->setValue(QLatin1String(field), q.value(QLatin1String(field)));
        ADO_Detail->setValue(QStringLiteral("TypePrice"),
                             q.value(QStringLiteral("IndexTypePrice")).toInt() == 1
                                 ? QStringLiteral("قطعي")
                                 : QStringLiteral("غير قطعي"));
        ADO_Detail->post();
    }
    ClrExcelImport::pShowOutcome(refused);
}
