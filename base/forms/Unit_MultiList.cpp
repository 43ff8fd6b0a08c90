#include "forms/Unit_MultiList.h"

#include "forms/FormBase.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDisplayPosition.h"
#include "controls/MyEdit.h"
#include "controls/MyFixKeyboard.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QSqlRecord>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace {
// A list picks rows: its current row is drawn whole, never as one cell that may be an empty one.
constexpr TDBGridOptions ListOptions{dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                                     dgTabs | dgConfirmDelete | dgCancelOnExit | dgRowSelect};
// The width a standard column takes when the other one is hidden.
constexpr int SingleColumnWidth = 465;

// The definition forms the add-item button opens for these lists, shown beside the list.
const QHash<QString, QString> &definitionForms()
{
    static const QHash<QString, QString> forms{
        {QStringLiteral("Tbl_Acc_DefineMoein"), QStringLiteral("TForm_Acc_DefineMoein")},
        {QStringLiteral("Tbl_Acc_DefineCostCenter"), QStringLiteral("TForm_Acc_DefineCostCenter")},
        {QStringLiteral("Tbl_Acc_DefineProject"), QStringLiteral("TForm_Acc_DefineProject")},
        {QStringLiteral("View_Acc_ListFormal"), QStringLiteral("TForm_Acc_DefineFormal")},
        {QStringLiteral("Tbl_Acc_DefineValuta"), QStringLiteral("TForm_Acc_DefineValuta")},
        {QStringLiteral("sal.Tbl_DefineService"), QStringLiteral("TForm_Sal_DefineService")},
    };
    return forms;
}

// The modules that offer definition forms by name, known by the name's prefix.
const QStringList ModulePrefixes{QStringLiteral("Exr_"), QStringLiteral("Acc_"),  QStringLiteral("Fee_"),
                                 QStringLiteral("Clr_"), QStringLiteral("Main."), QStringLiteral("Sal.")};

bool fOffered(const QString &formName)
{
    return std::any_of(ModulePrefixes.begin(), ModulePrefixes.end(),
                       [&](const QString &prefix) { return formName.contains(prefix); });
}

void pSetColumn(TColumn *column, const QString &field, const QString &caption, int width,
                const QStringList &pickList)
{
    column->SetFieldName(field);
    column->Title().SetCaption(caption);
    column->Title().SetAlignment(Qt::AlignCenter);
    column->SetWidth(width);
    column->SetPickList(pickList);
}

// The hourglass while a piece of work runs, the normal cursor after it, also when it throws.
struct WaitCursor
{
    WaitCursor() { pScreenCursor(Qt::WaitCursor); }
    ~WaitCursor() { pScreenCursor(Qt::ArrowCursor); }
};
} // namespace

