#include "common/Unit_Buy_DocumentWindow.h"

#include "Unit_Buy_HeaderAccounts.h"
#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Settings.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "common/Unit_Buy_DocumentWindowData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "documents/Unit_Clr_DocumentLayout.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeRowsData.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The warehouse system's number in the group rights of users (whose documents a user may change).
constexpr int GroupRightsSystem = 2500;

QVariant fKey(int key)
{
    return key == 0 ? QVariant() : QVariant(key);
}
} // namespace

using TradeWidgets::fEdit;
using TradeWidgets::fLabel;
using TradeWidgets::fNameBox;

TBuy_DocumentWindow::TBuy_DocumentWindow(QWidget *parent, int headerColumns, const char *deductionsCaption)
    : TDocumentFormBase(parent), vHeader(headerColumns)
{
    setLayoutDirection(Qt::RightToLeft);
    const TradeDocument::Pages pages = TradeDocument::fPages(this, "PageControl_Main", false);
    PageControl_Main = pages.control;
    TabSheet_Detail = pages.detail;
    TabSheet_Head = pages.list;
    QWidget *entry = TabSheet_Detail;

    MyEdit_DocumentNo = fEdit("MyEdit_DocumentNo", entry, edDigit);
    MyEdit_DocumentDate = fEdit("MyEdit_DocumentDate", entry, edShamsiDate);
    StaticText_DocumentState = fLabel(QString(), entry, "StaticText_DocumentState");
    StaticText_DocumentState->setStyleSheet(QStringLiteral("color: blue"));
    Label_NameFormal = fLabel(QString(), entry);
    MyEdit_CodeFormal = fEdit("MyEdit_CodeFormal", entry);
    MyEdit_NameFormal = fNameBox("MyEdit_NameFormal", entry);
    MyEdit_NoDetection = fEdit("MyEdit_NoDetection", entry);
    MyEdit_DateDetection = fEdit("MyEdit_DateDetection", entry, edShamsiDate);
    CheckBox_Selected = new QCheckBox(QStringLiteral("انتخابی"), entry);
    CheckBox_Selected->setObjectName(QStringLiteral("CheckBox_Selected"));
    Label_CostCenter = fLabel(QString(), entry);
    MyEdit_CodeCostCenter = fEdit("MyEdit_CodeCostCenter", entry);
    MyEdit_NameCostCenter = fNameBox("MyEdit_NameCostCenter", entry);
    Label_Project = fLabel(QString(), entry);
    MyEdit_CodeProject = fEdit("MyEdit_CodeProject", entry);
    MyEdit_NameProject = fNameBox("MyEdit_NameProject", entry);
    connect(MyEdit_CodeFormal, &QLineEdit::textEdited, this, [this] { pFindFormal(); });
    // Enter on a code that named its account goes on; the picker is for a code that named none or several.
    connect(MyEdit_CodeFormal, &QLineEdit::returnPressed, this, [this] {
        if (vRNFormal == 0)
            pPickFormal();
        else
            focusNextChild();
    });
    connect(MyEdit_CodeCostCenter, &QLineEdit::textEdited, this, [this] { pFindAccount(4); });
    connect(MyEdit_CodeCostCenter, &QLineEdit::returnPressed, this, [this] { pPickAccount(4); });
    connect(MyEdit_CodeProject, &QLineEdit::textEdited, this, [this] { pFindAccount(5); });
    connect(MyEdit_CodeProject, &QLineEdit::returnPressed, this, [this] { pPickAccount(5); });

    // The base kinds, a cell of the header: the rows under it keep the room.
    RadioGroup_Base = new QGroupBox(entry);
    RadioGroup_Base->setObjectName(QStringLiteral("RadioGroup_Base"));
    RadioGroup_Base->setFlat(true);
    auto *baseButtons = new QHBoxLayout(RadioGroup_Base);
    baseButtons->setContentsMargins(0, 0, 0, 0);
    baseButtons->addStretch();
    RadioGroup_Base->hide();
    vBaseButtons = new QButtonGroup(this);
    connect(vBaseButtons, &QButtonGroup::idClicked, this, [this](int kind) {
        // The base kind changes only while a document is entered, none of its rows names an item and no
        // formula base holds it.
        pSetBase(fEditing() && !fLockBox() && !fFormulaBase() ? kind : vBaseKind);
    });

    MyEdit_OrderBuyNo = fEdit("MyEdit_OrderBuyNo", entry);
    MyEdit_OrderBuyTitle = fNameBox("MyEdit_OrderBuyTitle", entry);
    // Clearing the number clears the contract (or order) chosen.
    connect(MyEdit_OrderBuyNo, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.trimmed().isEmpty()) return;
        pSetContract(0);
        vTreatySupplier.clear();
        MyEdit_OrderBuyTitle->clear();
    });

    Rows = new TSal_TradeRows(entry);
    MyDBGrid_Exportation = Rows->MyDBGrid_Exportation;
    connect(Rows, &TSal_TradeRows::totalsChanged, this, [this] { pSumPrice(); });
    Rows->vHooks.pickProducts = [this](QWidget *, int) { return fPickProducts(); };
    Rows->vHooks.basisRows = [this] { pBaseRows(); };
    // What the rows name decides what the header allows.
    connect(Rows, &TSal_TradeRows::rowChanged, this, [this] { pManageLockState(); });
    connect(Rows, &TSal_TradeRows::itemEntered, this, [this] { pManageLockState(); });

    Panel_Price = TradeWidgets::fTotalsPanel(entry, "Panel_Price",
                                             {{"جمع مبلغ فاکتور:", "MyEdit_SumPrice", &MyEdit_SumPrice},
                                              {deductionsCaption, "MyEdit_SumDud", &MyEdit_SumDud},
                                              {"جمع مبلغ ارزش افزوده:", "MyEdit_SumAdd", &MyEdit_SumAdd},
                                              {"جمع مبلغ کل :", "MyEdit_SumTot", &MyEdit_SumTot}});
    static_cast<QHBoxLayout *>(Panel_Price->layout())->addStretch();

    Acl_Ok_value =
        fAddAction("Acl_Ok_value", QStringLiteral("تاييد تعدادي"), [this] { Acl_Ok_valueExecute(); });
}

