#include "notes/Unit_Exr_DefineDraft.h"
#include "notes/Unit_Exr_DefineDraftData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "report/ReportEngine.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QToolBar>

namespace {
TMyEdit *fBookEdit(QWidget *parent, const char *name, TEditMode mode, int maxLength = 0)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMode(mode);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}
} // namespace

TForm_Exr_DefineDraft::TForm_Exr_DefineDraft(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_DefineDraft"));
    setWindowTitle(QStringLiteral("معرفي سفته"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 350);
    pSetRight(Verb::Edit, 351);
    pSetRight(Verb::Delete, 352);

    // Each book with the version its save sends back (fEditVersion).
    ADO_DefineDraft = new DataSet(this);
    const SqlStatement books = fExrDraftBookRows();
    ADO_DefineDraft->setSql(books.sql, books.values);
    ADO_DefineDraft->open();

    MyEdit_DateCash = fBookEdit(this, "MyEdit_DateCash", edShamsiDate);
    MyEdit_PageNum = fBookEdit(this, "MyEdit_PageNum", edDigit, 3);
    MyEdit_Amount = fBookEdit(this, "MyEdit_Amount", edReal);
    MyEdit_Series = fBookEdit(this, "MyEdit_Series", edNone, 20);
    MyEdit_StartSerial = fBookEdit(this, "MyEdit_StartSerial", edDigit, 18);
    MyEdit_EndSerial = fBookEdit(this, "MyEdit_EndSerial", edDigit);
    MyEdit_EndSerial->setReadOnly(true);
    connect(MyEdit_StartSerial, &QLineEdit::textChanged, this, [this] { pEndSerial(); });
    connect(MyEdit_PageNum, &QLineEdit::textChanged, this, [this] { pEndSerial(); });
    connect(MyEdit_Amount, &QLineEdit::textChanged, this, [this] { pEndSerial(); });

    MyDBGrid_Draft = fListGrid(ADO_DefineDraft,
                               {{QStringLiteral("DateCash"), QStringLiteral("تاريخ دريافت")},
                                {QStringLiteral("PageNum"), QStringLiteral("تعداد برگ")},
                                {QStringLiteral("Amount"), QStringLiteral("مبلغ")},
                                {QStringLiteral("Series"), QStringLiteral("سري")},
                                {QStringLiteral("StartSerial"), QStringLiteral("ش.س.شروع")},
                                {QStringLiteral("EndSerial"), QStringLiteral("ش.س.پايان")}},
                               this);
    MyDBGrid_Draft->setObjectName(QStringLiteral("MyDBGrid_Draft"));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("تــاريــخ دريــافـت :"), MyEdit_DateCash);
    fields->addRow(QStringLiteral("تـــعـــداد بــــرگ :"), MyEdit_PageNum);
    fields->addRow(QStringLiteral("سقف مبلغ :"), MyEdit_Amount);
    fields->addRow(QStringLiteral("سري سفته :"), MyEdit_Series);
    fields->addRow(QStringLiteral("شماره سريال شروع :"), MyEdit_StartSerial);
    fields->addRow(QStringLiteral("شـماره سـريال پـايان :"), MyEdit_EndSerial);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_Draft, 1);

    addEditControls({MyEdit_DateCash, MyEdit_PageNum, MyEdit_Amount, MyEdit_Series, MyEdit_StartSerial});
    addBrowseControls({MyDBGrid_Draft});
    setDataSet(ADO_DefineDraft);
    resize(640, 520);
}

TForm_Exr_DefineDraft::~TForm_Exr_DefineDraft()
{
    setDataSet(nullptr);
}

void TForm_Exr_DefineDraft::AclFetchExecute()
{
    const DataSet &b = *ADO_DefineDraft;
    vRecNo = b.value(QStringLiteral("RecNo")).toInt();
    MyEdit_DateCash->setText(b.asString(QStringLiteral("DateCash")));
    MyEdit_PageNum->setText(b.asString(QStringLiteral("PageNum")));
    MyEdit_Amount->setText(fFormatNumber(b.value(QStringLiteral("Amount")).toDouble()));
    MyEdit_Series->setText(b.asString(QStringLiteral("Series")));
    MyEdit_StartSerial->setText(b.asString(QStringLiteral("StartSerial")));
    MyEdit_EndSerial->setText(b.asString(QStringLiteral("EndSerial")));
}

void TForm_Exr_DefineDraft::AclClearExecute()
{
    vRecNo = 0;
    for (TMyEdit *edit : {MyEdit_DateCash, MyEdit_PageNum, MyEdit_Amount, MyEdit_Series, MyEdit_StartSerial,
                          MyEdit_EndSerial})
        edit->clear();
}

void TForm_Exr_DefineDraft::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    // A book with issued leaves stays as it is.
    const bool issued = fExrDraftBookIssued(vRecNo);
    for (TMyEdit *edit : {MyEdit_DateCash, MyEdit_PageNum, MyEdit_Amount, MyEdit_Series, MyEdit_StartSerial})
        edit->setReadOnly(issued);
}

void TForm_Exr_DefineDraft::pEndSerial()
{
    if (MyEdit_StartSerial->isReadOnly()) return;
    const qint64 start = MyEdit_StartSerial->text().toLongLong();
    const int leaves = MyEdit_PageNum->text().toInt();
    MyEdit_EndSerial->setText(start > 0 && leaves > 0 ? QString::number(start + leaves - 1) : QString());
}

bool TForm_Exr_DefineDraft::fErrorInsert()
{
    const int leaves = MyEdit_PageNum->text().toInt();
    if (!fValidSolarDate(MyEdit_DateCash->text())) {
        pMsgEnter(QStringLiteral("تاریخ دریافت"));
        fSetFocus(MyEdit_DateCash);
    } else if (leaves < 1 || leaves > 255) {
        pMsgError(QStringLiteral("تعداد برگها باید بین 1 تا 255 باشد."));
        fSetFocus(MyEdit_PageNum);
    } else if (fStrToNumber(MyEdit_Amount->text()) <= 0) {
        pMsgError(QStringLiteral("مبلغ سفته ها را وارد کنید"));
        fSetFocus(MyEdit_Amount);
    } else if (MyEdit_StartSerial->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("سریال شروع"));
        fSetFocus(MyEdit_StartSerial);
    } else {
        return false;
    }
    return true;
}

void TForm_Exr_DefineDraft::pSave()
{
    vSavedRecNo = fExrSaveDraftBook(vNew ? 0 : vRecNo,
                                    {MyEdit_Series->text().trimmed(), MyEdit_StartSerial->text().toLongLong(),
                                     MyEdit_PageNum->text().toInt(), MyEdit_DateCash->text(),
                                     fStrToNumber(MyEdit_Amount->text())},
                                    fEditVersion());
}

void TForm_Exr_DefineDraft::pDelete()
{
    pExrDeleteDraftBook(vRecNo);
}

void TForm_Exr_DefineDraft::pPrint(int mode)
{
    pReportQuery(mode, QStringLiteral("Rep_Exr_DefineDraft"), windowTitle(), *ADO_DefineDraft);
}

QVariantList TForm_Exr_DefineDraft::fSavedKey() const
{
    return {vSavedRecNo};
}
