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
#include "session/Unit_Main_CheckGrid.h"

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
#include <QSqlQuery>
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

void pFillBox(QComboBox *box, const QString &sql)
{
    box->clear();
    QSqlQuery q = fOpenQuery(sql, {Session.CompanyCode});
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0));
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
    pFillBox(ComboBox_Group,
             QStringLiteral(
                 "SELECT g.RecNo, g.CodeGroup || ' - ' || coalesce(dbo.Fun_Clr_Router(g.Company, g.Router, "
                 "'Group'), g.NameGroup) FROM Tbl_Clr_DefineGroupObject g WHERE g.Company = ? AND NOT EXISTS "
                 "(SELECT 1 FROM Tbl_Clr_DefineGroupObject c WHERE c.Company = g.Company AND c.RNChild = "
                 "g.RecNo) ORDER BY g.CodeGroup"));
    pFillBox(ComboBox_Kind, QStringLiteral("SELECT RecNo, CodeKind || ' - ' || NameKind FROM "
                                           "Tbl_Clr_DefineCellarKind WHERE Company = ? ORDER BY CodeKind"));
}

QString TForm_Clr_ReportInformationObject::fSearchText(const QString &typed)
{
    return QString(typed).replace(QChar(0x06CC), QChar(0x064A)).replace(QChar(0x06A9), QChar(0x0643));
}

QString TForm_Clr_ReportInformationObject::fUserRows(QVariantList &values) const
{
    values << Session.CompanyCode << Session.CompanyCode;
    return QStringLiteral(" FROM Clr.Tbl_TempObjectSpecials t WHERE t.Company = ? AND t.UserID = "
                          "COALESCE((SELECT Main.Fun_SessionUserID(?)), 0)");
}

void TForm_Clr_ReportInformationObject::AclApplicatorFilterExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vColumns.clear();
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT Title FROM Clr.SP_GetObjectSpecials(?, ?)"),
                       {fChosen(CheckBox_Kind, ComboBox_Kind), fChosen(CheckBox_Group, ComboBox_Group)});
        while (q.next())
            vColumns << q.value(0).toString();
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
    QVariantList values;
    QString columns =
        QStringLiteral("SELECT t.Seq, t.RecNo, t.CodeObject, t.NameObject, t.NameKind, t.NameGroup, "
                       "t.Search");
    for (int i = 1; i <= vColumns.size(); ++i)
        columns += QStringLiteral(", t.Vals[%1] AS S%1").arg(i);
    MyDBGrid_Result->ClearFilter();
    ADO_Result->close();
    ADO_Result->clearFilter();
    ADO_Result->setSql(columns + fUserRows(values), values);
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
    QVariantList values;
    QStringList titles;
    for (int i = 0; i < vColumns.size(); ++i) {
        titles << QStringLiteral("(%1, ?::text)").arg(i + 1);
        values << vColumns[i];
    }
    const QString columns =
        titles.isEmpty() ? QStringLiteral("(SELECT NULL::integer AS ord, NULL::text AS title WHERE false)")
                         : QStringLiteral("(VALUES ") + titles.join(u',') + u')';
    QString sql =
        QStringLiteral("SELECT t.Seq, t.RecNo, t.CodeObject, t.NameObject, t.NameKind, t.NameGroup, "
                       "c.title AS SpecialName, t.Vals[c.ord] AS SpecialValue FROM "
                       "Clr.Tbl_TempObjectSpecials t LEFT JOIN ") +
        columns +
        QStringLiteral(" AS c(ord, title) ON t.Vals[c.ord] <> '' WHERE t.Company = ? AND "
                       "t.UserID = COALESCE((SELECT Main.Fun_SessionUserID(?)), 0)");
    values << Session.CompanyCode << Session.CompanyCode;
    const QString folded = fSearchText(Edit_Search->text()).trimmed().toLower();
    if (!folded.isEmpty()) {
        sql += QStringLiteral(" AND strpos(t.Search, ?) > 0");
        values << folded;
    }
    ADO_Print->setSql(sql + QStringLiteral(" ORDER BY t.Seq, c.ord"), values);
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
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT Picture FROM Tbl_Clr_PictureObject WHERE Company = ? AND RNObject = ? LIMIT 1"),
            {Session.CompanyCode, ADO_Result->value(QStringLiteral("RecNo"))});
        if (q.next()) picture.loadFromData(q.value(0).toByteArray());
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