TBuy_DocumentWindow::~TBuy_DocumentWindow()
{
    // A window never prepared, or closed since, does not hold the buffer.
    if (!vManaged || !vHoldsBuffer || !vData.clearBuffer) return;
    try {
        vData.clearBuffer();
    } catch (const SqlError &) {
        // The buffer is the user's own and emptied by the next window.
    }
}

void TBuy_DocumentWindow::hideEvent(QHideEvent *event)
{
    TDocumentFormBase::hideEvent(event);
    // A minimised window keeps its document.
    if (event->spontaneous() || !std::exchange(vHoldsBuffer, false) || !vData.clearBuffer) return;
    // What was entered and not saved goes with the window, as on its destruction.
    if (fEditing()) pDropEdit();
    try {
        vData.clearBuffer();
    } catch (const SqlError &) {
        // The buffer is the user's own and emptied by the next window.
    }
}

void TBuy_DocumentWindow::showEvent(QShowEvent *event)
{
    TDocumentFormBase::showEvent(event);
    if (event->spontaneous() || !vManaged || vHoldsBuffer) return;
    try {
        if (CellarDocumentsData::fStagingInUse()) {
            pMsgError(CellarDocumentsData::fStagingInUseText());
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        vHoldsBuffer = true;
        AclSearchExecute();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TBuy_DocumentWindow::pLayOutEntry(QWidget *underRows, const QList<QWidget *> &besideTotals)
{
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Panel_Price, 1);
    for (QWidget *w : besideTotals)
        bottom->addWidget(w);
    auto *detail = new QVBoxLayout(TabSheet_Detail);
    detail->addLayout(vHeader.layout());
    detail->addWidget(Rows, 1);
    if (underRows) Rows->pPutUnderRows(underRows);
    detail->addLayout(bottom);
}

QToolBar *TBuy_DocumentWindow::pLayOutBars(const QList<QAction *> &main, const QList<QAction *> &rows)
{
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(main);
    vMainBar = toolBar;
    auto *rowsBar = new QToolBar(this);
    rowsBar->addActions(rows);
    // The bars' commands are words: bars no taller than their words leave the rows the height.
    for (QToolBar *bar : {toolBar, rowsBar})
        bar->setIconSize(QSize(16, 16));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addWidget(toolBar);
    layout->addWidget(rowsBar);
    layout->addWidget(PageControl_Main);
    return toolBar;
}

void TBuy_DocumentWindow::pFinishWindow(const QString &bufferSql, const QStringList &extraFields,
                                        const QList<QWidget *> &editControls, const QString &companionsHook)
{
    Rows->ADO_Exportation.setSql(TradeRowsData::fRowsSql(bufferSql, extraFields),
                                 {Session.CompanyCode, Session.UserCode});
    addEditControls(QList<QWidget *>{MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_CodeFormal,
                                     MyEdit_CodeCostCenter, MyEdit_CodeProject, MyEdit_NoDetection,
                                     MyEdit_DateDetection, CheckBox_Selected} +
                    editControls);
    addBrowseControls({MyDBGrid_ListDocument});
    vKeyFields = QStringList{QStringLiteral("RecNo")};
    setDocument(&ADO_HeadDocument, &Rows->ADO_Exportation, MyDBGrid_Exportation, QStringLiteral("RecNo"),
                QString());
    MyDBGrid_ListDocument->SetDataSource(&ADO_HeadDocument);
    connect(MyDBGrid_ListDocument, &QAbstractItemView::doubleClicked, this, [this] {
        vTag = 1;
        AclSearchExecute();
        PageControl_Main->setCurrentWidget(TabSheet_Detail);
    });
    // Leaving the entry page is refused while a document is entered.
    connect(PageControl_Main, &QTabWidget::currentChanged, this, [this] {
        if (fEditing() && PageControl_Main->currentWidget() != TabSheet_Detail) {
            PageControl_Main->setCurrentWidget(TabSheet_Detail);
            return;
        }
        pPageChanged();
    });
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLockState(); });
    connect(&ADO_HeadDocument, &DataSet::currentChanged, this, [this] { pManageLockState(); });
    // The companion windows' units offer their actions.
    Registry::fCallHook(companionsHook, {QVariant::fromValue<QObject *>(this)});
    // Within a 1366x768 screen with the task bar.
    resize(1300, 680);
    // The companions' commands would not fit one bar.
    if (vMainBar && layout())
        fWrapToolBar(vMainBar,
                     1300 - layout()->contentsMargins().left() - layout()->contentsMargins().right());
}

