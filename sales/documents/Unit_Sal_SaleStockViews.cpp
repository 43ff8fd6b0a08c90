#include "documents/Unit_Sal_SaleStockViews.h"

#include "Unit_Sal_Settings.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_Lack.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "documents/Unit_Sal_SaleStockViewsData.h"
#include "export/Unit_Sal_ExportInformations.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_CardexPrice.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolBar>

namespace {
// The rows of the figures table: caption and the columns of Sal.Fun_GoodsFlow for the main and the second
// unit (the reservation is kept in the main unit only).
struct FigureRow
{
    const char *caption;
    const char *pri;
    const char *sec;
};
const FigureRow Figures[] = {{"ابتداي دوره", "StartPri", "StartFor"},
                             {"وارده ها", "ImportPri", "ImportFor"},
                             {"اماني ديگران نزد ما", "ImpTrustPri", "ImpTrustFor"},
                             {"صادره ها", "ExportPri", "ExportFor"},
                             {"اماني ما نزد ديگران", "ExpTrustPri", "ExpTrustFor"},
                             {"  مانده پايان   دوره", "DebrisPri", "DebrisFor"},
                             {"موجودي رزرو شده", "Reserved", nullptr},
                             {"مانده قابل تحويل", "Deliverable", nullptr}};
constexpr int ReservedRow = 6;

QString fFigure(const QVariant &value)
{
    if (value.isNull()) return QString();
    QString text = QString::number(value.toDouble(), 'f', 3);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text;
}
} // namespace

