#include "definitions/Unit_Main_AutoForms.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_Keyboard.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolBar>

namespace {
const QString NoKey = QStringLiteral("0");
} // namespace

TForm_Main_AutoForms::TForm_Main_AutoForms(QWidget *parent, int tableId, const QString &tableName)
    : TFormBase(parent), myTable(tableId), mySystem(Session.CompanyCode)
{
    setObjectName(QStringLiteral("Form_Main_AutoForms"));
    setWindowTitle(tableName);
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("D1"), QStringLiteral("D2")}; // so a save reads the stored cells again

    // The layout comes from the stored definition; a failure to read it leaves an empty grid, said once.
    std::array<Source, 2> details;
    try {
        QSqlQuery definition = fOpenQuery(
            QStringLiteral("SELECT TblHeader1, ColHeader1, TblHeader2, ColHeader2, TblHeader3, ColHeader3,"
                           " TblHeader4, ColHeader4, TblDetail1, ColDetail1, TblDetail2, ColDetail2"
                           " FROM Main.Tbl_DefineTables WHERE TblSystem = ? AND ID = ?"),
            {mySystem, myTable});
        if (definition.next()) {
            for (int slot = 0; slot < 4; ++slot)
                vHeads[slot] = {definition.value(slot * 2).toInt(), definition.value(slot * 2 + 1).toInt()};
            for (int detail = 0; detail < 2; ++detail)
                details[detail] = {definition.value(8 + detail * 2).toInt(),
                                   definition.value(9 + detail * 2).toInt()};
        }
        vRows = fAxis(details[0]);
        vColumns = fAxis(details[1]);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclExit});
    auto *groupings = new QGridLayout;
    QList<QWidget *> browse;
    for (int slot = 0; slot < 4; ++slot) {
        if (vHeads[slot].table <= 0) continue;
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("DBLookupComboForm_Head%1").arg(slot + 1));
        box->setMinimumWidth(175);
        auto *label =
            new QLabel(fSqlValue(QStringLiteral("SELECT NameFA FROM Main.Fun_ScoreSourceName(?, ?)"),
                                 {vHeads[slot].table, mySystem}),
                       this);
        label->setObjectName(QStringLiteral("lbl_Head%1").arg(slot + 1));
        groupings->addWidget(label, 0, slot);
        groupings->addWidget(box, 1, slot);
        DBLookupComboForm[slot] = box;
        browse << box;
        connect(box, &QComboBox::activated, this, [this, slot] {
            // A choice narrows the next grouping's list where the data dictionary relates the two.
            try {
                for (int next = slot + 1; next < 4; ++next)
                    if (DBLookupComboForm[next]) {
                        pFillGrouping(next);
                        break;
                    }
            } catch (const SqlError &e) {
                pMsgSqlError(e);
            }
            pReadList();
            AclSearchExecute();
        });
    }
    try {
        for (int slot = 0; slot < 4; ++slot)
            if (DBLookupComboForm[slot]) pFillGrouping(slot);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    groupings->setColumnStretch(4, 1);

    sgForm = new QTableWidget(int(vRows.keys.size()), int(vColumns.keys.size()), this);
    sgForm->setObjectName(QStringLiteral("sgForm"));
    sgForm->setVerticalHeaderLabels(vRows.titles);
    sgForm->setHorizontalHeaderLabels(vColumns.titles);
    sgForm->setSelectionMode(QAbstractItemView::SingleSelection);
    // A column is as wide as its title and its first ten cells: long sources stay quick to lay out.
    sgForm->horizontalHeader()->setResizeContentsPrecision(10);

    ADO_Tables = new DataSet(this);
    ADO_Tables->setObjectName(QStringLiteral("ADO_Tables"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(groupings);
    layout->addWidget(sgForm, 1);
    addBrowseControls(browse);
    pReadList();
    setDataSet(ADO_Tables);
    AclSearchExecute();
    resize(900, 600);
}

TForm_Main_AutoForms::~TForm_Main_AutoForms()
{
    setDataSet(nullptr);
}

void TForm_Main_AutoForms::ShowForm(int tableId, const QString &tableName)
{
    TForm_Main_AutoForms form(QApplication::activeWindow(), tableId, tableName);
    form.exec();
}

TForm_Main_AutoForms::Axis TForm_Main_AutoForms::fAxis(const Source &source) const
{
    Axis axis;
    if (source.table > 0) {
        QSqlQuery rows =
            fOpenQuery(QStringLiteral("SELECT Key, Title FROM Main.Fun_ScoreSourceRows(?, ?, ?)"),
                       {mySystem, source.table, source.column});
        while (rows.next()) {
            axis.keys << rows.value(0).toString();
            axis.titles << rows.value(1).toString();
        }
        return axis;
    }
    axis.keys << NoKey;
    axis.titles << QStringLiteral("مقدار");
    return axis;
}

void TForm_Main_AutoForms::pFillGrouping(int slot)
{
    QComboBox *box = DBLookupComboForm[slot];
    const QVariant kept = box->currentData();
    QVariant parent, parentKey;
    for (int before = slot - 1; before >= 0; --before)
        if (DBLookupComboForm[before]) {
            parent = vHeads[before].table;
            if (DBLookupComboForm[before]->currentIndex() >= 0)
                parentKey = DBLookupComboForm[before]->currentData();
            break;
        }
    box->clear();
    QSqlQuery rows =
        fOpenQuery(QStringLiteral("SELECT Key, Title FROM Main.Fun_ScoreSourceRows(?, ?, ?, ?, ?)"),
                   {mySystem, vHeads[slot].table, vHeads[slot].column,
                    parent.isValid() ? parent : QVariant(QMetaType(QMetaType::Int)),
                    parentKey.isValid() ? parentKey : QVariant(QMetaType(QMetaType::QString))});
    while (rows.next())
        box->addItem(rows.value(1).toString(), rows.value(0).toString());
    box->setCurrentIndex(box->findData(kept));
}

QStringList TForm_Main_AutoForms::fGroupingKeys() const
{
    QStringList keys;
    for (QComboBox *box : DBLookupComboForm)
        keys << (!box ? NoKey : box->currentIndex() < 0 ? QString() : box->currentData().toString());
    return keys;
}

bool TForm_Main_AutoForms::fGroupingsChosen() const
{
    return !fGroupingKeys().contains(QString());
}

void TForm_Main_AutoForms::pReadList()
{
    QVariantList values{mySystem, myTable};
    for (const QString &key : fGroupingKeys())
        values << key;
    ADO_Tables->close();
    ADO_Tables->setSql(QStringLiteral("SELECT D1, D2, FormValue FROM Main.Tbl_FormsData WHERE Company = ?"
                                      " AND RefTable = ? AND H1 = ? AND H2 = ? AND H3 = ? AND H4 = ?"),
                       values);
    try {
        ADO_Tables->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_AutoForms::pShowCells()
{
    QHash<QString, QString> stored;
    for (int row = 0; row < ADO_Tables->recordCount(); ++row)
        stored.insert(ADO_Tables->valueAt(row, QStringLiteral("D1")).toString() + u'\x1f' +
                          ADO_Tables->valueAt(row, QStringLiteral("D2")).toString(),
                      fPlainNumber(ADO_Tables->valueAt(row, QStringLiteral("FormValue"))));
    for (int r = 0; r < sgForm->rowCount(); ++r)
        for (int c = 0; c < sgForm->columnCount(); ++c) {
            auto *cell = new QTableWidgetItem(stored.value(vRows.keys.at(r) + u'\x1f' + vColumns.keys.at(c)));
            cell->setTextAlignment(Qt::AlignCenter);
            sgForm->setItem(r, c, cell);
        }
    sgForm->resizeColumnsToContents();
}

void TForm_Main_AutoForms::pAllowTyping(bool allow)
{
    sgForm->setEditTriggers(allow ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void TForm_Main_AutoForms::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pShowCells();
    pAllowTyping(false);
}

void TForm_Main_AutoForms::AclNewExecute()
{
    TFormBase::AclNewExecute();
    pAllowTyping(fGroupingsChosen());
}

void TForm_Main_AutoForms::AclEditExecute()
{
    TFormBase::AclEditExecute();
    pAllowTyping(fGroupingsChosen());
}

bool TForm_Main_AutoForms::fErrorInsert()
{
    if (fGroupingsChosen()) return false;
    pMsgError(QStringLiteral("لطفاً مقادیر را بطور کامل وارد نمایید"));
    return true;
}

void TForm_Main_AutoForms::pSave()
{
    sgForm->setCurrentItem(nullptr); // ends a cell still being typed into
    QStringList d1, d2, values;
    for (int r = 0; r < sgForm->rowCount(); ++r)
        for (int c = 0; c < sgForm->columnCount(); ++c) {
            d1 << vRows.keys.at(r);
            d2 << vColumns.keys.at(c);
            values << fLatinDigits(sgForm->item(r, c) ? sgForm->item(r, c)->text().trimmed() : QString());
        }
    QVariantList bound{mySystem, myTable};
    for (const QString &key : fGroupingKeys())
        bound << key;
    bound << fSqlTextArray(d1) << fSqlTextArray(d2) << fSqlTextArray(values);
    // One statement: every cell of the choice is stored, or none is.
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Main.Tbl_FormsData (Company, RefTable, H1, H2, H3, H4, D1, D2, FormValue)"
            " SELECT ?, ?, ?, ?, ?, ?, c.d1, c.d2, CASE WHEN c.v ~ '^-?[0-9]+(\\.[0-9]+)?$' THEN c.v::numeric"
            " ELSE 0 END FROM unnest(?::text[], ?::text[], ?::text[]) AS c (d1, d2, v)"
            " ON CONFLICT (Company, RefTable, H1, H2, H3, H4, D1, D2, D3, D4)"
            " DO UPDATE SET FormValue = EXCLUDED.FormValue"),
        bound);
}

void TForm_Main_AutoForms::pDelete()
{
    QStringList d1, d2;
    for (const QString &row : vRows.keys)
        for (const QString &column : vColumns.keys) {
            d1 << row;
            d2 << column;
        }
    QVariantList bound{fSqlTextArray(d1), fSqlTextArray(d2), mySystem, myTable};
    for (const QString &key : fGroupingKeys())
        bound << key;
    pExecSQL(
        QStringLiteral("DELETE FROM Main.Tbl_FormsData f USING unnest(?::text[], ?::text[]) AS c (d1, d2)"
                       " WHERE f.Company = ? AND f.RefTable = ? AND f.H1 = ? AND f.H2 = ? AND f.H3 = ?"
                       " AND f.H4 = ? AND f.D1 = c.d1 AND f.D2 = c.d2 AND f.D3 = '0' AND f.D4 = '0'"),
        bound);
}
