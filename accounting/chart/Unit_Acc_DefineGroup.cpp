#include "chart/Unit_Acc_DefineGroup.h"

#include "chart/Unit_Acc_Chart.h"
#include "chart/Unit_Acc_ChartCodes.h"
#include "chart/Unit_Acc_CodingsTree.h"
#include "chart/Unit_Acc_DefineGroupData.h"
#include "chart/Unit_Acc_ExchangeForms.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <algorithm>

namespace {
const QString GroupTable = QStringLiteral("Tbl_Acc_DefineGroup");
const QString GroupCodeWord = QStringLiteral("کد گروه");
const QString NameWord = QStringLiteral("عنوان گروه");
// The list's columns as the grid shows them and as an imported sheet must caption them.
const QList<QPair<QString, QString>> ListColumns{
    {QStringLiteral("CodeGroup"), QStringLiteral("کد")},
    {QStringLiteral("NameGroup"), QStringLiteral("عنوان")},
    {QStringLiteral("NameGroupEN"), QStringLiteral("عنوان لاتين")}};

// A cell as the text typed into it: whole numbers without a fraction.
QString fGroupCellText(const XlsxSheet &sheet, int row, int column)
{
    const QVariant value = sheet.value(row, column);
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (number == double(qint64(number))) return QString::number(qint64(number));
        return QString::number(number, 'g', 15);
    }
    return value.toString();
}

QString fRowLine(int row, const QString &text)
{
    return QStringLiteral("در سطر ") + QString::number(row) + text;
}
} // namespace

