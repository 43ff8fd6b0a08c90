#include "definitions/Unit_Main_Geography.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Localize.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>

namespace {
const QString Table = QStringLiteral("[dbo].[Tbl_Main_Geography]");
const QString Title = QStringLiteral("موقعیت جغرافیایی");
const QString NotDeletable = QStringLiteral("این رکورد قابل حذف نمیباشد .");
const int NameLength = 30;
const int FixedPlace = 1;
const TreeSource Places{"Tbl_Main_Geography", "Parent", "Name", "Child"};

// Runs a write on the main connection; the rows it changed. Throws SqlError on failure.
int fChangedRows(const QString &sql, const QVariantList &values)
{
    const QSqlDatabase db = fDatabaseFor({});
    QSqlQuery query(db);
    if (!fRunStatement(query, db, sql, values)) throw SqlError(fLastSqlError());
    return query.numRowsAffected();
}

int fLevel(QModelIndex index)
{
    int level = 0;
    while ((index = index.parent()).isValid())
        ++level;
    return level;
}
} // namespace

TForm_Main_Geography::TForm_Main_Geography(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_Geography"));
    setWindowTitle(QStringLiteral("موقعيت هاي جغرافيايي"));
    setLayoutDirection(Qt::RightToLeft);
    resize(720, 560);

    Model = new TreeModel(this);
    TreeView_Geography = fTreeView(Model, QStringLiteral("TreeView_Geography"), this);
    TreeView_Geography->setLayoutDirection(Qt::RightToLeft);

    const auto action = [this](const char *name, const QString &caption, void (TForm_Main_Geography::*run)(),
                               const QKeySequence &key = {}) {
        return fAddAction(
            name, caption, [this, run] { (this->*run)(); }, key);
    };
    AclFind = action("AclFind", QStringLiteral("جستجو"), &TForm_Main_Geography::AclFindExecute);
    AclNextFind = action("AclNextFind", QStringLiteral("بعدي"), &TForm_Main_Geography::AclNextFindExecute);
    AclBackFind = action("AclBackFind", QStringLiteral("قبلي"), &TForm_Main_Geography::AclBackFindExecute);
    AclPrint = action("AclPrint", QStringLiteral("چاپ"), &TForm_Main_Geography::AclPrintExecute);
    AclPreview = action("AclPreview", QStringLiteral("پيش نمايش"), &TForm_Main_Geography::AclPreviewExecute,
                        Qt::CTRL | Qt::Key_P);
    AclDesign = action("AclDesign", QStringLiteral("طراحی"), &TForm_Main_Geography::AclDesignExecute);
    AclExport = action("AclExport", QStringLiteral("خروجی اکسل"), &TForm_Main_Geography::AclExportExecute);
    AclNew->setText(QStringLiteral("افزودن شاخه يا زير شاخه جديد"));
    AclEdit->setText(QStringLiteral("ويرايش اطلاعات شاخه فعال"));
    AclDelete->setText(QStringLiteral("حذف شاخه فعال"));
    // The right-click menu: the tree's own expand and collapse, after the changes.
    const QList<QAction *> treeActions = TreeView_Geography->actions();
    TreeView_Geography->insertActions(treeActions.value(0), {AclNew, AclEdit, AclDelete});

    auto *bar = new QToolBar(this);
    bar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo});
    bar->addSeparator();
    bar->addActions({AclPrint, AclPreview, AclDesign, AclExport});
    bar->addSeparator();
    bar->addAction(AclExit);

    MyEdit_Search = new TMyEdit(this);
    MyEdit_Search->setObjectName(QStringLiteral("MyEdit_Search"));
    MyEdit_Search->setMaxLength(50);
    auto *searchBar = new QToolBar(this);
    searchBar->addActions({AclFind, AclBackFind, AclNextFind});
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
    searchRow->addWidget(MyEdit_Search, 1);
    searchRow->addWidget(searchBar);

    // The place being typed, beside the tree.
    Panel_Edit = new QWidget(this);
    MyEdit_Name = new TMyEdit(Panel_Edit);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->SetEnterLanguage(TLanguage::FA);
    MyEdit_Code = new TMyEdit(Panel_Edit);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    MyEdit_Code->SetEditMode(edDigit);
    MyEdit_Code->setMaxLength(7);
    auto *fields = new QFormLayout(Panel_Edit);
    fields->addRow(QStringLiteral("نام:"), MyEdit_Name);
    fields->addRow(QStringLiteral("کد:"), MyEdit_Code);
    Panel_Edit->setFixedWidth(260);

    auto *body = new QHBoxLayout;
    body->addWidget(TreeView_Geography, 1);
    body->addWidget(Panel_Edit, 0, Qt::AlignTop);

    auto *status = new QStatusBar(this);
    Label_Count = new QLabel(status);
    status->addWidget(Label_Count, 1);
    status->addWidget(
        new QLabel(QStringLiteral("براي ايجاد ، ويرايش و حذف گزينه ها با ماوس روي گزينه ها راست کليک کنيد ."),
                   status),
        2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(body, 1);
    layout->addLayout(searchRow);
    layout->addWidget(status);

    addBrowseControls({TreeView_Geography, MyEdit_Search, searchBar});
    addEditControls({MyEdit_Name, MyEdit_Code});
    connect(MyEdit_Search, &QLineEdit::textChanged, this,
            [this] { AclFind->setEnabled(!fEditing() && !MyEdit_Search->text().trimmed().isEmpty()); });
    connect(TreeView_Geography, &QTreeView::activated, this, &TForm_Main_Geography::pActivated);
}