bool TBuy_DocumentWindow::pPrepare(int kind)
{
    pScreenCursor(Qt::WaitCursor);
    try {
        // The user's buffer holds the rows of a document open in another window: they stay.
        if (CellarDocumentsData::fStagingInUse()) {
            pScreenCursor(Qt::ArrowCursor);
            pMsgError(CellarDocumentsData::fStagingInUseText());
            return false;
        }
        vShowPrice = vData.showsPrices();
        // The number is the save's, last, under its series' lock.
        vAutoNumber = true;
        vSettings = CellarDocumentsData::fKindSettings(kind).value_or(ClrKindSettings());
        pSetupDocument();
        vData.clearBuffer();
        CADO_HeadDocument();
        ADO_HeadDocument.last();
    } catch (const SqlError &error) {
        pScreenCursor(Qt::ArrowCursor);
        pMsgSqlError(error);
        return false;
    }
    pScreenCursor(Qt::ArrowCursor);
    vManaged = vHoldsBuffer = true;
    return true;
}

void TBuy_DocumentWindow::pShowHeaderItems()
{
    const bool hasFormal = fHasFormal(vSettings);
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label_NameFormal, MyEdit_CodeFormal, MyEdit_NameFormal})
        w->setVisible(hasFormal);
    fListColumn("NameFormal")->SetVisible(hasFormal);
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label_CostCenter, MyEdit_CodeCostCenter, MyEdit_NameCostCenter})
        w->setVisible(vSettings.CostCenter);
    for (QWidget *w : std::initializer_list<QWidget *>{Label_Project, MyEdit_CodeProject, MyEdit_NameProject})
        w->setVisible(vSettings.Project);
    fListColumn("NameCostCenter")->SetVisible(vSettings.CostCenter);
    fListColumn("NameProject")->SetVisible(vSettings.Project);
}

void TBuy_DocumentWindow::pLayBaseButtons(const std::function<bool(int)> &served)
{
    for (QAbstractButton *button : vBaseButtons->buttons()) {
        vBaseButtons->removeButton(button);
        delete button;
    }
    int shown = 0;
    for (const QString &code : fCodeList(vSettings.IndexBase)) {
        const int base = code.toInt();
        if (!served(base) || vBaseButtons->button(base)) continue;
        auto *button = new QRadioButton(base == 1000 ? QStringLiteral("بدون مبنا") : fDocumentKindName(base),
                                        RadioGroup_Base);
        vBaseButtons->addButton(button, base);
        auto *buttons = static_cast<QHBoxLayout *>(RadioGroup_Base->layout());
        buttons->insertWidget(buttons->count() - 1, button);
        ++shown;
    }
    RadioGroup_Base->setVisible(shown > 0);
    vHeader.pFlow();
}