TForm_MultiList::TForm_MultiList(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("ليست چند کاره"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(600, 440); // room for a dozen rows under the toolbar and the filter strip

    ADO_MultiList = new DataSet(this);
    // Long lists open at their first screen and read on as the user scrolls; the server sorts and filters.
    ADO_MultiList->setFetchMode(DataSet::FetchMode::Auto);
    connect(ADO_MultiList, &DataSet::currentChanged, this, [this] {
        if (vShown) AclSearchExecute();
    });

    AclOk = fAction(QStringLiteral("تاييد"), {Qt::Key_Return, Qt::Key_Enter}, [this] { AclOkExecute(); });
    AclExit = fAction(QStringLiteral("خروج"), {Qt::Key_Escape}, [this] { AclExitExecute(); });
    AclFirst = fAction(QStringLiteral("سطر اول"), {}, [this] { ADO_MultiList->first(); });
    AclBack = fAction(QStringLiteral("سطر قبل"), {}, [this] { ADO_MultiList->prior(); });
    AclNext = fAction(QStringLiteral("سطر بعد"), {}, [this] { ADO_MultiList->next(); });
    AclLast = fAction(QStringLiteral("سطر آخر"), {}, [this] { ADO_MultiList->last(); });
    AclAdd = fAction(QStringLiteral("افزودن آيتم جديد به ليست"), {}, [this] { AclAddExecute(); });
    AclSelectAll =
        fAction(QStringLiteral("انتخاب همه"), {Qt::CTRL | Qt::Key_A}, [this] { AclSelectAllExecute(); });
    AclNextSearch = fAction({}, {Qt::ALT | Qt::Key_Left}, [this] { AclNextSearchExecute(); });
    AclBackSearch = fAction({}, {Qt::ALT | Qt::Key_Right}, [this] { AclBackSearchExecute(); });
    AclFocuseSearch = fAction({}, {Qt::ALT | Qt::Key_Up}, [this] { AclFocuseSearchExecute(); });
    AclFocuseGrid = fAction({}, {Qt::ALT | Qt::Key_Down}, [this] { AclFocuseGridExecute(); });

    // Search panel: export and add-item on the left, confirm and exit on the right.
    auto *toolsLeft = new QToolBar;
    ToolButton_ExportToExcel = new QToolButton;
    ToolButton_ExportToExcel->setText(QStringLiteral("ارسال ليست به اکسل"));
    ToolButton_ExportToExcel->setToolTip(ToolButton_ExportToExcel->text());
    connect(ToolButton_ExportToExcel, &QToolButton::clicked, this, [this] { pExportToExcel(); });
    // A tool bar shows and hides its widgets through their actions.
    vExportButton = toolsLeft->addWidget(ToolButton_ExportToExcel);
    vExportSeparator = toolsLeft->addSeparator();
    toolsLeft->addAction(AclAdd);
    ToolButton_Add = qobject_cast<QToolButton *>(toolsLeft->widgetForAction(AclAdd));
    vAddSeparator = toolsLeft->addSeparator();
    pShowExportButton(false);
    auto *toolsRight = new QToolBar;
    toolsRight->addAction(AclOk);
    toolsRight->addAction(AclExit);
    Label_FieldName = new QLabel;
    Label_FieldName->setVisible(false);
    auto *search = new QHBoxLayout;
    search->addWidget(toolsRight);
    search->addStretch();
    search->addWidget(Label_FieldName);
    search->addWidget(toolsLeft);

    // Navigator.
    auto *navigator = new QToolBar;
    navigator->addAction(AclFirst);
    navigator->addAction(AclBack);
    Panel_RecCount = new QLabel;
    Panel_RecCount->setStyleSheet(QStringLiteral("color: red"));
    navigator->addWidget(Panel_RecCount);
    MyEdit_RecNo = new TMyEdit;
    MyEdit_RecNo->SetEditMode(edDigit);
    MyEdit_RecNo->setStyleSheet(QStringLiteral("color: blue"));
    MyEdit_RecNo->setMaximumWidth(60);
    navigator->addWidget(MyEdit_RecNo);
    navigator->addAction(AclNext);
    navigator->addAction(AclLast);
    navigator->addAction(AclSelectAll);
    ToolButton1 = new QToolButton;
    ToolButton1->setText(QStringLiteral("ارسال ليست به اکسل"));
    ToolButton1->setToolTip(ToolButton1->text());
    connect(ToolButton1, &QToolButton::clicked, this, [this] { pExportToExcel(); });
    navigator->addWidget(ToolButton1);

    StaticText_Title = new QLabel;
    StaticText_Title->setAlignment(Qt::AlignCenter);
    StaticText_Title->setAutoFillBackground(true);
    QPalette title = StaticText_Title->palette();
    title.setColor(QPalette::Window, title.color(QPalette::Button));
    title.setColor(QPalette::WindowText, Qt::blue);
    StaticText_Title->setPalette(title);

    Label_EmptyReason = new QLabel;
    Label_EmptyReason->setObjectName(QStringLiteral("Label_EmptyReason"));
    Label_EmptyReason->setAlignment(Qt::AlignCenter);
    Label_EmptyReason->setWordWrap(true);
    Label_EmptyReason->setStyleSheet(QStringLiteral("color: darkred; padding: 4px"));
    Label_EmptyReason->setVisible(false);

    MyDBGrid_ListMulti = new TMyDBGrid;
    QPalette cells = MyDBGrid_ListMulti->palette();
    cells.setColor(QPalette::Base, QColor(242, 244, 223));
    MyDBGrid_ListMulti->setPalette(cells);
    MyDBGrid_ListMulti->SetReadOnly(true);
    MyDBGrid_ListMulti->SetUseSort(true);
    MyDBGrid_ListMulti->SetColumnMove(false);
    MyDBGrid_ListMulti->SetTitleHeight(1);
    MyDBGrid_ListMulti->SetShowFilterBar(true);
    MyDBGrid_ListMulti->SetOptions(ListOptions);
    MyDBGrid_ListMulti->SetRecCount(Panel_RecCount);
    MyDBGrid_ListMulti->SetRecNo(MyEdit_RecNo);
    connect(MyDBGrid_ListMulti, &QAbstractItemView::doubleClicked, AclOk, &QAction::trigger);
    pDesignColumns();

    Gauge1 = new QProgressBar;
    Gauge1->setVisible(false);
    StatusBar = new QStatusBar;
    StatusBar->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(search);
    layout->addWidget(navigator);
    layout->addWidget(StaticText_Title);
    layout->addWidget(Label_EmptyReason);
    layout->addWidget(MyDBGrid_ListMulti, 1);
    layout->addWidget(Gauge1);
    layout->addWidget(StatusBar);

    new TMyFixKeyboard(this);
    MyDisplayPosition = new TMyDisplayPosition(this);
    MyDisplayPosition->Vertically = vCenter;
    MyDisplayPosition->Horizontally = hCenter;
    MyDisplayPosition->ExVert = 20;
    MyDisplayPosition->ExHorz = -2;
    MyDisplayPosition->ResizeVert = true;
    MyDisplayPosition->ResizeHorz = true;
    MyDisplayPosition->ResizeColumn = true;
}

TForm_MultiList::~TForm_MultiList()
{
    // The grid must let go of the data set before it goes.
    MyDBGrid_ListMulti->SetDataSource(nullptr);
}

QAction *TForm_MultiList::fAction(const QString &hint, const QList<QKeySequence> &keys,
                                  const std::function<void()> &execute)
{
    auto *action = new QAction(hint, this);
    action->setToolTip(hint);
    action->setShortcuts(keys);
    addAction(action);
    connect(action, &QAction::triggered, this, [execute] {
        try {
            execute();
        } catch (const ActionAborted &) {
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    });
    return action;
}

// Describing the list

void TForm_MultiList::FormInit(const QString &TableName, const QString &Title, const QString &FieldName1,
                               const QString &CaptionName1, const QString &FieldName2,
                               const QString &CaptionName2, const QString &SQLText, bool MultiSelect,
                               int mTop, int mLeft)
{
    FormInit(TableName, Title, FieldName1, CaptionName1, FieldName2, CaptionName2, SQLText, {}, MultiSelect,
             mTop, mLeft);
}

void TForm_MultiList::FormInit(const QString &TableName, const QString &Title, const QString &FieldName1,
                               const QString &CaptionName1, const QString &FieldName2,
                               const QString &CaptionName2, const QString &SQLText,
                               const QVariantList &values, bool MultiSelect, int mTop, int mLeft)
{
    pInit(TableName, Title, MultiSelect);
    pShowExportButton(false);
    pDesignColumns();
    TDBGridColumns &columns = MyDBGrid_ListMulti->Columns();
    TColumn *code = columns.Items(0);
    TColumn *name = columns.Items(1);
    code->Title().SetCaption(CaptionName1);
    name->Title().SetCaption(CaptionName2);
    code->SetVisible(!FieldName1.isEmpty());
    if (FieldName1.isEmpty())
        name->SetWidth(SingleColumnWidth);
    else
        code->SetFieldName(FieldName1);
    name->SetVisible(!FieldName2.isEmpty());
    if (FieldName2.isEmpty())
        code->SetWidth(SingleColumnWidth);
    else
        name->SetFieldName(FieldName2);
    MyDBGrid_ListMulti->SetOptions(ListOptions | (MultiSelect ? dgMultiSelect : TDBGridOptions()));
    pSetPosition(mTop, mLeft);
    if (!TableName.isEmpty()) pOpenList(TableName, SQLText, values);
}

void TForm_MultiList::FormInit(const QString &TableName, const QString &Title, const QString &SQLText,
                               bool MultiSelect, int mTop, int mLeft, bool ShowExportExecl, bool ExecSP)
{
    FormInit(TableName, Title, SQLText, {}, MultiSelect, mTop, mLeft, ShowExportExecl, ExecSP);
}

void TForm_MultiList::FormInit(const QString &TableName, const QString &Title, const QString &SQLText,
                               const QVariantList &values, bool MultiSelect, int mTop, int mLeft,
                               bool ShowExportExecl, bool ExecSP)
{
    pInit(TableName, Title, MultiSelect);
    pShowExportButton(ShowExportExecl);
    if (!TableName.isEmpty()) {
        if (ExecSP)
            pOpenQuery(TableName, values);
        else
            pOpenList(TableName, SQLText, values);
    }
    MyDBGrid_ListMulti->SetOptions(ListOptions | (MultiSelect ? dgMultiSelect : TDBGridOptions()));
    pSetPosition(mTop, mLeft);
}

void TForm_MultiList::pInit(const QString &TableName, const QString &Title, bool MultiSelect)
{
    MyTableName = TableName;
    AclSelectAll->setEnabled(MultiSelect);
    StaticText_Title->setText(Title);
    // A user whose save of a new row would be refused is not offered the window.
    const bool offered = !vFormName.isEmpty() && (vAddRight <= 0 || !fAccessDenied(QString(), vAddRight));
    AclAdd->setVisible(offered);
    vAddSeparator->setVisible(offered);
}

void TForm_MultiList::pShowExportButton(bool show)
{
    vExportButton->setVisible(show);
    vExportSeparator->setVisible(show);
}

void TForm_MultiList::pSetPosition(int mTop, int mLeft)
{
    // Otherwise the dialog places itself over its owner's centre when shown.
    if (mTop != 0 || mLeft != 0) move(mLeft, mTop);
}

// Select * From <table> Where <the session's company, when the object has a Company column> <condition>
void TForm_MultiList::pOpenList(const QString &TableName, const QString &SQLText, const QVariantList &values)
{
    const QString company = QStringLiteral("Company = ") + QString::number(Session.CompanyCode);
    QStringList lines;
    if (const QString prefix = fReadUncommitted(); !prefix.isEmpty()) lines << prefix;
    lines << QStringLiteral(" Select *") << QStringLiteral(" From ") + TableName;
    if (TableName.contains(u'(')) {
        // A function's result is asked for its columns, given the values of its own placeholders.
        lines << QStringLiteral("Where ") +
                     (fResultHasCompanyColumn(TableName, values.mid(0, TableName.count(u'?')))
                          ? company
                          : QStringLiteral("(1 = 1) "));
    } else {
        // An alias after the name is not part of it.
        lines << QStringLiteral(" Where ")
              << (fHasCompanyColumn(TableName.trimmed().section(u' ', 0, 0)) ? company
                                                                             : QStringLiteral("(1 = 1) "));
    }
    if (!SQLText.isEmpty()) lines << SQLText;
    pOpenQuery(lines.join(u'\n'), values);
}

void TForm_MultiList::pOpenQuery(const QString &sql, const QVariantList &values)
{
    const WaitCursor wait;
    ADO_MultiList->close();
    ADO_MultiList->setSql(sql, values);
    ADO_MultiList->open();
    pShowEmptyReason();
}

namespace {
QHash<QString, std::function<QString()>> &emptyReasons()
{
    static QHash<QString, std::function<QString()>> reasons;
    return reasons;
}

// The table a list reads, as its reason is registered under: in lower case, without an alias.
QString fReasonKey(const QString &table)
{
    return table.trimmed().section(u' ', 0, 0).toLower();
}
} // namespace

void TForm_MultiList::pRegisterEmptyReason(const QString &table, const std::function<QString()> &reason)
{
    emptyReasons().insert(fReasonKey(table), reason);
}

void TForm_MultiList::pSetEmptyReason(const QString &text)
{
    vEmptyReason = text;
    pShowEmptyReason();
}

QString TForm_MultiList::fShownEmptyReason() const
{
    return Label_EmptyReason->isHidden() ? QString() : Label_EmptyReason->text();
}

void TForm_MultiList::pShowEmptyReason()
{
    QString reason;
    if (ADO_MultiList->isOpen() && ADO_MultiList->isEmpty()) {
        reason = vEmptyReason;
        const auto registered = emptyReasons().constFind(fReasonKey(MyTableName));
        if (reason.isEmpty() && registered != emptyReasons().constEnd()) {
            try {
                reason = (*registered)();
            } catch (const SqlError &) {
                // The reason is a help only: the empty list stands without it.
            }
        }
    }
    Label_EmptyReason->setText(reason);
    Label_EmptyReason->setVisible(!reason.isEmpty());
}

// The name is resolved as the FROM clause will resolve it (search path, letter case folded); a failed
// lookup throws, so a list is never shown unrestricted because the check could not run.
bool TForm_MultiList::fHasCompanyColumn(const QString &name) const
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(?) "
                                            "AND attname = 'company' AND attnum > 0 AND NOT attisdropped"),
                             {name});
    return q.next();
}