void TForm_Main_Geography::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (event->spontaneous()) return;
    // The shared list seeds a new company's places from the delivered tree.
    DM_Main().CADO_Geography();
    try {
        pReadTree();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pBrowse();
    pLocalizeForm(this);
}

void TForm_Main_Geography::pReadTree()
{
    Model->pOpen(Places);
    connect(TreeView_Geography->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TForm_Main_Geography::pCurrentChanged, Qt::UniqueConnection);
    if (!TreeView_Geography->currentIndex().isValid() && Model->rowCount() > 0)
        TreeView_Geography->setCurrentIndex(Model->index(0, 0));
}

QModelIndex TForm_Main_Geography::fNode(int key) const
{
    return Model->fIndexOfKey(key);
}

void TForm_Main_Geography::pSelectPlace(int key)
{
    const QModelIndex node = fNode(key);
    if (!node.isValid()) return;
    TreeView_Geography->setCurrentIndex(node);
    TreeView_Geography->scrollTo(node);
}

int TForm_Main_Geography::fCurrentKey() const
{
    return Model->fKey(TreeView_Geography->currentIndex()).toInt();
}

void TForm_Main_Geography::pBrowse()
{
    pLock(true);
    Panel_Edit->hide();
    AclOk->setEnabled(false);
    AclNextFind->setEnabled(!vHits.isEmpty());
    AclBackFind->setEnabled(!vHits.isEmpty());
    AclFind->setEnabled(!MyEdit_Search->text().trimmed().isEmpty());
    const bool any = Model->rowCount() > 0;
    for (QAction *print : {AclPrint, AclPreview, AclDesign, AclExport})
        print->setEnabled(any);
    pCurrentChanged();
    fSetFocus(TreeView_Geography);
}

// The count of places directly under the current one, named by its level; the right-click choices.
void TForm_Main_Geography::pCurrentChanged()
{
    if (fEditing()) return;
    const QModelIndex node = TreeView_Geography->currentIndex();
    const int key = Model->fKey(node).toInt();
    AclEdit->setEnabled(node.isValid() && key != FixedPlace);
    AclDelete->setEnabled(node.isValid() && key != FixedPlace &&
                          Model->fValue(node, QStringLiteral("NoDelete")).toInt() != 1 &&
                          Model->rowCount(node) == 0);
    if (!node.isValid()) {
        Label_Count->clear();
        return;
    }
    static const QStringList kinds{QStringLiteral("مجموع کشور ها "), QStringLiteral("مجموع استانها "),
                                   QStringLiteral("مجموع شهر ها "), QStringLiteral("مجموع روستاها ")};
    const int level = fLevel(node);
    Label_Count->setText(kinds.value(level, QStringLiteral("مجموع موقعیت ها ")) +
                         QString::number(Model->rowCount(node)) + QStringLiteral(" آیتم"));
}

// A picker closes on a place that has a code; the plain window does nothing.
void TForm_Main_Geography::pActivated(const QModelIndex &index)
{
    if (vTag != 1 || !index.isValid() || fEditing()) return;
    if (Model->fValue(index, QStringLiteral("Code")).toString().trimmed().isEmpty()) return;
    DataSet &places = DM_Main().ADO_Geography;
    if (!places.isOpen()) DM_Main().CADO_Geography();
    if (!places.locate({QStringLiteral("Parent")}, {Model->fKey(index)})) return;
    vTag = 2;
    accept();
}

void TForm_Main_Geography::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), 602)) return;
    TFormBase::AclNewExecute();
    MyEdit_Name->clear();
    MyEdit_Code->clear();
    Panel_Edit->show();
    fSetFocus(MyEdit_Name);
}

void TForm_Main_Geography::AclEditExecute()
{
    const QModelIndex node = TreeView_Geography->currentIndex();
    if (!node.isValid() || fCurrentKey() == FixedPlace) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), 603, fCurrentKey(), true, Table)) return;
    vNew = false;
    pLock(false);
    MyEdit_Name->setText(Model->fValue(node, QStringLiteral("Name")).toString());
    MyEdit_Code->setText(Model->fValue(node, QStringLiteral("Code")).toString());
    Panel_Edit->show();
    fSetFocus(MyEdit_Name);
}

