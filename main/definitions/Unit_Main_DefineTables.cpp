#include "definitions/Unit_Main_DefineTables.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_AutoForms.h"
#include "definitions/Unit_Main_DefineCodings.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>

namespace {
// The stored column of each slot's source and of its shown column.
const std::array<const char *, 8> SourceColumns{"TblHeader1", "TblHeader2", "TblHeader3", "TblHeader4",
                                                "TblDetail1", "TblDetail2", "TblDetail3", "TblDetail4"};
const std::array<const char *, 8> ShownColumns{"ColHeader1", "ColHeader2", "ColHeader3", "ColHeader4",
                                               "ColDetail1", "ColDetail2", "ColDetail3", "ColDetail4"};
// Coding types have keys from here on; data-dictionary tables below.
constexpr int FirstCodingType = 100000;

// The stored key of a lookup: -1 when nothing is chosen.
int fChosen(const QComboBox *box)
{
    const QVariant key = FieldBinder::fLookupKey(box);
    return key.isNull() ? -1 : key.toInt();
}
} // namespace

TForm_Main_DefineTables::TForm_Main_DefineTables(QWidget *parent, int ctSystem)
    : TFormBase(parent), mySystem(ctSystem > 0 ? ctSystem : Session.CompanyCode)
{
    setObjectName(QStringLiteral("Form_Main_DefineTables"));
    setWindowTitle(QStringLiteral("معرفي انواع جدول"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("ID")};

    ADO_List = new DataSet(this);
    ADO_List->setObjectName(QStringLiteral("ADO_List"));
    ADO_List->setSql(
        QStringLiteral("SELECT * FROM Main.View_DefineTableNames WHERE TblSystem = ? ORDER BY ID"),
        {mySystem});
    MyEdit_Title = new TMyEdit(this);
    MyEdit_Title->setObjectName(QStringLiteral("MyEdit_Title"));
    MyEdit_Title->setMaxLength(50);
    ComboBox_GroupType = new QComboBox(this);
    ComboBox_GroupType->setObjectName(QStringLiteral("ComboBox_GroupType"));
    ComboBox_GroupType->addItems({QStringLiteral("سالانه"), QStringLiteral("بازه تاريخي"),
                                  QStringLiteral("از تاريخ به بعد"), QStringLiteral("ماهانه")});
    vFields.bindText(MyEdit_Title, QStringLiteral("TblName"));
    vFields.bindList(ComboBox_GroupType, QStringLiteral("GroupType"), 0, 0);

    auto *sources = new QGridLayout;
    for (int slot = 0; slot < 8; ++slot) {
        const bool header = slot < 4;
        const int number = slot % 4 + 1;
        auto *source = new QComboBox(this);
        source->setObjectName(QStringLiteral("DBLookup_%1%2").arg(header ? u'H' : u'D').arg(number));
        auto *column = new QComboBox(this);
        column->setObjectName(QStringLiteral("DBLookup_Col%1%2").arg(header ? u'H' : u'D').arg(number));
        pFillLookup(
            source,
            QStringLiteral("SELECT -1, '' UNION ALL (SELECT RecNo, TableNameFA FROM Rpt.Tbl_CatalogTables"
                           " WHERE OwnerNameEN IN ('Fee', 'Acc', 'Main') UNION ALL SELECT ID, ctTitle"
                           " FROM Main.Tbl_CodingTypes WHERE ctSystem = ? ORDER BY 2)"),
            {mySystem});
        connect(source, &QComboBox::activated, this, [this, slot] { pSourceColumns(slot); });
        vFields.bindLookup(source, QLatin1String(SourceColumns[slot]));
        vFields.bindLookup(column, QLatin1String(ShownColumns[slot]));
        DBLookup_Source[slot] = source;
        DBLookup_Column[slot] = column;
        const int row = slot / 2;
        const int at = slot % 2 * 3;
        sources->addWidget(new QLabel(header ? QStringLiteral("جدول گروه بندي %1 :").arg(number)
                                             : QStringLiteral("جدول جزئيات %1 :").arg(number),
                                      this),
                           row, at);
        sources->addWidget(source, row, at + 1);
        sources->addWidget(column, row, at + 2);
    }

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast});
    AclShowForm = fAddAction("AclShowForm", QStringLiteral("نمايش فرم"), [this] { AclShowFormExecute(); });
    // Offered as Edit is: in browse mode on a stored table.
    connect(AclEdit, &QAction::enabledChanged, AclShowForm, &QAction::setEnabled);
    AclShowForm->setEnabled(AclEdit->isEnabled());
    toolBar->addActions({AclShowForm, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عنـــــوان :"), MyEdit_Title);
    fields->addRow(QStringLiteral("نوع فيلتر :"), ComboBox_GroupType);
    MyDBGrid_List = fListGrid(ADO_List,
                              {{QStringLiteral("TblName"), QStringLiteral("عنوان")},
                               {QStringLiteral("H1_FA"), QStringLiteral("جدول گروه بندي 1")},
                               {QStringLiteral("H2_FA"), QStringLiteral("جدول گروه بندي 2")},
                               {QStringLiteral("H3_FA"), QStringLiteral("جدول گروه بندي 3")},
                               {QStringLiteral("H4_FA"), QStringLiteral("جدول گروه بندي 4")},
                               {QStringLiteral("D1_FA"), QStringLiteral("جزئيات 1")},
                               {QStringLiteral("D2_FA"), QStringLiteral("جزئيات 2")}},
                              this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addLayout(sources);
    layout->addWidget(MyDBGrid_List, 1);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_List});
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] {
        if (AclShowForm->isEnabled()) AclShowFormExecute();
    });
    try {
        ADO_List->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    setDataSet(ADO_List);
    resize(900, 600);
}