TForm_Acc_DefineGroup::TForm_Acc_DefineGroup(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineGroup"));
    setWindowTitle(QStringLiteral("معرفي گروه حساب"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = GroupTable;
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 402);
    pSetRight(Verb::Edit, 403);
    pSetRight(Verb::Delete, 404);

    ADO_DefineGroup = new DataSet(this);
    const SqlStatement rows = fAccGroupRows();
    ADO_DefineGroup->setSql(rows.sql, rows.values);
    ADO_DefineGroup->open();
    pUpdateCriteriaKey(*ADO_DefineGroup);
    ADO_MultiTask = new DataSet(this);
    ADO_MultiTask1 = new DataSet(this);

    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    MyEdit_Code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->setMaxLength(50);
    MyEdit_NameEN = new TMyEdit(this);
    MyEdit_NameEN->setObjectName(QStringLiteral("MyEdit_NameEN"));
    MyEdit_NameEN->setMaxLength(50);
    MyEdit_NameEN->setLayoutDirection(Qt::LeftToRight);
    GroupBox_Type = new QGroupBox(QStringLiteral("نوع حساب"), this);
    auto *typeRow = new QHBoxLayout(GroupBox_Type);
    const QString typeCaptions[3] = {QStringLiteral("ترازنامه اي"), QStringLiteral("سود و زياني"),
                                     QStringLiteral("انتظامي")};
    for (int i = 0; i < 3; ++i) {
        RadioButton_Type[i] = new QRadioButton(typeCaptions[i], GroupBox_Type);
        typeRow->addWidget(RadioButton_Type[i]);
    }
    CheckBox_Total = new QCheckBox(QStringLiteral("سرفصل هاي  کل در گزارش نمايش داده شوند"), this);
    CheckBox_Moein = new QCheckBox(QStringLiteral("نمایش سرفصهای معین در گزارش"), this);

    AclDeleteSelected = fAddAction("AclDeleteSelected", QStringLiteral("حذف انتخاب شده ها"),
                                   [this] { AclDeleteSelectedExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { AclPrintPreviewExecute(); },
        Qt::CTRL | Qt::Key_P);
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintSetupExecute(); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    AclExportData = fAddAction("AclExportData", QStringLiteral("ارسال اطلاعات"), [this] {
        pOpenExchangeForm(this, QStringLiteral("DefineGroup"), true);
        pReadList();
    });
    AclImportData = fAddAction("AclImportData", QStringLiteral("دريافت اطلاعات"), [this] {
        pOpenExchangeForm(this, QStringLiteral("DefineGroup"), false);
        pReadList();
    });
    AclExportData->setVisible(fTransferMaster());
    AclImportData->setVisible(fTransferBranch());
    AclTotal = fAddAction("AclTotal", QStringLiteral("معرفي کل"), [this] { AclTotalExecute(); });
    AclCodingsTree =
        fAddAction("AclCodingsTree", QStringLiteral("درخت کدینگ"), [this] { AclCodingsTreeExecute(); });

    MyDBGrid_ListGroup = fListGrid(ADO_DefineGroup, ListColumns, this);
    MyDBGrid_ListGroup->setObjectName(QStringLiteral("MyDBGrid_ListGroup"));
    MyDBGrid_ListGroup->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(MyDBGrid_ListGroup, &QAbstractItemView::doubleClicked, this, [this] {
        if (AclTotal->isEnabled()) AclTotal->trigger();
    });

    auto *titleBar = new QToolBar(this);
    titleBar->addActions(
        {AclTotal, AclCodingsTree, AclImportFromExcel, AclExportTo, AclExportData, AclImportData});
    titleBar->addWidget(CheckBox_Total);
    titleBar->addWidget(CheckBox_Moein);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد :"), MyEdit_Code);
    fields->addRow(QStringLiteral("عنوان :"), MyEdit_Name);
    fields->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_NameEN);
    fields->addRow(GroupBox_Type);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclDeleteSelected, AclEdit, AclUndo, AclNew, AclFirst, AclBack,
                         AclNext, AclLast, AclPrinting, AclPrintPreview, AclPrintSetup, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(fields);
    Memo_Help = fImportLegendNote(this);
    auto *list = new QHBoxLayout;
    list->addWidget(MyDBGrid_ListGroup, 2);
    list->addWidget(Memo_Help, 1);
    layout->addLayout(list);
    layout->addWidget(toolBar);

    addEditControls({MyEdit_Code, MyEdit_Name, MyEdit_NameEN, GroupBox_Type});
    addBrowseControls({MyDBGrid_ListGroup});
    pFollowCompany();
    setDataSet(ADO_DefineGroup);
    resize(760, 560);
}

TForm_Acc_DefineGroup::~TForm_Acc_DefineGroup()
{
    setDataSet(nullptr);
}

// The actions that follow the browse mode; those that add or delete only in a primary company.
void TForm_Acc_DefineGroup::pFollowCompany()
{
    auto follow = [this](QAction *lead, const QList<QAction *> &followers, bool primaryOnly) {
        auto apply = [=](bool on) {
            const bool allowed = on && (!primaryOnly || Session.CompanyIsPrimary);
            if (primaryOnly && lead->isEnabled() != allowed) lead->setEnabled(allowed);
            for (QAction *action : followers)
                action->setEnabled(allowed);
        };
        connect(lead, &QAction::enabledChanged, this, apply);
        apply(lead->isEnabled());
    };
    follow(AclNew, {AclImportFromExcel}, true);
    follow(AclDelete, {AclDeleteSelected}, true);
    follow(AclEdit, {AclTotal}, false);
    follow(AclPrinting, {AclPrintPreview, AclPrintSetup, AclCodingsTree}, false);
}

void TForm_Acc_DefineGroup::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    MyEdit_Code->setMaxLength(std::max(1, Session.AccLenGroup));
    fSetFocus(MyDBGrid_ListGroup);
}

void TForm_Acc_DefineGroup::AclFetchExecute()
{
    vRecNo = ADO_DefineGroup->value(QStringLiteral("RecNo")).toInt();
    MyEdit_Code->setText(ADO_DefineGroup->asString(QStringLiteral("CodeGroup")));
    MyEdit_Name->setText(ADO_DefineGroup->asString(QStringLiteral("NameGroup")));
    MyEdit_NameEN->setText(ADO_DefineGroup->asString(QStringLiteral("NameGroupEN")));
    const int type = ADO_DefineGroup->value(QStringLiteral("TypeAccount")).toInt();
    if (type >= 0 && type <= 2) RadioButton_Type[type]->setChecked(true);
}

void TForm_Acc_DefineGroup::AclClearExecute()
{
    vRecNo = 0;
    MyEdit_Code->clear();
    MyEdit_Name->clear();
    MyEdit_NameEN->clear();
    RadioButton_Type[0]->setChecked(true);
}

int TForm_Acc_DefineGroup::fTypeAccount() const
{
    for (int i = 0; i < 3; ++i)
        if (RadioButton_Type[i]->isChecked()) return i;
    return 0;
}

void TForm_Acc_DefineGroup::AclNewExecute()
{
    if (!Session.CompanyIsPrimary) return;
    vLockBox = false;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    QString code = fAccNextGroupCode();
    if (code.size() < Session.AccLenGroup) code = code.rightJustified(Session.AccLenGroup, u'0');
    MyEdit_Code->setMaxLength(std::max<int>(Session.AccLenGroup, int(code.size())));
    MyEdit_Code->setText(code);
    fSetFocus(MyEdit_Code);
}

