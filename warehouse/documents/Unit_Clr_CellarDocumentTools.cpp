// The warehouse document window's tools beside the document itself: documents read from a workbook and the
// prints of the documents (quantities, rial amounts, the list, the inspection's confirmed and not confirmed
// rows, and the documents with their repeated items merged), each over its kind's shipped template.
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
#include "documents/Unit_Clr_CellarDocumentPricesData.h"
#include "documents/Unit_Clr_CellarDocumentPrintsData.h"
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
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "weighbridge/Unit_Clr_CellarWeightData.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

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

void TForm_Clr_CellarDocuments::pSetupPrice(int recNo)
{
    // The server fills the amounts only for a user who may see them, from confirmation on. The columns stay
    // as the window laid them out, empty until then: a save or another document never hides them.
    pClrPriceStagingRows(recNo);
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    for (int column : {int(colRate), int(colTot)})
        if (column < columns.Count())
            columns[column]->SetVisible(vShowPrice && vRowColumns.value(column).shown);
}

void TForm_Clr_CellarDocuments::pSumPrice()
{
    const int recNo =
        ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    const bool shown =
        recNo > 0 && vShowPrice && ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt() > 1;
    Panel_Price->setVisible(shown);
    const int kind = vPriceViews->checkedId();
    const QString view = kind == 1   ? QStringLiteral("Survey")
                         : kind == 3 ? QStringLiteral("Repair")
                                     : QStringLiteral("Actual");
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    if (colTot < columns.Count()) {
        columns[colRate]->SetFieldName(QStringLiteral("Rate") + view);
        columns[colTot]->SetFieldName(QStringLiteral("Tot") + view);
    }
    for (QLabel *label : {Label_SumFactor, Label_SumValuta, Label_SumDiscount, Label_SumAdd, Label_SumTotal})
        label->clear();
    // The price type: a confirmed surplus without base, and the returns.
    const int state = shown ? ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt() : 0;
    const int base =
        ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("IndexBase")).toInt();
    Panel_PriceHow->setVisible(shown &&
                               ((vIndexDocument == 1012 && state == 2 && (base == 0 || base == 1000)) ||
                                (vIndexDocument >= 1041 && vIndexDocument <= 1045)));
    pFitBottomPanel();
    if (Panel_PriceHow->isVisibleTo(Panel_Price)) {
        const QVariant method = ADO_HeadDocument.value(QStringLiteral("PriceMethod"));
        const int type = !method.isNull()                                                   ? method.toInt()
                         : ADO_HeadDocument.value(QStringLiteral("AutoPrice")).toInt() == 1 ? 1
                                                                                            : 0;
        if (QAbstractButton *button = vPriceTypes->button(type)) button->setChecked(true);
        ToolButtonPriceHow->setEnabled(!fEditing() && state <= 2 &&
                                       QList<int>{1012, 1041, 1042, 1044}.contains(vIndexDocument));
    }
    if (!shown) return;
    // The estimated and corrected totals are the rows' (as the server filled them); the actual one the
    // invoice amounts of the price rows, or the rows' for a document priced automatically.
    Money rows;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
        rows += Money::fromText(ADO_Exportation.valueAt(row, QStringLiteral("Tot") + view).toString())
                    .value_or(Money());
    try {
        const std::optional<ClrPriceTotals> totals = fClrDocumentPriceTotals(recNo, kind);
        if (!totals) return;
        const bool automatic = ADO_HeadDocument.value(QStringLiteral("AutoPrice")).toInt() == 1;
        Label_SumFactor->setText(fFormatNumber(kind == 2 && !automatic ? totals->totFactor : rows));
        Label_SumValuta->setText(
            kind == 1 ? QString()
                      : fFormatNumber(kind == 2 ? totals->totValutaActual : totals->totValutaAll));
        Label_SumDiscount->setText(fFormatNumber(totals->sumDiscount));
        Label_SumAdd->setText(fFormatNumber(totals->sumAdd));
        // A document priced automatically has its amounts on the priced stock card, not in price rows: its
        // total is its rows', as its invoice total is.
        Label_SumTotal->setText(fFormatNumber((automatic ? rows : totals->sumTot) + totals->sumAdd));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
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

namespace {
// The template suffix of each kind that prints.
const QHash<int, QString> &fKindSuffixes()
{
    static const QHash<int, QString> suffixes{
        {1001, "ImStart"},         {1002, "ImInBuy"},       {1003, "ImExBuy"},       {1004, "ImRcptHPro"},
        {1005, "ImRcptPro"},       {1006, "ImRcptTrust"},   {1007, "ImShfCellar"},   {1008, "ImChgObject"},
        {1010, "ImWastagePro"},    {1011, "ImWastageClr"},  {1012, "ImExcessClr"},   {1015, "ImDisassembly"},
        {1041, "ReExWasterPro"},   {1042, "ReExWasterPub"}, {1043, "ReExSendHPro"},  {1044, "ReExSell"},
        {1045, "ReExSendTrust"},   {1081, "ReImInBuy"},     {1082, "ReImExBuy"},     {1083, "ReImRcptHPro"},
        {1084, "ReImRcptPro"},     {1085, "ReImRcptTrust"}, {1121, "ExWasterPro"},   {1122, "ExWasterPub"},
        {1123, "ExSendHPro"},      {1124, "ExSell"},        {1125, "ExSendTrust"},   {1126, "ExShfCellar"},
        {1127, "ExChgObject"},     {1129, "ExWastage"},     {1130, "ExSlWastage"},   {1131, "ExReWastage"},
        {1132, "ExAsset"},         {1133, "ExLackClr"},     {1134, "ExDisassembly"}, {1135, "ExWasterAsset"},
        {1136, "ExWasterService"}, {1160, "ExClose"},       {1167, "ImInBuy"},       {1168, "ExInBuy"},
        {1169, "nObjectService"}};
    return suffixes;
}
} // namespace

QList<int> fPrintedKinds()
{
    QList<int> kinds = fKindSuffixes().keys();
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

QString fFileCellar(const QString &vKind, int IndexDocument)
{
    const QHash<int, QString> &suffixes = fKindSuffixes();
    const auto suffix = suffixes.constFind(IndexDocument);
    return suffix == suffixes.constEnd() ? QString() : QStringLiteral("Rep_Clr_") + vKind + *suffix;
}

QList<int> TForm_Clr_CellarDocuments::fPrintedDocuments() const
{
    // The headers selected in the list when several are and the list is shown, else the current one.
    QList<int> documents;
    if (PageControl->currentIndex() == 1 && MyDBGrid_ListHead->selectionModel()) {
        const QModelIndexList rows = MyDBGrid_ListHead->selectionModel()->selectedRows();
        if (rows.size() > 1)
            for (const QModelIndex &row : rows)
                documents << ADO_HeadDocument.valueAt(row.row(), QStringLiteral("RecNo")).toInt();
    }
    if (documents.isEmpty() && !ADO_HeadDocument.isEmpty())
        documents << ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    return documents;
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

void TForm_Clr_CellarDocuments::pPrintMenu(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    QMenu menu(this);
    const auto add = [&](QMenu *to, const QString &caption, const std::function<void()> &run) {
        connect(to->addAction(caption), &QAction::triggered, this, run);
    };
    if (vIndexDocument == 1162) {
        add(&menu, QStringLiteral("تاييد شده"), [=, this] { pConfPrint(4, mode); });
        add(&menu, QStringLiteral("عدم تاييد"), [=, this] { pConfPrint(5, mode); });
    } else {
        add(&menu, QStringLiteral("چاپ اسناد تعدادي"), [=, this] { pConfPrint(1, mode); });
        add(&menu, QStringLiteral("چاپ اسناد ريالي"), [=, this] { pConfPrint(2, mode); });
        add(&menu, QStringLiteral("چاپ ليست اسناد"), [=, this] { pConfPrint(3, mode); });
        QMenu *merged = menu.addMenu(QStringLiteral("تجمیع کالاهای تکراری"));
        add(merged, QStringLiteral("چاپ اسناد تعدادی"), [=, this] { pConfPrint(6, mode); });
        add(merged, QStringLiteral("چاپ اسناد ریالی"), [=, this] { pConfPrint(7, mode); });
    }
    if (vPrintChoice > 0) {
        // A test or a caller that chose already.
        const QList<QAction *> actions = menu.actions();
        int index = vPrintChoice - 1;
        for (QAction *action : actions) {
            if (action->menu()) {
                for (QAction *inner : action->menu()->actions())
                    if (index-- == 0) inner->trigger();
            } else if (index-- == 0) {
                action->trigger();
            }
        }
        return;
    }
    // Under the button that asked for it.
    QWidget *button = nullptr;
    for (QObject *object : (mode == 2 ? AclPrintSetup : AclPrintPreview)->associatedObjects())
        if (auto *widget = qobject_cast<QToolButton *>(object)) button = widget;
    menu.exec(button ? button->mapToGlobal(QPoint(0, button->height())) : mapToGlobal(QPoint(7, 35)));
}

void TForm_Clr_CellarDocuments::pConfPrint(int vIndex, int mode)
{
    // mode: 1 preview, 2 design, 3 print at once.
    const int reportMode = mode == 2 ? 3 : mode == 3 ? 1 : 2;
    const int state = ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt();
    const bool rial = vIndex == 2 || vIndex == 7;
    if ((vIndex == 1 || vIndex == 6 || rial) && state <= 1 &&
        fAccessDenied(QStringLiteral("پرینت در وضعیت موقت"), 7056))
        return;
    if (rial && fAccessDenied(QStringLiteral("مشاهده"), vIndexPricer)) return;
    pControlUsers(this, TOperationType::OpPrintReport,
                  ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(), QString(), QString(),
                  QStringLiteral("گزارش چاپ ") + windowTitle() + QStringLiteral(" شماره سند:") +
                      MyEdit_DocumentNo->text());
    try {
        DataSet query(this);
        QString formName;
        if (vIndex == 3) {
            pReportQuery(reportMode, QStringLiteral("Rep_Clr_ListDocuments"), windowTitle(),
                         ADO_HeadDocument);
            return;
        }
        if (vIndex == 4 || vIndex == 5) {
            // The inspection's rows as entered: confirmed ones with their quantity, the others with what
            // was not confirmed.
            formName = QStringLiteral("Rep_Clr_QualityDocuments");
            const SqlStatement rows = fClrInspectionPrintRows(
                vIndex == 4, vFullDes,
                vIndex == 4 ? QStringLiteral("اسناد کنترل و بازرسي") : QStringLiteral("حواله عدم تایید کالا"),
                vIndex == 4 ? QStringLiteral("مقدار") : QStringLiteral("مقدار عدم تایید"));
            query.setSql(rows.sql, rows.values);
        } else {
            const bool merged = vIndex >= 6;
            formName = fFileCellar(
                merged ? (rial ? QStringLiteral("DuplicatePrice") : QStringLiteral("DuplicateQty"))
                       : (rial ? QStringLiteral("Price") : QStringLiteral("Qty")),
                vIndexDocument);
            QStringList documents;
            for (int recNo : fPrintedDocuments())
                documents << QString::number(recNo);
            QVariantList values{windowTitle(), Label_Cellar->text(), Label_Formal->text()};
            // The prices of the view shown (estimated, actual or corrected).
            if (rial) {
                const int view = vPriceViews->checkedId() > 0 ? vPriceViews->checkedId() : 2;
                values << view << view;
            }
            values << Session.CompanyCode << vIndexDocument << documents.join(u',');
            query.setSql(fClrDocumentPrintSql(rial ? 2 : 1, merged), values);
        }
        query.open();
        pReportQuery(reportMode, formName, windowTitle(), query);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_CellarDocuments::ToolButtonPriceHowClick()
{
    const int recNo =
        ADO_HeadDocument.isEmpty() ? 0 : ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    const int type = vPriceTypes->checkedId();
    if (recNo == 0 || fEditing() || type < 0) return;
    static const QString names[] = {QStringLiteral("بصورت دستی"), QStringLiteral("بر اساس روش قیمت گذاری"),
                                    QStringLiteral("بر اساس آخرین نرخ خرید")};
    if (fMsgYesNo(QStringLiteral("مبنای قیمت گذاری \"%1\" انجام پذیرد؟").arg(names[type])) != mrYes) {
        pSumPrice();
        return;
    }
    fInTransaction([&] {
        CellarDocumentsData::pSetPriceMethod(recNo, type,
                                             ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt());
    });
    pShowDocument(recNo);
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