bool TForm_Main_Geography::fErrorInsert()
{
    const QString name = MyEdit_Name->text().trimmed();
    const QString code = MyEdit_Code->text().trimmed();
    if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("نام موقعیت"));
        fSetFocus(MyEdit_Name);
        return true;
    }
    if (name.size() > NameLength) {
        pMsgError(QStringLiteral("نام موقعیت بیش از %1 حرف است.").arg(NameLength));
        fSetFocus(MyEdit_Name);
        return true;
    }
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد موقعیت"));
        fSetFocus(MyEdit_Code);
        return true;
    }
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,7}$"));
    if (!digits.match(code).hasMatch()) {
        pMsgDigitFormat(QStringLiteral("کد موقعیت"));
        fSetFocus(MyEdit_Code);
        return true;
    }
    return false;
}

void TForm_Main_Geography::AclOkExecute()
{
    if (!fEditing() || fErrorInsert()) return;
    const int current = fCurrentKey();
    if (!fInTransaction([this] { pSave(); })) return;
    const int saved = vNew ? vNewKey : current;
    pBalloonStatus(1);
    pLock(true);
    Model->pReopen();
    DM_Main().CADO_Geography();
    DM_Main().ADO_Geography.locate({QStringLiteral("Parent")}, {saved});
    pBrowse();
    pSelectPlace(saved);
}

// A new place goes under the current one, which is locked, so that a delete of it waits and then refuses.
void TForm_Main_Geography::pSave()
{
    const QString name = MyEdit_Name->text().trimmed();
    const QString code = MyEdit_Code->text().trimmed();
    if (vNew) {
        int above = 0;
        if (TreeView_Geography->currentIndex().isValid()) {
            above = fCurrentKey();
            QSqlQuery lock = fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Main_Geography WHERE Parent = ? "
                                                       "AND Company = ? FOR UPDATE"),
                                        {above, Session.CompanyCode});
            if (!lock.next()) throw SqlError(QStringLiteral("The place above no longer exists"));
        }
        // The key counter starts above the keys copied from the delivered tree.
        vNewKey = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Main_Geography"));
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_Geography (Parent, Child, Company, IconField, Code, "
                                "Name, NoDelete) VALUES (?, ?, ?, 10, ?, ?, 0)"),
                 {vNewKey, above, Session.CompanyCode, code, name});
        return;
    }
    if (fChangedRows(QStringLiteral("UPDATE Tbl_Main_Geography SET IconField = 10, Code = ?, Name = ? "
                                    "WHERE Parent = ? AND Company = ? AND Parent <> ?"),
                     {code, name, fCurrentKey(), Session.CompanyCode, FixedPlace}) != 1)
        throw SqlError(QStringLiteral("The place no longer exists"));
}

void TForm_Main_Geography::AclUndoExecute()
{
    pBrowse();
}

// Only a place without places under it, not delivered, and not the first place.
void TForm_Main_Geography::AclDeleteExecute()
{
    const QModelIndex node = TreeView_Geography->currentIndex();
    if (!node.isValid() || !AclDelete->isEnabled()) return;
    const int key = fCurrentKey();
    if (fAccessDenied(QStringLiteral("حذف"), 604, key, true, Table)) return;
    if (fMsgDelete() != mrYes) return;
    const int above = Model->fValue(node, QStringLiteral("Child")).toInt();
    bool deleted = false;
    const bool done = fInTransaction([&] {
        deleted =
            fChangedRows(QStringLiteral("DELETE FROM Tbl_Main_Geography t WHERE Parent = ? AND Company = ? "
                                        "AND Parent <> ? AND COALESCE(NoDelete, 0) = 0 AND NOT EXISTS "
                                        "(SELECT 1 FROM Tbl_Main_Geography c WHERE c.Company = t.Company "
                                        "AND c.Child = t.Parent)"),
                         {key, Session.CompanyCode, FixedPlace}) == 1;
    });
    if (!done) return;
    if (!deleted) {
        pMsgError(NotDeletable);
        return;
    }
    Model->pReopen();
    DM_Main().CADO_Geography();
    pBrowse();
    pSelectPlace(above);
}

void TForm_Main_Geography::AclFindExecute()
{
    const QString text = MyEdit_Search->text().trimmed();
    vHits.clear();
    vHit = -1;
    if (!text.isEmpty())
        for (const QModelIndex &hit : Model->fSearch(text))
            vHits << Model->fKey(hit).toInt();
    AclNextFind->setEnabled(!vHits.isEmpty());
    AclBackFind->setEnabled(!vHits.isEmpty());
    if (vHits.isEmpty()) return;
    vHit = 0;
    pSelectPlace(vHits.first());
}

