#include "cheques/Unit_Exr_DefineCheque.h"
#include "cheques/Unit_Exr_DefineChequeData.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "report/ReportEngine.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QFileInfo>
#include <QFormLayout>
#include <QToolBar>
#include <QToolButton>

namespace {
TMyEdit *fBookEdit(QWidget *parent, const char *name, bool readOnly = false)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    return edit;
}
} // namespace

TForm_Exr_DefineCheque::TForm_Exr_DefineCheque(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_DefineCheque"));
    setWindowTitle(QStringLiteral("معرفي دسته چک"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 232);
    pSetRight(Verb::Edit, 233);
    pSetRight(Verb::Delete, 234);

    // Only the books of bank accounts the user may use, each with the version its save sends back
    // (fEditVersion).
    ADO_DefineCheque = new DataSet(this);
    const SqlStatement books = fExrChequeBookRows();
    ADO_DefineCheque->setSql(books.sql, books.values);
    ADO_DefineCheque->open();

    MyEdit_Series = fBookEdit(this, "MyEdit_Series");
    MyEdit_Series->setMaxLength(20);
    MyEdit_DateCash = fBookEdit(this, "MyEdit_DateCash");
    MyEdit_DateCash->SetEditMode(edShamsiDate);
    MyEdit_PageNum = fBookEdit(this, "MyEdit_PageNum");
    MyEdit_PageNum->SetEditMode(edDigit);
    MyEdit_PageNum->setMaxLength(3);
    MyEdit_StartSerial = fBookEdit(this, "MyEdit_StartSerial");
    MyEdit_StartSerial->SetEditMode(edDigit);
    MyEdit_StartSerial->setMaxLength(18);
    MyEdit_EndSerial = fBookEdit(this, "MyEdit_EndSerial", true);
    MyEdit_PathFile = fBookEdit(this, "MyEdit_PathFile", true);
    MyEdit_CodeAccount = fBookEdit(this, "MyEdit_CodeAccount", true);
    MyEdit_NameAccount = fBookEdit(this, "MyEdit_NameAccount", true);
    BitBtn_SelectAccount = fPickerButton("BitBtn_SelectAccount", this);
    BitBtn_PathFile = fPickerButton("BitBtn_PathFile", this);
    connect(MyEdit_StartSerial, &QLineEdit::textChanged, this, [this] { pEndSerial(); });
    connect(MyEdit_PageNum, &QLineEdit::textChanged, this, [this] { pEndSerial(); });
    connect(BitBtn_SelectAccount, &QToolButton::clicked, this, [this] { AclSelectAccountExecute(); });
    connect(BitBtn_PathFile, &QToolButton::clicked, this, [this] { AclPathFileExecute(); });

    MyDBGrid_ListSerialCheque = fListGrid(ADO_DefineCheque,
                                          {{QStringLiteral("CodeAccount"), QStringLiteral("کد حساب")},
                                           {QStringLiteral("NameAccount"), QStringLiteral("حساب بانکي")},
                                           {QStringLiteral("Series"), QStringLiteral("سري")},
                                           {QStringLiteral("DateCash"), QStringLiteral("تاريخ دريافت")},
                                           {QStringLiteral("PageNum"), QStringLiteral("تعداد برگ")},
                                           {QStringLiteral("StartSerial"), QStringLiteral("ش.س.شروع")},
                                           {QStringLiteral("EndSerial"), QStringLiteral("ش.س.پايان")}},
                                          this);
    MyDBGrid_ListSerialCheque->setObjectName(QStringLiteral("MyDBGrid_ListSerialCheque"));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *fields = new QFormLayout;
    auto *account = new QHBoxLayout;
    account->addWidget(MyEdit_CodeAccount);
    account->addWidget(MyEdit_NameAccount, 1);
    account->addWidget(BitBtn_SelectAccount);
    fields->addRow(QStringLiteral("حــسـاب بـانـکــي :"), account);
    fields->addRow(QStringLiteral("سري دسته چک :"), MyEdit_Series);
    fields->addRow(QStringLiteral("تــاريــخ دريــافـت :"), MyEdit_DateCash);
    fields->addRow(QStringLiteral("تـــعـــداد بــــرگ :"), MyEdit_PageNum);
    fields->addRow(QStringLiteral("شماره سريال شروع :"), MyEdit_StartSerial);
    fields->addRow(QStringLiteral("شـماره سـريال پـايان :"), MyEdit_EndSerial);
    auto *path = new QHBoxLayout;
    path->addWidget(MyEdit_PathFile, 1);
    path->addWidget(BitBtn_PathFile);
    fields->addRow(QStringLiteral("تـعريـف قــالب چــک :"), path);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListSerialCheque, 1);

    addEditControls({MyEdit_Series, MyEdit_DateCash, MyEdit_PageNum, MyEdit_StartSerial, BitBtn_SelectAccount,
                     BitBtn_PathFile});
    addBrowseControls({MyDBGrid_ListSerialCheque});
    setDataSet(ADO_DefineCheque);
    resize(760, 560);
}

TForm_Exr_DefineCheque::~TForm_Exr_DefineCheque()
{
    setDataSet(nullptr);
}

