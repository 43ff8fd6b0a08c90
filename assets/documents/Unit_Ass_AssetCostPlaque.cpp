#include "documents/Unit_Ass_AssetCostPlaque.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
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
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString LinesSql = QStringLiteral("SELECT Source, DRecNo, KindOfService, KindOfName, DocumentDate, "
                                        "DocumentNo, NameFormal, ServiceName, Des, "
                                        "SumTot, SumTotValuta FROM dbo.Fun_Ass_CostPlaqueLines(?, ?) WHERE "
                                        "(Source || ':' || DRecNo) = ANY (?::text[]) "
                                        "ORDER BY DocumentDate, DocumentNo, DRecNo");

TForm_Ass_AssetCostPlaque::Line fLine(const QSqlQuery &q)
{
    return {q.value(0).toString(),
            q.value(1).toInt(),
            q.value(2).toInt(),
            {q.value(3).toString(), q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
             q.value(7).toString(), q.value(8).toString(), fFormatThousands(fAssMoney(q.value(9))),
             fFormatThousands(fAssMoney(q.value(10)))}};
}
} // namespace

TForm_Ass_AssetCostPlaque::TForm_Ass_AssetCostPlaque(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_AssetCostPlaque"));
    setWindowTitle(QStringLiteral("ثبت هزینه های جاری دارایی"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3652, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 3653, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 3654, QStringLiteral("حذف"));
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

    ADO_List.setSql(
        QStringLiteral("SELECT h.RecNo, h.DocumentNo, h.DocumentDate, h.FullDes, h.RNAsset, m.NoPlaque, "
                       "d.NameAsset FROM Tbl_Ass_HeadCostPlaque h JOIN Tbl_Ass_DetailAsset d ON "
                       "d.Company = h.Company AND d.DRecNo = h.RNAsset LEFT JOIN Tbl_Ass_AssetModify m ON "
                       "m.Company = h.Company AND m.RefRecNo = h.RNAsset AND m.Ranking = (SELECT "
                       "max(x.Ranking) FROM Tbl_Ass_AssetModify x WHERE x.Company = h.Company AND "
                       "x.RefRecNo = h.RNAsset) WHERE h.Company = ? AND h.FiscalYear = ? ORDER BY "
                       "h.DocumentNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    ADO_List.open();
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
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT m.NoPlaque, d.NameAsset FROM Tbl_Ass_DetailAsset d JOIN "
                                  "Tbl_Ass_AssetModify m ON m.Company = d.Company AND m.RefRecNo = d.DRecNo "
                                  "WHERE d.Company = ? AND d.DRecNo = ? ORDER BY m.Ranking DESC LIMIT 1"),
                   {Session.CompanyCode, asset});
    if (!q.next()) return;
    MyEdit_NoPlaque->setText(q.value(0).toString());
    MyEdit_NameAsset->setText(q.value(1).toString());
}

void TForm_Ass_AssetCostPlaque::AclFetchExecute()
{
    vDocument = ADO_List.value(QStringLiteral("RecNo")).toInt();
    MyEdit_DocumentNo->setText(ADO_List.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(ADO_List.asString(QStringLiteral("DocumentDate")));
    MyEdit_FullDes->setText(ADO_List.asString(QStringLiteral("FullDes")));
    pSetAsset(ADO_List.value(QStringLiteral("RNAsset")).toInt());
    vLines.clear();
    QStringList keys;
    QSqlQuery stored =
        fOpenQuery(QStringLiteral("SELECT Source || ':' || coalesce(RefRecNoClr, RefRecNoSer) FROM "
                                  "Tbl_Ass_DetailCostPlaque WHERE Company = ? AND RefRecNo = ?"),
                   {Session.CompanyCode, fDocument()});
    while (stored.next())
        keys << stored.value(0).toString();
    QSqlQuery q = fOpenQuery(LinesSql, {Session.CompanyCode, fDocument(), fSqlTextArray(keys)});
    while (q.next())
        vLines << fLine(q);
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
    list.FormInit(
        QStringLiteral("SELECT d.DRecNo AS RecNo, m.NoPlaque, d.NameAsset FROM Tbl_Ass_DetailAsset d JOIN "
                       "Tbl_Ass_AssetModify m ON m.Company = d.Company AND m.RefRecNo = d.DRecNo WHERE "
                       "d.Company = ? AND m.Ranking = (SELECT max(x.Ranking) FROM Tbl_Ass_AssetModify x "
                       "WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo) ORDER BY m.NoPlaque"),
        QStringLiteral("لیست درایی ها"), QString(), {Session.CompanyCode}, false, 0, 0, false, true);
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
    list.FormInit(
        QStringLiteral(
            "SELECT Source || ':' || DRecNo AS LineKey, * FROM dbo.Fun_Ass_CostPlaqueLines(?, ?) "
            "WHERE NOT (Source || ':' || DRecNo) = ANY (coalesce(?::text[], '{}')) ORDER BY DocumentDate, "
            "DocumentNo"),
        QStringLiteral("لیست هزینه ها"), QString(),
        {Session.CompanyCode, fDocument(), fSqlTextArray(fKeys())}, true, 0, 0, false, true);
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
    QSqlQuery q = fOpenQuery(LinesSql, {Session.CompanyCode, fDocument(), fSqlTextArray(keys)});
    while (q.next()) {
        const Line line = fLine(q);
        if (!have.contains(line.source + u':' + QString::number(line.row))) vLines << line;
    }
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
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo FROM dbo.SP_Ass_SaveCostPlaque(?::jsonb)"), {fAssJson(p)});
    vSaved = q.next() ? q.value(0).toInt() : 0;
}

QVariantList TForm_Ass_AssetCostPlaque::fSavedKey() const
{
    return {vSaved};
}

void TForm_Ass_AssetCostPlaque::pDelete()
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DeleteCostPlaque(?)"), {fDocument()});
}