bool TForm_MultiList::fResultHasCompanyColumn(const QString &source, const QVariantList &values) const
{
    const QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT * FROM ") + source + QStringLiteral(" LIMIT 0"), values);
    return q.record().indexOf(QStringLiteral("company")) >= 0;
}

// The code and title columns of the standard list.
void TForm_MultiList::pDesignColumns()
{
    ColumnClear();
    pSetColumn(MyDBGrid_ListMulti->Columns().Add(), QStringLiteral("CodeTotal"), QStringLiteral("کد"), 105,
               {QStringLiteral("Char"), QStringLiteral("edDigit"), QStringLiteral("10")});
    pSetColumn(MyDBGrid_ListMulti->Columns().Add(), QStringLiteral("NameTotal"), QStringLiteral("عنوان"), 345,
               {QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50")});
}

void TForm_MultiList::ColumnClear()
{
    MyDBGrid_ListMulti->Columns().Clear();
}

void TForm_MultiList::ColumnAdd(const QString &FieldName, const QString &FieldCaption, const QString &Width,
                                const QString &Kind, const QString &EditMode, const QString &Lenght,
                                const QString &vGuideSort, bool UseSaparator)
{
    TColumn *column = MyDBGrid_ListMulti->Columns().Add();
    pSetColumn(column, FieldName, FieldCaption, Width.trimmed().toInt(), {Kind, EditMode, Lenght});
    column->SetGuideSort(vGuideSort);
    column->SetUseSaparator(UseSaparator);
}

void TForm_MultiList::ConfigForm(int Width, int vHeight)
{
    if (Width > 0) resize(Width, height());
    if (vHeight > 0) resize(width(), vHeight);
}

void TForm_MultiList::pSetFocusDefault(int vIndex)
{
    vSelectIndex = vIndex;
}

QString TForm_MultiList::fWhereMade(const QString &where, int addRight)
{
    if (fAccessDenied(QString(), addRight))
        return QStringLiteral("آن را کاربری که دسترسی ایجاد آن را دارد در %1 تعریف می کند.").arg(where);
    return QStringLiteral("آن را با «افزودن آیتم جدید به لیست» یا در %1 تعریف کنید.").arg(where);
}

void TForm_MultiList::pPopupForm(const QString &NameForms, int addRight)
{
    vFormName = NameForms;
    vAddRight = addRight;
    vCount = 1;
    if (NameForms == QLatin1String("Fee_FormulaTax")) {
        AclAdd->setText(QStringLiteral("عوامل محاسباتي فايل ماليات"));
        AclAdd->setToolTip(AclAdd->text());
    }
}

void TForm_MultiList::pNewRowValue(const QString &column, const QVariant &value)
{
    vNewRowValues.insert(column, value);
}

// Showing, activation, closing

void TForm_MultiList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!vShown) AclFormShowExecute();
}

