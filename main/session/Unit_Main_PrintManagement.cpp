#include "session/Unit_Main_PrintManagement.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "report/ReportEngine.h"
#include "session/Unit_DM_Main.h"

#include <QSplitter>
#include <QToolBar>

namespace {

// The right that opens the window also guards its edits.
constexpr int PrintSettingsRight = 14;

// The module main forms whose ConfigPrintTable registers their reports, after the shell's own.
const QStringList RegisteringModules{QStringLiteral("TForm_Exr_Main"), QStringLiteral("TForm_Acc_Main"),
                                     QStringLiteral("TForm_Fee_Main"), QStringLiteral("TForm_Clr_Main"),
                                     QStringLiteral("TForm_Sal_Main"), QStringLiteral("TForm_Ass_Main"),
                                     QStringLiteral("TForm_Buy_Main"), QStringLiteral("TForm_Cos_Main"),
                                     QStringLiteral("TForm_Por_Main"), QStringLiteral("TForm_Fin_Main")};

struct BusyCursor
{
    BusyCursor() { pScreenCursor(Qt::WaitCursor); }
    ~BusyCursor() { pScreenCursor(Qt::ArrowCursor); }
};

QString fChooseTemplate(QWidget *parent)
{
    return fOpenFileDialog(parent, QStringLiteral("انتخاب فرم چاپ"),
                           FileFilter::fEntry(QStringLiteral("فرم چاپ"), QStringLiteral("*.fr3")),
                           fDefaultPrintPath());
}

} // namespace

void pRegisterPrintForm(int code, const QString &formName, const QString &caption)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_PrintManagement (Company, Code, FormName, FormCaption) "
                            "VALUES (?, ?, ?, ?) ON CONFLICT (Company, Code) DO UPDATE "
                            "SET FormName = EXCLUDED.FormName, FormCaption = EXCLUDED.FormCaption"),
             {Session.CompanyCode, code, formName, caption});
}

void pMainConfigPrintTable()
{
    pRegisterPrintForm(0, QStringLiteral("مسیر کلیه فایلهای چاپی"), QStringLiteral("مسیر کلیه فایلهای چاپی"));
    pRegisterPrintForm(1, QStringLiteral("Form_Main_Geography"), QStringLiteral("موقعيت هاي جغرافيايي"));
}

void pConfigAllPrintTables()
{
    pMainConfigPrintTable();
    for (const QString &module : RegisteringModules)
        Registry::fCallHook(module + QStringLiteral(".ConfigPrintTable"));
}