QAction *TBuy_DocumentWindow::pAddFormulaAction(const QString &caption)
{
    AclFormula = fAddAction("AclFormula", caption, [this] { pFormula(); });
    auto *formulas = new QMenu(this);
    formulas->setObjectName(QStringLiteral("PopupMenu_Formula"));
    formulas->addAction(QStringLiteral("جايگزيني فرمول"), this, [this] { pFormula(); });
    formulas->addAction(QStringLiteral("اضافه کردن فرمول"), this, [this] { pFormula(); });
    AclFormula->setMenu(formulas);
    return AclFormula;
}

void TBuy_DocumentWindow::pShowFormula(int kind)
{
    try {
        AclFormula->setVisible(fBuyKindHasFormulas(kind));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TBuy_DocumentWindow::pFormula()
{
    if (!fEditing()) return;
    const QAbstractButton *button = vBaseButtons->button(fBaseKind());
    const int kind = fChooseFormulaBase(this, vIndexDocument.toInt(),
                                        QStringLiteral("لیست ") + (button ? button->text() : QString()));
    if (kind == 0) return;
    vFormulaindex = kind;
    pRowSettings();
}

void TBuy_DocumentWindow::pFormulaOfRows()
{
    const DataSet &rows = Rows->ADO_Exportation;
    const int first = rows.isEmpty() ? 0 : rows.valueAt(0, QStringLiteral("IndexAdvert")).toInt();
    vFormulaindex = first > 1000 && first <= 1163 ? first : 0;
}

void TBuy_DocumentWindow::pFormulaColumn(TradeRowSettings &settings) const
{
    if (vBaseKind != 1000 || vFormulaindex == 0) return;
    settings.basisColumn = true;
    settings.titles[tcAdvertNo] = fDocumentKindName(vFormulaindex);
}

TradeRowSettings TBuy_DocumentWindow::fCommonRowSettings(std::initializer_list<int> shown) const
{
    TradeRowSettings s;
    s.shown = {};
    for (int c : shown)
        s.shown[c] = true;
    // The rows' own accounts where the kind keeps them per row and their header item is shown.
    s.shown[tcCodeFormal] = vSettings.RowFormal && fHasFormal(vSettings);
    s.shown[tcCodeCostCenter] = vSettings.RowCostCenter && vSettings.CostCenter;
    s.shown[tcDCodeProject] = vSettings.RowProject && vSettings.Project;
    for (const QString &kind : fCodeList(vSettings.StateFormal))
        if (kind.toInt() > 0) s.formalKinds << kind.toInt();
    s.shown[tcSerialObject] = vSettings.RowSerial;
    const QAbstractButton *button = vBaseButtons->button(vBaseKind);
    s.titles[tcAdvertNo] = vBaseKind != 1000 && button ? button->text() : QStringLiteral("شماره عطف");
    s.titles[tcRate] = QStringLiteral("نرخ فاکتور");
    s.titles[tcAmount] = QStringLiteral("مبلغ فاکتور");
    s.titles[tcDCodeProject] = QStringLiteral("کد فعالیت");
    s.titles[tcCodeFormal] = vSettings.NameFormal;
    s.titles[tcCodeCostCenter] = QStringLiteral("کد مرکز هزينه");
    s.startColumn = tcCodeObject;
    s.basisColumn = vBaseKind != 1000;
    s.assets = false;
    // Prices are kept at three decimals in the price rows.
    s.ratePlaces = 3;
    s.codeSpecial = vSettings.CodeSpecial;
    s.unitChoice = ClrSession.DScruple;
    s.showAmounts = vShowPrice;
    // The warehouse's attribute and serial windows, for warehouse rows of the document's kind.
    s.tagSystem = 1;
    s.documentKind = vIndexDocument.toInt();
    return s;
}

void TBuy_DocumentWindow::pSetBase(int kind, bool stored)
{
    // A kind without its button (none given, or one no longer offered) is no base; a stored document keeps
    // its own and shows none chosen.
    vBaseKind = vBaseButtons->button(kind) || (stored && kind != 0) ? kind : 1000;
    if (QAbstractButton *button = vBaseButtons->button(vBaseKind)) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = vBaseButtons->checkedButton()) {
        vBaseButtons->setExclusive(false);
        checked->setChecked(false);
        vBaseButtons->setExclusive(true);
    }
    pRowSettings();
}

void TBuy_DocumentWindow::pFindAccount(int kind)
{
    const bool cost = kind == 4;
    const BuyHeaderAccounts::Found found =
        BuyHeaderAccounts::fFind(kind, (cost ? MyEdit_CodeCostCenter : MyEdit_CodeProject)->text().trimmed());
    (cost ? vRNCostCenter : vRNProject) = found.key;
    (cost ? vRNGroupCostFormal : vRNGroupProjectFormal) = found.group;
    (cost ? MyEdit_NameCostCenter : MyEdit_NameProject)->setText(found.name);
}

void TBuy_DocumentWindow::pPickAccount(int kind)
{
    TMyEdit *code = kind == 4 ? MyEdit_CodeCostCenter : MyEdit_CodeProject;
    if (!fEditing() || code->isReadOnly()) return;
    const QString picked = BuyHeaderAccounts::fPick(this, kind);
    if (picked.isEmpty()) return;
    code->setText(picked);
    pFindAccount(kind);
}

int TBuy_DocumentWindow::fState() const
{
    return vTag == 1 && !ADO_HeadDocument.isEmpty()
               ? ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt()
               : 1;
}

bool TBuy_DocumentWindow::fShown() const
{
    return !fEditing() && !ADO_HeadDocument.isEmpty() && vTag == 1;
}

QList<std::pair<QString, QString>>
TBuy_DocumentWindow::fPickColumns(std::initializer_list<std::pair<const char *, const char *>> columns)
{
    QList<std::pair<QString, QString>> list;
    for (const auto &[field, title] : columns)
        list.append({QLatin1String(field), QString::fromUtf8(title)});
    return list;
}

QVariantMap TBuy_DocumentWindow::fBasisRow(const QVariantMap &b, int base, int kind,
                                           const QList<std::pair<const char *, const char *>> &carried)
{
    const auto value = [&b](const char *name) { return b.value(QString::fromLatin1(name)); };
    QVariantMap row{{QStringLiteral("RecNoAdvert"), value("drecno")},
                    {QStringLiteral("IndexAdvert"), base},
                    {QStringLiteral("AdvertNo"), value("documentno")},
                    {QStringLiteral("DRefServiceName"), kind},
                    {QStringLiteral("RNObject"), value("rnobject")},
                    {QStringLiteral("CodeObject"), value("codeobject")},
                    {QStringLiteral("NameObject"), value("nameobject")},
                    {QStringLiteral("RNScruple"), value("rnscruple")},
                    {QStringLiteral("NameScruple"), value("namescruple")},
                    {QStringLiteral("Qty"), value("debris")}};
    for (const auto &[field, name] : carried)
        if (!value(name).toString().isEmpty()) row.insert(QString::fromLatin1(field), value(name));
    return row;
}

int TBuy_DocumentWindow::pTakeBaseRows(const QList<QVariantMap> &rows)
{
    Rows->pTakeBasisRows(rows);
    pManageLockState();
    MyDBGrid_Exportation->setFocus();
    return int(rows.size());
}

TColumn *TBuy_DocumentWindow::fListColumn(const char *field) const
{
    return TradeDocument::fListColumn(MyDBGrid_ListDocument, field);
}

void TBuy_DocumentWindow::pShowAgain(int recNo)
{
    CADO_HeadDocument();
    vTag = ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}) ? 1 : 0;
    AclSearchExecute();
}

