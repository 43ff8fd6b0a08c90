#include "pricing/Unit_Sal_DocumentFactors.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "pricing/Unit_Sal_DocumentFactorsData.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <algorithm>

namespace {
QString fFactorUseText(int use)
{
    return use == 1 ? QStringLiteral("اجباري") : QStringLiteral("اختياري");
}

QString fAmountTypeText(int type)
{
    return type == 1 ? QStringLiteral("قطعي") : QStringLiteral("غيرقطعي");
}

QString fBelongTypeText(int type)
{
    return type == 1   ? QStringLiteral("افزاينده")
           : type == 2 ? QStringLiteral("كاهنده")
                       : QStringLiteral("خنثي");
}
} // namespace

QStandardItem *TForm_Sal_DocumentFactors::fCell(const QString &text, bool editable)
{
    auto *item = new QStandardItem(text);
    item->setEditable(editable);
    return item;
}

TForm_Sal_DocumentFactors::TForm_Sal_DocumentFactors(int effect, QWidget *parent)
    : TFormBase(parent), vEffect(effect)
{
    setLayoutDirection(Qt::RightToLeft);
    pNoQuestionOnLeaving();
    for (QAction *hidden : {AclFirst, AclBack, AclNext, AclLast, AclPrinting})
        hidden->setVisible(false);
    AclSelectBelong =
        fAddAction("AclSelectBelong", QStringLiteral("انتخاب عامل"), [this] { AclNewExecute(); });
    AclSelectBelong->setVisible(false);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclExit});

    ADO_DefineBelong = new QStandardItemModel(0, 7, this);
    ADO_DefineBelong->setHorizontalHeaderLabels(
        {QStringLiteral("کد عامل"), QStringLiteral("عنوان عامل"), QStringLiteral("اولويت محاسبه"),
         QStringLiteral("استفاده در اسناد"), QStringLiteral("نوع مبلغ"),
         effect == 2 ? QStringLiteral("مبلغ") : QStringLiteral("ارزش اشانتیون"), QStringLiteral("نوع عامل")});
    MyDBGrid_ListBelong = new QTableView(this);
    MyDBGrid_ListBelong->setObjectName(QStringLiteral("MyDBGrid_ListBelong"));
    MyDBGrid_ListBelong->setModel(ADO_DefineBelong);
    MyDBGrid_ListBelong->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_ListBelong->setSelectionMode(QAbstractItemView::SingleSelection);
    MyDBGrid_ListBelong->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_ListBelong->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    MyDBGrid_ListBelong->verticalHeader()->hide();
    connect(MyDBGrid_ListBelong->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { pSelectBelong(fCurrentBelong()); });

    ADO_Exportation = new QStandardItemModel(this);
    MyDBGrid_Exportation = new QTableView(this);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    MyDBGrid_Exportation->setModel(ADO_Exportation);
    MyDBGrid_Exportation->setSelectionMode(QAbstractItemView::SingleSelection);
    MyDBGrid_Exportation->setEditTriggers(QAbstractItemView::AllEditTriggers);
    MyDBGrid_Exportation->verticalHeader()->hide();

    Label_Sums = new QLabel(this);
    CheckBox_Close = new QCheckBox(QStringLiteral("بستن فرم پس از تایید"), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_ListBelong, 2);
    layout->addWidget(MyDBGrid_Exportation, 3);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label_Sums, 1);
    bottom->addWidget(CheckBox_Close);
    layout->addLayout(bottom);
    addBrowseControls({MyDBGrid_ListBelong});
    resize(960, 600);
}

void TForm_Sal_DocumentFactors::pManagerForm(const SaleFactorDocument &document,
                                             const QList<SaleFactorRow> &rows,
                                             const QList<SaleFactorChoice> &choices, bool temporary)
{
    vDocument = document;
    vRows = rows;
    vChoices = choices;
    vTemporary = temporary;
    vChangeBelong = false;
    vLines.clear();
    fEvaluate(vChoices);
    pRefresh();
    pLockEditing(false);
}