TForm_Sal_SaleInfoCircuit::TForm_Sal_SaleInfoCircuit(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_SaleInfoCircuit"));
    setWindowTitle(QStringLiteral("گزارش رزرو موجودي کالا در فروش"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    Label_Des = new QLabel(this);
    MyDBGrid_Circuit = fListGrid(&CADO_Circuit,
                                 {{QStringLiteral("ProcessName"), QStringLiteral("فرآيند")},
                                  {QStringLiteral("FormName"), QStringLiteral("نوع سند")},
                                  {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                  {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                  {QStringLiteral("CustomerName"), QStringLiteral("عنوان مشتري")},
                                  {QStringLiteral("Qty"), QStringLiteral("مقدار")},
                                  {QStringLiteral("Rate"), QStringLiteral("في")},
                                  {QStringLiteral("Gross"), QStringLiteral("مبلغ ناخالص")}},
                                 this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        const QString title = QStringLiteral("گردش فروش");
        if (!fExcelExportAllowed(this, title)) return;
        try {
            TForm_Main_ExportTo window(this);
            window.AddFieldToLisBox(&CADO_Circuit, MyDBGrid_Circuit, title, Label_Des->text());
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
    layout->addWidget(Label_Des);
    layout->addWidget(MyDBGrid_Circuit, 1);
    setDataSet(&CADO_Circuit);
    resize(900, 480);
}

void TForm_Sal_SaleInfoCircuit::ShowForm(int rnObject, int rnCellar, const QString &nameObject,
                                         const QString &codeObject, const QString &nameCellar)
{
    Label_Des->setText((nameCellar.isEmpty() ? QString() : nameCellar + QStringLiteral(": ")) + codeObject +
                       QStringLiteral(" - ") + nameObject);
    CADO_Circuit.close();
    const SqlStatement rows = fSalReservedRows(rnObject, rnCellar);
    CADO_Circuit.setSql(rows.sql, rows.values);
    try {
        CADO_Circuit.open();
    } catch (const SqlError &error) {
        pMsgError(error.text);
    }
    AclSearchExecute();
}

void TForm_Sal_SaleInfoCircuit::pPrint(int mode)
{
    if (mode != 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    if (!CADO_Circuit.isOpen()) return;
    pReportQuery(mode, QStringLiteral("Rep_Sal_SaleInfoCircuit"), windowTitle(), CADO_Circuit);
}

TForm_Sal_InfoObject::TForm_Sal_InfoObject(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_InfoObject"));
    setWindowTitle(QStringLiteral("گردش کالا فروش"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    Label_Title = new QLabel(this);
    Table_Figures = new QTableWidget(int(std::size(Figures)), 4, this);
    Table_Figures->setObjectName(QStringLiteral("Table_Figures"));
    Table_Figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table_Figures->setHorizontalHeaderLabels(
        {QStringLiteral("در سـطـح انـبــار") + QStringLiteral(" - واحد اصلي :"),
         QStringLiteral("در سـطـح انـبــار") + QStringLiteral(" - واحد فرعي :"),
         QStringLiteral("در سطح شرکت") + QStringLiteral(" - واحد اصلي :"),
         QStringLiteral("در سطح شرکت") + QStringLiteral(" - واحد فرعي :")});
    QStringList captions;
    for (const FigureRow &row : Figures)
        captions << QString::fromUtf8(row.caption);
    Table_Figures->setVerticalHeaderLabels(captions);
    Table_Figures->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(Table_Figures, &QTableWidget::cellDoubleClicked, this, &TForm_Sal_InfoObject::pCellClicked);
    auto *toolBar = new QToolBar(this);
    toolBar->addAction(AclExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Title);
    layout->addWidget(Table_Figures, 1);
    resize(820, 420);
}

void TForm_Sal_InfoObject::pTitleValue(int rnObject, const QString &codeObject, const QString &nameObject,
                                       int rnCellar, const QString &codeCellar, const QString &nameCellar)
{
    vRNObject = rnObject;
    vRNCellar = rnCellar;
    vCodeObject = codeObject;
    vNameObject = nameObject;
    vNameCellar = nameCellar;
    Label_Title->setText(QStringLiteral("کالا: ") + codeObject + QStringLiteral(" - ") + nameObject +
                         QStringLiteral("    انبار: ") + codeCellar + QStringLiteral(" - ") + nameCellar);
    pFetchValue();
}

void TForm_Sal_InfoObject::pFetchValue()
{
    Table_Figures->clearContents();
    if (vRNObject <= 0) return;
    DataSet flow;
    const SqlStatement figures = fSalGoodsFlow(vRNObject, vRNCellar);
    flow.setSql(figures.sql, figures.values);
    try {
        flow.open();
    } catch (const SqlError &error) {
        pMsgError(error.text);
        return;
    }
    for (int level = 0; level < flow.rowCount() && level < 2; ++level)
        for (int r = 0; r < int(std::size(Figures)); ++r) {
            const FigureRow &figure = Figures[r];
            Table_Figures->setItem(
                r, level * 2, new QTableWidgetItem(fFigure(flow.valueAt(level, QLatin1String(figure.pri)))));
            if (figure.sec)
                Table_Figures->setItem(
                    r, level * 2 + 1,
                    new QTableWidgetItem(fFigure(flow.valueAt(level, QLatin1String(figure.sec)))));
        }
}

void TForm_Sal_InfoObject::pCellClicked(int row, int column)
{
    if (vRNObject <= 0) return;
    const bool company = column >= 2;
    // The reserved figure opens the reserving rows: of the warehouse, or of the whole company.
    if (row == ReservedRow) {
        TForm_Sal_SaleInfoCircuit circuit(this);
        circuit.ShowForm(vRNObject, company ? 0 : vRNCellar, vNameObject, vCodeObject,
                         company ? QString() : vNameCellar);
        circuit.exec();
        return;
    }
    if (row > ReservedRow) return; // the deliverable figure opens nothing
    // A movement figure of zero has no card rows to show; the remainder opens the card whatever it is.
    const QTableWidgetItem *item = Table_Figures->item(row, column);
    const QString figure = item ? item->text() : QString();
    if (row < ReservedRow - 1 && (figure.isEmpty() || figure == u"0")) return;
    pShowCardex(company, column % 2 == 1);
}

void TForm_Sal_InfoObject::pShowCardex(bool company, bool secondUnit)
{
    TForm_Clr_CardexPrice card(this);
    card.pSetObject(vRNObject);
    if (!company && vRNCellar > 0) card.pSetCellar(vRNCellar);
    // The card shows this item (and warehouse): its choices stay as given.
    card.MyEdit_CodeObject->setReadOnly(true);
    card.MyEdit_CodeCellar->setReadOnly(true);
    card.AclApplicatorFilter->setEnabled(false);
    if (secondUnit && card.RadioButton_Foreign->isEnabled())
        card.RadioButton_Foreign->setChecked(true);
    else
        card.RadioButton_Primary->setChecked(true);
    card.pSetMoneyView(false);
    card.exec();
}

TSal_SaleStockViews::TSal_SaleStockViews(TForm_Sal_SaleDocuments *form) : QObject(form), vForm(form)
{
    tlbGoodsFlow = new QAction(QStringLiteral("گردش کالا"), form);
    tlbGoodsFlow->setObjectName(QStringLiteral("tlbGoodsFlow"));
    tlbGoodsFlow->setToolTip(QStringLiteral("گردش کالا فروش"));
    tlbMojoodie_Kala = new QAction(QStringLiteral("کسری موجودی"), form);
    tlbMojoodie_Kala->setObjectName(QStringLiteral("tlbMojoodie_Kala"));
    tlbMojoodie_Kala->setToolTip(QStringLiteral("نمايش کالاهاي فاقد موجودي کافي در انبار"));
    connect(tlbMojoodie_Kala, &QAction::triggered, this, &TSal_SaleStockViews::tlbMojoodie_KalaClick);
    ToolButton_ExportSale = new QAction(QStringLiteral("اطلاعات صادرات"), form);
    ToolButton_ExportSale->setObjectName(QStringLiteral("ToolButton_ExportSale"));
    ToolButton_Attach = new QAction(QStringLiteral("الصاق ضمائم"), form);
    ToolButton_Attach->setObjectName(QStringLiteral("ToolButton_Attach"));
    connect(ToolButton_Attach, &QAction::triggered, this, &TSal_SaleStockViews::ToolButton_AttachClick);
    connect(tlbGoodsFlow, &QAction::triggered, this, &TSal_SaleStockViews::pGoodsFlow);
    connect(ToolButton_ExportSale, &QAction::triggered, this,
            &TSal_SaleStockViews::ToolButton_ExportSaleClick);
}

void TSal_SaleStockViews::pGoodsFlow()
{
    const DataSet &rows = vForm->Rows->ADO_Exportation;
    if (!rows.isOpen() || rows.isEmpty() || rows.value(QStringLiteral("RNObject")).toInt() <= 0) return;
    // The row's warehouse, else the document's.
    int cellar = rows.value(QStringLiteral("RNCellar")).toInt();
    QString code = rows.value(QStringLiteral("CodeCellar")).toString();
    QString name = rows.value(QStringLiteral("NameCellar")).toString();
    if (cellar <= 0) {
        cellar = vForm->ADO_HeadDocument.value(QStringLiteral("RefCellar")).toInt();
        code = vForm->MyEdit_CellarCode->text();
        name = vForm->MyEdit_CellarName->text();
    }
    TForm_Sal_InfoObject form(vForm);
    form.pTitleValue(rows.value(QStringLiteral("RNObject")).toInt(),
                     rows.value(QStringLiteral("CodeObject")).toString(),
                     rows.value(QStringLiteral("NameObject")).toString(), cellar, code, name);
    form.exec();
}

void TSal_SaleStockViews::ToolButton_AttachClick()
{
    const DataSet &head = vForm->ADO_HeadDocument;
    if (vForm->fEditing() || !head.isOpen() || head.isEmpty()) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), fSaleRight(3183))) return;
    TForm_Main_AttachFile files(vForm);
    // Without the process's edit right the files are only looked at: the server refuses the change.
    files.vAccessEdit = vForm->fHasProcessRight(QStringLiteral("edit"));
    files.pManagerForm(QStringLiteral("Sal"), QStringLiteral("Tbl_AttachFileDocument"),
                       QStringLiteral("RefDocument"), head.value(QStringLiteral("RecNo")).toInt());
    fShowFormModal(files);
}

void TSal_SaleStockViews::ToolButton_ExportSaleClick()
{
    const DataSet &head = vForm->ADO_HeadDocument;
    if (!head.isOpen() || head.isEmpty()) return;
    if (fAccessDenied(QStringLiteral("ايجاد"), fSaleRight(3254))) return;
    TForm_Sal_ExportInformations form(vForm);
    form.pManegeForm(head.value(QStringLiteral("RecNo")).toInt());
    form.exec();
}

// The rows' goods their warehouse cannot deliver now, weighed by the server over the rows in hand.
void TSal_SaleStockViews::tlbMojoodie_KalaClick()
{
    DataSet &rows = vForm->Rows->ADO_Exportation;
    if (!rows.isOpen() || rows.isEmpty() || rows.value(QStringLiteral("RNObject")).toInt() <= 0) return;
    rows.checkBrowseMode();
    const DataSet &head = vForm->ADO_HeadDocument;
    const bool stored = head.isOpen() && !head.isEmpty() && !vForm->vNew;
    QString caption =
        QStringLiteral("ليست اقلام فاقد موجودي کافي در تاريخ: ") + vForm->MyEdit_DocumentDate->text();
    const QString number = vForm->MyEdit_RDocumentNo->text().trimmed();
    if (!number.isEmpty() && number != u"0")
        caption += QStringLiteral(" مربوط به فاکتور شماره ") + vForm->MyEdit_LDocumentNo->text() + number;
    TForm_Sal_Lack lack(vForm);
    lack.setWindowTitle(caption);
    for (int column = 0; column <= 4; ++column)
        lack.ColumnHide(column);
    lack.Panel_Info->hide();
    const SqlStatement shortage =
        fSalShortageRows(vForm->vRNCellar, stored ? head.value(QStringLiteral("RecNo")).toInt() : 0);
    lack.FormInit(shortage.sql, shortage.values, 200, 200);
    lack.exec();
}