void TForm_MultiList::AclFormShowExecute()
{
    vShown = true;
    MyDBGrid_ListMulti->SetDataSource(ADO_MultiList);
    pShowEmptyReason();
    AclSearchExecute();
    MyDBGrid_ListMulti->setFocus();
    MyDBGrid_ListMulti->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

bool TForm_MultiList::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && vShown) FormActivate();
    return handled;
}

// Also when the list becomes active again after a definition form opened from it: a new item shows.
// A failed reread leaves the list closed, so closing its error message does not start it again.
void TForm_MultiList::FormActivate()
{
    pReOpenList();
    pSetFilter();
}

QString TForm_MultiList::fKeyField() const
{
    return ADO_MultiList->fieldIndex(QStringLiteral("RecNo")) >= 0 ? QStringLiteral("RecNo")
                                                                    : QStringLiteral("@RecNo");
}

void TForm_MultiList::pReOpenList()
{
    if (!ADO_MultiList->isOpen()) return;
    try {
        const WaitCursor wait;
        const QString key = fKeyField();
        pReOpenDataSet(*ADO_MultiList, key);
        pShowEmptyReason();
        for (int row = 0; !vKeysBeforeAdd.isEmpty() && row < ADO_MultiList->rowCount(); ++row)
            if (!vKeysBeforeAdd.contains(ADO_MultiList->valueAt(row, key).toLongLong())) {
                ADO_MultiList->setRecNo(row + 1);
                vKeysBeforeAdd.clear();
            }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_MultiList::done(int result)
{
    vShown = false;
    for (QPointer<QWidget> &form : FormName)
        delete form.data();
    QDialog::done(result);
    // The window that opened the list takes the keys again (F5 and the other shortcuts); where no window
    // manager hands the activation back, a list with an owner would leave no window active.
    if (QWidget *owner = parentWidget()) owner->window()->activateWindow();
}

// Actions

void TForm_MultiList::AclSearchExecute()
{
    pNavigationButtons(*ADO_MultiList, AclFirst, AclBack, AclLast, AclNext);
}

void TForm_MultiList::AclOkExecute()
{
    Label_FieldName->setEnabled(ADO_MultiList->isEmpty());
    accept();
}

void TForm_MultiList::AclExitExecute()
{
    reject();
}

QList<int> TForm_MultiList::fChosenRecNos() const
{
    if (Label_FieldName->isEnabled()) return {};
    const QList<int> rows = MyDBGrid_ListMulti->SelectedRows();
    if (rows.size() <= 1) return {ADO_MultiList->recNo()};
    QList<int> recNos;
    for (int row : rows)
        recNos << row + 1;
    return recNos;
}

void TForm_MultiList::AclSelectAllExecute()
{
    if (!(MyDBGrid_ListMulti->Options() & dgMultiSelect)) return;
    const WaitCursor wait;
    ADO_MultiList->fetchAll();
    pSelectAllRows(MyDBGrid_ListMulti, Gauge1);
}

// Either button: the export needs right 30 and is written to the operation log.
void TForm_MultiList::pExportToExcel()
{
    const QString title = StaticText_Title->text();
    pExportList(this, ADO_MultiList, MyDBGrid_ListMulti, title, title);
}

// Adding an item

void TForm_MultiList::AclAddExecute()
{
    vKeysBeforeAdd.clear();
    if (ADO_MultiList->isOpen() && ADO_MultiList->fieldIndex(fKeyField()) >= 0) {
        const QString key = fKeyField();
        // A key no row holds stands for an empty list, so that its first item made is chosen too.
        vKeysBeforeAdd.insert(std::numeric_limits<qint64>::min());
        for (int row = 0; row < ADO_MultiList->rowCount(); ++row)
            vKeysBeforeAdd.insert(ADO_MultiList->valueAt(row, key).toLongLong());
    }
    if (const auto form = definitionForms().constFind(MyTableName); form != definitionForms().constEnd()) {
        // The form the caller named holds over the table's own: persons picked from the list of every
        // detail account add a person, not a detail account of any kind.
        const QString name = fOffered(vFormName) && Registry::fHasForm(vFormName) ? vFormName : *form;
        // Beside a modal list a window is usable only when modal itself; it outlives the list, and the
        // list is read again when it becomes active after it.
        const RegisteredForm made = Registry::fCreateForm(name, parentWidget());
        if (!made.form) return;
        if (!vNewRowValues.isEmpty()) made.form->setProperty(NewRowValuesProperty, vNewRowValues);
        if (!made.form->isVisible()) made.form->setWindowModality(Qt::ApplicationModal);
        made.form->show();
        made.form->raise();
        made.form->activateWindow();
    } else if (MyTableName == QLatin1String("Main.Tbl_Codings")) {
        // The list of coding types: which single type to show from here is not known.
        Registry::fCallHook(QStringLiteral("TForm_Main_DefineCodings.ShowForm"), {0, -1, false});
    } else {
        pLoadForm(vFormName, vCount);
        FromLoad(1);
    }
}

void TForm_MultiList::pLoadForm(QString &vName, int &vCount)
{
    if (fOffered(vName) && vCount >= 1 && vCount <= int(FormName.size())) {
        const RegisteredForm made = Registry::fCreateForm(vName, this);
        if (made.form) {
            if (!vNewRowValues.isEmpty()) made.form->setProperty(NewRowValuesProperty, vNewRowValues);
            delete FormName[vCount - 1].data();
            FormName[vCount - 1] = made.form;
            FormCaption[vCount - 1] = made.caption;
        }
    }
    vName.clear();
    ++vCount;
}

void TForm_MultiList::FromLoad(int Index)
{
    if (Index < 1 || Index > int(FormName.size())) return;
    if (auto *form = qobject_cast<QDialog *>(FormName[Index - 1].data())) form->exec();
    pReOpenList();
}

// The filter strip

// The next shown column from `from` on in direction step, -1 when none.
void TForm_MultiList::pNextFilter()
{
    vSelectIndex = MyDBGrid_ListMulti->StepShownColumn(vSelectIndex, 1);
}

void TForm_MultiList::pBackFilter()
{
    vSelectIndex = MyDBGrid_ListMulti->StepShownColumn(vSelectIndex, -1);
}

void TForm_MultiList::pSetFilter()
{
    MyDBGrid_ListMulti->OpenFilterAt(vSelectIndex);
}

void TForm_MultiList::AclNextSearchExecute()
{
    pNextFilter();
    pSetFilter();
}

void TForm_MultiList::AclBackSearchExecute()
{
    pBackFilter();
    pSetFilter();
}

void TForm_MultiList::AclFocuseSearchExecute()
{
    vSelectIndex = MyDBGrid_ListMulti->SelectedIndex();
    pSetFilter();
}

void TForm_MultiList::AclFocuseGridExecute()
{
    MyDBGrid_ListMulti->SetSelectedIndex(vSelectIndex);
    MyDBGrid_ListMulti->setFocus();
}