void TBuy_DocumentWindow::AclSearchExecute()
{
    if (!fEditing()) vTag = ADO_HeadDocument.isEmpty() ? 0 : vTag;
    TDocumentFormBase::AclSearchExecute();
    pManageLockState();
}

void TBuy_DocumentWindow::pFetchHeader()
{
    const DataSet &h = ADO_HeadDocument;
    vRecNo = h.value(QStringLiteral("RecNo")).toInt();
    const std::pair<TMyEdit *, const char *> boxes[] = {
        {MyEdit_DocumentNo, "DocumentNo"},         {MyEdit_DocumentDate, "DocumentDate"},
        {MyEdit_CodeFormal, "CodeFormal"},         {MyEdit_NameFormal, "NameFormal"},
        {MyEdit_CodeCostCenter, "CodeCostCenter"}, {MyEdit_NameCostCenter, "NameCostCenter"},
        {MyEdit_CodeProject, "CodeProject"},       {MyEdit_NameProject, "NameProject"},
        {MyEdit_NoDetection, "NoDetection"},       {MyEdit_DateDetection, "DateDetection"}};
    for (const auto &[box, field] : boxes)
        box->setText(h.asString(QLatin1String(field)));
    StaticText_DocumentState->setText(h.asString(QStringLiteral("State")));
    vRNFormal = h.value(QStringLiteral("RNFormal")).toInt();
    vRNGroupFormal = h.value(QStringLiteral("RNGroupFormal")).toInt();
    vRNCostCenter = h.value(QStringLiteral("RNCostCenter")).toInt();
    vRNProject = h.value(QStringLiteral("RNProject")).toInt();
    vFullDes = h.asString(QStringLiteral("FullDes"));
}

