#include "vouchers/Unit_Acc_Document.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"
#include "vouchers/Unit_Acc_DocumentData.h"
#include "vouchers/Unit_Acc_DocumentExportData.h"
#include "vouchers/Unit_Acc_DocumentLines.h"
#include "vouchers/Unit_Acc_DocumentRowsData.h"
#include "vouchers/Unit_Acc_TransferDocument.h"
#include "vouchers/Unit_Acc_Vouchers.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolBar>
#include <QToolTip>

namespace {
const QString HeadTable = QStringLiteral("[dbo].[Tbl_Acc_HeadDocumentAccounting]");
const QString DocumentQuote = QStringLiteral("\"");
constexpr int AccountingSystem = 1000;

// The columns of the lines grid: field, title, width, with a picker.
struct LineColumn
{
    const char *field;
    const char *title;
    int width;
    bool picker;
};
const LineColumn DocumentListColumns[] = {{"DocumentDate", "تاريخ", 80, false},
                                          {"DocumentNo", "شماره سند", 70, false},
                                          {"AdvertNo", "شماره عطف", 70, false},
                                          {"DaysNo", "شماره روزانه", 70, false},
                                          {"NameDocumentSpecies", "نوع سند", 110, false},
                                          {"Build", "تهيه شده در", 120, false},
                                          {"NameArmAccounting", "عنوان شعب", 100, false},
                                          {"DocumentState", "وضعيت", 70, false},
                                          {"Attach", "تعداد ضمايم", 60, false},
                                          {"Issuant", "صادر کننده", 90, false},
                                          {"Seconder", "تاييد کننده", 90, false},
                                          {"Tot", "جمع", 120, false},
                                          {"DocumentDes", "شرح سند", 200, false},
                                          {"Modifier", "ویرایش کننده", 90, false},
                                          {"ModifyTime", "تاریخ ایجاد/ویرایش", 120, false}};
} // namespace

bool fVoucherFilterDialog(QWidget *owner, ColumnFilter &vFilter, bool vBranches, bool vSelection,
                          const QStringList &extras)
{
    // One box per filter item; a value "a..b" is a range.
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("جستجوي پيشرفته"));
    dialog.setLayoutDirection(Qt::RightToLeft);
    // Two columns of items, so that the dialog fits a small screen.
    auto *layout = new QVBoxLayout(&dialog);
    auto *columns = new QHBoxLayout;
    layout->addLayout(columns);
    QFormLayout *form = nullptr;
    QList<QPair<const VoucherFilterItem *, TMyEdit *>> boxes;
    for (const VoucherFilterItem &item : fVoucherFilterItems()) {
        if (QLatin1String(item.column) == QLatin1String("CodeArm") && !vBranches) continue;
        if (QLatin1String(item.column) == QLatin1String("Selected") && !vSelection) continue;
        if (item.extra && !extras.contains(QLatin1String(item.column))) continue;
        if (!form || form->rowCount() == 10) {
            form = new QFormLayout;
            columns->addLayout(form);
        }
        auto *edit = new TMyEdit(&dialog);
        for (const auto &[column, value] : std::as_const(vFilter))
            if (column == QLatin1String(item.column))
                edit->setText(value.typeId() == QMetaType::QVariantList
                                  ? value.toList().value(0).toString() + QStringLiteral("..") +
                                        value.toList().value(1).toString()
                                  : value.toString());
        form->addRow(QString::fromUtf8(item.caption), edit);
        boxes << qMakePair(&item, edit);
    }
    layout->addWidget(fConfirmButtons(dialog));
    if (fShowFormModal(dialog) != QDialog::Accepted) return false;
    ColumnFilter filter;
    for (const auto &[item, edit] : std::as_const(boxes)) {
        const QString text = edit->text().trimmed();
        if (text.isEmpty()) continue;
        const int range = text.indexOf(QStringLiteral(".."));
        filter << qMakePair(
            QString::fromLatin1(item->column),
            range < 0 ? QVariant(text)
                      : QVariant(QVariantList{text.left(range).trimmed(), text.mid(range + 2).trimmed()}));
    }
    vFilter = filter;
    return true;
}

QVariantList fLineReviewSteps(const DataSet &lines)
{
    QVariantList steps;
    if (!lines.isOpen() || lines.isEmpty()) return steps;
    for (const auto &[level, code, name] :
         {std::tuple{"Moein", "CodeMoein", "NameMoein"}, std::tuple{"Formal", "CodeFormal", "NameFormal"},
          std::tuple{"CostCenter", "CodeCostCenter", "NameCostCenter"},
          std::tuple{"Project", "CodeProject", "NameProject"},
          std::tuple{"Valuta", "CodeValuta", "NameValuta"}})
        if (!lines.value(QLatin1String(name)).toString().isEmpty())
            steps << QVariant(QVariantList{QLatin1String(level), lines.value(QLatin1String(code))});
    return steps;
}

QString fVoucherAmount(const Money &m)
{
    return Session.BaseCurrencyDecimals > 0 ? fFormatNumber(m) : fFormatThousands(m);
}

namespace {
VoucherLedger fAccountingLedger()
{
    VoucherLedger ledger;
    ledger.Form = QStringLiteral("Form_Acc_Document");
    ledger.Title = Session.VoucherFormMode == QLatin1String("1")
                       ? QStringLiteral("صدور سند اصلاحات طبقه بندی صورتهای مالی")
                       : QStringLiteral("صدور سند حسابداري");
    ledger.HeadTable = HeadTable;
    ledger.ListLines = QStringLiteral("Tbl_Acc_DetailDocumentAccounting");
    ledger.AttachTable = QStringLiteral("Tbl_AttachFileDocument");
    ledger.Perusal = QStringLiteral("TForm_Acc_AccountPerusal.ShowLine");
    // Edits and deletes are held by the voucher's own checks and the server's save.
    ledger.CheckedEdits = false;
    return ledger;
}
} // namespace

TForm_Acc_Document::TForm_Acc_Document(QWidget *parent) : TForm_Acc_VoucherWindow(parent, fAccountingLedger())
{
    vFiscalYear = Session.FiscalYearStart;
    pBuild();
    pManagerForm();
    CADO_HeadDocument();
    setDataSet(ADO_HeadDocument);
    ADO_Exportation->pRefresh();
    pSumRecord();
    pManageActions();
}

TForm_Acc_Document::~TForm_Acc_Document()
{
    if (MyBusy) pReleaseVouchers(vRecNo);
}

