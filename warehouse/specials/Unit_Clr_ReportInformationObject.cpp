#include "specials/Unit_Clr_ReportInformationObject.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_DefineObjectData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "specials/Unit_Clr_ReportInformationObjectData.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>

namespace {
// The columns every row has, before the specials.
const QList<QPair<QString, QString>> ItemColumns = {
    {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
    {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
    {QStringLiteral("NameKind"), QStringLiteral("نوع موجودی")},
    {QStringLiteral("NameGroup"), QStringLiteral("گروه کالا")}};

// A drop-down whose typed text finds its entries anywhere in their titles.
QComboBox *fSearchBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->completer()->setFilterMode(Qt::MatchContains);
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box->lineEdit()->setPlaceholderText(QStringLiteral("جستجو..."));
    box->setEnabled(false);
    box->setMinimumWidth(260);
    return box;
}

void pFillBox(QComboBox *box, const KeyNames &rows)
{
    box->clear();
    for (const KeyName &row : rows)
        box->addItem(row.name, row.key);
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// The chosen key of a ticked filter box, 0 when it is not ticked or nothing is chosen.
int fChosen(const QCheckBox *check, const QComboBox *box)
{
    return check->isChecked() && box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}
} // namespace

TForm_Clr_ReportInformationObject::TForm_Clr_ReportInformationObject(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Clr_ReportInformationObject"));
    setWindowTitle(QStringLiteral("گزارش ویژگی های کالا"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    ADO_Result = new DataSet(this);
    ADO_Result->setFetchMode(DataSet::FetchMode::OnDemand);
    ADO_Result->setKeyFields({QStringLiteral("Seq")});
    ADO_Print = new DataSet(this);
    MyDBGrid_Result = fListGrid(ADO_Result, {}, this);
    MyDBGrid_Result->setObjectName(QStringLiteral("MyDBGrid_Result"));
    MyDBGrid_Result->verticalHeader()->setDefaultSectionSize(22);
    MyDBGrid_Result->setAlternatingRowColors(true);
    // Rows read on demand are sorted by the server, not in memory.
    MyDBGrid_Result->SetUseSort(false);

    CheckBox_Group = new QCheckBox(QStringLiteral("گروه کالا:"), this);
    ComboBox_Group = fSearchBox(this);
    CheckBox_Kind = new QCheckBox(QStringLiteral("انواع موجودی:"), this);
    ComboBox_Kind = fSearchBox(this);
    connect(CheckBox_Group, &QCheckBox::toggled, ComboBox_Group, &QWidget::setEnabled);
    connect(CheckBox_Kind, &QCheckBox::toggled, ComboBox_Kind, &QWidget::setEnabled);
    Edit_Search = new QLineEdit(this);
    Edit_Search->setObjectName(QStringLiteral("Edit_Search"));
    Edit_Search->setPlaceholderText(QStringLiteral("جستجو..."));
    connect(Edit_Search, &QLineEdit::textEdited, this, [this] { pApplySearch(); });
    Image_Object = new QLabel(this);
    Image_Object->setObjectName(QStringLiteral("Image_Object"));
    Image_Object->setFixedSize(160, 160);
    Image_Object->setAlignment(Qt::AlignCenter);
    Image_Object->setFrameShape(QFrame::StyledPanel);

    AclApplicatorFilter = fAddAction("AclApplicatorFilter", QStringLiteral("اعمال فيلتر"),
                                     [this] { AclApplicatorFilterExecute(); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    QAction *help = fAddAction(
        "AclHelp", QStringLiteral("راهنما"), [] {}, QKeySequence(Qt::Key_F1));
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addAction(AclExit);
    toolBar->addAction(help);
    toolBar->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Clr_ReportInformationObject"); }, ADO_Print, AclPrinting));
    toolBar->addAction(AclExportTo);
    toolBar->addSeparator();
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast});

    auto *filter = new QGroupBox(QStringLiteral("محدوده جستجو:"), this);
    auto *filterLayout = new QGridLayout(filter);
    filterLayout->addWidget(CheckBox_Group, 0, 0);
    filterLayout->addWidget(ComboBox_Group, 0, 1);
    filterLayout->addWidget(CheckBox_Kind, 1, 0);
    filterLayout->addWidget(ComboBox_Kind, 1, 1);
    auto *apply = new QPushButton(QStringLiteral("اعمال فيلتر"), filter);
    apply->setObjectName(QStringLiteral("Button_ApplicatorFilter"));
    connect(apply, &QPushButton::clicked, AclApplicatorFilter, &QAction::trigger);
    filterLayout->addWidget(apply, 0, 2, 2, 1);
    filterLayout->setColumnStretch(3, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(filter, 1);
    top->addWidget(Image_Object);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(Edit_Search);
    layout->addWidget(MyDBGrid_Result, 1);
    setDataSet(ADO_Result);
    connect(ADO_Result, &DataSet::currentChanged, this, [this] { pShowPicture(); });
    pFillFilterLists();
    resize(1100, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm_Clr_ReportInformationObject::pFillFilterLists()
{
    // Items stand in the groups at the ends of the tree.
    pFillBox(ComboBox_Group, fClrReportLeafGroups());
    pFillBox(ComboBox_Kind, fClrReportKinds());
}

QString TForm_Clr_ReportInformationObject::fSearchText(const QString &typed)
{
    return QString(typed).replace(QChar(0x06CC), QChar(0x064A)).replace(QChar(0x06A9), QChar(0x0643));
}

void TForm_Clr_ReportInformationObject::AclApplicatorFilterExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vColumns.clear();
    try {
        vColumns = fClrGatherItemSpecials(fChosen(CheckBox_Kind, ComboBox_Kind),
                                          fChosen(CheckBox_Group, ComboBox_Group));
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        ADO_Result->close();
        ADO_Print->close();
        pMsgSqlError(error);
        return;
    }
    pOpenResult();
    QApplication::restoreOverrideCursor();
}

void TForm_Clr_ReportInformationObject::pOpenResult()
{
    MyDBGrid_Result->ClearFilter();
    ADO_Result->close();
    ADO_Result->clearFilter();
    const SqlStatement rows = fClrGatheredRows(int(vColumns.size()));
    ADO_Result->setSql(rows.sql, rows.values);
    auto &grid = MyDBGrid_Result->Columns();
    grid.Clear();
    const auto add = [&grid](const QString &field, const QString &caption) {
        TColumn *column = grid.Add();
        column->SetFieldName(field);
        column->Title().SetCaption(caption);
        column->Title().SetAlignment(Qt::AlignCenter);
        column->SetWidth(90);
    };
    for (const auto &[field, caption] : ItemColumns)
        add(field, caption);
    for (int i = 0; i < vColumns.size(); ++i)
        add(QStringLiteral("S%1").arg(i + 1), vColumns[i]);
    try {
        ADO_Result->open();
        pApplySearch();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowPicture();
}

void TForm_Clr_ReportInformationObject::pApplySearch()
{
    // The typed text takes the forms the search reads, the caret at its end.
    const QString text = fSearchText(Edit_Search->text());
    if (text != Edit_Search->text()) {
        Edit_Search->setText(text);
        Edit_Search->setCursorPosition(int(text.size()));
    }
    if (ADO_Result->isOpen()) {
        const QString folded = text.trimmed().toLower();
        if (folded.isEmpty()) {
            ADO_Result->clearFilter();
        } else {
            const int search = ADO_Result->fieldIndex(QStringLiteral("Search"));
            ADO_Result->setFilter(
                [search, folded](const QVariantList &row) {
                    return row.value(search).toString().contains(folded);
                },
                QStringLiteral("strpos(Search, ?) > 0"), {folded});
        }
    }
    pOpenPrint();
}

void TForm_Clr_ReportInformationObject::pOpenPrint()
{
    ADO_Print->close();
    if (!ADO_Result->isOpen()) return;
    // Each item, then one row per value it has, titled by its column.
    const SqlStatement printed =
        fClrGatheredPrintRows(vColumns, fSearchText(Edit_Search->text()).trimmed().toLower());
    ADO_Print->setSql(printed.sql, printed.values);
    try {
        ADO_Print->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_ReportInformationObject::pShowPicture()
{
    QPixmap picture;
    if (ADO_Result->isOpen() && !ADO_Result->isEmpty()) {
        const QByteArray stored = fClrItemPicture(ADO_Result->value(QStringLiteral("RecNo")).toInt());
        if (!stored.isEmpty()) picture.loadFromData(stored);
    }
    Image_Object->setPixmap(picture.isNull() ? QPixmap()
                                             : picture.scaled(Image_Object->size(), Qt::KeepAspectRatio));
}

void TForm_Clr_ReportInformationObject::AclExportToExecute()
{
    if (!ADO_Result->isOpen()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(ADO_Result, MyDBGrid_Result, windowTitle(), QStringLiteral("لیست اسناد انتخابی"));
    QApplication::restoreOverrideCursor();
    fShowFormModal(form);
}
