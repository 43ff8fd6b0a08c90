#include "bank/Unit_Fee_BankFiles.h"

#include "bank/Unit_Fee_BankFilesData.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "posting/Unit_Acc_PostingRun.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>

TForm_Fee_DefineAccount::TForm_Fee_DefineAccount(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_DefineAccount"));
    setWindowTitle(QStringLiteral("ارتباط حساب بانکي با ديسکت"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *inputs = new QHBoxLayout;
    MyEdit_NameAccount = new QLineEdit(this);
    MyEdit_NameAccount->setObjectName(QStringLiteral("MyEdit_NameAccount"));
    MyEdit_NameAccount->setMaxLength(50);
    ComboBox_Account = new QComboBox(this);
    ComboBox_Account->setObjectName(QStringLiteral("ComboBox_Account"));
    ComboBox_Account->addItems(fBankFormatNames());
    ComboBox_Account->setMaxVisibleItems(9);
    vFields.bindText(MyEdit_NameAccount, QStringLiteral("NameAccount"));
    vFields.bindList(ComboBox_Account, QStringLiteral("IndexAccount"));
    inputs->addWidget(new QLabel(QStringLiteral("عنوان :"), this));
    inputs->addWidget(MyEdit_NameAccount, 1);
    inputs->addWidget(new QLabel(QStringLiteral("نوع حساب :"), this));
    inputs->addWidget(ComboBox_Account, 1);
    layout->addLayout(inputs);
    auto *bar = new QHBoxLayout;
    BitBtn_New = fNamedButton("BitBtn_New", QStringLiteral("جديد"), this);
    BitBtn_Edit = fNamedButton("BitBtn_Edit", QStringLiteral("ويرايش"), this);
    BitBtn_Delete = fNamedButton("BitBtn_Delete", QStringLiteral("حذف"), this);
    BitBtn_Ok = fNamedButton("BitBtn_Ok", QStringLiteral("تاييد"), this);
    BitBtn_Undo = fNamedButton("BitBtn_Undo", QStringLiteral("لغو"), this);
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    BitBtn_ExportTo = fNamedButton("BitBtn_ExportTo", QStringLiteral("خروجي"), this);
    for (QPushButton *b :
         {BitBtn_New, BitBtn_Edit, BitBtn_Delete, BitBtn_Ok, BitBtn_Undo, BitBtn_ExportTo, exit})
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);
    ADO_DefineAccount = new DataSet(this);
    pSetBankAccountList(*ADO_DefineAccount);
    MyDBGrid_ListAccount = fListGrid(ADO_DefineAccount,
                                     {{QStringLiteral("NameAccount"), QStringLiteral("عنوان")},
                                      {QStringLiteral("Account"), QStringLiteral("نوع حساب")}},
                                     this);
    MyDBGrid_ListAccount->setObjectName(QStringLiteral("MyDBGrid_ListAccount"));
    // The moves in the accounts with the row shown of how many, above the grid.
    auto *moves = new QToolBar(this);
    vMoves = fNavigationActions(this, ADO_DefineAccount, QStringLiteral("Acl%1"),
                                {QStringLiteral("سطر اول"), QStringLiteral("سطر قبل"),
                                 QStringLiteral("سطر بعد"), QStringLiteral("سطر آخر")});
    Label_RecordCount = new QLabel(this);
    Label_RecordCount->setObjectName(QStringLiteral("Label_RecordCount"));
    moves->addActions({vMoves.first, vMoves.prior});
    moves->addWidget(Label_RecordCount);
    moves->addActions({vMoves.next, vMoves.last});
    layout->addWidget(moves);
    layout->addWidget(MyDBGrid_ListAccount);
    // The export's own columns, the account's code first.
    MyDBGrid_Export = fListGrid(ADO_DefineAccount,
                                {{QStringLiteral("RecNo"), QStringLiteral("کد حساب")},
                                 {QStringLiteral("NameAccount"), QStringLiteral("نام حساب")},
                                 {QStringLiteral("Account"), QStringLiteral("نوع حساب")}},
                                this);
    MyDBGrid_Export->setObjectName(QStringLiteral("MyDBGrid_Export"));
    MyDBGrid_Export->hide();
    connect(BitBtn_ExportTo, &QPushButton::clicked, this, [this] { AclExportToExecute(); });
    connect(BitBtn_New, &QPushButton::clicked, this, [this] { AclNewExecute(); });
    connect(BitBtn_Edit, &QPushButton::clicked, this, [this] { AclEditExecute(); });
    connect(BitBtn_Delete, &QPushButton::clicked, this, [this] { AclDeleteExecute(); });
    connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { AclOkExecute(); });
    connect(BitBtn_Undo, &QPushButton::clicked, this, [this] { AclUndoExecute(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    for (const auto &[button, key] : {std::pair{BitBtn_New, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
                                      std::pair{BitBtn_Edit, QKeySequence(Qt::Key_F3)},
                                      std::pair{BitBtn_Delete, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
                                      std::pair{BitBtn_Ok, QKeySequence(Qt::Key_F2)},
                                      std::pair{BitBtn_Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)}})
        button->setShortcut(key);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this), &QShortcut::activated, this, [this] {
        if (MyDBGrid_ListAccount->isEnabled()) MyDBGrid_ListAccount->setFocus();
    });
    connect(ADO_DefineAccount, &DataSet::currentChanged, this, [this] {
        if (!vEditing) AclSearchExecute();
    });
    pReOpenDataSet(*ADO_DefineAccount, QStringLiteral("RecNo"));
    ADO_DefineAccount->last();
    AclSearchExecute();
    resize(640, 480);
}

void TForm_Fee_DefineAccount::AclExportToExecute()
{
    TForm_Main_ExportTo exporter(this);
    exporter.AddFieldToLisBox(ADO_DefineAccount, MyDBGrid_Export, QStringLiteral("لیست انواع حساب"),
                              QStringLiteral("لیست انواع حساب"));
    fShowFormModal(exporter);
}

void TForm_Fee_DefineAccount::pMode(bool editing)
{
    vEditing = editing;
    const bool any = !ADO_DefineAccount->isEmpty();
    MyEdit_NameAccount->setReadOnly(!editing);
    ComboBox_Account->setEnabled(editing);
    BitBtn_Ok->setEnabled(editing);
    BitBtn_Undo->setEnabled(editing);
    BitBtn_New->setEnabled(!editing);
    BitBtn_Edit->setEnabled(!editing && any);
    BitBtn_Delete->setEnabled(!editing && any);
    MyDBGrid_ListAccount->setEnabled(!editing);
    if (editing)
        for (QAction *move : vMoves.all())
            move->setEnabled(false);
    else
        pNavigationButtons(*ADO_DefineAccount, vMoves.first, vMoves.prior, vMoves.last, vMoves.next);
    Label_RecordCount->setText(
        any ? QStringLiteral("%1 از %2").arg(ADO_DefineAccount->recNo()).arg(ADO_DefineAccount->recordCount())
            : QString());
}

void TForm_Fee_DefineAccount::AclSearchExecute()
{
    if (ADO_DefineAccount->isEmpty())
        vFields.pClear();
    else
        vFields.pFill(*ADO_DefineAccount);
    pMode(false);
}

void TForm_Fee_DefineAccount::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), RightBankAccountNew, 0, true)) return;
    vInsert = true;
    MyEdit_NameAccount->clear();
    ComboBox_Account->setCurrentIndex(-1);
    pMode(true);
    MyEdit_NameAccount->setFocus();
}

