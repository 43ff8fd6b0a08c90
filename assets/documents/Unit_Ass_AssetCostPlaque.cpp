#include "documents/Unit_Ass_AssetCostPlaque.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_AssetCostPlaqueData.h"
#include "documents/Unit_Ass_AssetSave.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "register/Unit_Ass_Controls.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm_Ass_AssetCostPlaque::TForm_Ass_AssetCostPlaque(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_AssetCostPlaque"));
    setWindowTitle(QStringLiteral("ثبت هزینه های جاری دارایی"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, RightNewCostPlaque, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightEditCostPlaque, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteCostPlaque, QStringLiteral("حذف"));
    AclSelectAsset =
        fAddAction("AclSelectAsset", QStringLiteral("انتخاب پلاک"), [this] { AclSelectAssetExecute(); });
    AclInsertLine = fAddAction(
        "AclInsertLine", QStringLiteral("Insert"), [this] { AclInsertLineExecute(); },
        QKeySequence(Qt::Key_Insert));
    AclDelLine = fAddAction("AclDelLine", QStringLiteral("Del"), [this] { AclDelLineExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});

    MyEdit_DocumentNo = new TMyEdit(this);
    MyEdit_DocumentNo->setObjectName(QStringLiteral("MyEdit_DocumentNo"));
    MyEdit_DocumentNo->SetEditMode(edDigit);
    MyEdit_DocumentDate = fAssDateEdit(this);
    MyEdit_DocumentDate->setObjectName(QStringLiteral("MyEdit_DocumentDate"));
    MyEdit_NoPlaque = new TMyEdit(this);
    MyEdit_NoPlaque->setObjectName(QStringLiteral("MyEdit_NoPlaque"));
    MyEdit_NoPlaque->setReadOnly(true);
    MyEdit_NameAsset = new TMyEdit(this);
    MyEdit_NameAsset->setObjectName(QStringLiteral("MyEdit_NameAsset"));
    MyEdit_NameAsset->setReadOnly(true);
    MyEdit_FullDes = new TMyEdit(this);
    MyEdit_FullDes->setObjectName(QStringLiteral("MyEdit_FullDes"));
    MyEdit_FullDes->setMaxLength(300);
    auto *pick = new QToolButton(this);
    pick->setDefaultAction(AclSelectAsset);
    auto *plaque = new QHBoxLayout;
    plaque->addWidget(MyEdit_NoPlaque);
    plaque->addWidget(pick);
    auto *header = new QFormLayout;
    header->addRow(QStringLiteral("شـمـاره رسـيــد"), MyEdit_DocumentNo);
    header->addRow(QStringLiteral("تـــاريـــخ رسـيـد"), MyEdit_DocumentDate);
    header->addRow(QStringLiteral("پـــلاک دارايـــي"), plaque);
    header->addRow(QStringLiteral("عنوان دارايي"), MyEdit_NameAsset);
    header->addRow(QStringLiteral("تـوضـيـحــــــــات"), MyEdit_FullDes);
    Grid_Lines = new QTableWidget(0, 8, this);
    Grid_Lines->setObjectName(QStringLiteral("Grid_Lines"));
    Grid_Lines->setHorizontalHeaderLabels({QStringLiteral("نوع هزینه"), QStringLiteral("تاریخ سند"),
                                           QStringLiteral("شماره سند"), QStringLiteral("طرف مقابل"),
                                           QStringLiteral("عنوان هزینه"), QStringLiteral("شرح هزینه"),
                                           QStringLiteral("مبلغ هزینه"), QStringLiteral("مبلغ ارزی")});
    Grid_Lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Lines->verticalHeader()->hide();
    Grid_Lines->horizontalHeader()->setStretchLastSection(true);
    auto *rowBar = new QToolBar(this);
    rowBar->addActions({AclInsertLine, AclDelLine});
    auto *documentPage = new QWidget(this);
    auto *documentLayout = new QVBoxLayout(documentPage);
    documentLayout->addLayout(header);
    documentLayout->addWidget(rowBar);
    documentLayout->addWidget(Grid_Lines, 1);

    pOpenAssCostPlaques(ADO_List);
    MyDBGrid_List = fListGrid(&ADO_List,
                              {{QStringLiteral("DocumentNo"), QStringLiteral("شماره")},
                               {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                               {QStringLiteral("NoPlaque"), QStringLiteral("شماره پلاک")},
                               {QStringLiteral("NameAsset"), QStringLiteral("عنوان پلاک")},
                               {QStringLiteral("FullDes"), QStringLiteral("توضيحات")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    PageControl = new QTabWidget(this);
    PageControl->addTab(documentPage, QStringLiteral("صدور سند"));
    PageControl->addTab(MyDBGrid_List, QStringLiteral("ليست اسناد"));
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);
    addEditControls({MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_FullDes});
    addBrowseControls({MyDBGrid_List});
    setDataSet(&ADO_List);
    resize(1150, 620);
}

TForm_Ass_AssetCostPlaque::~TForm_Ass_AssetCostPlaque()
{
    setDataSet(nullptr);
}

// The document shown; 0 while a new one is entered.
int TForm_Ass_AssetCostPlaque::fDocument() const
{
    return vDocument;
}

QStringList TForm_Ass_AssetCostPlaque::fKeys() const
{
    QStringList keys;
    for (const Line &l : vLines)
        keys << l.source + u':' + QString::number(l.row);
    return keys;
}

void TForm_Ass_AssetCostPlaque::pSetAsset(int asset)
{
    vAsset = asset;
    MyEdit_NoPlaque->clear();
    MyEdit_NameAsset->clear();
    if (!asset) return;
    const auto [plaque, name] = fAssPlaqueAndName(asset);
    MyEdit_NoPlaque->setText(plaque);
    MyEdit_NameAsset->setText(name);
}

void TForm_Ass_AssetCostPlaque::AclFetchExecute()
{
    vDocument = ADO_List.value(QStringLiteral("RecNo")).toInt();
    MyEdit_DocumentNo->setText(ADO_List.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(ADO_List.asString(QStringLiteral("DocumentDate")));
    MyEdit_FullDes->setText(ADO_List.asString(QStringLiteral("FullDes")));
    pSetAsset(ADO_List.value(QStringLiteral("RNAsset")).toInt());
    vLines.clear();
    vLines = fAssCostLines(fDocument(), fAssCostPlaqueKeys(fDocument()));
    pShowLines();
}

void TForm_Ass_AssetCostPlaque::AclClearExecute()
{
    vDocument = 0;
    MyEdit_DocumentNo->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    MyEdit_FullDes->clear();
    pSetAsset(0);
    vLines.clear();
    pShowLines();
}

void TForm_Ass_AssetCostPlaque::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    AclSelectAsset->setEnabled(false);
    AclInsertLine->setEnabled(false);
    AclDelLine->setEnabled(false);
}

void TForm_Ass_AssetCostPlaque::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclClearExecute();
    PageControl->setCurrentIndex(0);
    for (QAction *a : {AclSelectAsset, AclInsertLine, AclDelLine})
        a->setEnabled(true);
}

void TForm_Ass_AssetCostPlaque::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    PageControl->setCurrentIndex(0);
    for (QAction *a : {AclSelectAsset, AclInsertLine, AclDelLine})
        a->setEnabled(true);
}

void TForm_Ass_AssetCostPlaque::pShowLines()
{
    Grid_Lines->setRowCount(int(vLines.size()));
    for (int r = 0; r < vLines.size(); ++r)
        for (int c = 0; c < vLines.at(r).shown.size(); ++c)
            Grid_Lines->setItem(r, c, new QTableWidgetItem(vLines.at(r).shown.at(c)));
}

void TForm_Ass_AssetCostPlaque::AclSelectAssetExecute()
{
    if (!fEditing()) return;
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("NameAsset"), QStringLiteral("عنوان دارایی"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("150"));
    list.ColumnAdd(QStringLiteral("NoPlaque"), QStringLiteral("شماره پلاک"), QStringLiteral("120"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("40"));
    const SqlStatement assets = fAssCostPlaqueAssetsPick();
    list.FormInit(assets.sql, QStringLiteral("لیست درایی ها"), QString(), assets.values, false, 0, 0, false,
                  true);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pSetAsset(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
}

void TForm_Ass_AssetCostPlaque::AclInsertLineExecute()
{
    if (!fEditing()) return;
    TForm_MultiList list(this);
    list.ColumnClear();
    for (const auto &[field, caption, width] :
         {std::tuple{"Des", "توضیحات", "120"}, std::tuple{"KindOfName", "نوع هزینه", "80"},
          std::tuple{"DocumentNo", "شماره هزینه", "70"}, std::tuple{"DocumentDate", "تاریخ هزینه", "80"},
          std::tuple{"NameFormal", "تامیین کننده", "120"}, std::tuple{"ServiceName", "عنوان هزینه", "120"},
          std::tuple{"SumTot", "مبلغ", "90"}, std::tuple{"SumTotValuta", "مبلغ ارزی", "70"}})
        list.ColumnAdd(QString::fromUtf8(field), QString::fromUtf8(caption), QString::fromUtf8(width),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"), {},
                       QByteArray(field).startsWith("SumTot"));
    const SqlStatement free = fAssFreeCostLinesPick(fDocument(), fKeys());
    list.FormInit(free.sql, QStringLiteral("لیست هزینه ها"), QString(), free.values, true, 0, 0, false, true);
    list.ConfigForm(750);
    fShowFormModal(list);
    QStringList keys;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        keys << list.ADO_MultiList->asString(QStringLiteral("LineKey"));
    }
    pAddLines(keys);
}

void TForm_Ass_AssetCostPlaque::pAddLines(const QStringList &keys)
{
    if (keys.isEmpty()) return;
    const QStringList have = fKeys();
    for (const Line &line : fAssCostLines(fDocument(), keys))
        if (!have.contains(line.source + u':' + QString::number(line.row))) vLines << line;
    pShowLines();
}

// At once, without a question: the line is only taken out of the document being edited.
void TForm_Ass_AssetCostPlaque::AclDelLineExecute()
{
    const int row = Grid_Lines->currentRow();
    if (!fEditing() || row < 0 || row >= vLines.size()) return;
    vLines.removeAt(row);
    pShowLines();
}

bool TForm_Ass_AssetCostPlaque::fErrorInsert()
{
    const QString date = MyEdit_DocumentDate->text().trimmed();
    if (!vAsset) {
        pMsgEnter(QStringLiteral("پلاک دارایی"));
    } else if (!fValidSolarDate(date)) {
        pMsgInvalid(QStringLiteral("تاریخ رسید"));
        fSetFocus(MyEdit_DocumentDate);
    } else if (date < Session.FiscalYearStart || date > Session.FiscalYearEnd) {
        pMsgError(QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد."));
        fSetFocus(MyEdit_DocumentDate);
    } else {
        return false;
    }
    return true;
}

void TForm_Ass_AssetCostPlaque::pSave()
{
    QVariantList lines;
    for (const Line &l : std::as_const(vLines))
        lines << QVariantMap{{QStringLiteral("Source"), l.source}, {QStringLiteral("DRecNo"), l.row}};
    const QVariantMap p{{QStringLiteral("RecNo"), fDocument()},
                        {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                        {QStringLiteral("DocumentNo"), MyEdit_DocumentNo->text().toInt()},
                        {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text().trimmed()},
                        {QStringLiteral("FullDes"), MyEdit_FullDes->text()},
                        {QStringLiteral("RNAsset"), vAsset},
                        {QStringLiteral("Lines"), lines}};
    vSaved = fAssSaveCostPlaque(p, fEditVersion());
}

QVariantList TForm_Ass_AssetCostPlaque::fSavedKey() const
{
    return {vSaved};
}

void TForm_Ass_AssetCostPlaque::pDelete()
{
    pAssDeleteCostPlaque(fDocument());
}