TForm_Main_DefineTables::~TForm_Main_DefineTables()
{
    setDataSet(nullptr);
}

void TForm_Main_DefineTables::ShowForm(int ctSystem)
{
    TForm_Main_DefineTables form(QApplication::activeWindow(), ctSystem);
    form.exec();
}

void TForm_Main_DefineTables::pSourceColumns(int slot)
{
    const int source = fChosen(DBLookup_Source[slot]);
    if (source <= 0) return; // nothing chosen: the list stays as it was
    pFillLookup(
        DBLookup_Column[slot],
        QStringLiteral("SELECT -1, '' UNION ALL (SELECT DRecNo, ColumnNameFA FROM Rpt.Tbl_CatalogColumns"
                       " WHERE RefRecNo = ? ORDER BY Ordinal, DRecNo)"),
        {source < FirstCodingType ? source : -1});
}

void TForm_Main_DefineTables::AclFetchExecute()
{
    vId = ADO_List->value(QStringLiteral("ID")).toInt();
    TFormBase::AclFetchExecute();
    for (int slot = 0; slot < 8; ++slot)
        pSourceColumns(slot);
}

void TForm_Main_DefineTables::AclClearExecute()
{
    vId = 0;
    TFormBase::AclClearExecute();
}

void TForm_Main_DefineTables::AclNewExecute()
{
    vLockBox = false;
    MyEdit_Title->setReadOnly(false);
    TFormBase::AclNewExecute();
}

void TForm_Main_DefineTables::AclEditExecute()
{
    // A table with values keeps its title; its sources may still change.
    vLockBox = fHasValues();
    TFormBase::AclEditExecute();
    MyEdit_Title->setReadOnly(vLockBox);
}

bool TForm_Main_DefineTables::fHasValues() const
{
    return vId > 0 && fSqlValue(QStringLiteral("SELECT count(*) > 0 FROM Main.Tbl_FormsData WHERE Company = ?"
                                               " AND RefTable = ?"),
                                {mySystem, vId}) == QLatin1String("true");
}

bool TForm_Main_DefineTables::fErrorInsert()
{
    return fTitleMissing(MyEdit_Title);
}

bool TForm_Main_DefineTables::fInUse()
{
    if (!fHasValues()) return false;
    pMsgError(QStringLiteral("رکورد انتخابی دارای آیتم می باشد و قابل حذف نمی باشد"));
    return true;
}

void TForm_Main_DefineTables::pSave()
{
    QVariantList values{MyEdit_Title->text(), ComboBox_GroupType->currentIndex()};
    for (int slot = 0; slot < 8; ++slot)
        values << fChosen(DBLookup_Source[slot]);
    for (int slot = 0; slot < 8; ++slot)
        values << fChosen(DBLookup_Column[slot]);
    values << mySystem;
    const QString columns = QStringLiteral(
        "TblName, GroupType, TblHeader1, TblHeader2, TblHeader3, TblHeader4, TblDetail1, TblDetail2, "
        "TblDetail3, TblDetail4, ColHeader1, ColHeader2, ColHeader3, ColHeader4, ColDetail1, ColDetail2, "
        "ColDetail3, ColDetail4");
    if (vNew) {
        vId = fSavedServerKey(
            QStringLiteral("INSERT INTO Main.Tbl_DefineTables (%1, TblSystem) VALUES (?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID")
                .arg(columns),
            values);
        return;
    }
    values << vId;
    vId = fSavedServerKey(
        QStringLiteral("UPDATE Main.Tbl_DefineTables SET (%1) = (?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                       " ?, ?, ?, ?, ?, ?, ?, ?) WHERE TblSystem = ? AND ID = ? RETURNING ID")
            .arg(columns),
        values);
    if (vId == 0) throw SqlError(QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
}

void TForm_Main_DefineTables::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Main.Tbl_DefineTables WHERE TblSystem = ? AND ID = ?"),
             {mySystem, vId});
}

QVariantList TForm_Main_DefineTables::fSavedKey() const
{
    return {vId};
}

void TForm_Main_DefineTables::pReadList()
{
    ADO_List->close();
    ADO_List->open();
}

void TForm_Main_DefineTables::AclShowFormExecute()
{
    if (ADO_List->isEmpty()) return;
    TForm_Main_AutoForms::ShowForm(ADO_List->value(QStringLiteral("ID")).toInt(),
                                   ADO_List->value(QStringLiteral("TblName")).toString());
}