void TForm_Exr_DefineCheque::AclFetchExecute()
{
    const DataSet &b = *ADO_DefineCheque;
    vRecNo = b.value(QStringLiteral("RecNo")).toInt();
    vRNAccountBank = b.value(QStringLiteral("RNAccountBank")).toInt();
    MyEdit_CodeAccount->setText(b.asString(QStringLiteral("CodeAccount")));
    MyEdit_NameAccount->setText(b.asString(QStringLiteral("NameAccount")));
    MyEdit_Series->setText(b.asString(QStringLiteral("Series")));
    MyEdit_DateCash->setText(b.asString(QStringLiteral("DateCash")));
    MyEdit_PageNum->setText(b.asString(QStringLiteral("PageNum")));
    MyEdit_StartSerial->setText(b.asString(QStringLiteral("StartSerial")));
    MyEdit_EndSerial->setText(b.asString(QStringLiteral("EndSerial")));
    MyEdit_PathFile->setText(b.asString(QStringLiteral("PathFile")));
}

void TForm_Exr_DefineCheque::AclClearExecute()
{
    vRecNo = vRNAccountBank = 0;
    for (TMyEdit *edit : {MyEdit_CodeAccount, MyEdit_NameAccount, MyEdit_Series, MyEdit_DateCash,
                          MyEdit_PageNum, MyEdit_StartSerial, MyEdit_EndSerial, MyEdit_PathFile})
        edit->clear();
}

void TForm_Exr_DefineCheque::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    // A book with issued leaves keeps all but its layout.
    const bool issued = fExrChequeBookIssued(vRecNo);
    for (TMyEdit *edit : {MyEdit_Series, MyEdit_DateCash, MyEdit_PageNum, MyEdit_StartSerial})
        edit->setReadOnly(issued);
    BitBtn_SelectAccount->setEnabled(!issued);
}

void TForm_Exr_DefineCheque::pEndSerial()
{
    if (MyEdit_StartSerial->isReadOnly()) return;
    const qint64 start = MyEdit_StartSerial->text().toLongLong();
    const int leaves = MyEdit_PageNum->text().toInt();
    MyEdit_EndSerial->setText(start > 0 && leaves > 0 ? QString::number(start + leaves - 1) : QString());
}

void TForm_Exr_DefineCheque::pSetAccount(int recNo)
{
    vRNAccountBank = 0;
    MyEdit_CodeAccount->clear();
    MyEdit_NameAccount->clear();
    const QStringList account = fExrActiveBankAccount(recNo);
    if (account.isEmpty()) return;
    vRNAccountBank = recNo;
    MyEdit_CodeAccount->setText(account.value(0));
    MyEdit_NameAccount->setText(account.value(1));
}

void TForm_Exr_DefineCheque::AclSelectAccountExecute()
{
    if (!fEditing()) return;
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {7};
    picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست حسابهای بانکی"), filter,
                       false);
    fShowFormModal(picker);
    if (!picker.vCodeFormal.isEmpty()) pSetAccount(picker.vRNFormal.toInt());
}

void TForm_Exr_DefineCheque::AclPathFileExecute()
{
    if (!fEditing()) return;
    const QString file = fOpenFileDialog(
        this, QStringLiteral("تعریف قالب چک"),
        FileFilter::fEntry(QStringLiteral("قالب چاپ"), QStringLiteral("*.fr3")), fDefaultPrintPath());
    if (!file.isEmpty()) MyEdit_PathFile->setText(QFileInfo(file).fileName());
}

bool TForm_Exr_DefineCheque::fErrorInsert()
{
    const int leaves = MyEdit_PageNum->text().toInt();
    if (vRNAccountBank == 0) {
        pMsgEnter(QStringLiteral("حساب بانکی"));
        fSetFocus(BitBtn_SelectAccount);
    } else if (!fValidSolarDate(MyEdit_DateCash->text())) {
        pMsgEnter(QStringLiteral("تاریخ دریافت"));
        fSetFocus(MyEdit_DateCash);
    } else if (MyEdit_StartSerial->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("سریال شروع"));
        fSetFocus(MyEdit_StartSerial);
    } else if (leaves < 1 || leaves > 255) {
        pMsgError(QStringLiteral("تعداد برگها باید بین 1 تا 255 باشد."));
        fSetFocus(MyEdit_PageNum);
    } else {
        return false;
    }
    return true;
}

void TForm_Exr_DefineCheque::pSave()
{
    vSavedRecNo = fExrSaveChequeBook(vNew ? 0 : vRecNo,
                                     {vRNAccountBank, MyEdit_Series->text().trimmed(),
                                      MyEdit_StartSerial->text().toLongLong(), MyEdit_PageNum->text().toInt(),
                                      MyEdit_DateCash->text(), MyEdit_PathFile->text()},
                                     fEditVersion());
}

void TForm_Exr_DefineCheque::pDelete()
{
    pExrDeleteChequeBook(vRecNo);
}

void TForm_Exr_DefineCheque::pPrint(int mode)
{
    pReportQuery(mode, QStringLiteral("Rep_Exr_DefineCheque"), windowTitle(), *ADO_DefineCheque);
}

QVariantList TForm_Exr_DefineCheque::fSavedKey() const
{
    return {vSavedRecNo};
}