void TBuy_DocumentWindow::pClearHeader(std::initializer_list<TMyEdit *> own)
{
    for (TMyEdit *edit : {MyEdit_DocumentNo, MyEdit_CodeFormal, MyEdit_NameFormal, MyEdit_CodeCostCenter,
                          MyEdit_NameCostCenter, MyEdit_CodeProject, MyEdit_NameProject, MyEdit_NoDetection,
                          MyEdit_DateDetection, MyEdit_SumPrice, MyEdit_SumDud, MyEdit_SumAdd, MyEdit_SumTot})
        edit->clear();
    for (TMyEdit *edit : own)
        edit->clear();
    MyEdit_OrderBuyNo->clear();
    MyEdit_OrderBuyTitle->clear();
    vTreatySupplier.clear();
    pSetContract(0);
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    StaticText_DocumentState->setText(QStringLiteral("موقت"));
    vRecNo = vRNFormal = vRNGroupFormal = 0;
    vRNCostCenter = vRNGroupCostFormal = vRNProject = vRNGroupProjectFormal = 0;
    vFullDes.clear();
}

void TBuy_DocumentWindow::pResetEntry()
{
    pSetBase(vSettings.DefaultBase.trimmed().toInt());
    try {
        vData.clearBuffer();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TBuy_DocumentWindow::pOpenList(const QString &sql, const QVariantList &values)
{
    ADO_HeadDocument.close();
    ADO_HeadDocument.clearFilter();
    ADO_HeadDocument.setSql(sql, values);
    try {
        ADO_HeadDocument.open();
    } catch (const SqlError &error) {
        ADO_HeadDocument.close();
        pMsgSqlError(error);
    }
}

void TBuy_DocumentWindow::pFindFormal()
{
    vRNFormal = vRNGroupFormal = 0;
    MyEdit_NameFormal->clear();
    const QString code = MyEdit_CodeFormal->text().trimmed();
    if (code.isEmpty()) return;
    QList<int> kinds;
    for (const QString &kind : fCodeList(vSettings.StateFormal))
        if (kind.toInt() > 0) kinds << kind.toInt();
    try {
        const std::optional<BuyFormalFound> found = fBuyFormalByCode(code, kinds);
        if (!found) return;
        if (found->Count > 1 && fEditing() && isVisible()) {
            pPickFormal();
            return;
        }
        vRNFormal = found->RecNo;
        MyEdit_NameFormal->setText(found->NameFormal);
        vRNGroupFormal = found->RNGroupFormal;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TBuy_DocumentWindow::pPickFormal()
{
    if (!fEditing() || MyEdit_CodeFormal->isReadOnly()) return;
    if (fLockBox() && vBaseKind != 1000 && vBaseKind != 1166) return;
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    for (const QString &kind : fCodeList(vSettings.StateFormal))
        if (kind.toInt() > 0) filter.kinds << kind.toInt();
    if (fContract() != 0 && !vTreatySupplier.isEmpty()) filter.codeFrom = filter.codeTo = vTreatySupplier;
    picker.pManageForm(QString(), vFormalTitle, filter, false);
    if (fShowFormModal(picker) != QDialog::Accepted || picker.vCodeFormal.isEmpty()) return;
    MyEdit_CodeFormal->setText(picker.vCodeFormal);
    vRNFormal = picker.vRNFormal.toInt();
    MyEdit_NameFormal->setText(picker.vNameFormal);
    vRNGroupFormal = picker.vRNGroupFormal.toInt();
}

bool TBuy_DocumentWindow::pPickContract()
{
    const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("DTreatyNo"), QStringLiteral("شماره قرارداد")},
        {QStringLiteral("DTreatyDate"), QStringLiteral("تاریخ قرارداد")},
        {QStringLiteral("Subject"), QStringLiteral("عنوان قرارداد")},
        {QStringLiteral("NameFormal"), QStringLiteral("فروشنده")}};
    const SqlStatement treaties = fBuyActiveTreatiesSource();
    const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
        this, treaties.sql, treaties.values, QStringLiteral("ليست قراردادها"), columns, 700);
    if (chosen.isEmpty()) return false;
    const QVariantMap &treaty = chosen.first();
    pSetContract(treaty.value(QStringLiteral("recno")).toInt());
    MyEdit_OrderBuyNo->setText(treaty.value(QStringLiteral("dtreatyno")).toString());
    MyEdit_OrderBuyTitle->setText(treaty.value(QStringLiteral("subject")).toString());
    vTreatySupplier = treaty.value(QStringLiteral("isgeneral")).toInt() == 1
                          ? QString()
                          : treaty.value(QStringLiteral("codeformal")).toString();
    if (!vTreatySupplier.isEmpty() && MyEdit_CodeFormal->isVisible()) {
        MyEdit_CodeFormal->setText(vTreatySupplier);
        pFindFormal();
    }
    return true;
}

void TBuy_DocumentWindow::AclNewExecute()
{
    vTag = 0;
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) return;
    PageControl_Main->setCurrentWidget(TabSheet_Detail);
    fSetFocus(vAutoNumber ? static_cast<QWidget *>(MyEdit_DocumentDate) : MyEdit_DocumentNo);
    pManageLockState();
}