void TForm_Acc_Document::pBuild()
{
    const bool corrections = Session.VoucherFormMode == QLatin1String("1");
    MyEdit_DocumentDate->SetEditMode(edShamsiDate);
    MyEdit_Attach->SetEditMode(edDigit);
    CheckBox_Selected = new QCheckBox(QStringLiteral("انتخابی"), this);
    CheckBox_Selected->setToolTip(QStringLiteral("انتخاب سند جهت نمایش در گزارشات"));
    StaticText_Seconder = new QLabel(this);

    auto *header = new QGridLayout;
    auto add = [header](int row, int column, const QString &caption, QWidget *control) {
        auto *label = new QLabel(caption);
        header->addWidget(label, row, column * 2);
        header->addWidget(control, row, column * 2 + 1);
        return label;
    };
    add(0, 0, corrections ? QStringLiteral("تاریخ سند شناور ") : QStringLiteral("تـاريــخ سـنـد :"),
        MyEdit_DocumentDate)
        ->setStyleSheet(corrections ? QStringLiteral("font-weight: bold") : QString());
    add(0, 1, QStringLiteral("شماره سـند :"), MyEdit_DocumentNo);
    add(0, 2, QStringLiteral("شماره عطف :"), MyEdit_AdvertNo);
    add(0, 3, QStringLiteral("شماره روزانه :"), MyEdit_DaysNo);
    add(1, 0, QStringLiteral("نــــــوع سند :"), DBLookup_DocumentSpecies);
    Label_Arm = add(1, 1, QStringLiteral("شــعـــبــــــه:"), DBLookup_Arm);
    add(1, 2, QStringLiteral("وضـــــــعيت :"), MyEdit_DocumentState);
    add(1, 3, QStringLiteral("تعداد ضمائم :"), MyEdit_Attach);
    add(2, 0, QStringLiteral("شرح سند :"), MyEdit_DocumentDes);
    header->addWidget(MyEdit_DocumentDes, 2, 1, 1, 5);
    header->addWidget(CheckBox_Selected, 2, 7);
    add(3, 0, QStringLiteral("تهيه شده در :"), StaticText_Build);
    add(3, 1, QStringLiteral("صادر کننده :"), StaticText_Issuant);
    add(3, 2, QStringLiteral("تاييد کننده :"), StaticText_Seconder);
    // A base currency with decimals is named beside the voucher, as its amounts are in it.
    MyEdit_BaseValuta = new TMyEdit(this);
    MyEdit_BaseValuta->setObjectName(QStringLiteral("MyEdit_BaseValuta"));
    MyEdit_BaseValuta->setReadOnly(true);
    MyEdit_BaseValuta->setText(Session.BaseCurrencyName);
    QLabel *baseLabel = add(3, 3, QStringLiteral("واحد پولی مبنا :"), MyEdit_BaseValuta);
    baseLabel->setVisible(Session.BaseCurrencyDecimals > 0);
    MyEdit_BaseValuta->setVisible(Session.BaseCurrencyDecimals > 0);

    pAddLineColumns(MyDBGrid_Exportation);
    // Installed after the base's, so it is asked first when the window closes.
    installEventFilter(this);

    Label_SumDebtor = new QLabel(this);
    Label_SumCreditor = new QLabel(this);
    Label_Remain = new QLabel(this);
    Label_VSumDebtor = new QLabel(this);
    Label_VSumCreditor = new QLabel(this);
    Label_VRemain = new QLabel(this);
    auto *totals = new QGridLayout;
    const QString base =
        Session.BaseCurrencyDecimals > 0 ? Session.BaseCurrencyName : QStringLiteral("ريالي");
    totals->addWidget(new QLabel(base), 0, 0);
    totals->addWidget(new QLabel(QStringLiteral("ارزي")), 1, 0);
    int column = 1;
    for (const auto &[caption, rial, currency] :
         {std::tuple{"جمع بدهکار :", Label_SumDebtor, Label_VSumDebtor},
          std::tuple{"جمع بستانکار :", Label_SumCreditor, Label_VSumCreditor},
          std::tuple{"مانده :", Label_Remain, Label_VRemain}}) {
        totals->addWidget(new QLabel(QString::fromUtf8(caption)), 0, column);
        totals->addWidget(rial, 0, column + 1);
        totals->addWidget(new QLabel(QString::fromUtf8(caption)), 1, column);
        totals->addWidget(currency, 1, column + 1);
        // Each figure in a box of its own, so it reads with its caption and not with the next one.
        for (QLabel *figure : {rial, currency}) {
            figure->setFrameShape(QFrame::StyledPanel);
            figure->setMinimumWidth(120);
            figure->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        column += 2;
    }
    totals->setHorizontalSpacing(12);
    totals->setColumnStretch(column, 1);

    // Actions of the voucher and its lines.
    AclNew->setText(QStringLiteral("سند جديد"));
    AclEdit->setText(QStringLiteral("ويرايش سند"));
    AclDelete->setText(QStringLiteral("حذف سند"));
    AclUndo->setText(QStringLiteral("لغو سند"));
    AclExit->setText(QStringLiteral("خروج"));
    AclInsert =
        fAddAction("AclInsert", QStringLiteral("سطر جديد"), [this] { ADO_Exportation->pInsertLine(); });
    AclDel = fAddAction("AclDel", QStringLiteral("حذف سطر"), [this] {
        ADO_Exportation->pDeleteLine();
        if (fEditing() && ADO_Exportation->isEmpty()) ADO_Exportation->pAppendLine();
    });
    Up = fAddAction(
        "Up", QStringLiteral("انتقال به رديف بالا"), [this] { ADO_Exportation->pMoveLine(-1); },
        QKeySequence(Qt::CTRL | Qt::Key_U));
    Down = fAddAction(
        "Down", QStringLiteral("انتقال به رديف پايين"), [this] { ADO_Exportation->pMoveLine(1); },
        QKeySequence(Qt::CTRL | Qt::Key_D));
    AcCopyColume = fAddAction(
        "AcCopyColume", QStringLiteral("کپي کردن ستون بالا"),
        [this] { ADO_Exportation->pCopyFromAbove(MyDBGrid_Exportation->SelectedField()); }, Qt::Key_F4);
    AclCopyRow = fAddAction(
        "AclCopyRow", QStringLiteral("کپي کردن سطر بالا"), [this] { ADO_Exportation->pCopyLineFromAbove(); },
        Qt::Key_F5);
    AclChangeColumn = fAddAction(
        "AclChangeColumn", QStringLiteral("جابجایی بدهکار و بستانکار"),
        [this] {
            const QList<int> rows = MyDBGrid_Exportation->SelectedRows();
            if (rows.size() > 1)
                ADO_Exportation->pSwapSidesOf(rows);
            else
                ADO_Exportation->pSwapSides(MyDBGrid_Exportation->SelectedField());
        },
        Qt::Key_F6);
    AclCopyRows = fAddAction(
        "AclCopyRows", QStringLiteral("کپی سطرها"), [this] { AclCopyRowsExecute(); },
        QKeySequence(Qt::ALT | Qt::Key_C));
    AclPastRows = fAddAction(
        "AclPastRows", QStringLiteral("چسباندن سطرها"), [this] { AclPastRowsExecute(); },
        QKeySequence(Qt::ALT | Qt::Key_V));
    // The lines' own moves, apart from the voucher's first, previous, next and last.
    AclDFirst = fAddAction("AclDFirst", QStringLiteral("اولين سطر"), [this] { ADO_Exportation->first(); });
    AclDBack = fAddAction("AclDBack", QStringLiteral("سطر قبل"), [this] { ADO_Exportation->prior(); });
    AclDNext = fAddAction("AclDNext", QStringLiteral("سطر بعد"), [this] { ADO_Exportation->next(); });
    AclDLast = fAddAction("AclDLast", QStringLiteral("آخرين سطر"), [this] { ADO_Exportation->last(); });
    AclCalc = fAddCalculator();
    AclCheck = fAddAction("AclCheck", QStringLiteral("بررسی سند"), [this] { AclCheckExecute(true); });
    AclUnCheck =
        fAddAction("AclUnCheck", QStringLiteral("لغو بررسی سند"), [this] { AclCheckExecute(false); });
    AclCopyOtherYear = fAddAction("AclCopyOtherYear", QStringLiteral("کپی سند از سال دیگر"),
                                  [this] { pOpenWindow(QStringLiteral("TForm_Acc_CopyDocument")); });
    AclCopyOtherYear->setVisible(Registry::fHasForm(QStringLiteral("TForm_Acc_CopyDocument")));
    AclRelocation = fAddAction("AclRelocation", QStringLiteral("جابجایی اسناد"),
                               [this] { pOpenWindow(QStringLiteral("TForm_Acc_RelocationDocument")); });
    AclRelocation->setVisible(Registry::fHasForm(QStringLiteral("TForm_Acc_RelocationDocument")));
    AclSortDocument = fAddAction("AclSortDocument", QStringLiteral("شماره گذاري اسناد"), [this] {
        if (Registry::fCallHook(QStringLiteral("TForm_Acc_Document.SortDocument"), {QString()}).toBool())
            pShowVoucher(vRecNo);
    });
    AclSortDocument->setVisible(Registry::fHasHook(QStringLiteral("TForm_Acc_Document.SortDocument")));
    AclTransfer =
        fAddAction("AclTransfer", QStringLiteral("انتقال اطلاعات"), [this] { AclTransferExecute(); });
    AclTransfer->setVisible(!fAccessDenied(QString(), 509));
    aclView = fAddAction(
        "aclView", QStringLiteral("نمایش انتقال اطلاعات"),
        [this] { AclTransfer->setVisible(!AclTransfer->isVisible() && !fAccessDenied(QString(), 509)); },
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    AclPrint = fAddAction(
        "AclPrint", QStringLiteral("چاپ"), [this] { AclPrintExecute(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrint->setVisible(Registry::fHasHook(QStringLiteral("TForm_Acc_DocumentForPrint.pManagerForm")));
    AclExportTo->setText(QStringLiteral("ارسال سند"));
    AclExportAll =
        fAddAction("AclExportAll", QStringLiteral("ارسال اسناد"), [this] { AclExportAllExecute(); });
    AclExportAll->setToolTip(QStringLiteral("ارسال تمام اسناد به اکسل(روش دوم)"));
    AclExportAllToFile = fAddAction("AclExportAllToFile", QStringLiteral("ارسال اسناد"),
                                    [this] { AclExportAllToFileExecute(); });
    AclExportAllToFile->setToolTip(QStringLiteral("ارسال تمام اسناد به اکسل(روش اول)"));
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه(Ctrl+Alt+A)"), [this] { AclSelectAllExecute(); },
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    AclInterimAll = fAddAction("AclInterimAll", QStringLiteral("موقت کردن تمام اسناد با وضعیت یادداشت"),
                               [this] { AclInterimAllExecute(); });
    // Only a branch of a transfer set-up receives vouchers it confirms all at once.
    AclInterimAll->setVisible(fAccTransferBranch());
    AclFirst->setText(QStringLiteral("اولين سند"));
    AclBack->setText(QStringLiteral("سند قبل"));
    AclNext->setText(QStringLiteral("سند بعد"));
    AclLast->setText(QStringLiteral("سند آخر"));

    auto *voucherBar = new QToolBar(this);
    voucherBar->addActions({AclNew, AclEdit, AclDelete, AclInterim, AclMemo, AclUndo});
    voucherBar->addSeparator();
    voucherBar->addActions({AclFirst, AclBack, AclNext, AclLast});
    voucherBar->addSeparator();
    voucherBar->addActions({AclPrint, AclExportTo, AclAttach, AclExit});
    auto *linesBar = new QToolBar(this);
    linesBar->addActions({AclInsert, AclDel, Up, Down, AcShowList, AclCopyRows, AclPastRows});
    linesBar->addSeparator();
    linesBar->addActions({AclDFirst, AclDBack, AclDNext, AclDLast, AclAccountPerusal, AclCalc});

    auto *entry = new QWidget(this);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addWidget(linesBar);
    entryLayout->addWidget(MyDBGrid_Exportation, 1);
    entryLayout->addWidget(Panel_Footer);
    entryLayout->addLayout(totals);

    ADO_HeadDocument = new DataSet(this);
    // A long year's list is read page by page, in its date-then-number order.
    ADO_HeadDocument->setFetchMode(DataSet::FetchMode::Auto);
    ADO_HeadDocument->setKeyFields(
        {QStringLiteral("DocumentDate"), QStringLiteral("DocumentNo"), QStringLiteral("RecNo")});
    pSetList(new TMyDBGrid(this));
    MyDBGrid_ListHead->setObjectName(QStringLiteral("MyDBGrid_ListHead"));
    MyDBGrid_ListHead->SetReadOnly(true);
    MyDBGrid_ListHead->SetDataSource(ADO_HeadDocument);
    for (const LineColumn &c : DocumentListColumns) {
        TColumn *col = MyDBGrid_ListHead->Columns().Add();
        col->SetFieldName(QLatin1String(c.field));
        col->Title().SetCaption(QString::fromUtf8(c.title));
        col->SetWidth(c.width);
        if (QLatin1String(c.field) == QLatin1String("Tot")) col->SetUseSaparator(true);
    }
    connect(MyDBGrid_ListHead, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });
    auto *listBar = new QToolBar(this);
    listBar->addActions({AclFilter, AclCheck, AclUnCheck, AclCopyDocument, AclCopyOtherYear, AclRelocation,
                         AclSortDocument, AclTransfer, AclSelectAll, AclInterimAll, AclExportAll,
                         AclExportAllToFile});
    auto *list = new QWidget(this);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->addWidget(listBar);
    listLayout->addWidget(MyDBGrid_ListHead, 1);

    PageControl->addTab(entry, QStringLiteral("صدور سند"));
    PageControl->addTab(list, QStringLiteral("ليست اسناد"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(voucherBar);
    layout->addWidget(PageControl, 1);
    resize(1200, 680);

    addEditControls({MyEdit_DocumentDate, MyEdit_DocumentDes, MyEdit_Attach, DBLookup_DocumentSpecies,
                     DBLookup_Arm, CheckBox_Selected});
    // Tab follows the header fields the user types, then the lines; the read-only ones are passed by.
    for (QWidget *shown :
         {static_cast<QWidget *>(MyEdit_DocumentNo), static_cast<QWidget *>(MyEdit_AdvertNo),
          static_cast<QWidget *>(MyEdit_DaysNo), static_cast<QWidget *>(MyEdit_DocumentState),
          static_cast<QWidget *>(MyEdit_BaseValuta)})
        shown->setFocusPolicy(Qt::ClickFocus);
    const QList<QWidget *> tabs{MyEdit_DocumentDate, DBLookup_Arm,       DBLookup_DocumentSpecies,
                                MyEdit_Attach,       MyEdit_DocumentDes, CheckBox_Selected,
                                MyDBGrid_Exportation};
    for (int i = 1; i < tabs.size(); ++i)
        QWidget::setTabOrder(tabs[i - 1], tabs[i]);
    // The voucher's keys are named on its buttons' hints.
    for (QAction *action :
         {AclNew, AclEdit, AclDelete, AclInterim, AclMemo, AclUndo, AclPrint, AclExportTo, AclExit, Up, Down,
          AcShowList, AcCopyColume, AclCopyRow, AclChangeColumn, AclCopyRows, AclPastRows})
        if (!action->shortcut().isEmpty())
            action->setToolTip(action->text() + QStringLiteral(" (") +
                               action->shortcut().toString(QKeySequence::NativeText) + u')');
    // Header keys: Enter walks the header and ends in the lines.
    pJumpThroughHeader();
    connect(AclOk, &QAction::enabledChanged, this, [this] { pManageActions(); });
}

void TForm_Acc_Document::pManagerForm()
{
    pSetBranches(fActiveArm());
    vCurrency = fActiveValuta();
    const bool detection = fActiveDetection();
    ADO_Exportation->vCurrency = vCurrency;
    pShowLineColumns(MyDBGrid_Exportation, vCurrency, detection, vBranches);
    for (int i = 0; i < MyDBGrid_ListHead->Columns().Count(); ++i)
        if (MyDBGrid_ListHead->Columns()[i]->FieldName() == QLatin1String("NameArmAccounting"))
            MyDBGrid_ListHead->Columns()[i]->SetVisible(vBranches);

    DBLookup_DocumentSpecies->clear();
    if (DM_Accountancy().CADO_DefineDocumentSpecies()) {
        DataSet &species = DM_Accountancy().ADO_DefineDocumentSpecies;
        for (int row = 0; row < species.recordCount(); ++row)
            DBLookup_DocumentSpecies->addItem(
                species.valueAt(row, QStringLiteral("NameDocumentSpecies")).toString(),
                species.valueAt(row, QStringLiteral("RecNo")).toInt());
    }
    pFillArms(fAccViewableArms(), false);
}

// The list

void TForm_Acc_Document::CADO_HeadDocument(const ColumnFilter &filter)
{
    vFilter = filter;
    QVariantList values;
    const QString sql = fAccVoucherListSql(filter, vFiscalYear, values) + fAccVoucherListOrder();
    ADO_HeadDocument->close();
    ADO_HeadDocument->setSql(sql, values);
    ADO_HeadDocument->open();
}

bool TForm_Acc_Document::fShowVoucher(int documentNo, int row)
{
    if (fEditing()) return false;
    if (!ADO_HeadDocument->locate({QStringLiteral("DocumentNo")}, {documentNo})) return false;
    AclSearchExecute();
    if (row > 0) ADO_Exportation->locate({QStringLiteral("Row")}, {row});
    PageControl->setCurrentIndex(0);
    return true;
}

// Showing a voucher

void TForm_Acc_Document::AclFetchExecute()
{
    TForm_Acc_VoucherWindow::AclFetchExecute();
    ADO_Exportation->first();
}

void TForm_Acc_Document::pFetchHeader(const DataSet &h)
{
    vSystemDocument = h.value(QStringLiteral("SystemDocument")).toInt();
    vBuildID = h.value(QStringLiteral("BuildID")).toInt();
    vIssuantID = h.value(QStringLiteral("IssuantID")).toInt();
    vState = h.value(QStringLiteral("DocumentStateNo")).toInt();
    vArmOfVoucher = h.value(QStringLiteral("RNArm")).toInt();
    CheckBox_Selected->setChecked(h.value(QStringLiteral("Selected")).toInt() == 1);
}

bool TForm_Acc_Document::fFetchLines(int recNo)
{
    TAcc_DocumentLines::pDetailDocument(
        recNo ? QStringLiteral("{DelTemp}{Fetch}") : QStringLiteral("{DelTemp}"), recNo);
    return true;
}

int TForm_Acc_Document::fNewSpecies() const
{
    return Session.VoucherFormMode == QLatin1String("1") ? 200 : 100;
}

void TForm_Acc_Document::pClearHeader()
{
    vSystemDocument = 0;
    vBuildID = 2;
    vIssuantID = Session.UserCode;
    vState = 0;
    vArmOfVoucher = 0;
    CheckBox_Selected->setChecked(true);
}

void TForm_Acc_Document::pManageActions()
{
    TForm_Acc_VoucherWindow::pManageActions();
    const bool editing = fEditing();
    const bool shown = !editing && vRecNo != 0 && !ADO_HeadDocument->isEmpty();
    const bool own = vIssuantID == Session.UserCode;
    const bool origin = vBuildID == 2 || vBuildID == 9;
    for (QAction *a : {Up, Down, AcCopyColume, AclCopyRow, AclChangeColumn, AcShowList})
        a->setEnabled(editing);
    AclPastRows->setEnabled(editing && !vHeldRows.isEmpty());
    AclEdit->setEnabled(
        shown && origin && (vState == 1 || vState == 2) &&
        (own || fGroupUserAccess(QString::number(vIssuantID), QStringLiteral("Edit"), AccountingSystem)));
    AclDelete->setEnabled(
        shown && origin && vState < 3 &&
        (own || fGroupUserAccess(QString::number(vIssuantID), QStringLiteral("Delete"), AccountingSystem)));
    AclCheck->setEnabled(shown && vState == 2);
    AclUnCheck->setEnabled(shown && vState == 3);
    for (QAction *a : {AclFilter, AclPrint, AclSortDocument, AclRelocation, AclCopyOtherYear, AclTransfer})
        a->setEnabled(!editing);
}

void TForm_Acc_Document::pSumRecord()
{
    const VoucherTotals t = ADO_Exportation->isOpen() ? ADO_Exportation->fTotals() : VoucherTotals();
    Label_SumDebtor->setText(fVoucherAmount(t.Debtor));
    Label_SumCreditor->setText(fVoucherAmount(t.Creditor));
    Label_Remain->setText(fVoucherAmount(t.Debtor - t.Creditor));
    Label_VSumDebtor->setText(t.VDebtor.toString());
    Label_VSumCreditor->setText(t.VCreditor.toString());
    Label_VRemain->setText((t.VDebtor - t.VCreditor).toString());
}

bool TForm_Acc_Document::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving an edit: the base's own question then finds nothing to ask.
    if (watched == this && event->type() == QEvent::Close && fEditing()) {
        if (fLeaveEdit()) return false;
        event->ignore();
        return true;
    }
    return TFormBase::eventFilter(watched, event);
}

// The voucher's actions

QString fErrorArm(int arm, const QString &access)
{
    if (!arm) return {};
    const bool edit = access == QLatin1String("AccessEdit");
    if (fAccArmRight(arm, edit)) return {};
    const QString name = fAccArmName(arm);
    return QStringLiteral("کاربر به شعبه ") + DocumentQuote + name + DocumentQuote +
           QStringLiteral(" دسترسی ") + (edit ? QStringLiteral("ویرایش") : QStringLiteral("حذف")) +
           QStringLiteral("  ندارد.");
}

QString TForm_Acc_Document::fRefusal(const QString &access) const
{
    // The year end as the server holds it for every writer: a closed year, or a closing voucher under the
    // next year's opening voucher. A question that fails refuses.
    try {
        bool found = false;
        const QString yearEnd = fAccYearEndRefusal(vFiscalYear, vArmOfVoucher, vRecNo, &found);
        if (!found) return QStringLiteral("سند مورد نظر یافت نشد");
        if (!yearEnd.isEmpty()) return yearEnd;
    } catch (const SqlError &e) {
        return e.text;
    }
    // The first inactive code of a line; each of the four is looked at whether or not the others are there.
    const QString inactive = fAccInactiveCodeRefusal(vRecNo);
    if (!inactive.isEmpty()) return inactive;
    if (vBranches) {
        if (const QString arm = fErrorArm(vArmOfVoucher, access); !arm.isEmpty()) return arm;
    }
    // A voucher tied to a voucher of another company, which only the server sees.
    return fAccTransferredRefusal(vRecNo);
}

bool TForm_Acc_Document::fRefusedNew()
{
    return fClosingDocumentExists(0, fCurrentArm() ? QVariant(fCurrentArm()) : QVariant());
}

bool TForm_Acc_Document::fTakeForEdit()
{
    if (vIssuantID != Session.UserCode &&
        !fGroupUserAccess(QString::number(vIssuantID), QStringLiteral("Edit"), AccountingSystem)) {
        pMsgNoPermission(QStringLiteral("ويرايش"));
        return false;
    }
    if (fClosingDocumentExists(vRecNo, vArmOfVoucher ? QVariant(vArmOfVoucher) : QVariant())) return false;
    const QString busy = fTakeVoucher(vRecNo);
    if (!busy.isEmpty()) {
        pMsgError(busy);
        return false;
    }
    const QString refusal = fRefusal(QStringLiteral("AccessEdit"));
    if (!refusal.isEmpty()) {
        pReleaseVouchers(vRecNo);
        pMsgError(refusal);
        return false;
    }
    if (ADO_Exportation->isEmpty()) ADO_Exportation->pAppendLine();
    return true;
}

void TForm_Acc_Document::pFreeMarks(int recNo)
{
    pReleaseVouchers(recNo);
}

void TForm_Acc_Document::AclOkExecute()
{
    if (fEditing() && (fErrorRowMemo(*ADO_Exportation) ||
                       fErrorValue(MyEdit_DocumentDate, ADO_Exportation->fTotals(), true, vFiscalYear) ||
                       fErrorRow(*ADO_Exportation, MyDBGrid_Exportation, fSpecies(), vBranches, vCurrency)))
        return;
    pSaveDocument(2);
}

void TForm_Acc_Document::AclMemoExecute()
{
    if (fEditing() && (fErrorRowMemo(*ADO_Exportation) ||
                       fErrorValue(MyEdit_DocumentDate, ADO_Exportation->fTotals(), false, vFiscalYear)))
        return;
    pSaveDocument(1);
}

// The checks before a save: the window tells what the server would refuse, in the words the users know,
// and points at the place. The server holds the same rules for every writer.

bool fErrorValue(TMyEdit *dateEdit, const VoucherTotals &t, bool vInterim, const QString &fiscalYear)
{
    const QString date = dateEdit->text();
    const auto refuse = [dateEdit](const QString &message) {
        pMsgError(message);
        fSetFocus(dateEdit);
        return true;
    };
    if (!fValidSolarDate(date)) return refuse(QStringLiteral("تاریخ سند نا معتبر می باشد."));
    if (vInterim && t.Debtor != t.Creditor) {
        pMsgError(QStringLiteral("سند براي موقت شدن تراز نمي باشد.(ریالی)"));
        return true;
    }
    if (date < Session.FiscalYearStart || (!Session.FiscalYearEnd.isEmpty() && date > Session.FiscalYearEnd))
        return refuse(QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد."));
    if (vInterim && fAccFinalAfter(fiscalYear, date))
        return refuse(QStringLiteral("در اين تاريخ اسناد قطعي شده است و امکان اضافه کردن نيست."));
    if (vInterim && t.Debtor.isZero() && t.Creditor.isZero()) {
        pMsgError(QStringLiteral("مبلغ سند را وارد کنيد."));
        return true;
    }
    if (vInterim && t.VDebtor != t.VCreditor &&
        fMsgYesNo(QStringLiteral("مبلغ ارزی تراز نمی باشد.\r    آیا اطلاعات ذخیره شود؟")) != mrYes)
        return true;
    return false;
}

bool fErrorRow(DataSet &lines, TMyDBGrid *grid, int species, bool branches, bool currency)
{
    lines.checkBrowseMode();
    const bool species116 = species == 116;
    // (A null number reads as "0", so null is checked first.)
    const auto filled = [&lines](const char *field) {
        const QVariant v = lines.value(QLatin1String(field));
        return !v.isNull() && !v.toString().trimmed().isEmpty();
    };
    const auto nonZero = [&lines](const char *field) {
        return !Money::fromText(lines.value(QLatin1String(field)).toString()).value_or(Money()).isZero();
    };
    // A ledger without exchange rates (the budget's) has no rate column to ask for.
    bool rateColumn = false;
    for (int i = 0; i < grid->Columns().Count(); ++i)
        rateColumn = rateColumn || grid->Columns()[i]->FieldName() == QLatin1String("CurEqualRate");
    for (int row = 0; row < lines.recordCount(); ++row) {
        lines.setRecNo(row + 1);
        // An empty line (the one the entry grid keeps at hand) is no line of the voucher: the save drops it.
        if (!filled("CodeMoein") && !filled("RNMoein") && !filled("Des") && !nonZero("Debtor") &&
            !nonZero("Creditor"))
            continue;
        const QStringList editable = fEditableLineFields(lines, species, branches, currency);
        const auto open = [&editable](const char *field) { return editable.contains(QLatin1String(field)); };
        struct Need
        {
            bool missing;
            const char *field;
            const char *name;
        };
        const bool withCurrency = !species116 && open("CodeValuta");
        const bool withRate = withCurrency && rateColumn;
        const Need needs[] = {
            {!filled("CodeMoein") && !filled("RNMoein"), "CodeMoein", "کد معین"},
            {open("CodeFormal") && !filled("CodeFormal"), "CodeFormal", "كد تفصيلي"},
            {open("CodeCostCenter") && !filled("CodeCostCenter"), "CodeCostCenter", "كد مركز مسئولیت"},
            {open("CodeProject") && !filled("CodeProject"), "CodeProject", "کد فعالیت"},
            {!filled("Des"), "Des", "شرح سند"},
            {!nonZero("Debtor") && !nonZero("Creditor"), "Debtor", "مبلغ بدهکار یا بستانکار"},
            {withCurrency && !filled("CodeValuta"), "CodeValuta", "کد ارز"},
            {withRate && !nonZero("CurEqualRate"), "CurEqualRate", "نرخ برابری ارز"},
            {withCurrency && !nonZero("VDebtor") && !nonZero("VCreditor"), "VDebtor",
             "مبلغ بدهکار و بستانکار ارزی"}};
        for (const Need &need : needs) {
            if (!need.missing) continue;
            // The line is named by its place in the list, as the grid numbers it.
            pMsgError(QStringLiteral("لطفا ") + QString::fromUtf8(need.name) + QStringLiteral(" ردیف ") +
                      QString::number(row + 1) + QStringLiteral(" را وارد کنيد."));
            for (int i = 0; i < grid->Columns().Count(); ++i)
                if (grid->Columns()[i]->FieldName() == QLatin1String(need.field)) grid->SetSelectedIndex(i);
            grid->setFocus();
            return true;
        }
    }
    return false;
}

bool fErrorRowMemo(DataSet &lines)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    lines.checkBrowseMode();
    for (int row = 0; row < lines.recordCount(); ++row)
        for (const char *field : {"CodeMoein", "CodeFormal", "CodeCostCenter", "CodeProject"})
            if (!digits.match(lines.valueAt(row, QLatin1String(field)).toString().trimmed()).hasMatch()) {
                lines.setRecNo(row + 1);
                pMsgError(QStringLiteral("کدها فقط عدد می توانند باشند"));
                return true;
            }
    return false;
}

bool TForm_Acc_Document::fReadyToSave(int)
{
    if (fSpecies() == 0) {
        pMsgEnter(QStringLiteral("نوع سند"));
        return false;
    }
    ADO_Exportation->checkBrowseMode();
    // The empty line the grid keeps at hand is not part of the voucher.
    pAccDropEmptyStagedLine();
    return true;
}

void TForm_Acc_Document::pSaveVoucher(int state)
{
    VoucherToSave v;
    v.RecNo = vNew ? 0 : vRecNo;
    v.FiscalYear = vFiscalYear;
    v.DocumentStateNo = state;
    v.SystemDocument = vSystemDocument;
    v.DocumentDate = MyEdit_DocumentDate->text();
    v.IssuantID = vIssuantID;
    v.CodeDocumentSpecies = fSpecies();
    v.Attach = MyEdit_Attach->text().toInt();
    v.RNArm = fCurrentArm();
    v.DocumentDes = MyEdit_DocumentDes->text();
    v.Selected = CheckBox_Selected->isChecked();
    vRecNo = fSaveDocument(v).RecNo;
}

void TForm_Acc_Document::pSaveRefused()
{
    ADO_Exportation->pRefresh();
    if (ADO_Exportation->isEmpty()) ADO_Exportation->pAppendLine();
}

void TForm_Acc_Document::pSaved(bool wasNew)
{
    if (MyBusy) pReleaseVouchers(vRecNo);
    MyBusy = false;
    vNew = false;
    pLock(true);
    pShowVoucher(vRecNo);
    pBalloonStatus(wasNew ? 1 : 2);
}

void TForm_Acc_Document::pUndone()
{
    pLock(true);
    pShowVoucher(vRecNo);
    fSetFocus(MyDBGrid_Exportation);
}

void TForm_Acc_Document::AclDeleteExecute()
{
    if (vRecNo == 0) return;
    const QString busy = fTakeVoucher(vRecNo);
    if (!busy.isEmpty()) return pMsgError(busy);
    const int recNo = vRecNo;
    auto release = qScopeGuard([recNo] { pReleaseVouchers(recNo); });
    if (fVerbDenied(Verb::Delete)) return;
    if (vIssuantID != Session.UserCode &&
        !fGroupUserAccess(QString::number(vIssuantID), QStringLiteral("Delete"), AccountingSystem)) {
        pMsgNoPermission(QStringLiteral("حذف"));
        return;
    }
    if (fClosingDocumentExists(vRecNo, vArmOfVoucher ? QVariant(vArmOfVoucher) : QVariant())) return;
    const QString refusal = fRefusal(QStringLiteral("AccessDelete"));
    if (!refusal.isEmpty()) return pMsgError(refusal);
    vChanged = true;
    if (fMsgYesNo(QStringLiteral("آيا اطلاعات حذف شود؟")) != mrYes) return;
    const QString advert = MyEdit_AdvertNo->text();
    const bool closing =
        vSystemDocument == 2 && ADO_HeadDocument->value(QStringLiteral("CodeDocumentSpecies")).toInt() != 200;
    const bool done = fInTransaction([recNo, closing] {
        // A closing voucher goes only through its own function.
        if (closing)
            pAccDeleteClosingVoucher(recNo);
        else
            ::pDeleteVoucher(recNo);
    });
    if (!done) return;
    release.dismiss();
    pControlUsers(this, TOperationType::OpDelete, recNo, QString(), QString(),
                  QStringLiteral(" سند حسابداری شماره عطف:") + advert + QStringLiteral(" , سال مالی:") +
                      Session.FiscalYearName);
    pShowAfterDelete();
    pBalloonStatus(8);
}

void TForm_Acc_Document::AclCheckExecute(bool checked)
{
    if (vRecNo == 0 || fAccessDenied(QStringLiteral("تغییر"), 461, vRecNo, true, HeadTable)) return;
    const int recNo = vRecNo;
    if (!fInTransaction([recNo, checked] { pAccCheckVoucher(recNo, checked); })) return;
    pShowVoucher(vRecNo);
    pMsgInfo(checked ? QStringLiteral("سند انتخابی بررسی شد") : QStringLiteral("سند انتخابی لغو بررسی شد"));
}

bool TForm_Acc_Document::fRefusedCopy()
{
    return fClosingDocumentExists(0, vArmOfVoucher ? QVariant(vArmOfVoucher) : QVariant());
}

int TForm_Acc_Document::fCopyVoucher(QString &number)
{
    // The shown voucher's lines are staged already: as new lines they make a new note voucher, numbered by
    // the save.
    pAccStageLinesAsNew();
    VoucherToSave v;
    v.FiscalYear = vFiscalYear;
    v.DocumentStateNo = 1;
    v.DocumentDate = fReportEndDate();
    v.IssuantID = Session.UserCode;
    v.CodeDocumentSpecies = ADO_HeadDocument->value(QStringLiteral("CodeDocumentSpecies")).toInt();
    v.RNArm = vArmOfVoucher;
    v.Selected = true;
    const SavedVoucher saved = fSaveDocument(v);
    number = QString::number(saved.DocumentNo);
    return saved.RecNo;
}

void TForm_Acc_Document::AclTransferExecute()
{
    QList<int> chosen;
    for (int row : MyDBGrid_ListHead->SelectedRows())
        chosen << ADO_HeadDocument->valueAt(row, QStringLiteral("RecNo")).toInt();
    TForm_Acc_TransferDocument form(this, chosen);
    form.exec();
    if (form.fReceived()) pShowVoucher(vRecNo);
}

QList<int> TForm_Acc_Document::fPrintAdverts() const
{
    QList<int> adverts;
    if (!vReportView)
        for (int row : MyDBGrid_ListHead->SelectedRows())
            adverts << ADO_HeadDocument->valueAt(row, QStringLiteral("AdvertNo")).toInt();
    if (adverts.isEmpty() && vRecNo) adverts << MyEdit_AdvertNo->text().toInt();
    return adverts;
}

void TForm_Acc_Document::pLogReport(bool print)
{
    if (print)
        pControlUsers(this, TOperationType::OpPrintReport, vRecNo, QString(), QString(),
                      QStringLiteral("گزارش چاپ سند حسابداری شماره عطف:") + MyEdit_AdvertNo->text() +
                          QStringLiteral(" , سال مالی:") + Session.FiscalYearName);
    else
        pControlUsers(this, TOperationType::OpExcellRepor, vRecNo, QString(), QString(),
                      QStringLiteral("گزارش اکسل  شماره عطف:") + MyEdit_AdvertNo->text() +
                          QStringLiteral(" , سال مالی:") + Session.FiscalYearName);
}

void TForm_Acc_Document::pPrint(const QList<int> &adverts)
{
    QVariantList numbers;
    for (int advert : adverts)
        numbers << advert;
    Registry::fCallHook(QStringLiteral("TForm_Acc_DocumentForPrint.pManagerForm"),
                        {vFiscalYear, QVariant(numbers)});
}

TForm_Acc_Document::AllVouchersExport TForm_Acc_Document::fAllVouchersExport(bool wholeYear)
{
    // The vouchers the list holds under its filter (or the year's, filter aside) and the user's view.
    const SqlStatement rows = fAccAllVouchersRows(wholeYear ? ColumnFilter() : vFilter, vFiscalYear);
    AllVouchersExport out;
    out.data = std::make_unique<DataSet>();
    out.data->setSql(rows.sql, rows.values);
    out.data->open();
    out.grid = std::make_unique<TMyDBGrid>();
    const QList<QPair<const char *, const char *>> columns{{"DocumentNo", "شماره سند"},
                                                           {"AdvertNo", "شماره عطف"},
                                                           {"DaysNo", "شماره روزانه"},
                                                           {"DocumentDate", "تاريخ سند"},
                                                           {"NameDocumentSpecies", "نوع سند"},
                                                           {"StateName", "وضعيت"},
                                                           {"DocumentDes", "شرح سند"},
                                                           {"Row", "رديف"},
                                                           {"CodeMoein", "معين"},
                                                           {"NameMoein", "عنوان معين"},
                                                           {"CodeFormal", "تفضيلي"},
                                                           {"NameFormal", "عنوان تفضيلي"},
                                                           {"CodeCostCenter", "مرکز مسئوليت"},
                                                           {"NameCostCenter", "عنوان مرکز مسئوليت"},
                                                           {"CodeProject", "فعالیت"},
                                                           {"NameProject", "عنوان فعالیت"},
                                                           {"Des", "توضيحات"},
                                                           {"Debtor", "بدهکار"},
                                                           {"Creditor", "بستانکار"}};
    for (const auto &[field, title] : columns) {
        const bool amount = QLatin1String(field) == QLatin1String("Debtor") ||
                            QLatin1String(field) == QLatin1String("Creditor");
        TForm_Main_ExportTo::pAddColumn(out.grid.get(), QLatin1String(field), QString::fromUtf8(title),
                                        amount, QString(), 0);
    }
    if (vCurrency)
        for (const auto &[field, title] :
             {std::pair{"CodeValuta", "ارز"}, std::pair{"CurEqualRate", "نرخ برابری ارز"},
              std::pair{"VDebtor", "بدهکار(ارزي)"}, std::pair{"VCreditor", "بستانکار(ارزي)"}})
            TForm_Main_ExportTo::pAddColumn(out.grid.get(), QLatin1String(field), QString::fromUtf8(title),
                                            false, QString(), 0);
    if (fActiveDetection())
        for (const auto &[field, title] :
             {std::pair{"DateDetection", "تاريخ پيگيري"}, std::pair{"NoDetection", "شماره پيگيري"}})
            TForm_Main_ExportTo::pAddColumn(out.grid.get(), QLatin1String(field), QString::fromUtf8(title),
                                            false, QString(), 0);
    out.grid->SetDataSource(out.data.get());
    return out;
}

void TForm_Acc_Document::AclExportAllExecute()
{
    if (fEditing() || !fExcelExportAllowed(this, QStringLiteral("گزارش اکسل تمام اسناد , سال مالی:") +
                                                     Session.FiscalYearName))
        return;
    pScreenCursor(Qt::WaitCursor);
    AllVouchersExport rows = fAllVouchersExport();
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(rows.data.get(), rows.grid.get(), QStringLiteral("اسناد حسابداری"),
                          QStringLiteral("اسناد حسابداری"));
    pScreenCursor(Qt::ArrowCursor);
    fShowFormModal(form);
}

void TForm_Acc_Document::AclExportAllToFileExecute()
{
    if (fEditing() || fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    const QString folder = fAccStorageFolder();
    if (folder.isEmpty()) {
        pMsgError(QStringLiteral("لطفا مسیر ذخیره سازی را در تنضیمات سیستم مشخص نمایید."));
        return;
    }
    pScreenCursor(Qt::WaitCursor);
    const AllVouchersExport rows = fAllVouchersExport(true);
    QList<ExportColumn> columns;
    for (int i = 0; i < rows.grid->Columns().Count(); ++i) {
        ExportColumn column;
        column.fieldName = rows.grid->Columns()[i]->FieldName();
        column.caption = rows.grid->Columns()[i]->Title().Caption();
        columns << column;
    }
    const QString path = fAllVouchersFile(folder);
    QString error;
    const bool written = fWriteTabbedText(path, *rows.data, columns, error);
    pScreenCursor(Qt::ArrowCursor);
    if (!written) {
        pMsgError(error);
        return;
    }
    if (vShowExcel) TForm_Main_ExportTo::ShowEXCEL(path);
}

QString fAllVouchersFile(const QString &folder)
{
    return QDir(folder).filePath(QString::number(Session.UserCode) +
                                 QStringLiteral("_Tarvanel_Acc_Data.xls"));
}

bool TForm_Acc_Document::fAttachDenied()
{
    return fAccessDenied(QStringLiteral("دسترسی"), 11018, vRecNo, true, HeadTable);
}

void TForm_Acc_Document::pAttached(const TForm_Main_AttachFile &form)
{
    int count = 0;
    for (int line = 1; line <= Attachment::MaxFiles; ++line)
        if (form.fLineRecNo(line) != 0) ++count;
    // The files are kept whatever the voucher's state; a checked or final voucher keeps its header as it
    // is, count included.
    if (fAccSetAttachCount(vRecNo, count)) MyEdit_Attach->setText(QString::number(count));
    pShowVoucher(vRecNo); // back on the voucher
}

void TForm_Acc_Document::AclSelectAllExecute()
{
    if (fEditing()) return;
    pScreenCursor(Qt::WaitCursor);
    ADO_HeadDocument->fetchAll();
    MyDBGrid_ListHead->selectAll();
    pScreenCursor(Qt::ArrowCursor);
}

void TForm_Acc_Document::AclInterimAllExecute()
{
    if (fEditing() ||
        fMsgYesNo(QStringLiteral(
            "تمام اسناد  با وضعیت یادداشت درسال مالی جاری موقت می شوند! آیا اطمینان دارید؟")) != mrYes)
        return;
    pAccInterimAllNotes();
    pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد"));
    pShowVoucher(vRecNo);
}

void TForm_Acc_Document::AclCopyRowsExecute()
{
    if (!ADO_Exportation->isOpen() || ADO_Exportation->isEmpty()) return;
    vHeldRows = ADO_Exportation->fCopyLines(MyDBGrid_Exportation->SelectedRows());
    AclPastRows->setEnabled(fEditing() && !vHeldRows.isEmpty());
}

void TForm_Acc_Document::AclPastRowsExecute()
{
    if (!fEditing() || vHeldRows.isEmpty()) return;
    ADO_Exportation->pPasteLines(vHeldRows);
}

void TForm_Acc_Document::pOpenWindow(const QString &formClass)
{
    fShowFormModal(formClass, this);
    pShowVoucher(vRecNo);
}

void TForm_Acc_Document::pSetReportView()
{
    vReportView = true;
    PageControl->removeTab(1);
    for (QAction *a : {AclFirst, AclBack, AclNext, AclLast, AclNew, AclFilter, AclCalc})
        a->setVisible(false);
}

void TForm_Acc_Document::closeEvent(QCloseEvent *event)
{
    pFreeMarks(0);
    MyBusy = false;
    TFormBase::closeEvent(event);
}

void pRegisterDocumentForms()
{
    // The menus' voucher form frees itself when closed, so the next click of its item opens it again.
    Registry::pRegisterForm(QStringLiteral("TForm_Acc_Document"), [](QWidget *owner) {
        auto *form = new TForm_Acc_Document(owner);
        form->setAttribute(Qt::WA_DeleteOnClose);
        return RegisteredForm{form, form->windowTitle()};
    });
    // A report opens the voucher of its line: {fiscal year, DocumentNo, Row}; true when the user started to
    // change or delete it.
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_Document.ShowVoucher"), [](const QVariantList &a) {
        const QString year =
            a.value(0).toString().isEmpty() ? Session.FiscalYearStart : a.value(0).toString();
        // A classification adjustment (species 200, a line of the statements' reports) opens in its own
        // mode; a year's voucher numbers are unique whatever the species.
        const bool adjustment = fAccVoucherSpecies(year, a.value(1).toInt()) == u"200";
        const QString mode =
            std::exchange(Session.VoucherFormMode, adjustment ? QStringLiteral("1") : QStringLiteral("0"));
        const auto restore = qScopeGuard([mode] { Session.VoucherFormMode = mode; });
        TForm_Acc_Document form(QApplication::activeWindow());
        form.vFiscalYear = year;
        form.CADO_HeadDocument();
        form.pSetReportView();
        if (!form.fShowVoucher(a.value(1).toInt(), a.value(2).toInt())) return QVariant(false);
        fShowFormModal(form);
        return QVariant(form.vChanged);
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_Document.fActiveArm"),
                            [](const QVariantList &) { return QVariant(fActiveArm()); });
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_Document.fActiveValuta"),
                            [](const QVariantList &) { return QVariant(fActiveValuta()); });
}