void TForm_Acc_DefineGroup::AclEditExecute()
{
    if (ADO_DefineGroup->isEmpty() || fVerbDenied(Verb::Edit)) return;
    vLockBox = fErrorChange(true);
    TFormBase::AclEditExecute();
    if (!fEditing() || !vLockBox) return;
    MyEdit_Code->setReadOnly(true);
    MyEdit_Name->setReadOnly(true);
    GroupBox_Type->setEnabled(false);
    fSetFocus(MyEdit_NameEN);
}

bool TForm_Acc_DefineGroup::fErrorChange(bool show)
{
    if (fAccGroupHasMoeins(vRecNo)) {
        if (show) pMsgUsedIn(QStringLiteral("معرفی معین ها"));
        return true;
    }
    if (fAccGroupHasTotals(vRecNo)) {
        if (show) pMsgUsedIn(QStringLiteral("معرفی کل"));
        return true;
    }
    return false;
}

bool TForm_Acc_DefineGroup::fInUse()
{
    return fErrorChange(true);
}

bool TForm_Acc_DefineGroup::fRepeatCode(const QString &value, const QString &column)
{
    // column is one of this form's own column names.
    return fAccGroupValueHeld(column, value, vNew ? 0 : vRecNo);
}

bool TForm_Acc_DefineGroup::fErrorInsert()
{
    auto refuse = [](void (*message)(const QString &), const QString &word, QWidget *focus) {
        message(word);
        fSetFocus(focus);
        return true;
    };
    const QString code = MyEdit_Code->text();
    if (code.isEmpty()) return refuse(pMsgEnter, GroupCodeWord, MyEdit_Code);
    if (code.size() != Session.AccLenGroup)
        return refuse(pMsgDigitFormat,
                      GroupCodeWord + QStringLiteral(" ") + QString::number(Session.AccLenGroup),
                      MyEdit_Code);
    if (MyEdit_Name->text().trimmed().isEmpty()) return refuse(pMsgEnter, NameWord, MyEdit_Name);
    if (fRepeatCode(code, QStringLiteral("CodeGroup")))
        return refuse(pMsgDuplicate, GroupCodeWord, MyEdit_Code);
    if (fRepeatCode(MyEdit_Name->text(), QStringLiteral("NameGroup")))
        return refuse(pMsgDuplicate, NameWord, MyEdit_Code);
    return false;
}

void TForm_Acc_DefineGroup::pSave()
{
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), GroupTable);
        pAccInsertGroup(vRecNo, MyEdit_Code->text(), MyEdit_Name->text(), MyEdit_NameEN->text(),
                        fTypeAccount());
    } else {
        // The group as the list read it (fEditVersion): the server refuses one changed since.
        pAccUpdateGroup(vRecNo, MyEdit_Code->text(), MyEdit_Name->text(), MyEdit_NameEN->text(),
                        fTypeAccount(), fEditVersion());
    }
}

// The list's current row is still the one before a new group: the saved one is vRecNo.
QVariantList TForm_Acc_DefineGroup::fSavedKey() const
{
    return {vRecNo};
}

// The server refuses the delete of a group still used, inside this transaction, whatever another user
// filed under it since the check above.
void TForm_Acc_DefineGroup::pDelete()
{
    pAccDeleteGroup(vRecNo);
}

void TForm_Acc_DefineGroup::pDone(Verb verb)
{
    const TOperation operation = fDoneOperation(verb);
    pControlUsers(this, operation, vRecNo, MyEdit_Code->text(), MyEdit_Name->text(), {});
}

void TForm_Acc_DefineGroup::AclDeleteSelectedExecute()
{
    if (!Session.CompanyIsPrimary || ADO_DefineGroup->isEmpty()) return;
    const QModelIndexList selected = MyDBGrid_ListGroup->selectionModel()->selectedRows();
    if (selected.isEmpty() || fMsgDelete() != mrYes) return;
    QList<int> keys;
    for (const QModelIndex &index : selected)
        keys << ADO_DefineGroup->valueAt(index.row(), QStringLiteral("RecNo")).toInt();
    bool complete = true;
    for (const int key : std::as_const(keys)) {
        ADO_DefineGroup->locate({QStringLiteral("RecNo")}, {key});
        AclFetchExecute();
        if (fAccessDenied(QStringLiteral("حذف"), 404, vRecNo, true,
                          QStringLiteral("[dbo].[Tbl_Acc_DefineGroup]")) ||
            fErrorChange(true) || !fInTransaction([this] { pDelete(); })) {
            complete = false;
            break;
        }
    }
    pReadList();
    AclSearchExecute();
    if (complete) pBalloonStatus(8);
}