void TBuy_DocumentWindow::AclEditExecute()
{
    if (ADO_HeadDocument.isEmpty() || vTag != 1 || PageControl_Main->currentWidget() != TabSheet_Detail)
        return;
    // The server holds the same; the window says why before the user types anything.
    if (TradeDocument::fRefused([this] { return vData.changeRefusal(vRecNo); })) return;
    TDocumentFormBase::AclEditExecute();
    if (!fEditing()) return;
    // The current row's cells open as it is now being edited.
    Rows->pManageGrid();
    fSetFocus(vAutoNumber ? static_cast<QWidget *>(MyEdit_DocumentDate) : MyEdit_DocumentNo);
    pManageLockState();
}

void TBuy_DocumentWindow::AclOkExecute()
{
    // The saved document is shown: the list is read again on it.
    const int tag = vTag;
    vTag = 1;
    TDocumentFormBase::AclOkExecute();
    vTag = fEditing() ? tag : (ADO_HeadDocument.isEmpty() ? 0 : 1);
    // The totals of the document as stored, now that it is browsed.
    if (!fEditing()) pSumPrice();
    pManageLockState();
}

void TBuy_DocumentWindow::AclUndoExecute()
{
    if (fUndoConfirmed()) pDropEdit();
}

void TBuy_DocumentWindow::pDropEdit()
{
    TDocumentFormBase::AclUndoExecute();
    vTag = ADO_HeadDocument.isEmpty() ? 0 : 1;
    pManageLockState();
}