void TForm_Main_Geography::AclNextFindExecute()
{
    if (vHits.isEmpty()) return;
    vHit = (vHit + 1) % vHits.size();
    pSelectPlace(vHits.at(vHit));
}

void TForm_Main_Geography::AclBackFindExecute()
{
    if (vHits.isEmpty()) return;
    vHit = (vHit - 1 + vHits.size()) % vHits.size();
    pSelectPlace(vHits.at(vHit));
}

// Walks the nodes as the tree shows them: a collapsed place hides the places under it.
QList<TForm_Main_Geography::ExportRow> TForm_Main_Geography::fExportRows() const
{
    QList<ExportRow> rows;
    for (QModelIndex node = Model->index(0, 0); node.isValid(); node = TreeView_Geography->indexBelow(node)) {
        const QString code = Model->fValue(node, QStringLiteral("Code")).toString().trimmed();
        rows << ExportRow{QString(5 * fLevel(node), u' ') + node.data().toString(),
                          code.isEmpty() ? QStringLiteral("0") : code, Model->fKey(node).toInt()};
    }
    return rows;
}

void TForm_Main_Geography::pPrintTree(int how)
{
    if (Model->rowCount() == 0) return;
    QStringList nodes;
    pFillPrintTree(*TreeView_Geography, nodes);
    // The lines travel as one JSON array, so no text of a place reaches the statement itself.
    DataSet printTree;
    printTree.setSql(QStringLiteral("SELECT Node FROM json_array_elements_text(?::json) WITH ORDINALITY AS "
                                    "t(Node, Line) ORDER BY Line"),
                     {QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(nodes)).toJson())});
    printTree.open();
    const QString report = QStringLiteral("Rep_Main_Geography");
    if (how == 0)
        pReportPrintCDS(report, printTree);
    else if (how == 1)
        pReportPreviewCDS(report, printTree);
    else
        pReportDesignCDS(report, windowTitle(), printTree);
}

void TForm_Main_Geography::AclPrintExecute()
{
    pPrintTree(0);
}

void TForm_Main_Geography::AclPreviewExecute()
{
    pPrintTree(1);
}

void TForm_Main_Geography::AclDesignExecute()
{
    pPrintTree(2);
}

// The shown places with their own codes and keys, found by node and never by name, so two places of one
// name keep theirs; the rows live only in the program, so no indented name can overflow a column.
void TForm_Main_Geography::AclExportExecute()
{
    if (Model->rowCount() == 0) return;
    QJsonArray lines;
    for (const ExportRow &row : fExportRows())
        lines << QJsonObject{{QStringLiteral("name"), row.name},
                             {QStringLiteral("code"), row.code},
                             {QStringLiteral("parent"), row.key}};
    DataSet rows;
    rows.setSql(
        QStringLiteral("SELECT Name, Code, Parent FROM ROWS FROM (json_to_recordset(?::json) AS "
                       "(name text, code text, parent integer)) WITH ORDINALITY AS t(Name, Code, Parent, "
                       "Line) ORDER BY Line"),
        {QString::fromUtf8(QJsonDocument(lines).toJson())});
    rows.open();
    TMyDBGrid grid;
    grid.SetDataSource(&rows);
    TForm_Main_ExportTo::pAddColumn(&grid, QStringLiteral("Name"), QStringLiteral("نام شهر "), false, {}, 0);
    TForm_Main_ExportTo::pAddColumn(&grid, QStringLiteral("Code"), QStringLiteral("کد"), false, {}, 0);
    TForm_Main_ExportTo::pAddColumn(&grid, QStringLiteral("Parent"), QStringLiteral("کلید"), false, {}, 0);
    pExportList(this, &rows, &grid, Title, Title);
}

PickedPlace fPickPlace(QWidget *owner)
{
    TForm_Main_Geography geography(owner);
    geography.vTag = 1;
    fShowFormModal(geography);
    if (geography.vTag != 2) return {};
    const DataSet &place = DM_Main().ADO_Geography;
    return {place.value(QStringLiteral("Parent")).toInt(), place.value(QStringLiteral("Child")).toInt(),
            place.asString(QStringLiteral("Name")), place.asString(QStringLiteral("Code"))};
}

QString fCountriesSql()
{
    return QStringLiteral(
               "SELECT Parent, Name FROM Tbl_Main_Geography WHERE Company = ? AND Child = %1 ORDER BY Name")
        .arg(FixedPlace);
}

void pEnsurePlaces()
{
    // Its own refusal is told by the data module; the lists then stay empty.
    DM_Main().CADO_Geography();
}