void TForm_Acc_DefineGroup::pShowGroup(const QString &code)
{
    pReOpenDataSet(*ADO_DefineGroup, QStringLiteral("RecNo"));
    ADO_DefineGroup->locate({QStringLiteral("CodeGroup")}, {code});
    AclSearchExecute();
}

QString TForm_Acc_DefineGroup::fPrintTemplate(bool withTotals, bool withMoeins, bool direct,
                                              int reportLanguage)
{
    const bool latin = reportLanguage == 2;
    if (withTotals && withMoeins && !direct)
        return latin ? QStringLiteral("Rep_Acc_DefineGroupTotal_Moein_Latin")
                     : QStringLiteral("Rep_Acc_DefineGroupTotalMoein");
    if (withTotals)
        return latin ? QStringLiteral("Rep_Acc_DefineGroupTotalLatin")
                     : QStringLiteral("Rep_Acc_DefineGroupTotal");
    if (withMoeins && !direct)
        return latin ? QStringLiteral("Rep_Acc_DefineGroup_Moein_Latin")
                     : QStringLiteral("Rep_Acc_DefineGroup_Moein");
    return latin ? QStringLiteral("Rep_Acc_DefineGroupLatin") : QStringLiteral("Rep_Acc_DefineGroup");
}

const DataSet *TForm_Acc_DefineGroup::fPrintData(bool withTotals, bool withMoeins, bool direct)
{
    if (!withTotals) return ADO_DefineGroup;
    if (withMoeins && !direct) {
        ADO_MultiTask1->close();
        const SqlStatement rows = fAccGroupMoeinPrintRows();
        ADO_MultiTask1->setSql(rows.sql, rows.values);
        ADO_MultiTask1->open();
        return ADO_MultiTask1;
    }
    ADO_MultiTask->close();
    const SqlStatement rows = fAccGroupTotalPrintRows();
    ADO_MultiTask->setSql(rows.sql, rows.values);
    ADO_MultiTask->open();
    return ADO_MultiTask;
}

void TForm_Acc_DefineGroup::AclPrintingExecute()
{
    const bool totals = CheckBox_Total->isChecked();
    pReportPrintQuery(fPrintTemplate(totals, CheckBox_Moein->isChecked(), true, Session.ReportLanguage),
                      *fPrintData(totals, CheckBox_Moein->isChecked(), true));
}

void TForm_Acc_DefineGroup::AclPrintPreviewExecute()
{
    const bool totals = CheckBox_Total->isChecked();
    pReportPreviewQuery(fPrintTemplate(totals, CheckBox_Moein->isChecked(), false, Session.ReportLanguage),
                        *fPrintData(totals, CheckBox_Moein->isChecked(), false));
}

void TForm_Acc_DefineGroup::AclPrintSetupExecute()
{
    const bool totals = CheckBox_Total->isChecked();
    pReportDesignQuery(fPrintTemplate(totals, CheckBox_Moein->isChecked(), false, Session.ReportLanguage),
                       windowTitle(), *fPrintData(totals, CheckBox_Moein->isChecked(), false));
}

void TForm_Acc_DefineGroup::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30, 0, false, {}, false)) return;
    pControlUsers(this, TOperationType::OpExcellRepor, 0, {}, {}, QStringLiteral("گزارش اکسل  گروه حسابها"));
    TForm_Main_ExportTo form(this);
    const QString title = QStringLiteral("لیست ") + windowTitle();
    form.AddFieldToLisBox(ADO_DefineGroup, MyDBGrid_ListGroup, title, title);
    fShowFormModal(form);
}