QVariantMap TBuy_DocumentWindow::fCommonHeaderValues() const
{
    const bool cost = MyEdit_CodeCostCenter->isVisible();
    const bool project = MyEdit_CodeProject->isVisible();
    return {{QStringLiteral("IndexDocument"), vIndexDocument.toInt()},
            {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
            {QStringLiteral("DocumentNo"), MyEdit_DocumentNo->text().trimmed().toInt()},
            {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
            {QStringLiteral("RNFormal"), fKey(MyEdit_CodeFormal->isVisible() ? vRNFormal : 0)},
            {QStringLiteral("RNGroupFormal"), fKey(MyEdit_CodeFormal->isVisible() ? vRNGroupFormal : 0)},
            {QStringLiteral("RNCostCenter"), fKey(cost ? vRNCostCenter : 0)},
            {QStringLiteral("RNGroupCostFormal"), fKey(cost ? vRNGroupCostFormal : 0)},
            {QStringLiteral("RNProject"), fKey(project ? vRNProject : 0)},
            {QStringLiteral("RNGroupProjectFormal"), fKey(project ? vRNGroupProjectFormal : 0)},
            {QStringLiteral("IndexBase"), fBaseKind()},
            {QStringLiteral("NoDetection"), MyEdit_NoDetection->text().trimmed()},
            {QStringLiteral("DateDetection"), MyEdit_DateDetection->text().trimmed()},
            {QStringLiteral("Selected"),
             !CheckBox_Selected->isHidden() && CheckBox_Selected->isChecked() ? 1 : 0},
            {QStringLiteral("FullDes"), vFullDes.isEmpty() ? QVariant() : QVariant(vFullDes)},
            {QStringLiteral("IndexState"),
             vNew ? 1 : ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt()},
            {QStringLiteral("RecNo"), vNew ? 0 : vRecNo}};
}

bool TBuy_DocumentWindow::fErrorInsert()
{
    return Rows->fErrorAllRow();
}

QVariantMap TBuy_DocumentWindow::fLineValues(int r) const
{
    QVariantMap line = TradeDocument::fRowValues(Rows->ADO_Exportation, r, {true, true});
    for (const auto &[buffer, trade] : vBufferNames)
        line.insert(QString::fromLatin1(buffer).toLower(), line.value(QString::fromLatin1(trade).toLower()));
    pAdjustLine(line);
    return line;
}

void TBuy_DocumentWindow::pSave()
{
    const QList<QVariantMap> lines =
        TradeDocument::fLines(Rows->ADO_Exportation, {}, [this](int r) { return fLineValues(r); });
    QVariantMap header = fHeaderValues();
    // A stored document goes back with the version its list read (none where the list reads none).
    if (!vNew && !fEditVersion().isNull()) header.insert(QStringLiteral("recordversion"), fEditVersion());
    try {
        const ClrSavedDocument saved = vData.save(header, lines);
        vRecNo = saved.RecNo;
        pSetSavedKey(saved.RecNo);
    } catch (const CellarDocumentRefused &refused) {
        if (refused.Line > 0) throw LineRefused{refused.Line, refused.text};
        throw;
    }
}

bool TBuy_DocumentWindow::fStepOpen(int upToState) const
{
    return fShown() && fState() <= upToState && ADO_HeadDocument.value(QStringLiteral("System")).toInt() == 0;
}

bool TBuy_DocumentWindow::fIssuerAllows(const QString &right) const
{
    const QString issuer =
        ADO_HeadDocument.isEmpty() ? QString() : ADO_HeadDocument.asString(QStringLiteral("IssuantID"));
    return fGroupUserAccess(issuer, right, GroupRightsSystem);
}

void TBuy_DocumentWindow::pManageLockState()
{
    const bool browse = !fEditing();
    MyEdit_DocumentNo->setReadOnly(browse || vAutoNumber);
    AclNew->setEnabled(browse);
    AclEdit->setEnabled(fStepOpen(3) && fIssuerAllows(QStringLiteral("Edit")));
    Acl_Ok_value->setEnabled(fStepOpen(1));
    MyDBGrid_Exportation->SetUseSort(browse);
    TabSheet_Head->setEnabled(browse);
    // Rows taken from a base carry its accounts: while they are there the header's cost centre and project
    // stay, and so does the counterpart of a warehouse base (requests and orders name none).
    const bool baseLocked = !browse && vBaseKind != 1000 && fLockBox();
    for (TMyEdit *code : {MyEdit_CodeCostCenter, MyEdit_CodeProject})
        code->setReadOnly(browse || baseLocked);
    MyEdit_CodeFormal->setReadOnly(browse || (baseLocked && vBaseKind >= 1001 && vBaseKind <= 1160));
    MyEdit_OrderBuyNo->setReadOnly(browse);
}

void TBuy_DocumentWindow::Acl_Ok_valueExecute()
{
    if (fEditing() || vTag != 1 || ADO_HeadDocument.isEmpty()) return;
    const QString question = fConfirmQuestion();
    if (!question.isEmpty() && fMsgYesNo(question, MsgDlgBtn::Yes) != mrYes) return;
    pRunStep(vRightConfirm, vData.confirm);
}

void TBuy_DocumentWindow::pRunStep(int right, const std::function<void(int, int)> &step)
{
    if (fEditing() || vTag != 1 || ADO_HeadDocument.isEmpty()) return;
    if (fAccessDenied(QStringLiteral("تایید"), right)) return;
    const int recNo = vRecNo;
    try {
        step(recNo, fState());
    } catch (const CellarDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowAgain(recNo);
}

void pRegisterPrepareHook(const QString &name, const QMetaObject &windowClass)
{
    Registry::pRegisterHook(name + QStringLiteral(".pManageForm"), [&windowClass](const QVariantList &a) {
        auto *window = qobject_cast<TBuy_DocumentWindow *>(a.value(0).value<QObject *>());
        if (!window || !window->metaObject()->inherits(&windowClass)) return QVariant(false);
        if (window->vManaged || window->pManageForm(a.value(1).toInt())) {
            if (const int recNo = a.value(2).toInt(); recNo > 0) window->pShowAgain(recNo);
            return QVariant(true);
        }
        QTimer::singleShot(0, window, [window] {
            window->close();
            window->deleteLater();
        });
        return QVariant(false);
    });
}