TForm_Main_PrintManagement::TForm_Main_PrintManagement(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_PrintManagement"));
    setWindowTitle(QStringLiteral("تنظيمات چاپ "));
    pSetRight(Verb::Edit, PrintSettingsRight);
    AclRefresh = fAddAction("AclRefresh", QStringLiteral("به روز رساني"), [this] { AclRefreshExecute(); });
    AclDefault = fAddAction("AclDefault", QStringLiteral("گزينه پيش فرض"), [this] { AclDefaultExecute(); });
    AclNewRow = fAddAction("AclNewRow", QStringLiteral("سطر جديد"), [this] { AclNewRowExecute(); });
    AclDeleteRow = fAddAction("AclDeleteRow", QStringLiteral("حذف سطر"), [this] { AclDeleteRowExecute(); });
    AclShowList = fAddAction(
        "AclShowList", {}, [this] { AclShowListExecute(); }, Qt::Key_F7);
    const auto move = [this](void (DataSet::*to)()) {
        return [this, to] {
            if (ADO_DetailPrintManagement.isOpen()) (ADO_DetailPrintManagement.*to)();
        };
    };
    AclFirstRow = new QAction(AclFirst->text(), this);
    AclBackRow = new QAction(AclBack->text(), this);
    AclNextRow = new QAction(AclNext->text(), this);
    AclLastRow = new QAction(AclLast->text(), this);
    connect(AclFirstRow, &QAction::triggered, this, move(&DataSet::first));
    connect(AclBackRow, &QAction::triggered, this, move(&DataSet::prior));
    connect(AclNextRow, &QAction::triggered, this, move(&DataSet::next));
    connect(AclLastRow, &QAction::triggered, this, move(&DataSet::last));
    AclNew->setVisible(false);
    AclDelete->setVisible(false);
    AclPrinting->setVisible(false);

    MyDBGrid_ListPrintManagement = new TMyDBGrid(this);
    MyDBGrid_ListPrintManagement->setObjectName(QStringLiteral("MyDBGrid_ListPrintManagement"));
    MyDBGrid_ListPrintManagement->SetReadOnly(true);
    MyDBGrid_ListPrintManagement->SetUseSort(true);
    MyDBGrid_ListPrintManagement->SetShowFilterBar(true);
    TColumn *caption = MyDBGrid_ListPrintManagement->Columns().Add();
    caption->SetFieldName(QStringLiteral("FormCaption"));
    caption->Title().SetCaption(QStringLiteral("نام فرم"));
    caption->SetWidth(300);

    MyDBGrid_DetailPrintManagement = new TMyDBGrid(this);
    MyDBGrid_DetailPrintManagement->setObjectName(QStringLiteral("MyDBGrid_DetailPrintManagement"));
    const QList<QPair<QString, QString>> columns{{QStringLiteral("CalPrintDefault"), QStringLiteral("وضعيت")},
                                                 {QStringLiteral("Des"), QStringLiteral("توضيحات")},
                                                 {QStringLiteral("PathFile"), QStringLiteral("مسير فايل")}};
    for (const auto &[field, title] : columns) {
        TColumn *column = MyDBGrid_DetailPrintManagement->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(title);
    }
    MyDBGrid_DetailPrintManagement->Columns().Items(0)->SetReadOnly(true);
    MyDBGrid_DetailPrintManagement->Columns().Items(2)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    MyDBGrid_DetailPrintManagement->Columns().Items(2)->SetWidth(350);
    connect(MyDBGrid_DetailPrintManagement, &TMyDBGrid::OnEditButtonClick, AclShowList, &QAction::trigger);
    Label_Path = new QLabel(this);
    Label_Path->setObjectName(QStringLiteral("Label_Path"));

    auto *listTools = new QToolBar(this);
    listTools->addActions(
        {AclEdit, AclOk, AclUndo, AclRefresh, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *rowTools = new QToolBar(this);
    rowTools->addActions(
        {AclNewRow, AclDeleteRow, AclDefault, AclFirstRow, AclBackRow, AclNextRow, AclLastRow});
    auto *details = new QWidget(this);
    auto *detailLayout = new QVBoxLayout(details);
    detailLayout->addWidget(Label_Path);
    detailLayout->addWidget(rowTools);
    detailLayout->addWidget(MyDBGrid_DetailPrintManagement);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(MyDBGrid_ListPrintManagement);
    splitter->addWidget(details);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(listTools);
    layout->addWidget(splitter);
    resize(900, 500);

    // The batch: a copy of one report's template rows on this connection.
    pExecSQL(
        QStringLiteral("CREATE TEMP SEQUENCE IF NOT EXISTS Seq_Tmp_DetailPrintManagement INCREMENT -1; "
                       "CREATE TEMP TABLE IF NOT EXISTS Tmp_DetailPrintManagement ("
                       "RecNo integer PRIMARY KEY DEFAULT nextval('pg_temp.Seq_Tmp_DetailPrintManagement'), "
                       "Company integer NOT NULL, CodeManagement smallint NOT NULL, Des varchar(100), "
                       "PathFile varchar(200), "
                       "PrintDefault smallint NOT NULL DEFAULT 0)"));
    connect(&ADO_DetailPrintManagement, &DataSet::currentChanged, this, [this] {
        const QString path = ADO_DetailPrintManagement.isOpen()
                                 ? ADO_DetailPrintManagement.asString(QStringLiteral("PathFile"))
                                 : QString();
        Label_Path->setText(path);
        Label_Path->setToolTip(path);
    });
    connect(AclOk, &QAction::enabledChanged, this, &TForm_Main_PrintManagement::pEditingChanged);
    MyDBGrid_DetailPrintManagement->SetDataSource(&ADO_DetailPrintManagement);
    addBrowseControls({MyDBGrid_ListPrintManagement});
    pEditingChanged(false);

    try {
        AclInsertFixRecordExecute();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    DM_Main().CADO_PrintManagement();
    MyDBGrid_ListPrintManagement->SetDataSource(&DM_Main().ADO_PrintManagement);
    setDataSet(&DM_Main().ADO_PrintManagement);
}

void TForm_Main_PrintManagement::pRegister()
{
    Registry::pRegisterForm(QStringLiteral("TForm_Main_PrintManagement"), [](QWidget *owner) {
        auto *form = new TForm_Main_PrintManagement(owner);
        return RegisteredForm{form, form->windowTitle()};
    });
}

void TForm_Main_PrintManagement::pEditingChanged(bool editing)
{
    for (QAction *action : {AclDefault, AclNewRow, AclDeleteRow})
        action->setEnabled(editing);
    AclRefresh->setEnabled(!editing);
    MyDBGrid_DetailPrintManagement->SetReadOnly(!editing);
    MyDBGrid_DetailPrintManagement->SetSelectedIndex(0);
}

void TForm_Main_PrintManagement::AclInsertFixRecordExecute()
{
    BusyCursor busy;
    pConfigAllPrintTables();
}

void TForm_Main_PrintManagement::AclRefreshExecute()
{
    // Deleting and registering again is one piece of work: a failure leaves the list as it was.
    if (!fInTransaction([this] {
            pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_PrintManagement WHERE Company = ?"),
                     {Session.CompanyCode});
            AclInsertFixRecordExecute();
        }))
        return;
    pReOpenDataSet(DM_Main().ADO_PrintManagement, QStringLiteral("Code"));
    AclSearchExecute();
}

void TForm_Main_PrintManagement::pLoadTemplates(int code)
{
    vCode = code;
    pExecSQL(QStringLiteral("DELETE FROM Tmp_DetailPrintManagement"));
    pExecSQL(QStringLiteral("INSERT INTO Tmp_DetailPrintManagement "
                            "SELECT RecNo, Company, CodeManagement, Des, PathFile, PrintDefault "
                            "FROM Tbl_Main_DetailPrintManagement WHERE Company = ? AND CodeManagement = ?"),
             {Session.CompanyCode, code});
    ADO_DetailPrintManagement.close();
    ADO_DetailPrintManagement.setSql(
        QStringLiteral("SELECT *, CASE WHEN PrintDefault = 1 THEN 'پیش فرض' ELSE '' END AS CalPrintDefault "
                       "FROM Tmp_DetailPrintManagement ORDER BY RecNo < 0, abs(RecNo)"));
    ADO_DetailPrintManagement.open();
    pUpdateCriteriaKey(ADO_DetailPrintManagement);
}

void TForm_Main_PrintManagement::AclFetchExecute()
{
    pLoadTemplates(dataSet()->value(QStringLiteral("Code")).toInt());
}

void TForm_Main_PrintManagement::AclClearExecute()
{
    pLoadTemplates(-1);
}

void TForm_Main_PrintManagement::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (fEditing()) fSetFocus(MyDBGrid_DetailPrintManagement);
}

void TForm_Main_PrintManagement::AclUndoExecute()
{
    if (ADO_DetailPrintManagement.state() != DataSet::State::Browse) ADO_DetailPrintManagement.cancel();
    TFormBase::AclUndoExecute();
}

bool TForm_Main_PrintManagement::fErrorInsert()
{
    if (ADO_DetailPrintManagement.state() != DataSet::State::Browse) ADO_DetailPrintManagement.post();
    // The save would be refused by the table's key; say so before trying.
    if (fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tmp_DetailPrintManagement GROUP BY Des HAVING count(*) > 1"), {}))
        return false;
    pMsgError(QStringLiteral("رکوردهای وارد شده تکراری می باشد."));
    return true;
}

void TForm_Main_PrintManagement::pSave()
{
    const QVariantList key{Session.CompanyCode, vCode};
    pExecSQL(QStringLiteral(
                 "DELETE FROM Tbl_Main_DetailPrintManagement d WHERE Company = ? AND CodeManagement = ? "
                 "AND NOT EXISTS (SELECT 1 FROM Tmp_DetailPrintManagement t WHERE t.RecNo = d.RecNo)"),
             key);
    pExecSQL(QStringLiteral("UPDATE Tbl_Main_DetailPrintManagement d SET Des = t.Des, PathFile = t.PathFile, "
                            "PrintDefault = t.PrintDefault FROM Tmp_DetailPrintManagement t "
                            "WHERE t.RecNo = d.RecNo AND d.Company = ? AND d.CodeManagement = ?"),
             key);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DetailPrintManagement (Company, CodeManagement, Des, PathFile, "
                       "PrintDefault) SELECT ?, ?, Des, PathFile, PrintDefault "
                       "FROM Tmp_DetailPrintManagement WHERE RecNo < 0 ORDER BY RecNo DESC"),
        key);
}

void TForm_Main_PrintManagement::AclDefaultExecute()
{
    DataSet &rows = ADO_DetailPrintManagement;
    if (rows.isEmpty()) return;
    if (rows.state() != DataSet::State::Browse) rows.post();
    const QVariant current = rows.value(QStringLiteral("RecNo"));
    const QString field = QStringLiteral("PrintDefault");
    if (rows.locate({field}, {1})) {
        if (rows.value(QStringLiteral("RecNo")) == current) return;
        const bool replace =
            fMsgYesNo(QStringLiteral("گزینه پیش فرض وجود دارد.\nآیا گزینه قبلی از انتخاب خارج شود؟")) ==
            mrYes;
        if (replace) {
            rows.setValue(field, 0);
            rows.post();
        }
        rows.locate({QStringLiteral("RecNo")}, {current});
        if (!replace) return;
    }
    rows.setValue(field, 1);
    rows.post();
    pReOpenDataSet(rows, QStringLiteral("RecNo"));
}

void TForm_Main_PrintManagement::AclNewRowExecute()
{
    DataSet &rows = ADO_DetailPrintManagement;
    rows.append();
    rows.setValue(QStringLiteral("Company"), Session.CompanyCode);
    rows.setValue(QStringLiteral("CodeManagement"), vCode);
    rows.setValue(QStringLiteral("Des"), QString());
    rows.setValue(QStringLiteral("PathFile"), QString());
    rows.setValue(QStringLiteral("PrintDefault"), 0);
    rows.post();
}

void TForm_Main_PrintManagement::AclDeleteRowExecute()
{
    if (!ADO_DetailPrintManagement.isEmpty()) ADO_DetailPrintManagement.deleteRecord();
}

void TForm_Main_PrintManagement::AclShowListExecute()
{
    if (!fEditing() || ADO_DetailPrintManagement.isEmpty()) return;
    const QString file = fChooseTemplate(this);
    if (file.isEmpty()) return;
    ADO_DetailPrintManagement.setValue(QStringLiteral("PathFile"), file);
    ADO_DetailPrintManagement.post();
}