bool TForm_Sal_DocumentFactors::fEvaluate(const QList<SaleFactorChoice> &choices)
{
    try {
        vLines = fEvaluateSaleFactors(vDocument, vRows, choices);
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return false;
    }
    vChoices = choices;
    QList<SaleFactorChoice> completed = vChoices;
    if (vTemporary && fCompleteChoices(completed)) {
        try {
            vLines = fEvaluateSaleFactors(vDocument, vRows, completed);
            vChoices = completed;
        } catch (const SqlError &e) {
            pMsgError(e.text);
        }
    }
    return true;
}

const SaleFactorRow *TForm_Sal_DocumentFactors::fRow(int key) const
{
    for (const SaleFactorRow &row : vRows)
        if (row.Key == key) return &row;
    return nullptr;
}

SaleFactorLine TForm_Sal_DocumentFactors::fFactor(int belong) const
{
    for (const SaleFactorLine &line : vLines)
        if (line.LineKind == 0 && line.RefBelong == belong) return line;
    return {};
}

int TForm_Sal_DocumentFactors::fCurrentBelong() const
{
    const QModelIndex current = MyDBGrid_ListBelong->currentIndex();
    if (!current.isValid()) return 0;
    return ADO_DefineBelong->item(current.row(), 0)->data(KeyRole).toInt();
}

// The factors of this window's kind: a quantity factor's lines are gifts.
void TForm_Sal_DocumentFactors::pRefresh()
{
    const int shown = fCurrentBelong();
    QSet<int> gifts;
    for (const SaleFactorLine &line : vLines)
        if (line.LineKind == 2) gifts << line.RefBelong;
    const QSignalBlocker blocker(MyDBGrid_ListBelong->selectionModel());
    ADO_DefineBelong->removeRows(0, ADO_DefineBelong->rowCount());
    int row = -1;
    for (const SaleFactorLine &line : vLines) {
        if (line.LineKind != 0 || gifts.contains(line.RefBelong) != (vEffect == 1)) continue;
        auto *code = fCell(line.BelongCode);
        code->setData(line.RefBelong, KeyRole);
        ADO_DefineBelong->appendRow(
            {code, fCell(line.BelongName), fCell(QString::number(line.CalOrdering)),
             fCell(fFactorUseText(line.IndexDocumentUse)), fCell(fAmountTypeText(line.IndexAmountType)),
             fCell(fFormatThousands(line.AmountBelong)), fCell(fBelongTypeText(line.IndexType))});
        if (line.RefBelong == shown) row = ADO_DefineBelong->rowCount() - 1;
    }
    if (row < 0 && ADO_DefineBelong->rowCount() > 0) row = 0;
    if (row >= 0) MyDBGrid_ListBelong->setCurrentIndex(ADO_DefineBelong->index(row, 0));
    Money rows;
    for (const SaleFactorRow &r : vRows)
        rows += r.Amount ? *r.Amount : (Exact(r.Qty) * Exact(r.Rate)).convert(0);
    Label_Sums->setText(QStringLiteral("جمع مبلغ : %1    اضافات : %2    کسور : %3    جمع کل : %4")
                            .arg(fFormatThousands(rows), fFormatThousands(fSaleFactorsSum(vLines, 1)),
                                 fFormatThousands(fSaleFactorsSum(vLines, 2)),
                                 fFormatThousands(rows + fSaleFactorsNet(vLines))));
    pSelectBelong(fCurrentBelong());
}

void TForm_Sal_DocumentFactors::pSelectBelong(int belong)
{
    for (int row = 0; row < ADO_DefineBelong->rowCount(); ++row)
        if (ADO_DefineBelong->item(row, 0)->data(KeyRole).toInt() == belong &&
            MyDBGrid_ListBelong->currentIndex().row() != row) {
            const QSignalBlocker blocker(MyDBGrid_ListBelong->selectionModel());
            MyDBGrid_ListBelong->setCurrentIndex(ADO_DefineBelong->index(row, 0));
        }
    QList<SaleFactorLine> lines;
    for (const SaleFactorLine &line : vLines)
        if (line.LineKind != 0 && line.RefBelong == belong) lines << line;
    pFillLines(lines);
    AclEdit->setEnabled(!vEditingLines && belong != 0);
    AclDelete->setEnabled(!vEditingLines && belong != 0);
}

