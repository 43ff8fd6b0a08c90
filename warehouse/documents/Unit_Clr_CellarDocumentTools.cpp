// The warehouse document window's tools beside the document itself: documents and carriage rows read from a
// workbook, the export and attachments, a row's weight from a weighing ticket, the year-opening update of the
// listed documents and the formula base. The prints and the price views have files of their own.
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_DocumentBases.h"

#include "Unit_Clr_ExcelImport.h"
#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarBaseRowsData.h"
#include "documents/Unit_Clr_CellarDocumentHeaderData.h"
#include "documents/Unit_Clr_CellarDocumentRowsData.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_DocumentLayout.h"
#include "documents/Unit_Clr_ListDocBase.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "weighbridge/Unit_Clr_CellarWeightData.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

void TForm_Clr_CellarDocuments::pAddDocumentTools(QToolBar *toolBar)
{
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [this] { pPrintMenu(1); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrintMenu(2); });
    Form_ListDocBase = new TForm_Clr_ListDocBase(this, this);
    AclListBase = fAddAction("AclListBase", QStringLiteral("اسناد مبنا"), [this] {
        Form_ListDocBase->pManagerForm();
        fShowFormModal(*Form_ListDocBase);
    });
    // The formula base: a kind whose automatic documents this kind is made from, whose rows the reference
    // column then offers; both menu entries only choose it.
    AclFormula = fAddAction("AclFormula", QStringLiteral("تجزيه کالا"), [this] { pFormula(true); });
    auto *formulas = new QMenu(this);
    formulas->addAction(QStringLiteral("جايگزيني فرمول"), this, [this] { pFormula(true); });
    formulas->addAction(QStringLiteral("اضافه کردن فرمول"), this, [this] { pFormula(false); });
    AclFormula->setMenu(formulas);
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] {
        pControlUsers(this, TOperationType::OpExcellRepor,
                      ADO_HeadDocument.isEmpty() ? 0
                                                 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(),
                      QString(), QString(),
                      QStringLiteral("گزارش اکسل ") + windowTitle() + QStringLiteral(" شماره سند:") +
                          MyEdit_DocumentNo->text());
        // The list on its page, else the rows under the document's number and date.
        RqstPickers::pExport(this, PageControl, &ADO_HeadDocument, MyDBGrid_ListHead, &ADO_Exportation,
                             MyDBGrid_Exportation,
                             windowTitle() + QStringLiteral(" / ") + MyEdit_DocumentNo->text() +
                                 QStringLiteral(" / ") + MyEdit_DocumentDate->text());
    });
    AclAttach = fAddAction("AclAttach", QStringLiteral("ضمايم"), [this] {
        const int recNo =
            ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
        if (recNo == 0 || fEditing()) return;
        TForm_Main_AttachFile form(this);
        form.vAccessEdit = !fAccessDenied(QString(), vIndexEdit);
        // The kind tells a document's files apart from other warehouse records' under the same key.
        form.pManagerForm(QStringLiteral("Clr"), QStringLiteral("Tbl_AttachFileDocument"),
                          QStringLiteral("RefDocument"), recNo, vIndexDocument);
        fShowFormModal(form);
    });
    AclAttach->setToolTip(QStringLiteral("نمايش ضمايم"));
    AclWeight = fAddAction("AclWeight", QStringLiteral("توزين"), [this] { AclWeightExecute(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclImportCarryFromExcel =
        fAddAction("AclImportCarryFromExcel", QStringLiteral("ورودي اطلاعات حمل از اکسل"), [this] {
            Memo_CarryHelp->show();
            ClrExcelImport::fRun(this, ClrExcelImport::fCarryColumns(),
                                 QStringLiteral("فرمت ورودی از اکسل مشخصات حمل"),
                                 [this](const QList<QVariantMap> &rows) {
                                     return CellarDocumentsData::fImportCarry(vIndexDocument, rows);
                                 });
        });
    toolBar->addActions({AclFilter, AclListBase, AclFormula, AclWeight, AclImportFromExcel,
                         AclImportCarryFromExcel, AclExportTo, AclAttach, AclPrintPreview, AclPrintSetup});
}

void TForm_Clr_CellarDocuments::AclWeightExecute()
{
    // Receipts take tickets of receipts (base 2), issues of issues (4); only rows typed without a base.
    const bool receipt = vIndexDocument >= 1001 && vIndexDocument <= 1080;
    const bool issue = vIndexDocument >= 1081 && vIndexDocument <= 1160;
    if (!fEditing() || ADO_Exportation.isEmpty() || (!receipt && !issue) || fBaseKind() != 1000) return;
    if (ADO_Exportation.value(QStringLiteral("DIndexState")).toInt() >= 2) {
        pMsgError(QStringLiteral("رکورد انتخابی در وضعیت  قیمت گذاری می باشد."));
        return;
    }
    const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    if (item == 0) return;
    // Weighing rows of the item on the counterpart's tickets that no document row has taken; the save
    // holds that again under the weighing row's lock.
    const SqlStatement tickets =
        fClrOpenWeighingRows(Session.FiscalYearStart, item, vRNFormal, receipt ? 2 : 4);
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, tickets.sql, tickets.values, QStringLiteral("لیست توزین"),
                                    {{QStringLiteral("DocumentNo"), QStringLiteral("شماره توزین")},
                                     {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ توزین")},
                                     {QStringLiteral("FinalWeight"), QStringLiteral("مقدار")},
                                     {QStringLiteral("NameCompany"), QStringLiteral("شرکت حمل کننده")}},
                                    496);
    if (chosen.isEmpty()) return;
    const QVariantMap &w = chosen.first();
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("RefWeight"), w.value(QStringLiteral("drecno")));
    ADO_Exportation.setValue(QStringLiteral("WeightNo"), w.value(QStringLiteral("documentno")));
    ADO_Exportation.setValue(
        QStringLiteral("Value"),
        fFormatNumber(Money::fromText(w.value(QStringLiteral("finalweight")).toString()).value_or(Money())));
    ADO_Exportation.setValue(QStringLiteral("PriValue"), w.value(QStringLiteral("priweight")));
    ADO_Exportation.setValue(QStringLiteral("ForValue"), w.value(QStringLiteral("forweight")));
    ADO_Exportation.setValue(QStringLiteral("Des"), w.value(QStringLiteral("des")));
    // The weighing unit, whatever unit the row had.
    ADO_Exportation.setValue(QStringLiteral("RNScruple"), 100);
    ADO_Exportation.setValue(QStringLiteral("NameScruple"), fClrKiloName());
    ADO_Exportation.post();
    pManageBottom();
}

void TForm_Clr_CellarDocuments::AclImportFromExcelExecute()
{
    // The import replaces the user's staging rows: never while a document is entered.
    if (fEditing()) return;
    if (ClrExcelImport::fRun(this, ClrExcelImport::fDocumentColumns(),
                             QStringLiteral("فرمت ورودی از اکسل رسید و حواله های انبار"),
                             [this](const QList<QVariantMap> &rows) {
                                 return CellarDocumentsData::fImportDocuments(vIndexDocument, vRNCellar,
                                                                              rows);
                             }))
        pReOpenDataSet(ADO_HeadDocument, QStringLiteral("RecNo"));
}

void TForm_Clr_CellarDocuments::pBuildStartYearPanel(QWidget *list)
{
    Panel_StartYear = new QGroupBox(list);
    Panel_StartYear->setObjectName(QStringLiteral("Panel_StartYear"));
    auto *operation = new QGroupBox(QStringLiteral("نوع عملیات"), Panel_StartYear);
    RadioButton_Transfer = new QRadioButton(QStringLiteral("انتقال اطلاعات"), operation);
    RadioButton_Delete = new QRadioButton(QStringLiteral("حذف اطلاعات"), operation);
    RadioButton_Transfer->setChecked(true);
    auto *operationLayout = new QHBoxLayout(operation);
    operationLayout->addWidget(RadioButton_Transfer);
    operationLayout->addWidget(RadioButton_Delete);
    auto *data = new QGroupBox(QStringLiteral("نوع اطلاعات"), Panel_StartYear);
    CheckBox_Formal = new QCheckBox(QStringLiteral("طرف مقابل"), data);
    CheckBox_CostCenter = new QCheckBox(QStringLiteral("مرکز مسئولیت"), data);
    CheckBox_Project = new QCheckBox(QStringLiteral("پروژه"), data);
    auto *dataLayout = new QHBoxLayout(data);
    for (QCheckBox *box : {CheckBox_Formal, CheckBox_CostCenter, CheckBox_Project})
        dataLayout->addWidget(box);
    BitBtn1 = new QPushButton(QStringLiteral("تایید"), Panel_StartYear);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    auto *panel = new QHBoxLayout(Panel_StartYear);
    panel->addWidget(operation);
    panel->addWidget(data);
    panel->addWidget(BitBtn1);
    panel->addStretch();
    list->layout()->addWidget(Panel_StartYear);
    Panel_StartYear->hide();
}

void TForm_Clr_CellarDocuments::BitBtn1Click()
{
    if (vIndexDocument != 1001 || ADO_HeadDocument.isEmpty() || fEditing()) return;
    const QList<int> documents = fPrintedDocuments();
    const int current = ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    bool done = false;
    {
        pScreenCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { pScreenCursor(Qt::ArrowCursor); });
        try {
            pClrUpdateOpeningDocuments(vFiscalYear.isEmpty() ? Session.FiscalYearStart : vFiscalYear,
                                       documents, CheckBox_Formal->isChecked(),
                                       CheckBox_CostCenter->isChecked(), CheckBox_Project->isChecked(),
                                       RadioButton_Delete->isChecked());
            done = true;
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
        pShowDocument(current);
    }
    if (done) pMsgInfo(QStringLiteral("عملیات بروزرسانی با موفقیت انجام شد"));
}

QString fCarryImportHelp()
{
    const QString closing = QStringLiteral("  \"");
    return QStringList{QStringLiteral("نوع شرکت حمل:"),
                       QStringLiteral("0 - متفرقه"),
                       QStringLiteral("1 - ثبت شده"),
                       QStringLiteral("توجه توجه\"نام شرکت حمل کننده اجباری میباشد"),
                       closing,
                       QStringLiteral("توجه توجه\"شماره بارنامه اجباری میباشد"),
                       closing,
                       QStringLiteral("توجه توجه\"اگر نوع شرکت ثبت شده انتخاب شود در ستون شرکت حمل"),
                       QStringLiteral("از کد تفضیلی ها استفاده شود"),
                       closing,
                       QStringLiteral("توجه توجه\"اگر نوع شرکت ثبت شده انتخاب شود در ستون نام  راننده"),
                       QStringLiteral("از نام کامل راننده گان همان شرکت استفاده شود"),
                       QStringLiteral("نوع وسیله نقلیه:"),
                       QStringLiteral("0 - کاميون"),
                       QStringLiteral("1 - وانت"),
                       QStringLiteral("2 - تريلي"),
                       QStringLiteral("3 - هواپيما"),
                       QStringLiteral("4 - قطار"),
                       QStringLiteral("5 - تانکر"),
                       QStringLiteral("6 - کشتی"),
                       QString(),
                       QString(),
                       QStringLiteral("برای بستن دو بار کلیک کنید!!!")}
        .join(QLatin1Char('\n'));
}

int fChooseFormulaBase(QWidget *owner, int documentKind, const QString &title)
{
    TForm_MultiList list(owner);
    list.FormInit(fClrFormulaBasesSource(documentKind), title, QString(), false, 0, 0, false);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("NameKind"), QStringLiteral("فرم مبنا"), QStringLiteral("490"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ConfigForm(510);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return 0;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return list.ADO_MultiList->value(QStringLiteral("IndexKind")).toInt();
}

void TForm_Clr_CellarDocuments::pFormula(bool)
{
    if (!fEditing() || fEditLocked()) return;
    const QAbstractButton *button = vBaseButtons->button(fBaseKind());
    const int kind = fChooseFormulaBase(this, vIndexDocument,
                                        QStringLiteral("لیست ") + (button ? button->text() : QString()));
    if (kind == 0) return;
    vFormulaindex = kind;
    pRefreshBaseColumn();
}

int TForm_Clr_CellarDocuments::fRowsBaseKind() const
{
    return fBaseKind() != 1000 || vFormulaindex == 0 ? fBaseKind() : vFormulaindex;
}

void TForm_Clr_CellarDocuments::pRefreshBaseColumn()
{
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    if (colAdvertNo >= columns.Count()) return;
    const QAbstractButton *button = vBaseButtons->button(fBaseKind());
    columns[colAdvertNo]->Title().SetCaption(fBaseKind() != 1000 && button ? button->text()
                                             : vFormulaindex != 0          ? fDocumentKindName(vFormulaindex)
                                                                  : QStringLiteral("شماره عطف"));
}