void TForm_Fee_DefineAccount::AclEditExecute()
{
    if (ADO_DefineAccount->isEmpty() ||
        fAccessDenied(QStringLiteral("ويرايش"), RightBankAccountEdit, 0, true))
        return;
    vInsert = false;
    pMode(true);
    MyEdit_NameAccount->setFocus();
}

bool TForm_Fee_DefineAccount::AclOkExecute()
{
    if (MyEdit_NameAccount->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان حساب"));
        MyEdit_NameAccount->setFocus();
        return false;
    }
    if (ComboBox_Account->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("عنوان حساب"));
        ComboBox_Account->setFocus();
        return false;
    }
    int recNo = 0;
    try {
        const QString name = MyEdit_NameAccount->text().trimmed();
        if (vInsert) {
            recNo = fNewBankAccount(name, ComboBox_Account->currentIndex());
        } else {
            recNo = ADO_DefineAccount->value(QStringLiteral("RecNo")).toInt();
            pSaveBankAccount(recNo, name, ComboBox_Account->currentIndex());
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    vEditing = false;
    pReOpenDataSet(*ADO_DefineAccount, QStringLiteral("RecNo"));
    ADO_DefineAccount->locate({QStringLiteral("RecNo")}, {recNo});
    AclSearchExecute();
    return true;
}

void TForm_Fee_DefineAccount::AclUndoExecute()
{
    AclSearchExecute();
}

void TForm_Fee_DefineAccount::AclDeleteExecute()
{
    if (ADO_DefineAccount->isEmpty() ||
        fAccessDenied(QStringLiteral("حذف"), RightBankAccountDelete, 0, true) || fMsgDelete() != mrYes)
        return;
    try {
        pDeleteBankAccount(ADO_DefineAccount->value(QStringLiteral("RecNo")).toInt());
    } catch (const SqlError &e) {
        // An account still named by a person or a bank file: the server's words.
        pMsgServerRefusal(e);
        return;
    }
    pReOpenDataSet(*ADO_DefineAccount, QString());
    AclSearchExecute();
    pBalloonStatus(8);
}

TForm_Fee_BankFiles::TForm_Fee_BankFiles(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_BankFiles"));
    setWindowTitle(QStringLiteral(" ايجاد فايل بانک"));
    setLayoutDirection(Qt::RightToLeft);
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    outer->addWidget(tools);
    auto *layout = new QHBoxLayout;
    outer->addLayout(layout, 1);
    auto *right = new QVBoxLayout;
    auto *form = new QFormLayout;
    vInputs = form;
    DBLookupComboBox_Account = new QComboBox(this);
    DBLookupComboBox_Account->setObjectName(QStringLiteral("DBLookupComboBox_Account"));
    try {
        for (const KeyName &account : fBankAccounts())
            DBLookupComboBox_Account->addItem(account.name, account.key);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    if (DBLookupComboBox_Account->count() > 0) DBLookupComboBox_Account->setCurrentIndex(0);
    DBLookupComboBox_Account->setToolTip(
        QStringLiteral("انواع حساب در «ارتباط حساب بانکي با ديسکت» تعریف می شوند"));
    form->addRow(QStringLiteral("نوع حساب:"), DBLookupComboBox_Account);
    CheckBox_Default = new QCheckBox(QStringLiteral("پيش فرض"), this);
    CheckBox_Default->setObjectName(QStringLiteral("CheckBox_Default"));
    CheckBox_Default->setChecked(true);
    CheckBox_Split = new QCheckBox(QStringLiteral("تفکیک انواع استخدامی"), this);
    CheckBox_Split->setObjectName(QStringLiteral("CheckBox_Split"));
    form->addRow(CheckBox_Default);
    form->addRow(CheckBox_Split);
    const auto field = [this, form](QLineEdit *&edit, const char *name, const QString &caption) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setLayoutDirection(Qt::LeftToRight);
        form->addRow(caption, edit);
    };
    field(MyEdit_Branch, "MyEdit_Branch", QStringLiteral("کد شعبه:"));
    field(MyEdit_Organisation, "MyEdit_Organisation", QStringLiteral("کد سازمان:"));
    field(MyEdit_Stage, "MyEdit_Stage", QStringLiteral("کد مرحله:"));
    field(MyEdit_DatePay, "MyEdit_DatePay", QStringLiteral("تاريخ واريز:"));
    // Typed as digits, the slashes are the mask's.
    MyEdit_DatePay->setInputMask(QStringLiteral("9999/99/99;_"));
    field(MyEdit_Account, "MyEdit_Account", QStringLiteral("شماره حساب :"));
    field(MyEdit_Cheque, "MyEdit_Cheque", QStringLiteral("شماره چک :"));
    field(MyEdit_Path, "MyEdit_Path", QStringLiteral("مسير فايل:"));
    right->addLayout(form);
    QPushButton *path = fNamedButton("BitBtn_Path", QStringLiteral("انتخاب مسير فايل"), this);
    BitBtn_Floppy = fNamedButton("BitBtn_Floppy", QStringLiteral("ايجاد فايل بانک"), this);
    QPushButton *remove = fNamedButton("BitBtn_Del", QStringLiteral("حذف سابقه پرداخت"), this);
    QPushButton *clear = fNamedButton("BitBtn_Clear", QStringLiteral("پاک کردن صفحه"), this);
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    for (QPushButton *b : {path, BitBtn_Floppy, clear, remove, exit})
        right->addWidget(b);
    right->addStretch();
    layout->addLayout(right, 1);
    auto *left = new QVBoxLayout;
    ADO_ListPay = new DataSet(this);
    MyDBGrid_ListPay = fListGrid(ADO_ListPay,
                                 {{QStringLiteral("PayDate"), QStringLiteral("تاريخ پرداخت")},
                                  {QStringLiteral("Kind"), QStringLiteral("نوع پرداخت")},
                                  {QStringLiteral("Persons"), QStringLiteral("تعداد پرسنل")},
                                  {QStringLiteral("Pay"), QStringLiteral("خالص پرداختی")}},
                                 this);
    MyDBGrid_ListPay->setObjectName(QStringLiteral("MyDBGrid_ListPay"));
    MyDBGrid_ListPay->setSelectionMode(QAbstractItemView::ExtendedSelection);
    left->addWidget(MyDBGrid_ListPay, 1);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    ADO_History = new DataSet(this);
    MyDBGrid_History = fListGrid(ADO_History,
                                 {{QStringLiteral("InsertDate"), QStringLiteral("تاریخ گزارش")},
                                  {QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلی")},
                                  {QStringLiteral("PersonelName"), QStringLiteral("نام و نام خانوادگی")},
                                  {QStringLiteral("NationalCode"), QStringLiteral("ک ملی")},
                                  {QStringLiteral("Pay"), QStringLiteral("مبلغ واریزی")}},
                                 this);
    MyDBGrid_History->setObjectName(QStringLiteral("MyDBGrid_History"));
    PageControl->addTab(MyDBGrid_History, QStringLiteral("اطلاعات گزارش"));
    auto *text = new QWidget(this);
    auto *textLayout = new QVBoxLayout(text);
    textLayout->addWidget(new QLabel(QStringLiteral("نمايش محتويات فايل بانک"), text));
    Memo_Lines = new QPlainTextEdit(text);
    Memo_Lines->setObjectName(QStringLiteral("Memo_Lines"));
    Memo_Lines->setReadOnly(true);
    Memo_Lines->setLayoutDirection(Qt::LeftToRight);
    Memo_Lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    textLayout->addWidget(Memo_Lines, 1);
    Label_Sum = new QLabel(text);
    Label_Sum->setObjectName(QStringLiteral("Label_Sum"));
    textLayout->addWidget(Label_Sum);
    PageControl->addTab(text, QStringLiteral("اطلاعات فایل بانک(فلاپی)"));
    auto *table = new QWidget(this);
    auto *tableLayout = new QVBoxLayout(table);
    tableLayout->addWidget(new QLabel(QStringLiteral("نمايش محتويات فايل بانک"), table));
    ADO_Lines = new DataSet(this);
    pSetBankFileLines(*ADO_Lines);
    MyDBGrid_Lines = fListGrid(ADO_Lines,
                               {{QStringLiteral("RowNo"), QStringLiteral("رديف")},
                                {QStringLiteral("PersonelName"), QStringLiteral("نام و نام خانوادگي")},
                                {QStringLiteral("AccountNumber"), QStringLiteral("شماره حساب")},
                                {QStringLiteral("Pay"), QStringLiteral("مبلغ واريزي")},
                                {QStringLiteral("NationalCode"), QStringLiteral("کدملي")}},
                               table);
    MyDBGrid_Lines->setObjectName(QStringLiteral("MyDBGrid_Lines"));
    tableLayout->addWidget(MyDBGrid_Lines, 1);
    PageControl->addTab(table, QStringLiteral("اطلاعات فایل بانک(جدول)"));
    left->addWidget(PageControl, 1);
    layout->addLayout(left, 2);
    tools->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Fee_BankFiles"); }, ADO_Lines));
    QAction *exportTo = tools->addAction(QStringLiteral("ارسال به اکسل"));
    exportTo->setObjectName(QStringLiteral("AclExportTo"));
    connect(exportTo, &QAction::triggered, this, [this] { AclExportToExecute(); });
    connect(DBLookupComboBox_Account, &QComboBox::currentIndexChanged, this, [this] { pAccountChanged(); });
    // The proposed file name is made of the codes and the date: a changed one asks for the file again.
    for (QLineEdit *edit : {MyEdit_Branch, MyEdit_Organisation, MyEdit_Stage, MyEdit_DatePay})
        connect(edit, &QLineEdit::textEdited, MyEdit_Path, &QLineEdit::clear);
    // A code left shorter than its field is padded with zeros, as the file writes it.
    for (QLineEdit *edit : {MyEdit_Branch, MyEdit_Organisation, MyEdit_Stage})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            const QString code = edit->text().trimmed();
            if (code.isEmpty()) return;
            const bool wide = edit != MyEdit_Branch && fBankFormatIn(fFormat(), {BankFormat::MelliNew});
            edit->setText(code.rightJustified(wide ? 6 : 4, u'0'));
        });
    connect(CheckBox_Split, &QCheckBox::toggled, this, [this] { pReadPayments(); });
    connect(path, &QPushButton::clicked, this, [this] { AclPathExecute(); });
    connect(BitBtn_Floppy, &QPushButton::clicked, this, [this] { AclFloppyExecute(); });
    connect(remove, &QPushButton::clicked, this, [this] { AclDelExecute(); });
    connect(clear, &QPushButton::clicked, this, [this] { AclClearExecute(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this), &QShortcut::activated, this,
            [this] { AclClearExecute(); });
    connect(ADO_ListPay, &DataSet::currentChanged, this, [this] { pReadHistory(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
            [this] { AclFloppyExecute(); });
    pReadPayments();
    pAccountChanged();
    pReOpenDataSet(*ADO_Lines, QString());
    resize(1100, 640);
}

// The list names the payroll's bank accounts; a fresh company has none until they are defined.
void TForm_Fee_BankFiles::pAccountRefusal() const
{
    if (DBLookupComboBox_Account->count() == 0)
        pMsgError(QStringLiteral("هیچ نوع حسابی تعریف نشده است؛ انواع حساب در «ارتباط حساب بانکي با ديسکت» "
                                 "تعریف می شوند."));
    else
        pMsgEnter(QStringLiteral("نوع حساب "));
}

int TForm_Fee_BankFiles::fFormat() const
{
    if (DBLookupComboBox_Account->currentIndex() < 0) return -1;
    try {
        return fBankAccountFormat(DBLookupComboBox_Account->currentData());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return -1;
    }
}

void TForm_Fee_BankFiles::pReadPayments()
{
    pSetBankPayments(*ADO_ListPay, CheckBox_Split->isChecked());
    pReOpenDataSet(*ADO_ListPay, QString());
    BitBtn_Floppy->setEnabled(!ADO_ListPay->isEmpty());
    pReadHistory();
}

// The rows the history keeps of the current payment (of its employment type and insurance kind when the
// list splits them), in the order the files were made.
void TForm_Fee_BankFiles::pReadHistory()
{
    const bool any = !ADO_ListPay->isEmpty();
    const BankPayment payment = any ? fBankPayment(*ADO_ListPay, ADO_ListPay->recNo() - 1) : BankPayment();
    pSetBankHistory(*ADO_History, any ? &payment : nullptr, CheckBox_Split->isChecked());
    pReOpenDataSet(*ADO_History, QString());
}

// Only the inputs the account's format reads are offered; a new account starts them afresh.
void TForm_Fee_BankFiles::pAccountChanged()
{
    const int format = fFormat();
    using F = BankFormat;
    const auto is = [format](std::initializer_list<BankFormat> formats) {
        return fBankFormatIn(format, formats);
    };
    const bool melli = is({F::Melli, F::MelliNew});
    const bool sepehr = is({F::SaderatSepehr});
    const auto show = [this](QLineEdit *edit, bool visible) {
        edit->setVisible(visible);
        if (QWidget *label = vInputs->labelForField(edit)) label->setVisible(visible);
    };
    show(MyEdit_Branch, melli || sepehr);
    show(MyEdit_Organisation, melli || sepehr);
    show(MyEdit_Stage, melli || sepehr || is({F::Saderat}));
    // One box serves several formats' inputs, each under its own format's caption.
    const auto caption = [this](QLineEdit *edit, const QString &text) {
        if (auto *label = qobject_cast<QLabel *>(vInputs->labelForField(edit))) label->setText(text);
    };
    caption(MyEdit_Organisation, sepehr ? QStringLiteral("کد شرکت:") : QStringLiteral("کد سازمان:"));
    caption(MyEdit_Stage, sepehr             ? QStringLiteral("کد دسته:")
                          : is({F::Saderat}) ? QStringLiteral("مرحله پرداخت :")
                                             : QStringLiteral("کد مرحله:"));
    caption(MyEdit_Account, is({F::Saderat})           ? QStringLiteral("شماره حساب پرداخت :")
                            : is({F::Saman, F::Shahr}) ? QStringLiteral("شماره حساب برداشت :")
                                                       : QStringLiteral("شماره حساب :"));
    show(MyEdit_DatePay,
         melli || sepehr ||
             is({F::MellatCurrent, F::MellatJam, F::MellatShortTerm, F::MellatCard, F::RefahCard,
                 F::RefahSavings, F::RefahCurrent, F::TejaratNew, F::TejaratSheba}));
    show(MyEdit_Account, is({F::EghtesadNovin, F::TejaratNew, F::Saderat, F::Saman, F::Shahr,
                             F::EghtesadNovinNew, F::TejaratSheba}));
    show(MyEdit_Cheque, is({F::EghtesadNovin, F::EghtesadNovinNew}));
    for (QLineEdit *edit :
         {MyEdit_Branch, MyEdit_Organisation, MyEdit_DatePay, MyEdit_Account, MyEdit_Cheque, MyEdit_Path})
        edit->clear();
    MyEdit_Stage->setText(is({F::MelliNew}) ? QStringLiteral("000100")
                          : melli           ? QStringLiteral("0100")
                                            : QString());
    Memo_Lines->clear();
    Label_Sum->clear();
}

BankInputs TForm_Fee_BankFiles::fInputs() const
{
    // An untouched date is its mask's slashes alone: no date.
    const QString date =
        MyEdit_DatePay->text().remove(u'/').trimmed().isEmpty() ? QString() : MyEdit_DatePay->text();
    return {MyEdit_Branch->text(),  MyEdit_Organisation->text(), MyEdit_Stage->text(), date,
            MyEdit_Account->text(), MyEdit_Cheque->text()};
}

void TForm_Fee_BankFiles::AclPathExecute()
{
    const int format = fFormat();
    if (format < 0) return pAccountRefusal();
    const QString name = fBankFileName(format, fInputs());
    const QString chosen = QFileDialog::getSaveFileName(
        this, QString(), name, fBankFileDescription(format) + QStringLiteral(" (*)"));
    if (!chosen.isEmpty()) MyEdit_Path->setText(chosen);
}

// The people's net pay of the chosen payments goes to the scratch rows, the server checks every account
// number and keeps the history, and the file is written in the same transaction: a file that cannot be
// written keeps no history, and an account number the bank would refuse writes no file.
bool TForm_Fee_BankFiles::AclFloppyExecute()
{
    const int format = fFormat();
    if (format < 0) {
        pAccountRefusal();
        return false;
    }
    const BankInputs inputs = fInputs();
    using F = BankFormat;
    const auto is = [format](std::initializer_list<BankFormat> formats) {
        return fBankFormatIn(format, formats);
    };
    const bool melli = is({F::Melli, F::MelliNew});
    const bool sepehr = is({F::SaderatSepehr});
    const bool tejarat = is({F::TejaratNew, F::TejaratSheba});
    const bool cheque = is({F::EghtesadNovin, F::EghtesadNovinNew});
    if (tejarat && (inputs.Account.trimmed().isEmpty() || inputs.Date.trimmed().isEmpty())) {
        pMsgError(QStringLiteral("!خطا در مقادير ورودي شماره حساب و تاريخ واريز !"));
        return false;
    }
    if ((melli || sepehr) && inputs.Branch.trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("کد شعبه "));
        return false;
    }
    if (melli && inputs.Organisation.trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("کد سازمان "));
        return false;
    }
    // Saderat Sepehr's file does not carry the company's code, but the bank asks it of the file's maker.
    if (sepehr && inputs.Organisation.trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("کد شرکت "));
        return false;
    }
    const int stage = inputs.Stage.trimmed().toInt();
    if (melli && (stage < 100 || stage > 999999)) {
        pMsgError(QStringLiteral("کد مرحله نامعتبر می باشد ."));
        return false;
    }
    if (sepehr && (stage < 100 || stage > 9999)) {
        pMsgError(QStringLiteral("کد دسته نامعتبر می باشد ."));
        return false;
    }
    if ((melli || sepehr ||
         is({F::MellatCurrent, F::MellatJam, F::MellatShortTerm, F::MellatCard, F::RefahCard, F::RefahSavings,
             F::RefahCurrent})) &&
        !QRegularExpression(QStringLiteral("^[0-9]{4}/[0-9]{2}/[0-9]{2}$"))
             .match(inputs.Date.trimmed())
             .hasMatch()) {
        pMsgEnter(QStringLiteral("تاریخ واریزی "));
        return false;
    }
    if (MyEdit_Path->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("مسیر ایجاد فایل "));
        return false;
    }
    if (cheque && inputs.Account.trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("شماره حساب"));
        return false;
    }
    if (cheque && inputs.Cheque.trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("شماره چک"));
        return false;
    }
    if (is({F::Saman, F::Shahr}) && inputs.Account.trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("شماره حساب برداشت"));
        return false;
    }
    const QList<int> rows = fMarkedRows(MyDBGrid_ListPay, ADO_ListPay);
    if (rows.isEmpty()) {
        pMsgError(QStringLiteral("پرداختی انتخاب نشده است !"));
        return false;
    }
    BankInputs written = inputs;
    if (tejarat) {
        written.Account = inputs.Account.trimmed().rightJustified(10, u'0');
        MyEdit_Account->setText(written.Account);
    }
    BankFileChoice choice{.account = DBLookupComboBox_Account->currentData(),
                          .defaultOnly = CheckBox_Default->isChecked(),
                          .split = CheckBox_Split->isChecked(),
                          .payments = {}};
    for (int row : rows)
        choice.payments << fBankPayment(*ADO_ListPay, row);
    QList<BankLine> lines;
    BankFile file;
    QString error;
    const QString path = MyEdit_Path->text().trimmed();
    bool made = false;
    try {
        made = fMakeBankFile(choice, [&](const QList<BankLine> &read) {
            lines = read;
            if (format == BankFormatWorkbook) return fWriteBankWorkbook(path, lines, error);
            file = fBankFile(format, lines, written);
            QSaveFile out(path);
            if (out.open(QIODevice::WriteOnly) && out.write(fBankFileBytes(file)) >= 0 && out.commit())
                return true;
            error = QFileInfo(path).isDir() ? QStringLiteral("این مسیر یک پوشه است؛ نام فایل را هم بنویسید")
                                            : out.errorString();
            return false;
        });
    } catch (const SqlError &sqlError) {
        pMsgSqlError(sqlError);
        return false;
    }
    if (!made) {
        // The file named and why it was not written, under the window's own words.
        pMsgError(QStringLiteral("خطا در ایجاد فایل بانک .دوباره سعی کنید .") + u'\n' +
                  QStringLiteral("«%1»: %2").arg(path, error));
        return false;
    }
    qint64 sum = 0;
    for (const BankLine &line : lines)
        sum += line.Pay;
    Memo_Lines->setPlainText(file.Shown.join(u'\n'));
    Label_Sum->setText(QStringLiteral("جمع مبالغ پرداختي : ") + QLocale(QLocale::English).toString(sum));
    pReOpenDataSet(*ADO_Lines, QString());
    pReadHistory();
    PageControl->setCurrentIndex(1);
    // The path reads left to right inside the Persian sentence.
    pMsgInfo(QStringLiteral("فایل بانک در مسیر ") + QChar(0x2066) + MyEdit_Path->text().trimmed() +
             QChar(0x2069) + QStringLiteral(" ساخته شد."));
    return true;
}