bool TForm_Acc_DefineGroup::fImportSheet(const XlsxSheet &sheet, QStringList &lines)
{
    // Row 3 holds the captions of the list's columns from A on, row 4 the first group.
    const int captionRow = 2;
    for (int column = 0; column < sheet.columnCount() && !fGroupCellText(sheet, captionRow, column).isEmpty();
         ++column)
        if (column >= ListColumns.size() ||
            fGroupCellText(sheet, captionRow, column) != QString(ListColumns[column].second).remove(u'*')) {
            pMsgError(QStringLiteral("ساختار فایل انتخاب شده با اطلاعات این بخش سازگاری ندارد"));
            return false;
        }
    int last = captionRow;
    while (last + 1 < sheet.rowCount() && !fGroupCellText(sheet, last + 1, 0).isEmpty() &&
           !fGroupCellText(sheet, last + 1, 1).isEmpty())
        ++last;
    if (last == captionRow) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد") + QStringLiteral("\n") +
                 QStringLiteral(
                     "وارد کردن اطلاعات در ستون هایی که عنوان آنها با فونت قرمز مشخص شده اند الزامی است"));
        return false;
    }
    const int length = Session.AccLenGroup;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    QStringList refused;
    const bool done = fInTransaction([&] {
        for (int row = captionRow + 1; row <= last; ++row) {
            const int sheetRow = row + 1;
            QString code = fGroupCellText(sheet, row, 0).trimmed();
            const QString name = fGroupCellText(sheet, row, 1).trimmed();
            const QString latin = fGroupCellText(sheet, row, 2).trimmed();
            if (code.size() < length && code.size() < Session.AccLenFormal)
                code = code.rightJustified(length, u'0');
            auto quoted = [](const QString &text) -> QString {
                return QStringLiteral("\" ") + text + QStringLiteral(" \"");
            };
            if (name.isEmpty()) {
                refused << fRowLine(sheetRow, QStringLiteral(" عنوان گروه وارد نشده است"));
            } else if (code.size() != length || !digits.match(code).hasMatch()) {
                refused << fRowLine(sheetRow, QStringLiteral(" کد گروه ") + quoted(code) +
                                                  QStringLiteral(" باید ") + QString::number(length) +
                                                  QStringLiteral(" رقم باشد"));
            } else if (fAccGroupValueHeld(QStringLiteral("CodeGroup"), code, 0)) {
                refused << fRowLine(sheetRow, QStringLiteral(" کد گروه ") + quoted(code) +
                                                  QStringLiteral(" قبلا در سیستم وارد شده"));
            } else if (fAccGroupValueHeld(QStringLiteral("NameGroup"), name, 0)) {
                refused << fRowLine(sheetRow, QStringLiteral(" عنوان ") + quoted(name) +
                                                  QStringLiteral(" قبلا در سیستم وارد شده"));
            } else if (!fAccImportGroup(code, name, latin)) {
                refused << fRowLine(sheetRow, QStringLiteral(" : ") + fLastSqlError());
            }
        }
    });
    if (!done) return false;
    lines = refused;
    return true;
}

void TForm_Acc_DefineGroup::AclImportFromExcelExecute()
{
    if (!Session.CompanyIsPrimary || fAccessDenied(QStringLiteral("ايجاد"), 402)) return;
    Memo_Help->show();
    const QString path = fOpenFileDialog(this, QStringLiteral("ورودي از اکسل"), FileFilter::fWorkbook());
    if (path.isEmpty()) return;
    XlsxWorkbook book;
    QString error;
    if (!fReadXlsx(path, book, error) || book.sheets.isEmpty()) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return;
    }
    const QString code =
        ADO_DefineGroup->isEmpty() ? QString() : ADO_DefineGroup->asString(QStringLiteral("CodeGroup"));
    QStringList lines;
    if (!fImportSheet(book.sheets.first(), lines)) return;
    pDefaultCursor();
    Form_MyMsgDialog()->MyDialog(
        QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"),
        QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"), lines.join(QStringLiteral("\r\n")),
        QString::number(Session.UserCode), QString::number(Session.CompanyCode),
        lines.isEmpty() ? TypeAlarm::msgInformation : TypeAlarm::msgError,
        lines.isEmpty() ? TBtn(TypeBtn::BtnOk) : TypeBtn::BtnOk | TypeBtn::BtnMore, false);
    pShowGroup(code);
}

void TForm_Acc_DefineGroup::AclTotalExecute()
{
    if (ADO_DefineGroup->isEmpty() || fEditing()) return;
    pOpenChartForm(QStringLiteral("TForm_Acc_DefineTotal"),
                   {MyEdit_Code->text(), MyEdit_Name->text(), vRecNo});
}

void TForm_Acc_DefineGroup::AclCodingsTreeExecute()
{
    TForm_Acc_CodingsTree tree(this);
    fShowFormModal(tree);
}