void TForm_Sal_DocumentFactors::pLockEditing(bool editing)
{
    vEditingLines = editing;
    AclNew->setEnabled(!editing);
    AclOk->setEnabled(editing);
    AclUndo->setEnabled(editing);
    MyDBGrid_ListBelong->setEnabled(!editing);
    pSelectBelong(fCurrentBelong());
}

bool TForm_Sal_DocumentFactors::fMayChange(const SaleFactorLine &factor, bool edit)
{
    if (!vTemporary) {
        pMsgError(QStringLiteral("سند در وضعیت موقت نمی باشد."));
        return false;
    }
    // A factor locked on the document stays as it is; the server holds it so too.
    if (factor.RefBelong != 0 && std::any_of(vLines.cbegin(), vLines.cend(), [&](const SaleFactorLine &line) {
            return line.RefBelong == factor.RefBelong && line.IsLock;
        })) {
        pMsgError(edit ? QStringLiteral("عامل انتخابی قابل تغییر نمی باشد.")
                       : QStringLiteral("عامل انتخابی قابل حذف نمی باشد."));
        return false;
    }
    return true;
}

// An optional factor of this kind with a condition on the document's date, not on the document yet.
void TForm_Sal_DocumentFactors::AclNewExecute()
{
    if (fVerbDenied(Verb::New) || !fMayChange({}, false) || (vAddRefused && vAddRefused())) return;
    QList<int> held;
    for (const SaleFactorChoice &choice : vChoices)
        held << choice.Belong;
    for (const SaleFactorLine &line : vLines)
        held << line.RefBelong;
    const SalDocumentFactorsData::NewFactors factors =
        SalDocumentFactorsData::fNewFactors(held, vEffect, vDocument.Date);
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("BelongCode"), QStringLiteral("کد"), QStringLiteral("90"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("20"));
    list.ColumnAdd(QStringLiteral("BelongName"), QStringLiteral("عنوان"), QStringLiteral("300"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.FormInit(factors.table, QStringLiteral("لیست عوامل"), factors.condition.sql, factors.condition.values,
                  false, 0, 0, false);
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
    const int belong = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    QList<SaleFactorChoice> choices = vChoices;
    SaleFactorChoice choice;
    choice.Belong = belong;
    choices << choice;
    if (!fEvaluate(choices)) return;
    if (QList<SaleFactorChoice> chosen = vChoices; fChooseAdded(belong, chosen)) fEvaluate(chosen);
    vChangeBelong = true;
    pRefresh();
    pSelectBelong(belong);
}

void TForm_Sal_DocumentFactors::AclEditExecute()
{
    const SaleFactorLine factor = fFactor(fCurrentBelong());
    if (factor.RefBelong == 0 || fVerbDenied(Verb::Edit) || !fMayChange(factor, true)) return;
    pLockEditing(true);
}

void TForm_Sal_DocumentFactors::AclDeleteExecute()
{
    const SaleFactorLine factor = fFactor(fCurrentBelong());
    if (factor.RefBelong == 0 || fVerbDenied(Verb::Delete) || !fMayChange(factor, false)) return;
    if (factor.IndexDocumentUse == 1) {
        pMsgError(QStringLiteral("عامل انتخابی اجباری می باشد."));
        return;
    }
    if (fMsgDelete() != mrYes) return;
    QList<SaleFactorChoice> choices;
    for (const SaleFactorChoice &choice : vChoices)
        if (choice.Belong != factor.RefBelong) choices << choice;
    if (!fEvaluate(choices)) return;
    vChangeBelong = true;
    pBalloonStatus(8);
    pRefresh();
}

// Keeps what was typed for the current factor, weighed by the server; a refusal keeps the window editing.
void TForm_Sal_DocumentFactors::AclOkExecute()
{
    if (!vEditingLines) return;
    const int belong = fCurrentBelong();
    QList<SaleFactorChoice> choices = vChoices;
    if (!fTypedChoices(belong, choices)) return;
    if (!fEvaluate(choices)) return;
    vChangeBelong = true;
    pLockEditing(false);
    pRefresh();
    if (CheckBox_Close->isChecked()) accept();
}

void TForm_Sal_DocumentFactors::AclUndoExecute()
{
    pLockEditing(false);
    pRefresh();
}