void TForm_Fee_BankFiles::AclClearExecute()
{
    Memo_Lines->clear();
    Label_Sum->clear();
    try {
        pClearBankFileLines();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pReOpenDataSet(*ADO_Lines, QString());
}

void TForm_Fee_BankFiles::AclExportToExecute()
{
    TForm_Main_ExportTo exporter(this);
    exporter.AddFieldToLisBox(ADO_Lines, MyDBGrid_Lines, QStringLiteral("فایل بانکی"),
                              QStringLiteral("فایل بانکی"));
    fShowFormModal(exporter);
}

void TForm_Fee_BankFiles::AclDelExecute()
{
    if (ADO_ListPay->isEmpty() || ADO_History->isEmpty() ||
        fAccessDenied(QStringLiteral("حذف"), RightBankHistoryDelete, 0, true) ||
        fMsgYesNo(QStringLiteral("آیا گزارش دیسکت بانک در ردیف انتخاب شده حذف شود؟")) != mrYes)
        return;
    try {
        pDeleteBankHistory(fBankPayment(*ADO_ListPay, ADO_ListPay->recNo() - 1));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    AclClearExecute();
    pReadHistory();
    pBalloonStatus(8);
}

void pRegisterPayrollBankForms()
{
    Registry::pRegisterFormClass<TForm_Fee_DefineAccount>("TForm_Fee_DefineAccount");
    Registry::pRegisterFormClass<TForm_Fee_BankFiles>("TForm_Fee_BankFiles");
}
